// Image 0: the edit fields' bitmap font. One equal cell per character of GuiCharacters, in that
// order, row-major; the font takes its cell size from the tile size. Glyphs are white so that the
// game can tint them (white in the options, dark grey on the name card).
#include <string>

#include "catalogue.h"
#include "engine/gui_characters.h"
#include "paint.h"
#include "platform/platform.h"

namespace databuilder {
namespace {

constexpr int kCellW = 17, kCellH = 30, kColumns = 16;
constexpr double kSize = 24;

void DrawGlyph(cairo_t* cr, int index) {
    if (index >= static_cast<int>(engine::GuiCharacters.size())) return;
    const std::string utf8 = platform::Cp1251ToUtf8(engine::GuiCharacters.substr(index, 1));
    TextStyle style;
    style.Size = kSize;
    style.Fill = Hex(0xFFFFFF);
    // Every glyph on the same baseline; the widest are narrowed to stay inside their cell.
    const double width = TextWidth(cr, utf8, style);
    const double room = kCellW - 1;
    cairo_save(cr);
    cairo_translate(cr, kCellW / 2.0, 0);
    if (width > room) cairo_scale(cr, room / width, 1);
    style.Alignment = Align::Center;
    Text(cr, utf8, 0, 0.5, style);
    cairo_restore(cr);
}

}  // namespace

void AddGlyphSheet(std::vector<Art>& arts) {
    const int count = static_cast<int>(engine::GuiCharacters.size());
    Art art{"font", kCellW, kCellH, (count + kColumns - 1) / kColumns * kColumns, DrawGlyph};
    art.Columns = kColumns;
    arts.push_back(std::move(art));
}

}  // namespace databuilder
