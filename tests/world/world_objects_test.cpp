// The house objects: pictures, names, depths, frames and flags, and the two that move.
#include "world/world_objects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world_support.h"

namespace {

using worldtest::Scene;

// Builds one object of each kind with level 3 pictures and checks its picture, name, depth,
// starting frame and collision flags. The checks after the loop pick rows by position, so
// reordering the rows breaks them.
TEST(WorldObjects, EachBuildsWithItsPictureNameDepthFrameAndFlags) {
    Scene scene;
    const world::Pictures pictures{scene.Images, 3};
    auto& e = scene.Engine;
    // One row per object: the sprite that Add returned, then what it must show.
    struct Expect {
        engine::TSprite* Sprite;
        std::string Image, Name;
        int Z, Frame;
        bool Collidable, PixelCheck;
    };
    // The boolean argument sets the frame of doors (true 1, false 0) and of stairs (true 0, false
    // 1), and it also names the stairs stairsup or stairsdown. For interiors it picks the wide or
    // thin sheet.
    const std::vector<Expect> expected = {
        {e.Add<world::Tmapsurf>(pictures, -260, -610, 4, 3, 6), "level3walls", "house", 10, 6,
         false, false},
        {e.Add<world::TDoor>(pictures, 1, 2, true), "level3doors", "door", 50, 1, true, true},
        {e.Add<world::TDoor>(pictures, 1, 2, false), "level3doors", "door", 50, 0, true, true},
        {e.Add<world::TBackDoor>(pictures, 269, 190, 1), "level3backdoors", "backdoor", 600, 1,
         true, true},
        {e.Add<world::TStairs>(pictures, 1, 2, true), "level1stairs", "stairsup", 150, 0, true,
         true},
        {e.Add<world::TStairs>(pictures, 1, 2, false), "level1stairs", "stairsdown", 150, 1, true,
         true},
        {e.Add<world::TLift>(pictures, 1, 2), "level2lift", "lift", 55, 0, true, true},
        {e.Add<world::TInterior>(pictures, 1, 2, 4, true), "level3wideinterior", "inter", 25, 4,
         false, false},
        {e.Add<world::TInterior>(pictures, 1, 2, 6, false), "level3thininterior", "inter", 45, 6,
         false, false},
        {e.Add<world::TKeysBoard>(pictures, 1, 2), "keysboard", "keysboard", 35, 0, true, true},
        {e.Add<world::TKey>(pictures, 2, 1, 2), "keys", "key2", 45, 2, true, true},
        {e.Add<world::TSeif>(pictures, 1, 2), "seif", "seif", 20, 0, true, true},
        {e.Add<world::TPrizTime>(pictures, 1, 2), "priztime", "priztime", 200, 0, true, true},
        {e.Add<world::TPrizLife>(pictures, 1, 2), "prizlife", "prizlife", 151, 0, true, true},
        {e.Add<world::TGuy>(pictures, 1, 2), "guy", "guy", 200, 0, true, true},
        {e.Add<world::TCat>(pictures, 1, 2), "cat", "cat", 200, 0, true, true},
        {e.Add<world::TLaser>(pictures, 1, 2), "laser", "laser", 300, 0, true, true},
        {e.Add<world::TSiren>(pictures, 1, 2), "siren", "siren", 300, 0, true, true},
        {e.Add<world::TFonCell>(pictures, 1, 2), "fon", "fon", 15, 2, true, true},
        {e.Add<world::TThink>(pictures, 1, 2), "think", "", 800, 0, true, true},
        {e.Add<world::TPlayerKeys>(pictures, 3, 1, 2), "playerkeys", "playerkeys", 710, 3, true,
         true},
    };
    for (const Expect& x : expected) {
        // Rows share types, so each failure is labelled with the row's picture and name.
        SCOPED_TRACE(x.Image + " " + x.Name);
        ASSERT_NE(x.Sprite->Image(), nullptr);
        EXPECT_EQ(x.Sprite->Image()->Name, x.Image);
        EXPECT_EQ(x.Sprite->Name(), x.Name);
        EXPECT_EQ(x.Sprite->Z(), x.Z);
        EXPECT_EQ(x.Sprite->AnimPos(), x.Frame);
        EXPECT_EQ(x.Sprite->Collidable, x.Collidable);
        EXPECT_EQ(x.Sprite->PixelCheck, x.PixelCheck);
        // Width is one tile, not the whole sheet: for keys it is 16, though that sheet is 64 wide.
        EXPECT_EQ(x.Sprite->Width(), x.Sprite->Image()->TileWidth);
    }
    // The wall tile was built for row 4, column 3, and 200 per cell is added to the given point: x
    // = -260 + 3 × 200 = 340, y = -610 + 4 × 200 = 190.
    EXPECT_EQ(expected[0].Sprite->X(), -260 + 600);  // the wall tile at its cell
    EXPECT_EQ(expected[0].Sprite->Y(), -610 + 800);
    // Row 3 is the back door, 16 the laser, 20 the player keys and 19 the thought bubble.
    EXPECT_EQ(expected[3].Sprite->Alpha(), 150);
    EXPECT_EQ(expected[16].Sprite->Alpha(), 210);
    EXPECT_FALSE(expected[20].Sprite->Visible);
    EXPECT_EQ(expected[19].Sprite->X(), 1 - 148);  // the bubble sits above-left of the point
    EXPECT_EQ(expected[19].Sprite->Y(), 2 - 88);
    EXPECT_EQ(expected[19].Sprite->Alpha(), 0);
    // The casts rely on the row order above: 12 is TPrizTime, 17 TSiren, 15 TCat, 14 TGuy. Each
    // AnimCount checked equals its sheet's frame count in AddHousePictures (5, 4, 21).
    auto* time = static_cast<world::TPrizTime*>(expected[12].Sprite);
    EXPECT_TRUE(time->Animating && time->AnimLoop);
    EXPECT_EQ(time->AnimCount, 5);
    EXPECT_FLOAT_EQ(time->ScaleX, 0.8f);
    auto* siren = static_cast<world::TSiren*>(expected[17].Sprite);
    EXPECT_FALSE(siren->Animating);
    EXPECT_EQ(siren->AnimCount, 4);
    EXPECT_EQ(static_cast<world::TCat*>(expected[15].Sprite)->AnimCount, 21);
    EXPECT_FALSE(static_cast<world::TGuy*>(expected[14].Sprite)->Animating);
}

// One scene walks levels 1 to 6. Lifts take the picture the lifts table names, stairs always take
// level1stairs, and the background cell shows frame level minus one, so level 4 shows frame 3.
TEST(WorldObjects, LiftsUseTheirLevelsPictureAndFurnitureItsDepth) {
    Scene scene;
    const char* lifts[] = {"level1lift", "level2lift", "level2lift",
                           "level1lift", "level1lift", "level1lift"};
    for (int level = 1; level <= 6; ++level) {
        const world::Pictures pictures{scene.Images, level};
        EXPECT_EQ(scene.Engine.Add<world::TLift>(pictures, 0, 0)->Image()->Name, lifts[level - 1]);
        EXPECT_EQ(scene.Engine.Add<world::TStairs>(pictures, 0, 0, true)->Image()->Name,
                  "level1stairs");
        EXPECT_EQ(scene.Engine.Add<world::TFonCell>(pictures, 0, 0)->AnimPos(), level - 1);
    }
    const world::Pictures pictures{scene.Images, 1};
    // Depth depends on the furniture frame and on wide or thin. The tables cover all 6 wide and 7
    // thin frames of the sheets; thin frame 3, for example, lies at depth 50.
    const int wide[] = {30, 30, 30, 30, 25, 40};
    const int thin[] = {20, 20, 20, 50, 15, 15, 45};
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(scene.Engine.Add<world::TInterior>(pictures, 0, 0, frame, true)->Z(),
                  wide[frame]);
    }
    for (int frame = 0; frame < 7; ++frame) {
        EXPECT_EQ(scene.Engine.Add<world::TInterior>(pictures, 0, 0, frame, false)->Z(),
                  thin[frame]);
    }
}

// Key k sits at the given point plus its own hook offset and shows frame k, so key 2 at (100, 200)
// lands at (130, 210).
TEST(WorldObjects, KeysHangAtTheirOwnHooks) {
    Scene scene;
    const world::Pictures pictures{scene.Images, 1};
    const float hooks[4][2] = {{5, 10}, {17, 25}, {30, 10}, {43, 25}};
    for (int k = 0; k < 4; ++k) {
        auto* key = scene.Engine.Add<world::TKey>(pictures, k, 100, 200);
        EXPECT_EQ(key->X(), 100 + hooks[k][0]);
        EXPECT_EQ(key->Y(), 200 + hooks[k][1]);
        EXPECT_EQ(key->AnimPos(), k);
    }
}

// Places 2000 piles, cycling through the three kinds. Each must land in its kind's x band, between
// 80 and 120 below the given y, named mon plus its frame, with no pixel check.
TEST(WorldObjects, MoneyLandsInItsCornerAndTheThirdKindIsMostlyTheBigPile) {
    Scene scene;
    const world::Pictures pictures{scene.Images, 1};
    const int xFrom[3] = {15, 30, 60}, xSpan[3] = {30, 20, 10};
    int big = 0;
    const int piles = 2000;
    for (int i = 0; i < piles; ++i) {
        const int kind = i % 3;
        auto* money = scene.Engine.Add<world::TMoney>(pictures, scene.Rng, kind, 1000, 2000);
        // For kind 1 at x 1000, the allowed x runs from 1030 up to but not including 1050.
        ASSERT_GE(money->X(), 1000 + xFrom[kind]);
        ASSERT_LT(money->X(), 1000 + xFrom[kind] + xSpan[kind]);
        ASSERT_GE(money->Y(), 2080);
        ASSERT_LT(money->Y(), 2120);
        EXPECT_EQ(money->Name(), "mon" + std::to_string(money->AnimPos()));
        EXPECT_FALSE(money->PixelCheck);
        if (kind < 2) {
            EXPECT_EQ(money->AnimPos(), kind);
        } else {
            ASSERT_TRUE(money->AnimPos() == 2 || money->AnimPos() == 3);
            big += money->AnimPos() == 3;
        }
    }
    // Kind 2 comes up for i = 2, 5, … 1997, which is 666 piles, the same as piles / 3 in integer
    // division. The scene's seeded generator makes the count repeatable, and about 60% of these
    // piles must show frame 3.
    const double share = static_cast<double>(big) / (piles / 3);
    EXPECT_NEAR(share, 0.6, 0.06);
}

// Follows one sweep of a laser that starts at y 15. Each move goes 1.2 px down until the travel
// reaches 110.4 after 92 moves (15 + 110.4 = 125.4); the next move steps one pixel back and flips
// the speed.
TEST(WorldObjects, TheLaserSweepsDownTurnsAndSweepsBack) {
    Scene scene;
    auto* laser = scene.Engine.Add<world::TLaser>(world::Pictures{scene.Images, 1}, 45, 15);
    for (int call = 1; call <= 92; ++call) {
        const float before = laser->Y();
        laser->Move(1);
        ASSERT_NEAR(laser->Y() - before, 1.2, 1e-3) << "call " << call;
    }
    EXPECT_NEAR(laser->SweepTravel, 110.4, 1e-6);
    EXPECT_NEAR(laser->Y(), 125.4, 1e-3);
    laser->Move(1);  // the turn: one pixel back up
    EXPECT_NEAR(laser->Y(), 124.4, 1e-3);
    EXPECT_LT(laser->SweepSpeed, 0);
    int up = 0;
    // The turn leaves SweepTravel at 110.4, so 88 moves of 1.2 bring it to 4.8, the first value
    // not above 5, which ends the loop.
    while (laser->SweepTravel > 5) {
        const float before = laser->Y();
        laser->Move(1);
        ASSERT_NEAR(laser->Y() - before, -1.2, 1e-3);
        ++up;
    }
    EXPECT_EQ(up, 88);
    laser->Move(1);  // and down again, one pixel
    // 124.4 - 105.6 + 1 = 19.8: the second turn steps one pixel the other way.
    EXPECT_NEAR(laser->Y(), 124.4 - 88 * 1.2 + 1, 1e-3);
    EXPECT_GT(laser->SweepSpeed, 0);

    // With LaserMoving false, a move leaves y unchanged.
    laser->LaserMoving = false;  // the alarm stops it; the beam still flickers
    const float stopped = laser->Y();
    laser->Move(1);
    EXPECT_EQ(laser->Y(), stopped);
}

// Records the frame after each of 31 moves: 0 for moves 1 to 10, 1 for 11 to 20, 0 for 21 to 30
// and 1 again at 31, so the period of 10 is checked across three toggles.
TEST(WorldObjects, TheLaserFlickersEveryTenCalls) {
    Scene scene;
    auto* laser = scene.Engine.Add<world::TLaser>(world::Pictures{scene.Images, 1}, 45, 15);
    std::vector<int> frames;
    for (int call = 1; call <= 31; ++call) {
        laser->Move(1);
        frames.push_back(laser->AnimPos());
    }
    for (int call = 1; call <= 31; ++call) {
        const int expected = call <= 10 ? 0 : call <= 20 ? 1 : call <= 30 ? 0 : 1;
        EXPECT_EQ(frames[call - 1], expected) << "call " << call;
    }
}

// The value is moved through the engine's MoveAll, so its removal shows in the engine's count.
TEST(WorldObjects, AFloatingValueRisesFadesAndRemovesItselfOnItsHundredAndFirstMove) {
    Scene scene;
    auto* value = scene.Engine.Add<world::TValue>();
    value->SetImage(scene.Images.FindImage("values"));
    value->SetY(300);
    value->SetAlpha(255);
    value->FadeTicks = 100;
    const int count = scene.Engine.Count();
    // After 100 moves the value is still in the engine, with alpha down by 250 to 5 and y up by 50
    // to 250.
    for (int move = 1; move <= 100; ++move) scene.Engine.MoveAll(1);
    EXPECT_EQ(scene.Engine.Count(), count);
    EXPECT_EQ(value->Alpha(), 5);
    EXPECT_EQ(value->Y(), 250);
    // The 101st move takes it out of the engine.
    scene.Engine.MoveAll(1);
    EXPECT_EQ(scene.Engine.Count(), count - 1);
}

}  // namespace
