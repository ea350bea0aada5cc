// The help screen: three pages of pictures with Back, Next and Prev.
#pragma once

namespace app {
class TForm1;
}

namespace menus {

// Always opens on page 1 with Back selected.
void EnterHelp(app::TForm1& form);
void LeaveHelp(app::TForm1& form);
void HelpFrame(app::TForm1& form);

}  // namespace menus
