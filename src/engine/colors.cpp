// The colour identifiers of the image-library file and the resolution of system colours.
#include <array>
#include <string_view>

#include "engine/image_list.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view Name;
    uint32_t Value;
};

constexpr uint32_t System = 0xFF000000;

constexpr std::array<NamedColor, 52> kColors = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", System | 0},
    {"clBackground", System | 1},
    {"clActiveCaption", System | 2},
    {"clInactiveCaption", System | 3},
    {"clMenu", System | 4},
    {"clWindow", System | 5},
    {"clWindowFrame", System | 6},
    {"clMenuText", System | 7},
    {"clWindowText", System | 8},
    {"clCaptionText", System | 9},
    {"clActiveBorder", System | 10},
    {"clInactiveBorder", System | 11},
    {"clAppWorkSpace", System | 12},
    {"clHighlight", System | 13},
    {"clHighlightText", System | 14},
    {"clBtnFace", System | 15},
    {"clBtnShadow", System | 16},
    {"clGrayText", System | 17},
    {"clBtnText", System | 18},
    {"clInactiveCaptionText", System | 19},
    {"clBtnHighlight", System | 20},
    {"cl3DDkShadow", System | 21},
    {"cl3DLight", System | 22},
    {"clInfoText", System | 23},
    {"clInfoBk", System | 24},
    {"clHotLight", System | 26},
    {"clGradientActiveCaption", System | 27},
    {"clGradientInactiveCaption", System | 28},
    {"clMenuHighlight", System | 29},
    {"clMenuBar", System | 30},
}};

// A default desktop theme's system colours, 0x00RRGGBB, by system-colour index.
constexpr std::array<uint32_t, 31> kSystemColors = {
    0xC8C8C8,  // scroll bar
    0x000000,  // desktop
    0x99B4D1,  // active caption
    0xBFCDDB,  // inactive caption
    0xF0F0F0,  // menu
    0xFFFFFF,  // window
    0x646464,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0x000000,  // caption text
    0xB4B4B4,  // active border
    0xF4F7FC,  // inactive border
    0xABABAB,  // application work space
    0x0078D7,  // highlight
    0xFFFFFF,  // highlight text
    0xF0F0F0,  // button face
    0xA0A0A0,  // button shadow
    0x6D6D6D,  // grey text
    0x000000,  // button text
    0x000000,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x696969,  // 3-D dark shadow
    0xE3E3E3,  // 3-D light
    0x000000,  // tooltip text
    0xFFFFE1,  // tooltip background
    0x000000,  // (no colour)
    0x0066CC,  // hot-tracked item
    0xB9D1EA,  // active caption gradient
    0xD7E4F2,  // inactive caption gradient
    0x0078D7,  // menu highlight
    0xF0F0F0,  // menu bar
};

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool ColorFromIdent(std::string_view ident, TColor& color) {
    // Identifiers are matched without regard to letter case, as the file's writer does.
    for (const NamedColor& named : kColors) {
        if (SameText(named.Name, ident)) {
            color = static_cast<TColor>(named.Value);
            return true;
        }
    }
    return false;
}

std::string_view ColorIdent(TColor color) {
    for (const NamedColor& named : kColors)
        if (named.Value == static_cast<uint32_t>(color)) return named.Name;
    return {};
}

uint32_t ColorToRgb(TColor color) {
    uint32_t value = static_cast<uint32_t>(color);
    if ((value & 0xFF000000) == System) {
        uint32_t index = value & 0x00FFFFFF;
        return index < kSystemColors.size() ? kSystemColors[index] : 0;
    }
    // Stored as 0x00BBGGRR; the top byte (the markers clNone and clDefault) is not a colour.
    return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

}  // namespace engine
