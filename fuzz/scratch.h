// What the fuzz targets share: a working directory of their own in memory, for the readers that
// take a path, and a check that stops the run with the rule it broke.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

// A fresh directory in /dev/shm (in /tmp where there is none), removed when the target ends.
class ScratchDir {
public:
    ScratchDir() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string templ = std::string(base) + "/quorvel-fuzz-XXXXXX";
            if (mkdtemp(templ.data())) {
                Path = templ;
                return;
            }
        }
        std::perror("quorvel fuzz: no scratch directory");
        std::abort();
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& name) const { return Path + "/" + name; }

    std::string Path;
};

// The one scratch directory of this target, made on first use.
inline const ScratchDir& Scratch() {
    static const ScratchDir dir;
    return dir;
}

inline void WriteFile(const std::string& path, const void* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "quorvel fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

inline void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, text.data(), text.size());
}

}  // namespace fuzzing

// A rule every input must keep; a broken one is a finding like a crash. The line names the rule
// in the stack trace even when the fuzzer keeps the target's own output quiet.
#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: broken rule: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
