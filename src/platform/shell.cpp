#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/platform.h"

extern char** environ;

namespace platform {

bool IsWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Blanks and control characters have no place in an address; the handler would guess.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

void OpenInBrowser(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log("refused to open a link that is not a web address");
        return;
    }
    // Straight to the program, never through a shell: the address is one argument.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log(std::string("cannot open web pages: xdg-open: ") + std::strerror(failed));
        return;
    }
    // xdg-open may wait for the browser; collect it whenever it ends, so it leaves no zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace platform
