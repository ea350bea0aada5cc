// The thief in play: walking, what he touches where, and which key does what.
#include "game_fixture.h"

namespace gametest {
namespace {

using game::Seq;

TEST_F(GameTest, WalkingStopsAtOffset151AndTurnsAgainstTheWalls) {
    Play();
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    EXPECT_EQ(house().ScrollX, 140);
    WalkTo(150);
    EXPECT_EQ(house().ScrollX, 140 - 150);
    game->KeyDown(vk::Right);
    Frames(5);
    EXPECT_EQ(thief().RoomOffset, 151);  // one more step, then no further
    EXPECT_EQ(house().ScrollX, 140 - 151);
    game->KeyUp(vk::Right);
    Frames(1);
    EXPECT_EQ(thief().AnimPos(), 0);  // standing again

    WalkTo(0);
    EXPECT_TRUE(thief().FacingLeft);
    EXPECT_TRUE(thief().MirrorX);
    Face(vk::Right);
    EXPECT_TRUE(thief().FacingRight);
    EXPECT_FALSE(thief().MirrorX);
    Face(vk::Left);
    EXPECT_EQ(thief().RoomOffset, 0);  // turned, not moved
    EXPECT_TRUE(thief().MirrorX);
    EXPECT_EQ(house().ScrollX, 140);
}

// Contacts as the collision pass reports them, offset by offset across the room.
TEST_F(GameTest, DoorsAreWithinReachOnlyNearTheirWall) {
    Door(Start(1), false);
    Play();
    std::vector<int> rightDoor, leftDoor;
    auto probe = [&] {
        form().OmegaSprite1.CheckAllCollisions();
        if (thief().AtDoor) rightDoor.push_back(thief().RoomOffset);
        if (thief().AtBackDoor) leftDoor.push_back(thief().RoomOffset);
        thief().ClearTouches();
    };
    game->KeyDown(vk::Right);
    for (int offset = 0; offset <= 151; ++offset) {
        probe();
        game->Frame();
    }
    probe();
    EXPECT_EQ(rightDoor, (std::vector<int>{145, 146, 147, 148, 149, 150, 151, 151}));
    EXPECT_EQ(leftDoor, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GameTest, CtrlOpensTheDoorFacedAndNothingAtTheOutsideWall) {
    Door(Start(1), false);
    Play();
    WalkTo(148);
    Face(vk::Left);
    Press(vk::Control);  // facing away: tested as a left-wall door and a lift, and fails
    EXPECT_FALSE(form().Timers.AnimTimer.Enabled);
    Face(vk::Right);
    Press(vk::Control);
    EXPECT_TRUE(Running(Seq::OpenDoor));
    FinishSequence();
    EXPECT_TRUE(Here().DoorOpen);
    EXPECT_EQ(Here().DoorSprite->AnimPos(), 1);

    WalkTo(0);
    Press(vk::Control);  // column 1: the house's outside wall
    EXPECT_FALSE(form().Timers.AnimTimer.Enabled);
}

TEST_F(GameTest, SpaceTakesTheKeyBeforeTheMoneyThenTheMoney) {
    Start().HasKeysBoard = 1;
    Start().KeyPresent[0] = 1;
    Start().MoneyPresent[0] = 1;  // lies 40..109 px into the room; the key 1..75
    Play();
    WalkTo(60);
    Press(vk::Space);
    EXPECT_TRUE(Running(Seq::TakeKey));
    EXPECT_EQ(FinishSequence(), 334);
    EXPECT_TRUE(thief().KeysHeld[0]);
    EXPECT_EQ(thief().LevelMoney, 0);
    EXPECT_FALSE(Here().KeyPresent[0]);
    Frames(1);
    EXPECT_TRUE(state().PlayerKeyIcons[0]->Visible);

    Press(vk::Space);
    EXPECT_TRUE(Running(Seq::TakeMoney));
    EXPECT_EQ(FinishSequence(), 123);
    EXPECT_EQ(thief().LevelMoney, 10);
    EXPECT_FALSE(Here().MoneyPresent[0]);
    EXPECT_NE(Find("value"), nullptr);  // the value rises from him
}

TEST_F(GameTest, AnActionKeyWaitsWhileAnArrowIsHeld) {
    Play();
    game->KeyDown(vk::Right);
    Frames(3);
    Press(vk::P);
    Frames(5);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    EXPECT_EQ(thief().RoomOffset, 9);
    game->KeyUp(vk::Right);
    Frames(1);  // the release of the arrow is handled first
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    Frames(1);
    EXPECT_EQ(form().ScreenState, app::ssPaused);
}

TEST_F(GameTest, WithoutTheKeyHeThinksAndWalkingClearsTheThought) {
    Door(Start(1), false, 2);
    Play();
    WalkTo(150);
    Press(vk::Control);
    EXPECT_TRUE(Running(Seq::NoKey));
    EXPECT_EQ(FinishSequence(), 76);
    EXPECT_TRUE(form().ThinkShown);
    engine::TSprite* bubble = state().ThinkBubble;
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Alpha(), 255) << "nothing shows through the thought";
    EXPECT_FLOAT_EQ(bubble->X(), 192);
    EXPECT_FLOAT_EQ(bubble->Y(), 192);
    Frames(20);
    EXPECT_TRUE(form().ThinkShown);
    WalkTo(149);
    EXPECT_FALSE(form().ThinkShown);
    EXPECT_EQ(state().ThinkBubble, nullptr);
}

// The beam's centre line must cross him below y 270.
TEST_F(GameTest, OnlyALowBeamAcrossHimRaisesTheAlarm) {
    Start().HasLaser = true;
    Play();
    world::TLaser* laser = Here().LaserSprite;
    laser->LaserMoving = false;
    WalkTo(60);  // the beam's centre at x 385 - 60 + 10: across him
    laser->SetY(270.0f);
    Frames(3);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    laser->SetY(270.5f);
    Frames(1);
    EXPECT_EQ(form().ScreenState, app::ssAlarm);
    EXPECT_FALSE(form().Timers.Timer1.Enabled);
}

TEST_F(GameTest, ABeamBesideHimIsHarmless) {
    Start().HasLaser = true;
    Play();
    Here().LaserSprite->LaserMoving = false;
    WalkTo(100);  // centre at 295: left of him
    Here().LaserSprite->SetY(300.0f);
    Frames(3);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
}

}  // namespace
}  // namespace gametest
