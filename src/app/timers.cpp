#include "app/timers.h"

#include <algorithm>
#include <limits>

namespace app {

void FrameTimers::Enable(TOmegaTimer& timer) {
    timer.Enabled = true;
    timer.HasRun = false;
    hook_ = &timer;
}

void FrameTimers::Disable(TOmegaTimer& timer) {
    timer.Enabled = false;
    hook_ = nullptr;
}

void FrameTimers::Switch(TOmegaTimer& from, TOmegaTimer& to) {
    Disable(from);
    Enable(to);
}

void FrameTimers::Enable(TTimer& timer) {
    if (timer.Enabled) return;  // an enabled timer keeps its rhythm
    timer.Enabled = true;
    timer.NextTick = frameStart_ + SecondInterval;
    timer.Paced = 0;
}

void FrameTimers::Disable(TTimer& timer) { timer.Enabled = false; }

void FrameTimers::Hold(TTimer& timer) {
    if (!timer.Enabled) return;  // held already: what was left stays
    timer.Held = timer.NextTick > frameStart_ ? timer.NextTick - frameStart_ : 0;
    timer.Enabled = false;
}

void FrameTimers::Resume(TTimer& timer) {
    if (timer.Enabled) return;
    timer.Enabled = true;
    timer.NextTick = frameStart_ + timer.Held;
}

bool FrameTimers::Run(uint64_t now) {
    if (TakeTick(now) && Timer1.OnTimer) Timer1.OnTimer();
    TOmegaTimer* timer = TakeFrame(now);
    if (timer && timer->OnTimer) timer->OnTimer();
    return timer != nullptr;
}

bool FrameTimers::TakeTick(uint64_t now) {
    if (!Timer1.Enabled || now < Timer1.NextTick) return false;
    // A late tick is served once; the next one keeps the one-second grid.
    while (Timer1.NextTick <= now) Timer1.NextTick += SecondInterval;
    return true;
}

TOmegaTimer* FrameTimers::TakeFrame(uint64_t now) {
    TOmegaTimer* timer = hook_;
    if (!timer || !timer->Enabled) return nullptr;
    if (timer->HasRun && now - timer->LastStart < FrameInterval) return nullptr;
    // A frame that starts a little late keeps the 120-a-second rhythm (the next one is due one
    // interval after this one was due); after a long stall the rhythm starts again from now
    // rather than racing to catch up.
    const uint64_t due = timer->LastStart + FrameInterval;
    timer->LastStart = timer->HasRun && now - due < FrameInterval ? due : now;
    timer->HasRun = true;
    frameStart_ = timer->LastStart;
    return timer;
}

uint64_t FrameTimers::NextDue() const {
    uint64_t due = std::numeric_limits<uint64_t>::max();
    if (Timer1.Enabled) due = Timer1.NextTick;
    if (hook_ && hook_->Enabled) {
        due = std::min(due, hook_->HasRun ? hook_->LastStart + FrameInterval : 0);
    }
    return due;
}

}  // namespace app
