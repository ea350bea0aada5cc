// The window's close (its button, Alt+F4, the desktop's quit) asks the game to end. The game ends
// through its exit page still: the request is answered as Escape is, by the quit dialog in the
// menus and the in-game menu in a house, and closes the window on the exit page only.
#pragma once

namespace app {

class TForm1;

// The close request as it arrives.
void AskToClose(TForm1& form);
// Once a frame, before the screen's own: the screen on the way to the answer sees an Escape.
void AnswerClose(TForm1& form);

}  // namespace app
