// The player's small text files that the platform itself keeps (keys.cfg, window.cfg): read as
// every outside file is, written as every file of the game is.
#pragma once

#include <string>

#include "platform/outside_file.h"

namespace platform {

// The file's text, at most MostPlayerFileBytes. A file that is there but cannot be read (a FIFO,
// a device, too large, not ours to read) is told in one log line; the caller must then leave it
// as it is.
FileRead ReadPlayerText(const std::string& path, std::string& text);
// Replaces it whole or not at all; a failure is told in one log line.
void WritePlayerText(const std::string& path, const std::string& text);

}  // namespace platform
