// The sub-commands of quorvel-data. Each takes the arguments after its name and returns the
// program's exit status: 0 done, 1 a damaged or unreadable file, 2 wrong arguments.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/image_list.h"

namespace quorveldata {

using Arguments = std::span<const std::string>;

int ListImages(Arguments args);     // list.cpp
int ExtractImages(Arguments args);  // extract.cpp
int DrawSheet(Arguments args);      // sheet.cpp
int PrintLevel(Arguments args);     // level_command.cpp
int PrintConfig(Arguments args);    // config.cpp

// Reads an image-library file; on failure prints the library's own message on stderr.
bool LoadImages(const std::string& path, engine::TImageListCollection& images);

// A Windows-1251 text of a file as the terminal shows it: UTF-8, control characters as \xNN and
// a backslash doubled, so that a name can neither break a line nor steer the terminal.
std::string Printable(std::string_view cp1251);
// An image's name as the terminal shows it.
std::string DisplayName(const engine::TImageListItem& image);

}  // namespace quorveldata
