// The clues of a closed door: a locked door wears a lock plate of its key's colour and the thief
// thinks of that key; a door into a guard's room shows light with a moving shadow under it. They
// come from the house file's door and guard alone, so they work in any house, on either door of
// the thief's room, and go once the door is open.
#include "rules/clues.h"

#include <functional>

#include "game_fixture.h"

namespace gametest {
namespace {

using game::Seq;

class DoorClues : public GameTest {
protected:
    // The clue sprite of that picture while it shows, or nullptr.
    engine::TSprite* Shown(const char* picture) {
        for (int i = 0; i < form().OmegaSprite1.Count(); ++i) {
            engine::TSprite* sprite = form().OmegaSprite1.Items(i);
            if (sprite->Name() == picture && !sprite->Dead() && sprite->Visible) return sprite;
        }
        return nullptr;
    }
    // Where the picture of the door in the right wall of (row, column) stands on screen now.
    std::pair<float, float> DoorAt(int row, int column) {
        const world::LevelInfo& info = world::LevelTable(form().Level);
        const world::TRoom& room = house().Room(row, column);
        return {float(house().ScrollX + room.RoomX + info.DoorDx),
                float(house().ScrollY + room.RoomY + info.DoorDy)};
    }
    // Both clues sit on that door: the plate centred half way up, the light at its foot.
    void ExpectOnDoor(int row, int column) {
        const auto [x, y] = DoorAt(row, column);
        constexpr float doorW = 20, doorH = 120;  // the test's door picture
        if (engine::TSprite* plate = Shown("lockplate")) {
            EXPECT_EQ(plate->X(), x + (doorW - rules::LockPlateW) / 2);
            EXPECT_EQ(plate->Y(), y + (doorH - rules::LockPlateH) / 2);
        }
        if (engine::TSprite* light = Shown("guardlight")) {
            EXPECT_EQ(light->X(), x + (doorW - rules::GuardLightW) / 2);
            EXPECT_EQ(light->Y(), y + doorH - rules::GuardLightDoorBottom);
        }
    }
};

TEST_F(DoorClues, ShowWhatTheRightHandDoorHides) {
    struct Case {
        const char* Name;
        std::function<void(world::TRoom& here, world::TRoom& next)> Setup;
        int Plate;  // the plate's frame, -1 for none
        bool Light;
    };
    const Case cases[] = {
        {"locked 0", [](auto& h, auto&) { Door(h, false, 0); }, 0, false},
        {"locked 1", [](auto& h, auto&) { Door(h, false, 1); }, 1, false},
        {"locked 2", [](auto& h, auto&) { Door(h, false, 2); }, 2, false},
        {"locked 3", [](auto& h, auto&) { Door(h, false, 3); }, 3, false},
        {"locked, open", [](auto& h, auto&) { Door(h, true, 2); }, -1, false},
        {"plain", [](auto& h, auto&) { Door(h, false); }, -1, false},
        {"guard behind",
         [](auto& h, auto& n) {
             Door(h, false);
             n.HasGuard = 1;
         },
         -1, true},
        {"guard behind a lock",
         [](auto& h, auto& n) {
             Door(h, false, 1);
             n.HasGuard = 1;
         },
         1, true},
        {"guard behind an open door",
         [](auto& h, auto& n) {
             Door(h, true);
             n.HasGuard = 1;
         },
         -1, false},
        {"guard beyond a wall", [](auto&, auto& n) { n.HasGuard = 1; }, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetHouses();
        c.Setup(Start(1), Start(2));
        Play(1);
        Frames(2);
        engine::TSprite* plate = Shown("lockplate");
        ASSERT_EQ(plate != nullptr, c.Plate >= 0);
        if (plate) {
            EXPECT_EQ(plate->AnimPos(), c.Plate);
            EXPECT_GT(plate->Z(), Here().DoorSprite->Z());
        }
        EXPECT_EQ(Shown("guardlight") != nullptr, c.Light);
        ExpectOnDoor(2, 1);
    }
}

// Seen from the room on its right, the door is in the wall drawn over the thief: the clues are
// drawn over that wall too.
TEST_F(DoorClues, ShowOnTheLeftWallDoor) {
    Door(Room(3, 4, 2), false, 3);  // level 3 starts in (4, 3)
    Room(3, 4, 2).HasGuard = 1;
    Play(3);
    Frames(2);
    engine::TSprite* plate = Shown("lockplate");
    engine::TSprite* light = Shown("guardlight");
    ASSERT_TRUE(plate && light);
    EXPECT_EQ(plate->AnimPos(), 3);
    ExpectOnDoor(4, 2);
    for (engine::TSprite* clue : {plate, light}) EXPECT_GT(clue->Z(), house().BackDoorSprite->Z());
}

TEST_F(DoorClues, StayOnTheDoorAsHeWalksAndGoWhenHeOpensIt) {
    Door(Start(1), false, 2);
    Start(2).HasGuard = 1;
    Play(1);
    thief().KeysHeld[2] = true;
    WalkTo(150);
    ExpectOnDoor(2, 1);
    engine::TSprite* light = Shown("guardlight");
    ASSERT_TRUE(light);
    const int before = light->AnimPos();
    Frames(60);
    EXPECT_NE(light->AnimPos(), before) << "the guard's shadow stands still";

    Press(vk::Control);
    ASSERT_TRUE(Running(Seq::UnlockDoor));
    FinishSequence();
    ASSERT_TRUE(Here().DoorOpen);
    Frames(1);
    EXPECT_FALSE(Shown("lockplate"));
    EXPECT_FALSE(Shown("guardlight"));
}

TEST_F(DoorClues, GoWithTheHouse) {
    Door(Start(1), false, 0);
    Play(1);
    Frames(2);
    ASSERT_TRUE(Shown("lockplate"));
    app::LeaveState(form(), app::ssPlaying);
    EXPECT_FALSE(Find("lockplate"));
}

// Without the key the thief thinks of the one the door he faces wants.
TEST_F(DoorClues, TheThoughtShowsTheKeyTheDoorWants) {
    struct Case {
        const char* Name;
        int Level, Key;
        bool Left;
    };
    for (const Case& c : {Case{"right-hand door", 1, 3, false}, Case{"left-wall door", 3, 1, true},
                          Case{"right-hand door", 1, 2, false}}) {
        SCOPED_TRACE(c.Name);
        ResetHouses();
        if (c.Left)
            Door(Room(3, 4, 2), false, c.Key);
        else
            Door(Start(1), false, c.Key);
        Play(c.Level);
        if (c.Left)
            Face(vk::Left);
        else
            WalkTo(150);
        Press(vk::Control);
        ASSERT_TRUE(Running(Seq::NoKey));
        FinishSequence();
        ASSERT_TRUE(state().ThinkBubble);
        EXPECT_EQ(state().ThinkBubble->AnimPos(), c.Key);
    }
}

}  // namespace
}  // namespace gametest
