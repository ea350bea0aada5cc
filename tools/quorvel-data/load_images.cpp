#include <cstdio>
#include <iostream>

#include "commands.h"

namespace quorveldata {

bool LoadImages(const std::string& path, engine::TImageListCollection& images) {
    if (auto failure = images.LoadFromFile(path)) {
        std::cerr << failure->Text << "\n";
        return false;
    }
    return true;
}

std::string Printable(std::string_view cp1251) {
    std::string text;
    for (char c : platform::Cp1251ToUtf8(cp1251)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            // A name's tab or line end would break the listing's columns and lines, and an
            // escape byte would reach the terminal; a backslash is doubled so none is ambiguous.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, c == '\\' ? "\\\\" : "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

std::string DisplayName(const engine::TImageListItem& image) { return Printable(image.Name); }

}  // namespace quorveldata
