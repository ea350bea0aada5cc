// The two yes/no dialogs that end things: the quit confirmation over the menu background, and
// the in-game menu over the level, which asks whether to abandon the game.
#pragma once

#include <cstdint>

namespace app {
class TForm1;
}

namespace menus {

void EnterQuitConfirm(app::TForm1& form);
void LeaveQuitConfirm(app::TForm1& form);
void QuitConfirmFrame(app::TForm1& form);

// Called by the playing frame on Escape, after it has stopped the level countdown; ssPlaying is
// not left.
void EnterGameMenu(app::TForm1& form);
// Lets the level countdown run on.
void LeaveGameMenu(app::TForm1& form);
void GameMenuFrame(app::TForm1& form);

}  // namespace menus
