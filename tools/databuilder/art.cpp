#include "art.h"

#include <algorithm>

namespace databuilder {
namespace {

// Edges fainter than this are dropped: the collision test counts every non-zero pixel as solid,
// and a haze nobody can see must not make an object touchable.
constexpr int kMinAlpha = 6;

uint32_t Unpremultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a < kMinAlpha) return 0;
    if (a == 255) return p;
    auto channel = [&](int shift) {
        const uint32_t c = (p >> shift) & 0xFF;
        return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Keyed bitmaps have no alpha: a pixel is either the picture's colour or the key. Half-covered
// edge pixels go to whichever side they are nearer, so no pink fringe survives the keying.
uint32_t Keyed(uint32_t p) {
    if ((p >> 24) < 128) return 0xFFFF00FF;
    uint32_t opaque = p | 0xFF000000;
    if ((opaque & 0xFFFFFF) == 0xFF00FF) opaque = 0xFFFE00FF;  // never the key by accident
    return opaque;
}

}  // namespace

int ColumnsOf(const Art& art) {
    if (art.Columns > 0) return art.Columns;
    return std::clamp(2048 / std::max(1, art.TileWidth), 1, art.Frames);
}

Raster Render(const Art& art) {
    const int columns = ColumnsOf(art);
    const int rows = (art.Frames + columns - 1) / columns;
    Raster raster;
    raster.Width = art.TileWidth * columns;
    raster.Height = art.TileHeight * rows;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.Width, raster.Height);
    cairo_t* cr = cairo_create(surface);
    for (int frame = 0; frame < art.Frames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, (frame % columns) * art.TileWidth, (frame / columns) * art.TileHeight);
        cairo_rectangle(cr, 0, 0, art.TileWidth, art.TileHeight);
        cairo_clip(cr);
        art.Draw(cr, frame);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    raster.Pixels.resize(static_cast<size_t>(raster.Width) * raster.Height);
    for (int y = 0; y < raster.Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < raster.Width; ++x) {
            raster.Pixels[static_cast<size_t>(y) * raster.Width + x] = Unpremultiply(row[x]);
        }
    }
    cairo_surface_destroy(surface);
    return raster;
}

engine::OilImage Encode(const Art& art, const Raster& raster) {
    engine::OilImage image;
    image.Name = art.Name;
    image.TileWidth = art.TileWidth;
    image.TileHeight = art.TileHeight;
    if (art.Store == Storage::KeyedBitmap) {
        std::vector<uint32_t> keyed(raster.Pixels.size());
        std::transform(raster.Pixels.begin(), raster.Pixels.end(), keyed.begin(), Keyed);
        image.PictureClass = std::string(engine::kBitmapPicture);
        image.PictureFile = engine::EncodeBmp24(raster.Width, raster.Height, keyed);
        image.Transparent = true;
        image.TransparentColor = engine::clFuchsia;
    } else {
        image.PictureClass = std::string(engine::kPngPicture);
        image.PictureFile = platform::EncodePng(raster);
    }
    return image;
}

}  // namespace databuilder
