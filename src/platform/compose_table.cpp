/*
 * Builds and installs the game's trimmed X compose table. NameComposeTable keeps each sequence
 * line whose quoted result survives a round trip through Windows-1251. LendComposeTable points
 * XCOMPOSEFILE at the game's copy only when the variable is unset, the player has no table of
 * their own, the locale is UTF-8 and the file exists.
 */
#include "platform/compose_table.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"

namespace platform {
namespace {

// The quoted result of a sequence line, `<a> <b> : "text" keysym`; false for any other line, and
// for escapes other than \" and \\ (the tables the game starts from use no others).
bool Result(std::string_view line, std::string& text) {
    // The keys, `<name>` each, up to the colon; the result itself may hold a '>'.
    size_t at = line.find_first_not_of(" \t");
    // The keys must start with '<' at once, so a blank line, a comment or an include is rejected
    // here.
    if (at == std::string_view::npos || line[at] != '<') return false;
    while (at < line.size() && line[at] == '<') {
        const size_t close = line.find('>', at);
        if (close == std::string_view::npos) return false;
        at = line.find_first_not_of(" \t", close + 1);
    }
    if (at == std::string_view::npos || line[at] != ':') return false;
    const size_t quote = line.find_first_not_of(" \t", at + 1);
    if (quote == std::string_view::npos || line[quote] != '"') return false;
    text.clear();
    for (size_t i = quote + 1; i < line.size(); ++i) {
        if (line[i] == '"') return true;
        if (line[i] == '\\') {
            if (++i == line.size() || (line[i] != '"' && line[i] != '\\')) return false;
        }
        text += line[i];
    }
    return false;  // the quote never closed
}

}  // namespace

std::string NameComposeTable(std::string_view table) {
    std::string kept, text;
    while (!table.empty()) {
        const size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        // Utf8ToCp1251 drops characters the code page lacks, so the round trip differs for them.
        // For example, "é" becomes empty and the line is left out, while "«" maps to byte 0xAB and
        // back and is kept. Results that are empty to begin with are left out too.
        if (Result(line, text) && !text.empty() && Cp1251ToUtf8(Utf8ToCp1251(text)) == text) {
            kept.append(line);
            kept += '\n';
        }
    }
    return kept;
}

bool LendComposeTable() {
    namespace fs = std::filesystem;
    // A table already named by the environment is left alone.
    if (std::getenv("XCOMPOSEFILE")) return false;
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::error_code error;
    // XDG_CONFIG_HOME is used when it is set and non-empty, otherwise HOME/.config; with neither,
    // the path stays empty and the XCompose check below is skipped.
    const fs::path configDir = config && *config ? fs::path(config)
                               : home            ? fs::path(home) / ".config"
                                                 : fs::path();
    if (home && fs::exists(fs::path(home) / ".XCompose", error)) return false;
    if (!configDir.empty() && fs::exists(configDir / "XCompose", error)) return false;
    std::string locale;
    // The first set, non-empty variable among LC_ALL, LC_CTYPE and LANG decides, in their usual
    // order of precedence; it is lowercased below so that both "UTF-8" and "utf8" match.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    for (char& c : locale) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (locale.find("utf-8") == std::string::npos && locale.find("utf8") == std::string::npos)
        return false;
    const fs::path table = fs::absolute(GamePath(ComposeTableFile), error);
    if (error || !fs::is_regular_file(table, error)) return false;
    return setenv("XCOMPOSEFILE", table.c_str(), 1) == 0;
}

}  // namespace platform
