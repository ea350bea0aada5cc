// System-font text for menus, play and the exit promotion: a face, a size and a colour, text
// drawn by its top-left corner.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/platform.h"

namespace engine {

class TOmegaFont {
public:
    explicit TOmegaFont(platform::Platform& screen) : screen_(screen) {}

    // Style: 1 bold, 2 italic, 4 underline, 8 strike-out. Also resets the colour to opaque white.
    void SetFont(const std::string& face, int points, int style);
    void SetColor(uint32_t argb) { color_ = argb; }
    // Opaque colour from its parts.
    void SetColor(uint8_t red, uint8_t green, uint8_t blue) {
        color_ = 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    }
    uint32_t Color() const { return color_; }

    // Text (Windows-1251) with its top-left corner at (x, y), in the current colour.
    void DrawString(int x, int y, std::string_view text);
    int TextWidth(std::string_view text);

    platform::FontId Font() const { return font_; }

private:
    platform::Platform& screen_;
    // Opened faces, by face, points and style: a screen sets its font every frame.
    std::map<std::tuple<std::string, int, int>, platform::FontId> opened_;
    platform::FontId font_ = 0;
    uint32_t color_ = 0xFFFFFFFF;
};

}  // namespace engine
