// The level countdown: its last ten seconds, time up, and the time left at the level's end.
#include "game/panel.h"
#include "game_fixture.h"

namespace gametest {
namespace {

constexpr uint32_t kRed = 0xFFFF1414, kGrey = 0xFF323232;

TEST_F(GameTest, TheLastTenSecondsTickInRedAndTimeUpWaitsForAKey) {
    Play();
    form().Minutes = 0;
    form().Seconds = 12;
    while (form().Seconds != 11) Frames(1);
    EXPECT_EQ(TextColor("0:11"), kGrey);
    while (form().Seconds != 10) Frames(1);
    Frames(1);
    EXPECT_EQ(TextColor("0:10"), kRed);
    EXPECT_EQ(Played("tic"), 1);
    while (form().ScreenState == app::ssPlaying) Frames(1);
    EXPECT_EQ(form().ScreenState, app::ssTimeUp);
    EXPECT_EQ(Played("tic"), 10);  // 0:10 down to 0:01; 0:00 is silent

    Frames(2000);  // waits as long as it takes
    EXPECT_EQ(form().ScreenState, app::ssTimeUp);
    EXPECT_FALSE(form().Timers.Timer1.Enabled);
    EXPECT_NE(Find("timesup"), nullptr);
    Press(vk::Space);
    int frames = 1;
    while (form().Lives == 3 && frames < 500) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 126);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    EXPECT_EQ(Find("timesup"), nullptr);
}

// Half a second of play, a stop and at once on again, twenty times: the clock went on for the
// ten seconds played, whether the stop was the pause or the game menu left with Escape.
TEST_F(GameTest, StoppingOftenNeverStopsTheClock) {
    const struct {
        int Key;
        app::ScreenState Stopped;
    } stops[] = {{vk::P, app::ssPaused}, {vk::Escape, app::ssGameMenu}};
    for (const auto& stop : stops) {
        Play();
        const int before = form().Minutes * 60 + form().Seconds;
        for (int i = 0; i < 20; ++i) {
            Frames(60);
            Press(stop.Key);
            ASSERT_EQ(form().ScreenState, stop.Stopped);
            Press(stop.Key);
            ASSERT_EQ(form().ScreenState, app::ssPlaying);
        }
        const int played = before - (form().Minutes * 60 + form().Seconds);
        EXPECT_GE(played, 9) << stop.Key;
        EXPECT_LE(played, 11) << stop.Key;
    }
}

TEST_F(GameTest, ASequenceHoldsTimeUpBackUntilItEnds) {
    Door(Start(1), false);
    Play();
    WalkTo(150);
    form().Minutes = 0;
    form().Seconds = 1;
    Press(vk::Control);
    FinishSequence();  // 234 frames: the countdown reached 0:00 meanwhile
    EXPECT_EQ(form().Seconds, 0);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
    Frames(120);
    EXPECT_EQ(form().ScreenState, app::ssTimeUp);
}

class LevelEnd : public GameTest {
public:
    // Cracks the safe with `seconds` on the clock; returns with the first level-complete frame
    // next.
    void CrackWith(int minutes, int seconds) {
        Start().HasSafe = 1;
        Play();
        WalkTo(60);
        form().Minutes = minutes;
        form().Seconds = seconds;
        Press(vk::Space);
        FinishSequence();
        ASSERT_EQ(form().ScreenState, app::ssLevelComplete);
    }
};

TEST_F(LevelEnd, CrackingTheSafeInTheLastSecondsStillCompletesTheLevel) {
    CrackWith(0, 2);
    EXPECT_EQ(form().Minutes, 0);
    EXPECT_EQ(form().Seconds, 0);
    EXPECT_EQ(form().Score, 1000);
    EXPECT_FALSE(form().Timers.Timer1.Enabled);
    Frames(400);
    EXPECT_EQ(form().ScreenState, app::ssLevelComplete);
    EXPECT_EQ(form().Score, 1000);  // no time bonus
}

TEST_F(LevelEnd, AtZeroEnterIsTakenFromThe302ndFrame) {
    CrackWith(0, 1);
    Frames(300);
    Press(vk::Return);  // the 301st frame ends the empty count and clears it
    EXPECT_EQ(form().ScreenState, app::ssLevelComplete);
    Press(vk::Return);
    EXPECT_EQ(form().ScreenState, app::ssLevelIntro);
    EXPECT_EQ(form().Level, 2);
    EXPECT_EQ(Find("seiftake"), nullptr);
    EXPECT_EQ(state().Player, nullptr);
}

TEST_F(LevelEnd, TwoMinutesThirtyLeftBecome750PointsOver750Frames) {
    CrackWith(2, 30);
    form().Minutes = 2;  // the countdown went on during the safe: put it back
    form().Seconds = 30;
    std::vector<int> counted;
    for (int frame = 1; frame <= 1100; ++frame) {
        const int before = form().Score;
        Frames(1);
        if (form().Score != before) counted.push_back(frame);
    }
    ASSERT_EQ(counted.size(), 150u);
    EXPECT_EQ(counted.front(), 305);
    EXPECT_EQ(counted.back(), 1050);
    EXPECT_EQ(form().Score, 1000 + 750);
    EXPECT_FALSE(state().TimeBonusRunning);
}

}  // namespace
}  // namespace gametest
