/*
 * Writes one line to standard error, prefixed, flushed at once.
 */
#include <cstdio>

#include "platform/platform.h"

namespace platform {

void Log(const std::string& line) {
    std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace platform
