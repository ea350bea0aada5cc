// The main menu: six buttons, the key cursor beside the selected one.
#pragma once

namespace app {
class TForm1;
}

namespace menus {

void EnterMainMenu(app::TForm1& form);
void LeaveMainMenu(app::TForm1& form);
void MainMenuFrame(app::TForm1& form);

}  // namespace menus
