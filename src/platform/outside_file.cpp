// Reading a file the player or the machine could have put anything in place of.
#include "platform/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace platform {

FileRead ReadOutsideFileInPieces(const std::string& path, uint64_t maxBytes,
                                 const std::function<void(std::string_view)>& take,
                                 std::string& error) {
    error.clear();
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(GamePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int why = errno;
        error = std::strerror(why);
        return why == ENOENT ? FileRead::Missing : FileRead::Failed;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat info {};
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        result = FileRead::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        // A FIFO, a device such as /dev/zero, a directory: none of them is a file of the game's.
        error = "it is not a regular file";
        result = FileRead::NotAFile;
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = tooLarge;
        result = FileRead::TooLarge;
    }
    // The size can change while it is read; no more than one byte past the limit is taken.
    uint64_t read = 0;
    while (result == FileRead::Ok) {
        char buffer[16384];
        const size_t want =
            static_cast<size_t>(std::min<uint64_t>(sizeof buffer, maxBytes + 1 - read));
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            result = FileRead::Failed;
        } else if (n == 0) {
            break;
        } else {
            read += static_cast<uint64_t>(n);
            if (read > maxBytes) {
                error = tooLarge;
                result = FileRead::TooLarge;
            } else {
                take(std::string_view(buffer, static_cast<size_t>(n)));
            }
        }
    }
    ::close(fd);
    return result;
}

FileRead ReadOutsideFile(const std::string& path, size_t maxBytes, std::string& bytes,
                         std::string& error) {
    bytes.clear();
    const FileRead result = ReadOutsideFileInPieces(
        path, maxBytes, [&bytes](std::string_view piece) { bytes.append(piece); }, error);
    if (result != FileRead::Ok) bytes.clear();
    return result;
}

}  // namespace platform
