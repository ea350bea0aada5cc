// Reading a file that comes from outside the program: the player's files, the game's data as
// installed, anything a player or the machine could have put in their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Every file that comes from outside the program is read through this: it is opened without
// blocking, must be a regular file (not a FIFO, a device or a folder) and may be at most
// `maxBytes` long, so a wrong file gives the reader's message instead of hanging the game or
// filling its memory. Backslashes in `path` are folder separators (see GamePath). `bytes` is
// empty unless Ok; `error` says why in a few words.
enum class FileRead : uint8_t { Ok, Missing, NotAFile, TooLarge, Failed };
FileRead ReadOutsideFile(const std::string& path, size_t maxBytes, std::string& bytes,
                         std::string& error);

// The same, a piece at a time, for a file too large to hold whole: `take` sees every piece in
// order. A file that turns out not to be whole (it grew past the limit while it was read) has
// been partly taken; the result says so.
FileRead ReadOutsideFileInPieces(const std::string& path, uint64_t maxBytes,
                                 const std::function<void(std::string_view)>& take,
                                 std::string& error);

}  // namespace platform
