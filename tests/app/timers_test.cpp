#include "app/timers.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    timers.Enable(timers.Timer1);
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

// A replay refuses a tape whose countdown ticks come later than MostPacedFramesPerTick paced
// frames: no machine, however it wakes the loop late, pauses or hands the frames over, may run
// more. Each case is a way of being late; the worst reaches the bound, so it is exact.
TEST(Timer1, NoMachineRunsMorePacedFramesBetweenTwoTicksThanTheReplayAllows) {
    struct Case {
        const char* Name;
        uint64_t (*Late)(const FrameTimers& timers, uint64_t& seed);  // how late the loop wakes
        int HoldEvery;    // frames between a pause and the next; 0 for none
        int SwitchEvery;  // frames between hand-overs; 0 for none
    };
    const auto none = [](const FrameTimers&, uint64_t&) -> uint64_t { return 0; };
    const auto random = [](const FrameTimers&, uint64_t& seed) -> uint64_t {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const uint64_t roll = seed >> 33;
        return roll % 50 == 0 ? roll % (3 * SecondInterval / 2) : roll % FrameInterval;
    };
    // Every wake-up as late as it can be without the rhythm starting again.
    const auto late = [](const FrameTimers&, uint64_t&) -> uint64_t { return FrameInterval - 1; };
    // The worst: on time, but for the frame due just before every other tick, which then runs
    // after it, with all the frames of the next second still to come before the next tick.
    const auto worst = [](const FrameTimers& t, uint64_t& seed) -> uint64_t {
        const TOmegaTimer* hook = t.Hook();
        const uint64_t frame = hook && hook->HasRun ? hook->LastStart + FrameInterval : 0;
        if (!t.Timer1.Enabled || frame >= t.Timer1.NextTick ||
            t.Timer1.NextTick - frame >= FrameInterval)
            return 0;
        seed ^= 1;
        return seed & 1 ? FrameInterval - 1 : 0;
    };
    const Case cases[] = {
        {"on time", none, 0, 0},         {"always late", late, 0, 0},
        {"loaded", random, 0, 0},        {"loaded, pausing", random, 7, 0},
        {"late, pausing", late, 3, 0},   {"loaded, handing over", random, 0, 5},
        {"late, all of it", late, 2, 3}, {"worst", worst, 0, 0},
        {"worst, pausing", worst, 5, 0}, {"worst, handing over", worst, 0, 4},
    };
    for (const Case& c : cases) {
        FrameTimers timers;
        timers.Enable(timers.GameTimer);
        uint64_t seed = 12345, frames = 0;
        int most = 0;
        bool held = false;
        timers.GameTimer.OnTimer = timers.AnimTimer.OnTimer = [&] {
            ++frames;
            if (frames == 3) timers.Enable(timers.Timer1);
            if (c.HoldEvery && frames % c.HoldEvery == 0) {
                held ? timers.Resume(timers.Timer1) : timers.Hold(timers.Timer1);
                held = !held;
            }
            if (c.SwitchEvery && frames % c.SwitchEvery == 0) {
                TOmegaTimer& on = *timers.Hook();
                timers.Switch(on, &on == &timers.GameTimer ? timers.AnimTimer : timers.GameTimer);
            }
        };
        timers.Timer1.OnTimer = [&] { timers.Timer1.Paced = 0; };
        // The game's loop, counting as a replay counts.
        for (uint64_t now = 0; frames < 20000;) {
            if (timers.TakeTick(now)) timers.Timer1.OnTimer();
            const TOmegaTimer* hook = timers.Hook();
            const bool paced = hook && hook->HasRun;
            if (TOmegaTimer* timer = timers.TakeFrame(now)) {
                if (timers.Timer1.Enabled && paced) most = std::max(most, ++timers.Timer1.Paced);
                timer->OnTimer();
            }
            now = std::max(now + 1, timers.NextDue() + c.Late(timers, seed));
        }
        EXPECT_LE(most, MostPacedFramesPerTick) << c.Name;
        if (c.Late == +worst && !c.HoldEvery && !c.SwitchEvery) {
            EXPECT_EQ(most, MostPacedFramesPerTick) << c.Name << ": the bound is exact";
        }
    }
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
