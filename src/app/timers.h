// The four timers: three frame timers sharing one idle hook, and the one-second Timer1.
//
// Frame timers run from the idle processing of the loop. Enabling a frame timer installs it as the
// hook; disabling ANY frame timer removes the hook, whichever timer holds it. So every switch must
// disable the running timer first and enable the next one second: the other order stops all
// frames. A hooked timer fires when at least a frame interval has passed since the start of its
// previous call (as scheduled: a frame woken a little late does not push the later ones back, so
// the game keeps exactly 120 frames a second). Timer1 ticks every second from the moment it is
// enabled, through the message queue, so it is served before the frame that is due at the same
// instant.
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
};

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

    void Enable(TTimer& timer, uint64_t now);
    void Disable(TTimer& timer);
    // A stop the player chose (the pause, the game menu): the timer keeps what is left of its
    // second, and Resume goes on from there. Restarting the second instead would let a player
    // who stops twice a second stop the clock.
    void Hold(TTimer& timer, uint64_t now);
    void Resume(TTimer& timer, uint64_t now);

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
};

}  // namespace app
