// The game's two sound tables: thirteen wave effects and two tracker tunes, by name.
#pragma once

#include <string>

namespace app {

class TForm1;

// Opens every effect of the table and sets each to volume 20 of 100.
void LoadEffects(TForm1& form);
// Tunes load on first use and loop from the start, also when already playing.
void PlayTune(TForm1& form, const std::string& name);
void StopTune(TForm1& form, const std::string& name);
void ReleaseTune(TForm1& form, const std::string& name);

}  // namespace app
