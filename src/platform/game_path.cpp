/*
 * Turns the game's backslash-separated paths into forward-slash ones and leaves every other
 * character as it is.
 */
#include "platform/platform.h"

namespace platform {

std::string GamePath(std::string_view name) {
    std::string path(name);
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    return path;
}

}  // namespace platform
