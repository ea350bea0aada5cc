/*
 * Reads Internet-shortcut files and opens the page they name through the platform. ReadLinkFile
 * looks through the file's first lines for a "URL=" key in any letter case and returns its value
 * only when platform::IsWebAddress accepts it; OpenLinkFile opens that address, or logs when a
 * file exists but yields none, and the menu and window-close actions call it with fixed file
 * names.
 */
#include "records/links.h"

#include <sstream>

#include "platform/outside_file.h"

namespace records {
namespace {

// A shortcut is a handful of short lines.
constexpr size_t kMostLinkFileBytes = 64 * 1024;

}  // namespace

std::optional<std::string> ReadLinkFile(const std::string& path) {
    std::string bytes, why;
    if (platform::ReadOutsideFile(path, kMostLinkFileBytes, bytes, why) != platform::FileRead::Ok)
        return std::nullopt;
    std::istringstream in(bytes);
    std::string line;
    // A shortcut is a handful of short lines; the limit keeps a wrong file from being read whole.
    for (int number = 0; number < 200 && std::getline(in, line); ++number) {
        if (line.size() > 4096) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 4) continue;
        std::string key = line.substr(0, 4);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (key != "URL=") continue;
        std::string url = line.substr(4);
        // The first "URL=" line decides: a rejected address there ends the search instead of
        // trying a later line.
        if (!platform::IsWebAddress(url)) return std::nullopt;
        return url;
    }
    return std::nullopt;
}

void OpenLinkFile(platform::Platform& platform, const std::string& path) {
    // The else branch reads the file a second time only to tell a missing file, which stays
    // silent, from one that exists without a usable address.
    if (std::optional<std::string> url = ReadLinkFile(path))
        platform.OpenUrl(*url);
    else if (std::string bytes, why; platform::ReadOutsideFile(path, kMostLinkFileBytes, bytes,
                                                               why) != platform::FileRead::Missing)
        platform::Log(path + ": no http or https address on a \"URL=\" line; not opened");
}

void OpenUrl(platform::Platform& platform, const std::string& url) { platform.OpenUrl(url); }

void OpenMoreGames(platform::Platform& platform, uint8_t soundOn) {
    if (soundOn == 1) platform.PlayEffect("check");
    OpenLinkFile(platform, "moregames.url");
}

void OpenPlayLink(platform::Platform& platform) { OpenLinkFile(platform, "play.url"); }

}  // namespace records
