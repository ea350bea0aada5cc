// The status panel on the right of the playing screen: lives, the level's money, the house's
// number, the countdown and the icons of the keys carried.
#pragma once

#include <cstdint>
#include <string>

namespace app {
class TForm1;
}

namespace game {

// The panel picture and its four key icons (hidden until a key is carried).
void CreatePanel(app::TForm1& form);

// The thief's money of the level in play; 0 while there is no thief.
int32_t LevelMoney(const app::TForm1& form);

// "5:07", "0:10", "12:30".
std::string TimeText(int32_t minutes, int32_t seconds);

// Lives, the level's money and the level, each centred on x = 720, in the current text colour.
void DrawPanelNumbers(app::TForm1& form);

// The numbers in white, then the countdown: red in its last ten seconds, dark grey before.
void PanelText(app::TForm1& form);

// The countdown's colour as PanelText last chose it.
bool CountdownRed(const app::TForm1& form);

// Text centred on column x: half its width to the left, the halving truncated toward zero.
void DrawCentred(app::TForm1& form, int x, int y, const std::string& text);

}  // namespace game
