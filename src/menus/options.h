// The options screen: full screen, music and sound switches, the free text field, Apply and
// Cancel. Music and sound change at once; full screen only on Apply.
#pragma once

namespace app {
class TForm1;
}

namespace menus {

void EnterOptions(app::TForm1& form);
// Takes the typed text into AddText and frees the screen.
void LeaveOptions(app::TForm1& form);
void OptionsFrame(app::TForm1& form);
// The full-screen switch shows the flag again (Alt+Enter changed it while the screen is up).
void ShowFullScreenSwitch(app::TForm1& form);

}  // namespace menus
