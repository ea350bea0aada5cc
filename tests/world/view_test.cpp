// Lighting and darkening rooms, the back-door overlay, and clearing the house.
#include "world/view.h"

#include <gtest/gtest.h>

#include "world_support.h"

namespace {

using worldtest::Scene;

// A bare 3 x 3 house on level 1, nothing lit, with its wall tiles and back-door overlay.
void Bare(Scene& scene) {
    world::THouse& house = scene.House;
    house.LastRow = 2;
    house.LastCol = 3;
    const world::Pictures pictures{scene.Images, 1};
    for (int row = 0; row <= 2; ++row) {
        for (int column = 0; column <= 3; ++column) {
            world::TRoom& room = house.Room(row, column);
            room.RoomX = 200 * column;
            room.RoomY = 200 * row;
            room.WallVariant = 5;
            house.Tiles[row][column] =
                scene.Engine.Add<world::Tmapsurf>(pictures, 0, 0, row, column, 5);
        }
    }
    house.BackDoorSprite = scene.Engine.Add<world::TBackDoor>(pictures, 269, 190, 0);
}

TEST(View, TheBackDoorOverlayShowsTheLeftWallOfTheRoomShown) {
    struct Case {
        int Column, Row;
        bool Door, Open;
        int Frame;
    };
    const Case cases[] = {
        {1, 2, false, false, 3},  // the house's entrance, ground floor
        {1, 0, false, false, 4},  // the outside wall of an upper floor
        {2, 1, false, false, 0},  // no door on the left
        {2, 1, true, false, 1},   // a closed one
        {3, 0, true, true, 2},    // an open one
    };
    for (const Case& c : cases) {
        Scene scene;
        Bare(scene);
        world::TRoom& left = scene.House.Room(c.Row, c.Column - 1);
        left.HasDoor = c.Door;
        left.DoorOpen = c.Open;
        world::ShowRoom(scene.House, scene.Context(1), c.Column, c.Row, 300);
        EXPECT_EQ(scene.House.BackDoorSprite->AnimPos(), c.Frame) << c.Column << "," << c.Row;
        EXPECT_EQ(scene.House.Tiles[c.Row][c.Column]->AnimPos(), 2);
    }
}

TEST(View, AGuardShownTurnsTowardsTheThief) {
    Scene scene;
    Bare(scene);
    scene.House.Room(1, 1).HasGuard = 1;
    // The guard stands at x 210: a thief to his right...
    world::ShowRoom(scene.House, scene.Context(1), 1, 1, 300);
    EXPECT_FALSE(scene.House.Room(1, 1).GuardSprite->MirrorX);
    EXPECT_FALSE(scene.House.GuardFacesLeft);
    world::HideRoom(scene.House, scene.Engine, 1, 1);
    // ... and one to his left.
    world::ShowRoom(scene.House, scene.Context(1), 1, 1, 100);
    EXPECT_TRUE(scene.House.Room(1, 1).GuardSprite->MirrorX);
    EXPECT_TRUE(scene.House.GuardFacesLeft);
}

TEST(View, ATakenKeyStaysTakenWhenTheRoomIsShownAgain) {
    Scene scene;
    Bare(scene);
    world::TRoom& room = scene.House.Room(1, 2);
    room.KeyPresent[1] = room.KeyPresent[2] = 1;
    room.HasDoor = true;
    const int before = scene.Engine.Count();
    world::ShowRoom(scene.House, scene.Context(1), 2, 1, 300);
    EXPECT_EQ(scene.Engine.Count(), before + 3);
    // The thief takes key 1: its flag first, then its sprite.
    room.KeyPresent[1] = 0;
    room.KeySprites[1]->Kill();
    scene.Engine.RemoveDead();
    world::HideRoom(scene.House, scene.Engine, 2, 1);
    EXPECT_EQ(scene.Engine.Count(), before);
    EXPECT_FALSE(room.Lit);
    EXPECT_EQ(scene.House.Tiles[1][2]->AnimPos(), 5);
    world::ShowRoom(scene.House, scene.Context(1), 2, 1, 300);
    EXPECT_EQ(scene.Engine.Count(), before + 2);
    for (int i = 0; i < scene.Engine.Count(); ++i) {
        EXPECT_NE(scene.Engine.Items(i)->Name(), "key1");
    }
    EXPECT_EQ(room.KeySprites[2]->Name(), "key2");
}

TEST(View, ScrollingMovesTheHouseButOnlyTheObjectsOfLitRooms) {
    Scene scene;
    Bare(scene);
    world::PlaceBackgroundCells(scene.House, scene.Context(1));
    scene.House.Room(0, 1).HasSafe = 1;
    world::ShowRoom(scene.House, scene.Context(1), 1, 0, 300);
    world::ScrollWorld(scene.House, -7, 200);
    EXPECT_EQ(scene.House.ScrollX, -7);
    EXPECT_EQ(scene.House.ScrollY, 200);
    EXPECT_EQ(scene.House.Tiles[2][3]->X(), 600 - 7);
    EXPECT_EQ(scene.House.Tiles[2][3]->Y(), 600);
    EXPECT_EQ(scene.House.BackDoorSprite->X(), 262);
    EXPECT_EQ(scene.House.BackgroundCells[0]->X(), -57);
    EXPECT_EQ(scene.House.Room(0, 1).SafeSprite->X(), 200 + 20 - 7);
    EXPECT_EQ(scene.House.Room(0, 1).SafeSprite->Y(), 40 + 200);
}

// A room the house file lit has its objects from the start; when the thief enters it they are
// made again. What is drawn is each object once, where it stands, after the house scrolls too.
TEST(View, ARoomLitByTheHouseFileAndShownAgainIsDrawnOnceWhereItStands) {
    Scene scene;
    Bare(scene);
    world::TRoom& room = scene.House.Room(0, 1);
    room.HasSafe = 1;
    room.Lit = true;
    world::PlaceRoomObjects(scene.House, scene.Context(1), 0, 1);
    world::ShowRoom(scene.House, scene.Context(1), 1, 0, 300);
    world::ScrollWorld(scene.House, -49, 0);
    // What DrawAll draws: every sprite in the engine, killed or not.
    std::vector<float> drawn;
    for (int i = 0; i < scene.Engine.Count(); ++i)
        if (scene.Engine.Items(i)->Image() == room.SafeSprite->Image())
            drawn.push_back(scene.Engine.Items(i)->X());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], 200 + 20 - 49);
}

TEST(View, ClearingTheHouseRemovesEverythingButTheBackDoor) {
    Scene scene;
    Bare(scene);
    world::PlaceBackgroundCells(scene.House, scene.Context(1));
    scene.House.Room(0, 1).HasCat = 1;
    scene.House.Room(2, 3).HasLaser = true;
    scene.House.Room(2, 3).InteriorType = 13;
    world::ShowRoom(scene.House, scene.Context(1), 1, 0, 300);
    world::ShowRoom(scene.House, scene.Context(1), 3, 2, 300);  // two rooms lit at once
    world::ClearHouse(scene.House, scene.Engine);
    EXPECT_EQ(scene.Engine.Count(), 1);
    EXPECT_EQ(scene.Engine.Items(0), scene.House.BackDoorSprite);
    EXPECT_TRUE(scene.House.BackgroundCells.empty());
    EXPECT_EQ(scene.House.Tiles[2][0], nullptr);
    EXPECT_TRUE(scene.House.Room(2, 3).Lit);  // a cleared house keeps its map
}

}  // namespace
