/*
 * Draws a posable person by forward kinematics: DrawFigure sets the hip, steps up the torso to the
 * shoulder, neck and head along the lean, and finds every elbow, hand, knee and ankle with Toward
 * from the Pose's joint angles. Layering comes only from the order of drawing. From the side it
 * draws the far arm and leg in shadow, then the near leg, hip, sack, torso, neck and head, and the
 * near arm last so it crosses the body. From behind, both legs and arms go under the torso and the
 * sack goes on top. Head and Hat read the same Costume flags to switch between the masked
 * knitted-hat look and the peaked cap and moustache.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>

namespace databuilder {
namespace {

struct Pt {
    double X, Y;
};

// A point `length` away from `from` in the direction `angle` (0 straight down, positive forward).
Pt Toward(Pt from, double angle, double length) {
    // Sine feeds X and cosine feeds Y, so in cairo's downward y an angle of 0 points straight down
    // and a positive angle swings toward +X, the way the figure faces. For example, from (0,0) at
    // angle 0 with length 24 the result is (0,24).
    return {from.X + length * std::sin(angle), from.Y + length * std::cos(angle)};
}

// `k` scales `b` before adding it, so Add(hip, up, kTorso) moves kTorso pixels along the unit
// vector `up`, and a negative k moves the other way.
Pt Add(Pt a, Pt b, double k = 1) { return {a.X + b.X * k, a.Y + b.Y * k}; }

void Limb(cairo_t* cr, Pt a, Pt b, double width, Color c) {
    Line(cr, a.X, a.Y, b.X, b.Y, width, c);
}

void Shoe(cairo_t* cr, Pt ankle, double shinAngle, bool back, Color c) {
    cairo_save(cr);
    cairo_translate(cr, ankle.X, ankle.Y);
    // From behind only the heel shows, as an ellipse just below the ankle. From the side the sole
    // is drawn in the ankle's own frame, reaching 8.5 px ahead of it and 3.5 px behind.
    if (back) {
        FillEllipse(cr, 0, 1.5, 4.5, 3, c);
    } else {
        // The foot points forward, square to the shin.
        cairo_rotate(cr, -shinAngle * 0.6);
        RoundRect(cr, -3.5, -1.5, 12, 5, 2.2);
        Set(cr, c);
        cairo_fill(cr);
        // A lighter strip along the bottom of the sole.
        FillRect(cr, -3.5, 2.6, 12, 0.9, Scale(c, 1.6));
    }
    cairo_restore(cr);
}

void Item(cairo_t* cr, Pt hand, double angle, HandItem item, double turn, bool flash) {
    cairo_save(cr);
    cairo_translate(cr, hand.X, hand.Y);
    // Along the forearm: local +y points from the elbow through the hand.
    cairo_rotate(cr, -angle);
    switch (item) {
        case HandItem::Flashlight:
            // Held like a torch: its body through the fist, the lens ahead of the hand.
            cairo_rotate(cr, M_PI / 2 + turn);
            // After the quarter turn, local +x runs along the forearm past the fist. The body
            // spans -4..11 and the lens sits at 13.2, ahead of the hand, and `turn` tilts the
            // whole torch from there.
            FillRound(cr, -4, -2.6, 15, 5.2, 1.5, Hex(0x3A3F4A));
            FillRound(cr, 9, -3.4, 4.5, 6.8, 1.2, Hex(0x5A6070));
            FillEllipse(cr, 13.2, 0, 1.2, 3, Hex(0xFFF1B0));
            break;
        case HandItem::Key: {
            // The bow and bit narrow by |cos(turn)| as the key turns edge-on, floored at 0.35 so
            // that at a quarter turn (cos 0) the key still shows a sliver instead of vanishing.
            const double w = std::max(0.35, std::abs(std::cos(turn)));
            FillRect(cr, -1, 2, 2, 10, Hex(0xE8B930));
            FillRect(cr, -1, 9, 3.5 * w + 1, 1.6, Hex(0xE8B930));
            FillEllipse(cr, 0, 0, 3.6 * w, 3.6, Hex(0xF2C94C));
            FillEllipse(cr, 0, 0, 1.4 * w, 1.4, Hex(0x6B5A2A));
            break;
        }
        case HandItem::Pistol:
            // The same quarter turn as the flashlight, so the barrel, along local +x, points out
            // of the hand along the forearm.
            cairo_rotate(cr, M_PI / 2);
            FillRound(cr, -2, -3.2, 14, 4.4, 1, Hex(0x22252B));
            FillRound(cr, -3, -1, 5, 8, 1.2, Hex(0x2E3138));
            if (flash) {
                Glow(cr, 17, -1, 10, Hex(0xFFE07A, 0.9));
                cairo_move_to(cr, 12, -1);
                // The flash is an eight-point star around (16,-1), just past the muzzle. Its
                // points alternate between radius 9 on even steps and 4 on odd steps, every 45
                // degrees.
                for (int i = 0; i < 8; ++i) {
                    const double a = i * M_PI / 4;
                    const double r = (i % 2) ? 4 : 9;
                    cairo_line_to(cr, 16 + r * std::cos(a), -1 + r * std::sin(a));
                }
                cairo_close_path(cr);
                Set(cr, Hex(0xFFF6C8));
                cairo_fill(cr);
            }
            break;
        case HandItem::Coins:
            FillEllipse(cr, 0, 7, 6, 6.5, Hex(0xC9A86A));
            FillEllipse(cr, 0, 1.5, 2.6, 2, Hex(0x8C6D3A));
            FillEllipse(cr, 0, 7.5, 2.6, 2.6, Hex(0xF2C94C));
            break;
        case HandItem::None:
            break;
    }
    cairo_restore(cr);
}

void Hat(cairo_t* cr, Pt c, double r, double turn, const Costume& k, bool back) {
    if (k.PeakCap) {
        // Guard's cap: a flat crown, a band and a peak on the side he faces.
        FillRound(cr, c.X - r - 1, c.Y - r - 3, 2 * r + 2, r * 0.9, 2.5, k.Hat);
        FillRect(cr, c.X - r - 1, c.Y - r * 0.35 - 2, 2 * r + 2, 3, Scale(k.Hat, 0.6));
        // The peak shows only on the face side and only when the head is turned more than 0.3 from
        // front-on. Its side follows the sign of `turn`.
        if (!back && std::abs(turn) > 0.3) {
            const double dir = turn > 0 ? 1 : -1;
            cairo_move_to(cr, c.X + dir * (r - 1), c.Y - r * 0.35 + 1);
            cairo_line_to(cr, c.X + dir * (r + 7), c.Y - r * 0.35 + 2.5);
            cairo_line_to(cr, c.X + dir * (r - 1), c.Y - r * 0.35 - 2);
            cairo_close_path(cr);
            Set(cr, Scale(k.Hat, 0.5));
            cairo_fill(cr);
        }
        // The cap badge slides 4 px per unit of turn, toward the side he faces.
        if (!back) FillEllipse(cr, c.X + 4 * turn, c.Y - r * 0.75, 2, 2, Hex(0xE8C252));
        return;
    }
    // Knitted hat: a dome over the head and a rolled brim.
    cairo_new_path(cr);
    // With y growing downward, the arc from π to 2π is the upper half-circle, so the dome sits on
    // top of the head.
    cairo_arc(cr, c.X, c.Y - 1, r + 1.2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Set(cr, k.Hat);
    cairo_fill(cr);
    FillRound(cr, c.X - r - 1.6, c.Y - 3.5, 2 * r + 3.2, 4, 2, Scale(k.Hat, 1.35));
    // Five ribs 3.2 px apart, centred on the head, across the brim.
    for (int i = -2; i <= 2; ++i)
        Line(cr, c.X + i * 3.2, c.Y - 3.3, c.X + i * 3.2, c.Y + 0.2, 0.6, Scale(k.Hat, 0.7));
}

// Draws the head in a frame whose origin is the head's centre. Every facial feature is offset by a
// multiple of the clamped turn `t`, so one code path serves front, three-quarter and profile
// views.
void Head(cairo_t* cr, Pt c, const Pose& pose, const Costume& k) {
    const double r = body::kHead;
    const double t = std::clamp(pose.HeadTurn, -1.0, 1.0);
    cairo_save(cr);
    cairo_translate(cr, c.X, c.Y);
    // The tilt's sign follows the facing, so a positive HeadTilt looks up whether he faces right
    // or left.
    cairo_rotate(cr, -pose.HeadTilt * (t >= 0 ? 1 : -1));
    c = {0, 0};

    // Ears, then the head itself.
    if (pose.Back) {
        FillEllipse(cr, -r + 0.5, 1, 2, 3, Scale(k.Skin, 0.85));
        FillEllipse(cr, r - 0.5, 1, 2, 3, Scale(k.Skin, 0.85));
    }
    FillEllipse(cr, 0, 0, r, r * 1.04, k.Skin);
    // From behind: a darker nape, the hat's back, and an early return, so no face is ever drawn.
    if (pose.Back) {
        FillEllipse(cr, 0, 3, r * 0.9, r * 0.6, Scale(k.Skin, 0.9));
        Hat(cr, c, r, 0, k, true);
        cairo_restore(cr);
        return;
    }
    // Past 0.45 the head counts as profile: one eye, an ear behind, and a nose on the leading
    // edge.
    const bool profile = std::abs(t) > 0.45;
    if (profile) {
        FillEllipse(cr, -2.5 * t, 1.5, 2.2, 3, Scale(k.Skin, 0.82));  // ear
        FillEllipse(cr, r * 0.92 * t, 1.2, 2.6, 2.1, k.Skin);         // nose
    }
    // Stubble on the jaw.
    cairo_save(cr);
    // The clip to the head's own outline keeps the jaw shading and the mask band inside the head's
    // edge.
    Ellipse(cr, 0, 0, r, r * 1.04);
    cairo_clip(cr);
    if (k.Mask) FillEllipse(cr, 2.5 * t, r * 0.9, r * 0.75, r * 0.45, Hex(0x6E5B4E, 0.35));
    // The mask: a black band across the eyes, its ties behind.
    if (k.Mask) FillRect(cr, -r, -3.6, 2 * r, 5.6, Hex(0x121217));
    cairo_restore(cr);
    // The mask's ties start at the back edge of the head (-r·t) and trail further back; they are
    // only visible in profile.
    if (k.Mask && profile) {
        Line(cr, -r * t + 0.5 * t, -2, -r * t - 4 * t, 0.5, 1.4, Hex(0x121217));
        Line(cr, -r * t + 0.5 * t, -0.5, -r * t - 3 * t, 3.5, 1.4, Hex(0x121217));
    }
    // Eyes: one in profile, two from the front.
    const bool wide = pose.Face == Mood::Scared || pose.Face == Mood::Alert;
    // The pupil shifts 0.6·t toward the facing side, so the eyes look the way the head turns.
    auto eye = [&](double x) {
        const double er = wide ? 2.2 : 1.7;
        FillEllipse(cr, x, -0.8, er, wide ? 2.2 : 1.4, Hex(0xF4F4F0));
        FillEllipse(cr, x + 0.6 * t, -0.7, 0.9, 0.9, Hex(0x101010));
    };
    // Front-on eyes sit at ±3.4 shifted by 2.5·t: at t = 0.4 they land at -2.4 and 4.4. The single
    // profile eye sits at 5.2·t.
    if (profile) {
        eye(5.2 * t);
    } else {
        eye(-3.4 + 2.5 * t);
        eye(3.4 + 2.5 * t);
    }
    if (pose.Face == Mood::Scared || pose.Face == Mood::Sad) {
        // Brows above the mask: raised in fright, slanted in sorrow.
        const double lift = pose.Face == Mood::Scared ? -1.5 : 0;
        // A single brow, placed over the one profile eye or over the left eye from the front.
        const double x0 = profile ? 3.5 * t : -5 + 2.5 * t;
        Line(cr, x0, -5 + lift, x0 + 3.5, -5.8 + lift + (pose.Face == Mood::Sad ? -1 : 0), 1.1,
             Hex(0x2A2018));
    }
    // Moustache and mouth.
    const double mx = profile ? 5.5 * t : 2.5 * t;
    if (k.Moustache) FillEllipse(cr, mx, 3.6, 3.2, 1.3, Hex(0x3B2A1E));
    // Happy is the lower arc, a smile, since y grows downward. Sad is the upper arc, set lower, a
    // frown. Calm and Alert fall to a straight line.
    switch (pose.Face) {
        case Mood::Scared:
            FillEllipse(cr, mx, 5.6, 1.8, 2.4, Hex(0x3A1A14));
            break;
        case Mood::Happy:
            cairo_arc(cr, mx, 3.6, 2.8, 0.3, M_PI - 0.3);
            Set(cr, Hex(0x3A1A14));
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
            break;
        case Mood::Sad:
            cairo_arc(cr, mx, 7.4, 2.4, M_PI + 0.4, 2 * M_PI - 0.4);
            Set(cr, Hex(0x3A1A14));
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
            break;
        default:
            Line(cr, mx - 1.6, 5.2, mx + 1.6, 5.2, 1.0, Hex(0x5A2A20));
            break;
    }
    // The hat goes last, so it covers the top of the head and the brows' ends.
    Hat(cr, c, r, t, k, false);
    cairo_restore(cr);
}

}  // namespace

// Only colours are set here; the Costume defaults give the stripes, mask, sack and knitted hat.
Costume ThiefCostume() {
    Costume k;
    k.Shirt = Hex(0xE9E4D8);
    k.ShirtStripe = Hex(0x1E2640);
    k.Trousers = Hex(0x2A2F3D);
    k.Hat = Hex(0x1B1C22);
    k.Skin = Hex(0xE2B48E);
    k.Gloves = Hex(0x2B2B30);
    k.Shoes = Hex(0x17171A);
    return k;
}

// Gloves take the skin colour, so the guard's hands read as bare.
Costume GuardCostume() {
    Costume k;
    k.Shirt = Hex(0x2F4C7E);
    k.ShirtStripe = Hex(0x243B63);
    k.Trousers = Hex(0x1E2C48);
    k.Hat = Hex(0x1C2A45);
    k.Skin = Hex(0xD9A47E);
    k.Gloves = Hex(0xD9A47E);
    k.Shoes = Hex(0x111111);
    k.Stripes = false;
    k.Mask = false;
    k.Sack = false;
    k.PeakCap = true;
    k.Moustache = true;
    return k;
}

void DrawFigure(cairo_t* cr, const Pose& pose, const Costume& k) {
    using namespace body;
    // Hips sit so that the lower ankle rests on the ground (tile bottom minus the shoe).
    constexpr double kAnkleY = 111;
    // The vertical drop from hip to ankle: the thigh's cos(hip) plus the shin's cos(hip - knee),
    // because the knee bends the shin back. Straight legs give 24 + 24 = 48, so hip.Y = 111 - 48 =
    // 63.
    auto legDrop = [](double hip, double knee) {
        return kThigh * std::cos(hip) + kShin * std::cos(hip - knee);
    };
    // Seen from behind on the stairs he hangs where the pose puts him.
    Pt hip{pose.HipX, pose.HipY};
    // In side view HipY is overridden so the lower ankle of the two lands on kAnkleY; HipX is
    // always used as given.
    if (!pose.Back) {
        hip.Y = kAnkleY -
                std::max(legDrop(pose.NearHip, pose.NearKnee), legDrop(pose.FarHip, pose.FarKnee));
    }

    // Unit vectors from Lean: at Lean 0, up is (0,-1) and side is (1,0).
    const Pt up{std::sin(pose.Lean), -std::cos(pose.Lean)};   // along the torso, upwards
    const Pt side{std::cos(pose.Lean), std::sin(pose.Lean)};  // across it, forwards
    // With Lean 0 and the hip at (35,63), the shoulder lands at (35,35), the neck at (35,31) and
    // the head centre at (35,21.5). Using kHead - 1 makes the head overlap the neck by a pixel.
    const Pt shoulder = Add(hip, up, kTorso);
    const Pt armRoot = Add(shoulder, up, -3);
    const Pt neck = Add(shoulder, up, kNeck);
    const Pt headCentre = Add(neck, up, kHead - 1);

    // Only the near hand turns what it holds (a key in a lock).
    auto arm = [&](double s, double e, HandItem item, Color sleeve, Color glove, double dx,
                   double turn = 0) {
        // dx shifts the shoulder across the body, so the far (-) and near (+) limbs don't overlap
        // exactly.
        const Pt root = Add(armRoot, side, dx);
        const Pt elbow = Toward(root, s, kUpperArm);
        // The forearm's absolute angle is shoulder plus elbow, so a positive elbow bends it
        // forward.
        const Pt hand = Toward(elbow, s + e, kForearm);
        Limb(cr, root, elbow, 7, sleeve);
        Limb(cr, elbow, hand, 6, sleeve);
        FillEllipse(cr, hand.X, hand.Y, 3.4, 3.4, glove);
        Item(cr, hand, s + e, item, turn, pose.Flash);
    };
    auto leg = [&](double h, double kn, Color cloth, Color shoe, double dx) {
        const Pt root = Add(hip, side, dx);
        const Pt knee = Toward(root, h, kThigh);
        // The shin's angle is hip minus knee, the same sum legDrop uses, so the hip placement and
        // the drawn ankle agree.
        const Pt ankle = Toward(knee, h - kn, kShin);
        Limb(cr, root, knee, 10, cloth);
        Limb(cr, knee, ankle, 9, cloth);
        Shoe(cr, ankle, h - kn, pose.Back, shoe);
    };
    const double far = 0.72;  // the far limbs are in shadow

    // A striped shirt gets sleeves in its stripe colour; a plain one uses the shirt colour.
    auto sleeveOf = [&](double dim) { return Scale(k.Stripes ? k.ShirtStripe : k.Shirt, dim); };

    // In side view the far arm and both legs go under the torso; the near arm comes at the end.
    if (!pose.Back) {
        arm(pose.FarShoulder, pose.FarElbow, pose.FarItem, sleeveOf(far), Scale(k.Gloves, far), -1);
        leg(pose.FarHip, pose.FarKnee, Scale(k.Trousers, far), k.Shoes, -1);
        leg(pose.NearHip, pose.NearKnee, k.Trousers, k.Shoes, 1);
    } else {
        // From behind both sides are in the same light; arms reach up the stairs.
        leg(pose.FarHip, pose.FarKnee, Scale(k.Trousers, 0.9), k.Shoes, -5);
        leg(pose.NearHip, pose.NearKnee, k.Trousers, k.Shoes, 5);
        // From behind, the arms get no hand items and are drawn before the torso, so nothing held
        // ever shows from the back.
        arm(pose.FarShoulder, pose.FarElbow, HandItem::None, sleeveOf(0.9), k.Gloves, -9);
        arm(pose.NearShoulder, pose.NearElbow, HandItem::None, sleeveOf(1.0), k.Gloves, 9);
    }
    // The pelvis ellipse covers the roots of both legs.
    FillEllipse(cr, hip.X, hip.Y, pose.Back ? 11 : 10, 6.5, k.Trousers);

    // The sack hangs on his back (behind him when seen from the side).
    const Pt sackCentre = Add(Add(shoulder, side, pose.Back ? 0 : -13), up, -12);
    // Costumes without a sack skip the whole sack. Where it is drawn depends on the view: before
    // the torso from the side, after the belt from behind.
    auto sack = [&] {
        if (!k.Sack) return;
        FillEllipse(cr, sackCentre.X, sackCentre.Y, 11, 13.5, Hex(0xB89B6C));
        FillEllipse(cr, sackCentre.X + 2, sackCentre.Y + 3, 7, 8, Hex(0xA88A5C));
        FillEllipse(cr, sackCentre.X, sackCentre.Y - 13, 3.5, 2.5, Hex(0x8C7047));
        TextStyle dollar;
        dollar.Size = 12;
        dollar.Fill = Hex(0x5E4A2C);
        dollar.Alignment = Align::Center;
        Text(cr, "$", sackCentre.X + 0.5, sackCentre.Y - 6, dollar);
    };
    if (!pose.Back) sack();

    // The torso: broad at the shoulders, narrower at the hips, striped.
    cairo_new_path(cr);
    // The shoulders are wider (-10..10.5) than the hips (-9..9.5).
    const Pt s0 = Add(shoulder, side, -10), s1 = Add(shoulder, side, 10.5);
    const Pt h1 = Add(hip, side, 9.5), h0 = Add(hip, side, -9);
    cairo_move_to(cr, s0.X, s0.Y);
    cairo_line_to(cr, s1.X, s1.Y);
    cairo_line_to(cr, h1.X, h1.Y);
    cairo_line_to(cr, h0.X, h0.Y);
    cairo_close_path(cr);
    // A 5 px round-joined stroke in the shirt colour rounds the quad's corners. The path is kept
    // for the stripes' clip.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    Set(cr, k.Shirt);
    cairo_fill_preserve(cr);
    cairo_stroke_preserve(cr);
    // Nine stripes, 4.2 px apart from just below the hip upward, each 32 px wide across the body.
    // Only the part inside the clip stays.
    if (k.Stripes) {
        cairo_save(cr);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        cairo_clip(cr);
        for (int i = 0; i < 9; ++i) {
            const Pt a = Add(Add(hip, up, i * 4.2 - 2), side, -16);
            const Pt b = Add(a, side, 32);
            Line(cr, a.X, a.Y, b.X, b.Y, 2.1, k.ShirtStripe);
        }
        cairo_restore(cr);
    } else {
        // Drops the torso path so the uniform's details start from an empty path.
        cairo_new_path(cr);
        // Uniform: buttons, a badge and a belt with a holster.
        for (int i = 0; i < 3; ++i) {
            // Three buttons, 7 px apart, down from 7 px below the shoulder and 5 px forward of its
            // centre.
            const Pt b = Add(Add(shoulder, side, 5), up, -7 - i * 7);
            FillEllipse(cr, b.X, b.Y, 0.9, 0.9, Hex(0xD9C27A));
        }
        const Pt badge = Add(Add(shoulder, side, 1), up, -7);
        FillEllipse(cr, badge.X, badge.Y, 2.6, 3, Hex(0xE8C252));
    }
    // cairo_restore does not restore the path, so the torso outline would otherwise survive into
    // the belt.
    cairo_new_path(cr);
    {
        // The belt runs 2.5 px above the hip, across the torso's width.
        const Pt b0 = Add(Add(hip, up, 2.5), side, -9), b1 = Add(b0, side, 18.5);
        Line(cr, b0.X, b0.Y, b1.X, b1.Y, 3, Hex(0x1A1410));
    }
    if (pose.Back) sack();
    if (k.Sack && !pose.Back) {
        // The sack's strap across the chest.
        const Pt a = Add(shoulder, side, -7), b = Add(Add(hip, up, 6), side, 7);
        Line(cr, a.X, a.Y, b.X, b.Y, 2.2, Hex(0x6E5632));
    }

    // The neck starts 1 px below the shoulder line, so its base tucks under the torso's top.
    const Pt neckBottom = Add(shoulder, up, -1);
    Limb(cr, neckBottom, neck, 6, Scale(k.Skin, 0.9));
    Head(cr, headCentre, pose, k);

    // The near arm comes last so it lies over the torso. It is the only call that passes ItemTurn,
    // which lets the near hand turn a key.
    if (!pose.Back)
        arm(pose.NearShoulder, pose.NearElbow, pose.NearItem, sleeveOf(1.0), k.Gloves, 1,
            pose.ItemTurn);
}

}  // namespace databuilder
