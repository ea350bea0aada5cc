#include "app/timers.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/key_flags.h"

namespace app {
namespace {

struct Counted : ::testing::Test {
    FrameTimers timers;
    int menu = 0, game = 0, anim = 0, seconds = 0;
    void SetUp() override {
        timers.OmegaTimer1.OnTimer = [this] { ++menu; };
        timers.GameTimer.OnTimer = [this] { ++game; };
        timers.AnimTimer.OnTimer = [this] { ++anim; };
        timers.Timer1.OnTimer = [this] { ++seconds; };
    }
    // The game's loop: sleep until the next thing is due, run it.
    void RunBefore(uint64_t end) {
        for (uint64_t now = 0; now < end; now = timers.NextDue()) timers.Run(now);
    }
};

TEST_F(Counted, AHookedTimerRunsAtMost120FramesASecond) {
    timers.Enable(timers.OmegaTimer1);
    RunBefore(SecondInterval);
    EXPECT_EQ(menu, 120);
    // Polling more often never runs more frames.
    FrameTimers polled;
    int frames = 0;
    polled.GameTimer.OnTimer = [&] { ++frames; };
    polled.Enable(polled.GameTimer);
    for (uint64_t now = 0; now < SecondInterval; now += 100000) polled.Run(now);
    EXPECT_EQ(frames, 120);
}

TEST_F(Counted, FramesWokenLateKeepTheRhythmButALongStallDoesNotRace) {
    timers.Enable(timers.GameTimer);
    uint64_t now = 0;
    for (int i = 0; i < 120; ++i) {
        timers.Run(now);
        now = timers.NextDue() + 700000;  // every wake-up 0.7 ms late
    }
    EXPECT_EQ(game, 120);
    EXPECT_LT(now, SecondInterval + 1000000);  // still 120 frames in about a second
    timers.Run(now + SecondInterval);          // a second-long stall: one frame, not 120
    EXPECT_EQ(game, 121);
    EXPECT_EQ(timers.NextDue(), now + SecondInterval + FrameInterval);
}

TEST_F(Counted, SwitchingInTheRightOrderKeepsFramesRunning) {
    timers.Enable(timers.GameTimer);
    timers.Run(0);
    timers.Disable(timers.GameTimer);
    timers.Enable(timers.AnimTimer);
    timers.Run(FrameInterval);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(anim, 1);
    EXPECT_EQ(timers.Hook(), &timers.AnimTimer);
}

TEST_F(Counted, DisablingAnyTimerRemovesTheHook) {
    // Enabling the next timer first and then disabling the old one stops every frame.
    timers.Enable(timers.GameTimer);
    timers.Enable(timers.AnimTimer);
    timers.Disable(timers.GameTimer);
    EXPECT_EQ(timers.Hook(), nullptr);
    for (uint64_t now = 0; now < SecondInterval; now += 1000) timers.Run(now);
    EXPECT_EQ(game + anim, 0);
    EXPECT_TRUE(timers.AnimTimer.Enabled);  // enabled, yet never called
}

TEST_F(Counted, Timer1TicksEverySecondFromItsEnablingAndBeforeTheFrameDueWithIt) {
    timers.Enable(timers.GameTimer);
    timers.Enable(timers.Timer1, 0);
    std::vector<char> order;
    timers.GameTimer.OnTimer = [&] { order.push_back('f'); };
    timers.Timer1.OnTimer = [&] { order.push_back('s'); };
    RunBefore(2 * SecondInterval + FrameInterval + 1);
    ASSERT_GE(order.size(), 3u);
    int ticks = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == 's') {
            ++ticks;
            ASSERT_LT(i + 1, order.size());
            EXPECT_EQ(order[i + 1], 'f');
        }
    EXPECT_EQ(ticks, 2);
    timers.Disable(timers.Timer1);
    EXPECT_EQ(timers.NextDue(), timers.GameTimer.LastStart + FrameInterval);
}

TEST(KeyFlags, AKeyCountsWhenReleasedAndOnlyArrowsAreHeld) {
    KeyFlags keys;
    keys.FormKeyDown(39);
    keys.FormKeyDown(37);
    keys.FormKeyDown(13);
    EXPECT_TRUE(keys.RightHeld);
    EXPECT_TRUE(keys.LeftHeld);
    EXPECT_FALSE(keys.AnySet());  // nothing counts while held
    keys.FormKeyUp(37);
    EXPECT_FALSE(keys.LeftHeld);
    EXPECT_TRUE(keys.RightHeld);  // releasing one arrow clears only its own flag
    EXPECT_TRUE(keys.KeyDown[37]);
    keys.FormKeyUp(200);  // a key no screen uses is remembered too
    EXPECT_TRUE(keys.Take(200));
    EXPECT_FALSE(keys.Take(200));
    keys.FormKeyUp(0);
    keys.FormKeyUp(999);  // odd codes from the platform are ignored
    keys.Clear();
    EXPECT_FALSE(keys.AnySet());
}

}  // namespace
}  // namespace app
