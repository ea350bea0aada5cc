// The game's icon for the desktop's menus, drawn at every size the icon theme asks for.
#pragma once

#include <filesystem>

#include "promo.h"

namespace databuilder {

inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Writes DIR/hicolor/NxN/apps/NAME.png for each size.
bool WriteIcons(const std::filesystem::path& dir, const char* name, const FileWriter& write);

}  // namespace databuilder
