// A posable person in side view: the thief and the guard are drawn from the same skeleton, so
// that every picture of one of them has the same proportions and stands on the same feet.
#pragma once

#include <cairo.h>

#include "paint.h"

namespace databuilder {

enum class HandItem { None, Flashlight, Key, Pistol, Coins };
enum class Mood { Calm, Scared, Sad, Happy, Alert };

// Angles in radians. Limbs hang straight down at 0; positive turns them forward (to the right,
// the way the figure faces). Knees bend the shin backwards, elbows bend the forearm forwards.
struct Pose {
    double HipX = 35, HipY = 66;  // the pelvis, in tile pixels
    double Lean = 0;              // the torso's tilt forward
    double HeadTurn = 1;          // 1 profile to the right, 0 facing us, -1 looking back
    double HeadTilt = 0;          // positive looks up
    double NearShoulder = 0, NearElbow = 0, FarShoulder = 0, FarElbow = 0;
    double NearHip = 0, NearKnee = 0, FarHip = 0, FarKnee = 0;
    HandItem NearItem = HandItem::None, FarItem = HandItem::None;
    double ItemTurn = 0;  // a key's turn in the lock, a flashlight's aim
    bool Back = false;    // seen from behind (climbing stairs, walking into the house)
    Mood Face = Mood::Calm;
    bool Flash = false;  // a muzzle flash at the pistol
};

struct Costume {
    Color Shirt, ShirtStripe, Trousers, Hat, Skin, Gloves, Shoes;
    bool Stripes = true;
    bool Mask = true;      // the burglar's black eye mask
    bool Sack = true;      // the loot sack on his back
    bool PeakCap = false;  // a guard's cap instead of a knitted hat
    bool Moustache = false;
};

Costume ThiefCostume();
Costume GuardCostume();

// Body proportions shared by all poses (pixels).
namespace body {
constexpr double kTorso = 28, kNeck = 4, kHead = 10.5;
constexpr double kUpperArm = 17, kForearm = 16, kThigh = 24, kShin = 24;
}  // namespace body

void DrawFigure(cairo_t* cr, const Pose& pose, const Costume& costume);

}  // namespace databuilder
