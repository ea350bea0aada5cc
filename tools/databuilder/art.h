// One picture of the image library as the builder makes it: a name, a tile size, a number of
// frames and a function that draws one frame into a tile-sized cairo context.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/oil_writer.h"
#include "platform/platform.h"

namespace databuilder {

enum class Storage {
    Png,          // "TPNGObject" with its own alpha channel
    KeyedBitmap,  // "TBitmap", opaque, transparent where it shows clFuchsia
};

// Draws frame `frame` with (0, 0) at the tile's top-left corner; the context is clipped to
// the tile.
using FrameDrawer = std::function<void(cairo_t* cr, int frame)>;

struct Art {
    std::string Name;  // Windows-1251 bytes, as the game looks it up
    int TileWidth = 1;
    int TileHeight = 1;
    int Frames = 1;
    FrameDrawer Draw;
    Storage Store = Storage::Png;
    int Columns = 0;  // frames per row; 0: as many as fit in 2048 pixels
};

// Straight (not premultiplied) 0xAARRGGBB pixels; fully transparent pixels are 0.
using Raster = platform::Picture;

int ColumnsOf(const Art& art);
// All frames of the art, row-major in equal cells.
Raster Render(const Art& art);
// The raster as the file stores it: a PNG, or a colour-keyed 24-bit BMP.
engine::OilImage Encode(const Art& art, const Raster& raster);

}  // namespace databuilder
