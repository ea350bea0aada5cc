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

std::string DisplayName(const engine::TImageListItem& image) {
    return platform::Cp1251ToUtf8(image.Name);
}

}  // namespace quorveldata
