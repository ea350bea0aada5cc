// The message loop with idle processing: window events between frames, then whatever timer is
// due; it sleeps until the next thing is due and never busy-waits.
#pragma once

#include "platform/platform.h"

namespace app {

class TForm1;

// A window event, as the form and its GUI receive it.
void HandleEvent(TForm1& form, const platform::Event& event);
// One pass: pending events, then the due timers, else a sleep until the next is due. Returns true
// when a frame handler ran.
bool Step(TForm1& form);
// Until the window closes; then the form's destruction. Returns the program's exit status.
int RunLoop(TForm1& form);

}  // namespace app
