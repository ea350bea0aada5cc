// quorvel-data list FILE.oil: one line per image.
#include <cstdio>
#include <iostream>

#include "commands.h"

namespace quorveldata {
namespace {

// A colour that ColorIdent names prints as that name; any other prints as "$" and eight upper-case
// hex digits, e.g. 0x00FF8000 gives "$00FF8000".
std::string ColorText(engine::TColor color) {
    std::string_view ident = engine::ColorIdent(color);
    if (!ident.empty()) return std::string(ident);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%08X", static_cast<uint32_t>(color));
    return hex;
}

}  // namespace

int ListImages(Arguments args) {
    if (args.size() != 1) {
        std::cerr << "usage: quorvel-data list FILE.oil\n";
        return 2;
    }
    engine::TImageListCollection images;
    // LoadImages has already printed the library's message, so only the status is left to return.
    if (!LoadImages(args[0], images)) return 1;
    // Seven headed columns; a row may add an eighth, the file path, which has no heading.
    std::cout << "index\tname\tpicture\tsize\ttile\tframes\ttransparent\n";
    for (int i = 0; i < images.Count(); ++i) {
        const engine::TImageListItem& image = *images.Items(i);
        const engine::TPicture& picture = image.Picture;
        // Frames as the texture will cut them: a tile below 1 takes the whole picture.
        const int width = picture.Width(), height = picture.Height();
        const int tileW = image.TileWidth < 1 ? width : image.TileWidth;
        const int tileH = image.TileHeight < 1 ? height : image.TileHeight;
        // A 64x32 picture with 16x16 tiles gives 4 * 2 = 8 frames; a tile larger than the picture
        // gives 0, and an empty picture leaves tileW at 0, so the guard skips the division.
        const int frames = tileW > 0 && tileH > 0 ? (width / tileW) * (height / tileH) : 0;
        const std::string_view graphic = engine::GraphicClassName(picture.Graphic);
        // The tile column prints the stored tile size, not the effective one used for frames, so a
        // 0x0 tile shows as 0x0 with 1 frame.
        std::cout << i << '\t' << DisplayName(image) << '\t' << (graphic.empty() ? "-" : graphic)
                  << '\t' << width << 'x' << height << '\t' << image.TileWidth << 'x'
                  << image.TileHeight << '\t' << frames << '\t'
                  << (image.Transparent ? "yes " : "no ") << ColorText(image.TransparentColor);
        // The file column appears only for images that carry a file path.
        if (!image.Filepath.empty()) std::cout << "\tfile " << image.Filepath;
        std::cout << '\n';
    }
    return 0;
}

}  // namespace quorveldata
