// The form's life: creation (the start-up sequence), showing, activation, the close request,
// closing and destruction.
#pragma once

#include <functional>

namespace app {

class TForm1;

// The start-up sequence. A failure has been shown to the player when it returns false: the
// program cannot work without its pictures or its window and ends with exit status 1.
bool FormCreate(TForm1& form);
// Makes the textures of the pictures decoded behind the title while `more` says there is time
// (unset: no limit); with `all`, of every one of them, waiting for the decoder. A damaged picture
// is shown as the damaged data file it is, and the program ends with status 1 before any play.
void MakeDecodedPictures(TForm1& form, bool all, const std::function<bool()>& more = {});
// The window's first showing: frames start in the title, effects load, the menu tune plays.
void FormShow(TForm1& form);
// The window became active: the bitmap font goes back to its image glyphs.
void FormActivate(TForm1& form);
// A close request from the window: granted only on the exit screen with its countdown at 0.
bool FormCloseQuery(TForm1& form);
// Writes Config.cfg into the player folder; a failure is shown, an unwritable folder (already told
// at start-up) is left alone.
void SaveRecords(TForm1& form);
// The window closes: Config.cfg is written, every time; the loop ends.
void FormClose(TForm1& form);
// After the loop: tunes released, "play.url" opened when there is one.
void FormDestroy(TForm1& form);
// The game's own way out: asks to close and closes when granted.
void RequestClose(TForm1& form);

}  // namespace app
