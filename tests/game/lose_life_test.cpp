// Losing a life: the guard, the laser, the countdown; the house again, or the final score.
#include "game_fixture.h"

namespace gametest {
namespace {

// The guard's frames through the shooting, in the order they show, and the frame of the shot.
struct Shooting {
    std::vector<int> Frames;
    std::vector<int> ShotAt;  // the guard frame showing when "shot" sounds
};

class Caught : public GameTest {
public:
    // Through the open door into the guard's room, then the caught state to its end.
    Shooting ThroughTheDoor() {
        FinishSequence();
        EXPECT_EQ(thief().Alpha(), 255);  // fully back before he is caught
        EXPECT_EQ(form().ScreenState, app::ssScared);
        EXPECT_FALSE(form().Timers.Timer1.Enabled);
        const world::TRoom& room = Here();
        engine::TSprite* guard = room.GuardSprite;
        Shooting seen;
        int shots = Played("shot");
        int last = guard->AnimPos();
        for (int frame = 1; frame < 620 && form().ScreenState == app::ssScared; ++frame) {
            game->Frame();
            if (form().ScreenState != app::ssScared) break;  // the house is gone
            if (guard->AnimPos() != last) seen.Frames.push_back(last = guard->AnimPos());
            if (Played("shot") != shots) {
                seen.ShotAt.push_back(guard->AnimPos());
                shots = Played("shot");
            }
        }
        return seen;
    }
};

TEST_F(Caught, TheGuardShootsByHisFacingAndTheHouseStartsAgain) {
    Door(Start(1), true);
    Start(2).HasGuard = 1;
    Start().MoneyPresent[0] = 1;
    Play();
    WalkTo(80);
    Press(vk::Space);
    FinishSequence();
    ASSERT_EQ(thief().LevelMoney, 10);
    WalkTo(150);
    Press(vk::Control);
    // He came from the left: the guard stands right of him and faces left.
    Shooting seen = ThroughTheDoor();
    EXPECT_EQ(seen.Frames, (std::vector<int>{1, 2, 3, 4, 7, 8, 9, 0, 1, 2}));
    EXPECT_EQ(seen.ShotAt, std::vector<int>{7});
    EXPECT_EQ(Played("ahhh"), 1);
    EXPECT_EQ(Played("argh"), 1);
    engine::TSprite* heart = Find("heart");
    EXPECT_EQ(heart, nullptr);  // gone again well before the end

    Frames(1);
    EXPECT_EQ(form().Lives, 2);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    EXPECT_EQ(thief().Column, 1);  // a new thief in the start room, money gone
    EXPECT_EQ(thief().LevelMoney, 0);
    EXPECT_TRUE(Here().MoneyPresent[0]);
    EXPECT_EQ(form().Minutes, 5);
    EXPECT_TRUE(form().Timers.Timer1.Enabled);
    EXPECT_EQ(form().Score, 0);
}

TEST_F(Caught, AGuardLeftOfHimFacesRightAndFiresOnFive) {
    Door(Room(4, 4, 1), true);
    Room(4, 4, 1).HasGuard = 1;
    Play(4);
    Face(vk::Left);
    Press(vk::Control);
    Shooting seen = ThroughTheDoor();
    EXPECT_EQ(seen.Frames, (std::vector<int>{1, 2, 3, 4, 5, 9, 0, 1, 2, 3}));
    EXPECT_EQ(seen.ShotAt, std::vector<int>{5});
}

TEST_F(Caught, TheHeartLeavesHimAtFrame252AndIsGone121FramesLater) {
    Door(Start(1), true);
    Start(2).HasGuard = 1;
    Play();
    WalkTo(150);
    Press(vk::Control);
    FinishSequence();
    Frames(250);
    EXPECT_EQ(Find("heart"), nullptr);
    Frames(1);
    EXPECT_NE(Find("heart"), nullptr);
    EXPECT_EQ(thief().Image()->Name, "vor_lookup");
    Frames(120);
    EXPECT_NE(Find("heart"), nullptr);
    Frames(1);
    EXPECT_EQ(Find("heart"), nullptr);
}

TEST_F(GameTest, TheAlarmStopsTheBeamSoundsTheSirenAndCostsALife) {
    Start().HasLaser = true;
    Play();
    world::TLaser* laser = Here().LaserSprite;
    laser->LaserMoving = false;
    WalkTo(60);
    laser->SetY(300.0f);
    Frames(1);
    ASSERT_EQ(form().ScreenState, app::ssAlarm);
    Frames(1);
    EXPECT_FALSE(laser->LaserMoving);
    EXPECT_TRUE(Here().SirenSprite->Animating);
    EXPECT_EQ(thief().Image()->Name, "vor_scare");
    EXPECT_EQ(Played("sirena"), 1);
    Frames(398);
    EXPECT_EQ(form().Lives, 3);
    Frames(1);
    EXPECT_EQ(form().Lives, 2);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    bool stopped = false;
    for (const auto& sound : game->Platform.Sounds)
        stopped |= sound.What == platform::HeadlessPlatform::SoundEvent::Kind::StopEffect &&
                   sound.Name == "sirena";
    EXPECT_TRUE(stopped);
}

// The beam comes down on him in the very frame he reaches for a key: he finishes taking it,
// then the alarm runs its whole course.
TEST_F(GameTest, AnAlarmRaisedAsAnActionStartsFollowsTheAction) {
    Start().HasLaser = true;
    Start().HasKeysBoard = 1;
    Start().KeyPresent[0] = 1;
    Play();
    world::TLaser* laser = Here().LaserSprite;
    laser->LaserMoving = false;
    WalkTo(60);
    laser->SetY(300.0f);
    Press(vk::Space);
    EXPECT_EQ(form().ScreenState, app::ssAlarm);
    EXPECT_EQ(FinishSequence(), 334);
    EXPECT_TRUE(thief().KeysHeld[0]);
    EXPECT_EQ(form().ScreenState, app::ssAlarm);
    Frames(1);
    EXPECT_EQ(Played("sirena"), 1);
    EXPECT_FALSE(laser->LaserMoving);
    Frames(398);
    EXPECT_EQ(form().Lives, 3);
    Frames(1);
    EXPECT_EQ(form().Lives, 2);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
}

TEST_F(GameTest, LosingTheLastLifeCountsTheHousesMoneyAndShowsLose) {
    Door(Start(1), true);
    Start(2).HasGuard = 1;
    Start().MoneyPresent[1] = 1;
    Play(1, 1);
    form().Score = 70;
    WalkTo(80);
    Press(vk::Space);
    FinishSequence();
    WalkTo(150);
    Press(vk::Control);
    FinishSequence();
    Frames(620);
    EXPECT_EQ(form().ScreenState, app::ssScoreEntry);
    EXPECT_EQ(form().Lives, 0);
    EXPECT_EQ(form().Score, 100);
    EXPECT_NE(Find("lose"), nullptr);
    EXPECT_TRUE(state().NameEntryActive);
}

}  // namespace
}  // namespace gametest
