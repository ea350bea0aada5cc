// The three numbers of the status panel that the in-game menu draws over the level: lives, the
// money taken in this house and the house's number.
#pragma once

#include <cstdint>

namespace app {
class TForm1;
}

namespace menus {

// The thief's money of the level in play; 0 while there is no thief.
int32_t LevelMoney(const app::TForm1& form);

// White, in the play font, each centred on x = 720.
void DrawPanelNumbers(app::TForm1& form);

}  // namespace menus
