// The four timers: three frame timers sharing one idle hook, and the one-second Timer1.
//
// Frame timers run from the idle processing of the loop. Enabling a frame timer installs it as the
// hook; disabling ANY frame timer removes the hook, whichever timer holds it. So every switch must
// disable the running timer first and enable the next one second: the other order stops all
// frames. A hooked timer fires when at least a frame interval has passed since the start of its
// previous call (as scheduled: a frame woken a little late does not push the later ones back, so
// the game keeps exactly 120 frames a second). Timer1 ticks every second from the scheduled start
// of the frame that enabled it, through the message queue, so it is served before the frame that
// is due at the same instant.
#pragma once

#include <cstdint>
#include <functional>

namespace app {

// Times are platform clock nanoseconds. 1/120 s rounded up, so there are never more than 120
// frames in a second; 120 of them overrun a second by 80 ns, which a countdown never notices.
constexpr uint64_t SecondInterval = 1000000000;
constexpr uint64_t FrameInterval = (SecondInterval + 119) / 120;

struct TOmegaTimer {
    bool Enabled = false;
    std::function<void()> OnTimer;
    uint64_t LastStart = 0;  // when its previous call was due to start
    bool HasRun = false;     // a first call after enabling need not wait
};

struct TTimer {
    bool Enabled = false;
    std::function<void()> OnTimer;
    uint64_t NextTick = 0;
    uint64_t Held = 0;  // what was left of its second when it was held
    int Paced = 0;      // paced frames run in its second so far (kept by a replay, see below)
};

// The most paced frames that can run with Timer1 on between two of its ticks, on any machine: a
// replay refuses a tape whose countdown ticks come later than this. A frame is paced when its
// frame timer ran the frame before it (the first frame after a hand-over runs at once, off the
// pace, and is not counted). Paced frames are due at least FrameInterval apart and each starts
// less than an interval after it was due; Timer1 counts its second from frames' scheduled starts.
// So n paced frames after a tick are due over (n - 1) intervals, beginning at most an interval
// before the tick (the first may have started late) and ending before the next tick is due:
// (n - 1) intervals < a second plus an interval, n <= SecondInterval / FrameInterval + 2 = 121. A
// pause adds nothing: the held second goes on from the schedule of the frame it stopped in.
constexpr int MostPacedFramesPerTick = static_cast<int>(SecondInterval / FrameInterval) + 2;

class FrameTimers {
public:
    TOmegaTimer OmegaTimer1, GameTimer, AnimTimer;
    TTimer Timer1;

    void Enable(TOmegaTimer& timer);
    void Disable(TOmegaTimer& timer);
    // Hands the frames from one frame timer to another in the only order that works: the running
    // one off first, then the next one on. Every switch between screens goes through here.
    void Switch(TOmegaTimer& from, TOmegaTimer& to);
    TOmegaTimer* Hook() const { return hook_; }

    // Timer1's second is measured from the scheduled start of the frame that starts, holds or
    // resumes it, not from the moment the call comes: a frame that runs late then does not
    // stretch the second it runs in (see MostPacedFramesPerTick).
    void Enable(TTimer& timer);
    void Disable(TTimer& timer);
    // A stop the player chose (the pause, the game menu): the timer keeps what is left of its
    // second, and Resume goes on from there. Restarting the second instead would let a player
    // who stops twice a second stop the clock.
    void Hold(TTimer& timer);
    void Resume(TTimer& timer);
    // When the frame running now (or the last one) was due to start.
    uint64_t FrameStart() const { return frameStart_; }

    // Fires what is due at `now`: Timer1 first, then the hooked frame timer. Returns true when a
    // frame ran.
    bool Run(uint64_t now);
    // Run's two halves, for a loop that notes what fires: true when Timer1's tick is due at `now`
    // (it is then counted as served); the hooked timer when its frame is due (its start is then
    // counted), else null.
    bool TakeTick(uint64_t now);
    TOmegaTimer* TakeFrame(uint64_t now);
    // The next instant something is due; UINT64_MAX when nothing is enabled.
    uint64_t NextDue() const;

private:
    TOmegaTimer* hook_ = nullptr;
    uint64_t frameStart_ = 0;
};

}  // namespace app
