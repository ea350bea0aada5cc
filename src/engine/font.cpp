/*
 * Keeps each platform font by face, size and style and opens it on first use, so repeated SetFont
 * calls reuse it. Without a font, nothing is drawn and every width is 0.
 */
#include "engine/font.h"

namespace engine {

void TOmegaFont::SetFont(const std::string& face, int points, int style) {
    auto key = std::make_tuple(face, points, style);
    auto found = opened_.find(key);
    if (found == opened_.end()) {
        found = opened_.emplace(key, screen_.OpenFont(face, points, style)).first;
    }
    font_ = found->second;
    color_ = 0xFFFFFFFF;
}

void TOmegaFont::DrawString(int x, int y, std::string_view text) {
    if (font_ != 0 && !text.empty()) screen_.DrawText(font_, x, y, text, color_);
}

int TOmegaFont::TextWidth(std::string_view text) {
    return font_ != 0 ? screen_.TextWidth(font_, text) : 0;
}

}  // namespace engine
