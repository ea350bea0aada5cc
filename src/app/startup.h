// The form's life: creation (the start-up sequence), showing, activation, the close request,
// closing and destruction.
#pragma once

#include <cstdint>
#include <functional>

namespace app {

class TForm1;

// What the title does not show is made behind it, a piece in each of the loop's rests, so that
// the title appears as soon as its own picture is ready: the system faces the screens write in,
// the exit page, the sounds and the menu tune. In this order; any screen but the title finds them
// all made.
enum class BehindTitle : uint8_t { SystemFaces, ExitPage, Sounds, Done };

// The start-up sequence. A failure has been shown to the player when it returns false: the
// program cannot work without its pictures or its window and ends with exit status 1.
bool FormCreate(TForm1& form);
// Makes the textures of the pictures decoded behind the title while `more` says there is time
// (unset: no limit); with `all`, of every one of them, waiting for the decoder. A damaged picture
// is shown as the damaged data file it is, and the program ends with status 1 before any play.
void MakeDecodedPictures(TForm1& form, bool all, const std::function<bool()>& more = {});
// Makes the next piece start-up left behind the title; false when none is left.
bool MakeNextBehindTitle(TForm1& form);
// Makes every piece still left behind the title.
void FinishStartup(TForm1& form);
// The window's first showing: frames start in the title (the effects and the menu tune come with
// the pieces made behind it).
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
