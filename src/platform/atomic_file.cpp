#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself is made durable by syncing the directory; where that is refused (some file
// systems) the new file is already whole on disk, so this is only a best effort.
void SyncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    // A fresh name, created exclusively: a link or a file planted under a fixed temporary name
    // would otherwise be written through, and its target overwritten.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot create a temporary file beside " + path);
        return false;
    }
    // A file that is replaced keeps its permissions; a new one is the player's alone.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Reason("cannot write " + temp);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush " + temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close " + temp);
        ok = false;
    }
    // The rename replaces whatever entry has the name, a link included, never what it points to.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace " + path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}

}  // namespace platform
