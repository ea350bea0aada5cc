// Replacing a file so that it is always either the old one or the new one, whole: the bytes go
// to a temporary file of a fresh name beside it (PATH.XXXXXX, created exclusively), reach the
// disk, and only then take the old file's place. Every file the game writes goes this way.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// False with `error` set when the new file could not be written; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
