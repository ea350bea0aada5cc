// The exit screen state: the last state of a run. It shows the exit page when there is one and
// otherwise closes the window at once.
#pragma once

namespace app {
class TForm1;
}

namespace promo {

// The GUI stops taking input, so mouse presses reach the page.
void EnterExitScreen(app::TForm1& form);
void ExitScreenFrame(app::TForm1& form);
// The left mouse button.
void ExitScreenMouseDown(app::TForm1& form);

}  // namespace promo
