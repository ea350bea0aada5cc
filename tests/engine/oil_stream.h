// Hand-built image-library streams and BMP files for the reader's tests, byte by byte, so that
// damaged and unusual streams are as easy to write as good ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace enginetest {

class OilStream {
public:
    std::vector<uint8_t> Bytes;

    OilStream& Byte(uint8_t b) {
        Bytes.push_back(b);
        return *this;
    }
    OilStream& Int16(int16_t v) { return Byte(uint8_t(v)).Byte(uint8_t(uint16_t(v) >> 8)); }
    OilStream& Int32(int32_t v) {
        for (int i = 0; i < 4; ++i) Byte(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    OilStream& Raw(std::string_view s) {
        Bytes.insert(Bytes.end(), s.begin(), s.end());
        return *this;
    }
    OilStream& Raw(const std::vector<uint8_t>& b) {
        Bytes.insert(Bytes.end(), b.begin(), b.end());
        return *this;
    }
    OilStream& Short(std::string_view s) { return Byte(uint8_t(s.size())).Raw(s); }

    // Resource header, signature, root object and the start of its "List" collection.
    OilStream& Begin() {
        Byte(0xFF).Byte(0x0A).Byte(0x00).Raw("TIMAGELIST").Byte(0);
        Int16(0x1030).Int32(0);  // flags and size: not checked
        Raw("TPF0").Short("TImageListCollectionComponent").Short("");
        return Short("List").Byte(14);
    }
    OilStream& BeginItem() { return Byte(1); }
    OilStream& EndItem() { return Byte(0); }
    // End of the collection, of the root's properties, of its children.
    OilStream& End() { return Byte(0).Byte(0).Byte(0); }

    OilStream& Name(std::string_view name) { return Short("Name").Byte(6).Short(name); }
    OilStream& IntProp(std::string_view property, int32_t v) {
        return Short(property).Byte(4).Int32(v);
    }
    OilStream& Ident(std::string_view property, std::string_view ident) {
        return Short(property).Byte(7).Short(ident);
    }
    // "Picture.Data" with a class name and the graphic's bytes as they follow it.
    OilStream& Picture(std::string_view className, const std::vector<uint8_t>& data) {
        Short("Picture.Data").Byte(10).Int32(int32_t(1 + className.size() + data.size()));
        return Short(className).Raw(data);
    }
    OilStream& Bitmap(const std::vector<uint8_t>& bmp) {
        OilStream data;
        data.Int32(int32_t(bmp.size())).Raw(bmp);
        return Picture("TBitmap", data.Bytes);
    }
};

// A bottom-up 24-bit BMP of the picture (alpha dropped).
inline std::vector<uint8_t> MakeBmp(const platform::Picture& picture) {
    const int stride = (picture.Width * 3 + 3) & ~3;
    const int size = 54 + stride * picture.Height;
    OilStream s;
    s.Raw("BM").Int32(size).Int32(0).Int32(54);
    s.Int32(40).Int32(picture.Width).Int32(picture.Height).Int16(1).Int16(24).Int32(0);
    s.Int32(stride * picture.Height).Int32(2835).Int32(2835).Int32(0).Int32(0);
    for (int y = picture.Height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width; ++x) {
            uint32_t p = picture.Pixels[size_t(y * picture.Width + x)];
            s.Byte(uint8_t(p)).Byte(uint8_t(p >> 8)).Byte(uint8_t(p >> 16));
        }
        for (int pad = picture.Width * 3; pad < stride; ++pad) s.Byte(0);
    }
    return s.Bytes;
}

// A picture of one colour, with an optional different pixel at (x, y).
inline platform::Picture Solid(int width, int height, uint32_t argb) {
    platform::Picture p;
    p.Width = width;
    p.Height = height;
    p.Pixels.assign(size_t(width) * size_t(height), argb);
    return p;
}

}  // namespace enginetest
