// The thief's pictures. All share one tile (geo::kThiefW x geo::kThiefH) with his feet on its
// bottom edge and his body at x = geo::kThiefBodyX, so that switching pictures never moves him.
#include <array>
#include <cmath>

#include "catalogue.h"
#include "figure.h"
#include "geometry.h"

namespace databuilder {
namespace {

Pose Standing() {
    Pose p;
    p.HipX = geo::kThiefBodyX;
    // The flashlight held forward: it is what touches a door first (geo::kThiefReach).
    p.NearShoulder = 0.6;
    p.NearElbow = 1.0;
    p.NearItem = HandItem::Flashlight;
    p.FarShoulder = -0.15;
    p.FarElbow = 0.3;
    p.NearKnee = 0.08;
    p.FarKnee = 0.08;
    return p;
}

// Eight frames of a walk; frame 0 is the passing pose, the one he stands in.
Pose Walk(int frame) {
    struct Key {
        double NearHip, NearKnee, FarHip, FarKnee;
    };
    constexpr std::array<Key, 8> keys = {{
        {0.00, 0.08, 0.00, 0.08},
        {0.24, 0.32, -0.18, 0.06},
        {0.42, 0.14, -0.36, 0.10},
        {0.26, 0.05, -0.20, 0.48},
        {0.02, 0.08, 0.06, 0.56},
        {-0.20, 0.08, 0.26, 0.30},
        {-0.38, 0.12, 0.42, 0.12},
        {-0.20, 0.46, 0.24, 0.05},
    }};
    Pose p = Standing();
    const Key& k = keys[frame];
    p.NearHip = k.NearHip;
    p.NearKnee = k.NearKnee;
    p.FarHip = k.FarHip;
    p.FarKnee = k.FarKnee;
    p.FarShoulder = -0.9 * k.FarHip;  // the free arm swings against its leg
    p.FarElbow = 0.35;
    p.Lean = 0.05;
    p.HipX = geo::kThiefBodyX + (frame % 4 == 2 ? 0.5 : 0);
    return p;
}

// Fourteen frames of looking around: over the shoulder, up, back, with the torch following.
Pose LookAround(int frame) {
    constexpr std::array<double, 14> turn = {1,   0.85, 0.2, -0.5, -1, -1,   -0.3,
                                             0.5, 1,    1,   0.1,  -1, -0.6, 0.6};
    constexpr std::array<double, 14> tilt = {0,    -0.1, 0,    0.05, 0.1, 0,    0,
                                             0.15, 0.3,  0.15, 0,    0,   -0.1, 0};
    constexpr std::array<double, 14> aim = {0,   -0.2, -0.3, -0.2, 0,    0.1, 0,
                                            0.3, 0.6,  0.4,  0,    -0.2, 0,   0};
    Pose p = Standing();
    p.HeadTurn = turn[frame];
    p.HeadTilt = tilt[frame];
    p.NearShoulder = 0.6 + aim[frame];
    p.NearElbow = 1.0 + aim[frame] * 0.3;
    p.NearKnee = p.FarKnee = 0.18;  // on his guard, knees a little bent
    p.Lean = 0.08;
    p.Face = Mood::Alert;
    return p;
}

// Reaching for something: money, a prize, a key on its board.
Pose Take(int frame) {
    Pose p = Standing();
    p.NearItem = HandItem::None;
    p.FarItem = HandItem::Flashlight;
    p.FarShoulder = 0.6;
    p.FarElbow = 0.6;
    switch (frame) {
        case 1:
            p.Lean = 0.18;
            p.NearShoulder = 1.25;
            p.NearElbow = 0.3;
            break;
        case 2:
            p.Lean = 0.38;
            p.NearShoulder = 1.45;
            p.NearElbow = 0.05;
            p.NearHip = 0.35;
            p.NearKnee = 0.6;
            p.FarKnee = 0.4;
            break;
        case 3:
            p.Lean = 0.38;
            p.NearShoulder = 1.4;
            p.NearElbow = 0.15;
            p.NearHip = 0.35;
            p.NearKnee = 0.6;
            p.FarKnee = 0.4;
            p.NearItem = HandItem::Coins;
            p.Face = Mood::Happy;
            break;
        case 4:
            p.NearShoulder = 0.4;
            p.NearElbow = 1.4;
            p.NearItem = HandItem::Coins;
            p.Face = Mood::Happy;
            break;
        default:
            p.NearShoulder = 0.6;
            p.NearElbow = 0.8;
            break;
    }
    return p;
}

// Nine frames: the key goes to the lock, turns twice round, and comes back.
Pose OpenWithKey(int frame) {
    Pose p = Standing();
    p.NearItem = HandItem::Key;
    p.FarItem = HandItem::Flashlight;
    p.FarShoulder = 0.9;
    p.FarElbow = 0.7;
    constexpr std::array<double, 9> shoulder = {0.5, 0.9, 1.3, 1.35, 1.35, 1.35, 1.35, 1.1, 0.6};
    constexpr std::array<double, 9> elbow = {1.2, 0.8, 0.3, 0.25, 0.25, 0.25, 0.25, 0.6, 1.1};
    p.NearShoulder = shoulder[frame];
    p.NearElbow = elbow[frame];
    p.ItemTurn = frame >= 3 && frame <= 6 ? (frame - 2) * M_PI / 2 : 0;
    p.Lean = frame >= 2 && frame <= 6 ? 0.12 : 0.04;
    p.HeadTilt = frame >= 2 && frame <= 6 ? -0.2 : 0;
    p.Face = frame >= 7 ? Mood::Happy : Mood::Calm;
    return p;
}

// Climbing, seen from behind: hands and feet alternate.
Pose OnStairs(int frame) {
    Pose p;
    p.Back = true;
    p.HipX = geo::kThiefBodyX;
    p.HipY = 62;
    const double s = frame == 0 ? 1 : -1;
    p.NearShoulder = M_PI - 0.35 * s - 0.1;
    p.NearElbow = -0.25;
    p.FarShoulder = -M_PI + 0.35 * -s + 0.1;
    p.FarElbow = 0.25;
    p.NearHip = frame == 0 ? 0.0 : 0.15;
    p.NearKnee = frame == 0 ? 0.0 : 0.9;
    p.FarHip = frame == 0 ? -0.15 : 0.0;
    p.FarKnee = frame == 0 ? -0.9 : 0.0;
    return p;
}

// Eleven frames at the safe: kneel, listen and turn the dial, pull, and cheer.
Pose Crush(int frame) {
    Pose p;
    p.HipX = geo::kThiefBodyX - 2;
    p.NearHip = 1.15;
    p.NearKnee = 2.05;
    p.FarHip = 0.15;
    p.FarKnee = 1.75;
    p.Lean = 0.32;
    p.FarItem = HandItem::Flashlight;
    p.FarShoulder = 1.2;
    p.FarElbow = 0.2;
    p.Face = Mood::Alert;
    if (frame <= 7) {
        // The hand on the dial turns it a notch each frame; an ear to the door.
        p.NearShoulder = 1.25 + (frame % 2) * 0.08;
        p.NearElbow = 0.5 - (frame % 2) * 0.1;
        p.HeadTurn = frame % 4 == 3 ? 0.6 : 1;
        p.HeadTilt = -0.15;
    } else if (frame == 8) {
        p.Lean = 0.05;
        p.NearShoulder = 1.45;
        p.NearElbow = 0.1;
        p.Face = Mood::Happy;
    } else {
        p.Lean = 0.0;
        p.NearHip = 0.5;
        p.NearKnee = 0.9;
        p.FarHip = 0.0;
        p.FarKnee = 0.5;
        p.NearShoulder = M_PI - 0.5 - (frame - 9) * 0.2;
        p.NearElbow = 0.1;
        p.NearItem = HandItem::Coins;
        p.FarShoulder = frame == 10 ? M_PI - 0.9 : 0.8;
        p.FarElbow = 0.2;
        p.Face = Mood::Happy;
        p.HeadTilt = 0.2;
    }
    return p;
}

// Frightened: hands up, trembling. The caught states keep whatever frame he walked in, so
// there is one for every walking frame.
Pose Scare(int frame) {
    Pose p;
    p.HipX = geo::kThiefBodyX + ((frame % 2) ? 0.8 : -0.8);
    p.NearShoulder = M_PI - 0.55 + (frame % 3) * 0.05;
    p.NearElbow = -0.5;
    p.FarShoulder = M_PI - 0.95;
    p.FarElbow = -0.3;
    p.FarItem = HandItem::Flashlight;
    p.NearKnee = 0.25;
    p.FarKnee = 0.3;
    p.FarHip = -0.08;
    p.Lean = -0.12;
    p.Face = Mood::Scared;
    p.HeadTurn = frame % 4 == 1 ? 0.7 : 1;
    return p;
}

// Looking up after his heart as it floats away.
Pose LookUp(int frame) {
    Pose p;
    p.HipX = geo::kThiefBodyX;
    p.NearShoulder = 0.1;
    p.NearElbow = 0.2 + (frame % 2) * 0.05;
    p.FarShoulder = -0.05;
    p.FarElbow = 0.2;
    p.FarItem = HandItem::Flashlight;
    p.HeadTilt = 0.55;
    p.HeadTurn = 0.8;
    p.Lean = -0.06;
    p.Face = Mood::Sad;
    p.NearKnee = p.FarKnee = 0.1;
    return p;
}

// In front of the house in the intro, seen from behind as he goes in.
Pose StandingBack() {
    Pose p;
    p.Back = true;
    p.HipX = geo::kThiefBodyX;
    p.HipY = 63;
    p.NearShoulder = 0.15;
    p.FarShoulder = -0.15;
    return p;
}

Art ThiefArt(const char* name, int frames, Pose (*pose)(int)) {
    return {name, geo::kThiefW, geo::kThiefH, frames, [pose](cairo_t* cr, int f) {
                DrawFigure(cr, pose(f), ThiefCostume());
                if (pose == Scare && f % 2 == 0) {
                    // a bead of sweat
                    FillEllipse(cr, geo::kThiefBodyX - 10, 18, 1.6, 2.4, Hex(0x9FD3FF, 0.9));
                }
            }};
}

}  // namespace

void AddThief(std::vector<Art>& arts) {
    arts.push_back(ThiefArt("vor_idet", 8, Walk));
    arts.push_back(ThiefArt("vor_oglyad", 14, LookAround));
    arts.push_back(ThiefArt("vor_take", 5, Take));
    arts.push_back(ThiefArt("vor_openwithkey", 9, OpenWithKey));
    arts.push_back(ThiefArt("vor_onstairs", 2, OnStairs));
    arts.push_back(ThiefArt("vor_crush", 11, Crush));
    arts.push_back(ThiefArt("vor_scare", 8, Scare));
    arts.push_back(ThiefArt("vor_lookup", 8, LookUp));
    arts.push_back(ThiefArt("vor_stoit", 1, [](int) { return StandingBack(); }));
}

// Shared with the help pages and the title: the thief standing, facing right.
void DrawThiefStanding(cairo_t* cr) { DrawFigure(cr, Standing(), ThiefCostume()); }
void DrawThiefWalking(cairo_t* cr, int frame) { DrawFigure(cr, Walk(frame % 8), ThiefCostume()); }

}  // namespace databuilder
