// The title screen: one picture, left for the main menu on the release of any key.
#pragma once

namespace app {
class TForm1;
}

namespace menus {

void TitleFrame(app::TForm1& form);

}  // namespace menus
