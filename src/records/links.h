// Link files and web addresses opened in the desktop's browser. A link file is an Internet
// shortcut (".url"): an INI text whose "URL=" line names the page. Only http and https
// addresses are ever opened, so a link file cannot make the game start a program.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace records {

// The address of a link file's "URL=" line; empty when the file is missing, holds no such line
// or names something other than an http or https page.
std::optional<std::string> ReadLinkFile(const std::string& path);

// Opens the link file's page when the file exists and names one; otherwise does nothing.
// Backslashes in `path` are folder separators, as the game writes its file names.
void OpenLinkFile(platform::Platform& platform, const std::string& path);

// Opens an http or https address; the platform logs and leaves alone anything else.
void OpenUrl(platform::Platform& platform, const std::string& url);

// The main menu's visit action: "check" when the sound is on, then moregames.url.
void OpenMoreGames(platform::Platform& platform, uint8_t soundOn);

// When the game window goes away: play.url, if the game directory has one.
void OpenPlayLink(platform::Platform& platform);

}  // namespace records
