// What the game states share: the frame's shape, named sprites, the timers.
#pragma once

#include "app/form.h"
#include "app/frame.h"

namespace game {

using app::BeginFrame;
using app::EndFrame;

// Kills every sprite of that name and frees them.
void KillNamed(app::TForm1& form, const char* name);

// The level countdown.
void StartCountdown(app::TForm1& form);
void StopCountdown(app::TForm1& form);
// The pause and the game menu hold the countdown where it is and resume it from there.
void HoldCountdown(app::TForm1& form);
void ResumeCountdown(app::TForm1& form);

}  // namespace game
