// The game's faces for the builder's own text: the same font file the game ships, so the
// pictures and the game's system-font text share one display face.
#pragma once

#include <string>

namespace databuilder {

// Loads `fontsConf` on top of the system's font configuration, as the game does, and makes
// pango draw with it. Fails (returns the reason) when "DS Zombie Cyr" or "Verdana" does not
// resolve to the font the file names, or when the display face lacks any character a name can
// hold. Empty on success.
std::string UseGameFonts(const std::string& fontsConf);

}  // namespace databuilder
