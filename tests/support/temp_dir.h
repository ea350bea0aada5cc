// A fresh directory per test, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Each instance makes its own directory under the system temp path when built and removes it, with
// everything in it, when destroyed; a failed removal is swallowed by `ec`.
struct TempDir {
    std::filesystem::path Path;

    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside `pattern`'s own buffer, which is why the name is read
        // back from `pattern.data()`.
        Path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    // `dir / "a.txt"` gives the full path of a file inside the directory, as a string.
    std::string operator/(const std::string& name) const { return (Path / name).string(); }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
