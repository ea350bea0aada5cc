#include "web_site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace scores {
namespace {

// Larger than any file of the site (the program is a few megabytes).
constexpr off_t kMostFileBytes = 64 * 1024 * 1024;

struct FileType {
    std::string_view Extension;
    std::string_view ContentType;
};
constexpr FileType kTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".otf", "font/otf"},
    {".ttf", "font/ttf"},
};

// Names the build makes: letters, digits, '-', '_' and dots, not first.
bool IsSiteName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

// "page.0123456789abcdef.js": the build names a file by its content, so it never changes.
bool IsHashedName(std::string_view name) {
    const size_t last = name.rfind('.');
    if (last == std::string_view::npos || last < 17 || name[last - 17] != '.') return false;
    const std::string_view hash = name.substr(last - 16, 16);
    return std::all_of(hash.begin(), hash.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    });
}

// The file's bytes; false when it is not a regular file of bounded size (a link, a FIFO, a
// folder) or cannot be read.
bool ReadFile(const std::string& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMostFileBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            ok = got > 0;
            if (ok) done += static_cast<size_t>(got);
        }
    }
    close(fd);
    return ok;
}

Reply NotFound() {
    Reply reply;
    reply.Status = 404;
    reply.Body = "not found\n";
    return reply;
}

}  // namespace

bool CheckSiteFolder(const std::string& dir, std::string& error) {
    struct stat info {};
    if (stat((dir + "/index.html").c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = dir + " holds no site (index.html): build it with scripts/build-web.sh";
        return false;
    }
    return true;
}

Reply SiteFile(const std::string& dir, std::string_view path, bool acceptsGzip) {
    const std::string_view name = path.empty() ? "index.html" : path;
    if (!IsSiteName(name)) return NotFound();
    const auto type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                   [&](const FileType& t) { return name.ends_with(t.Extension); });
    if (type == std::end(kTypes)) return NotFound();
    Reply reply;
    const std::string file = dir + "/" + std::string(name);
    if (acceptsGzip && ReadFile(file + ".gz", reply.Body)) {
        reply.Headers.emplace_back("Content-Encoding", "gzip");
    } else if (!ReadFile(file, reply.Body)) {
        return NotFound();
    }
    reply.ContentType = std::string(type->ContentType);
    reply.Headers.emplace_back("Vary", "Accept-Encoding");
    reply.Headers.emplace_back(
        "Cache-Control", IsHashedName(name) ? "public, max-age=31536000, immutable" : "no-cache");
    // The game's threads share memory, which browsers allow only to a page isolated from
    // other origins.
    reply.Headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
    reply.Headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
    if (type->Extension == ".html")
        reply.Headers.emplace_back(
            "Content-Security-Policy",
            "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; "
            "base-uri 'none'; frame-ancestors 'none'");
    reply.Note = "site";
    return reply;
}

}  // namespace scores
