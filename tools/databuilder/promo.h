// The example exit promotion in the game directory's wdata/: its description and link files are
// copied from this folder's wdata/, its pictures are drawn here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace databuilder {

using FileWriter = std::function<bool(const std::filesystem::path&, const std::vector<uint8_t>&)>;

// The files of the page, relative to the game directory, as config.ini names them.
std::vector<std::filesystem::path> PromotionFiles();

bool WritePromotion(const std::filesystem::path& game, const std::filesystem::path& sources,
                    const FileWriter& write);

}  // namespace databuilder
