// Writes image-library files (Data/data.oil): the exact inverse of the reader.
//
// The file is a component stream wrapped in a resource header:
//   FF 0A 00, the resource name and a zero byte, a 16-bit flags word, a 32-bit body size;
//   "TPF0"; the root object (class name, object name) with its "List" collection;
//   one collection item per image, each a list of named properties; zero bytes end each list.
//
// OilStreamBuilder writes that vocabulary piece by piece, so tests can also build streams the
// library never writes (every value type, broken headers, wrong types). WriteImageLibrary writes
// a whole file from a list of images, in the property order the form library uses.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The first byte of a value in the component stream.
enum class OilValue : uint8_t {
    Null = 0,  // end of a list
    List = 1,  // start of a collection item
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,  // 8-bit length + bytes
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,  // 32-bit length + bytes
    Set = 11,
    LString = 12,  // 32-bit length + bytes
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,  // 32-bit count of UTF-16LE units + the units
    Int64 = 19,
    Utf8String = 20,  // 32-bit byte length + bytes
};

// Little-endian bytes of a component stream, written front to back.
class OilStreamBuilder {
public:
    // --- Bare data, no value code ---
    void WriteByte(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteI32(int32_t value);
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteBytes(std::string_view bytes);
    // One length byte and the bytes: property names, class and object names. Longer text is
    // cut at 255 bytes, as the length byte cannot say more.
    void WriteShortString(std::string_view text);
    // The four bytes "TPF0".
    void WriteSignature();

    // --- Values: a value code, then its data ---
    void WriteValueCode(OilValue code);
    void WriteInt8(int8_t value);
    void WriteInt16(int16_t value);
    void WriteInt32(int32_t value);
    // The smallest of Int8, Int16 and Int32 that holds the value, as the form library writes.
    void WriteInteger(int32_t value);
    // String (6) up to 255 bytes, LString (12) beyond.
    void WriteString(std::string_view bytes);
    void WriteShortStringValue(std::string_view bytes);  // always 6; cut at 255 bytes
    void WriteLongString(std::string_view bytes);        // always 12
    void WriteWideString(std::u16string_view text);      // 18
    void WriteUtf8String(std::string_view utf8);         // 20
    void WriteIdent(std::string_view ident);             // 7
    void WriteBool(bool value);                          // 8 or 9
    void WriteBinary(std::span<const uint8_t> bytes);    // 10
    void WriteListBegin() { WriteValueCode(OilValue::List); }
    void WriteListEnd() { WriteValueCode(OilValue::Null); }
    void WriteCollectionBegin() { WriteValueCode(OilValue::Collection); }
    // A property: its name, then the caller writes its value.
    void WriteProperty(std::string_view name) { WriteShortString(name); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// The resource header in front of a component stream: FF 0A 00, `name` (upper-cased, as the
// form library stores it, at most 76 characters) and a zero byte, flags 0x1030, the body's size.
std::vector<uint8_t> WrapResource(std::string_view name, std::span<const uint8_t> body);

// Picture classes the game can turn into textures.
inline constexpr std::string_view kPngPicture = "TPNGObject";
inline constexpr std::string_view kBitmapPicture = "TBitmap";

// The bytes of a "Picture.Data" value: the class name as a short string, then the graphic's
// own data ("TBitmap" puts a 32-bit byte count in front of its BMP file).
std::vector<uint8_t> PictureData(std::string_view pictureClass, std::span<const uint8_t> file);

// Platform colour values (0x00BBGGRR).
inline constexpr uint32_t clBlack = 0x000000;
inline constexpr uint32_t clFuchsia = 0xFF00FF;
// The name of one of the twenty fixed colours ("clFuchsia" for 0xFF00FF), or empty.
std::string_view FixedColorName(uint32_t color);

// One image as the file stores it.
struct OilImage {
    std::string Name;                  // Windows-1251 bytes
    std::string PictureClass;          // kPngPicture, kBitmapPicture; empty: no picture stored
    std::vector<uint8_t> PictureFile;  // the PNG or BMP file
    int32_t TileWidth = 1;
    int32_t TileHeight = 1;
    uint32_t TransparentColor = clBlack;  // written as its name when it is a fixed colour
    bool Transparent = false;
    std::string Filepath;  // written only when not empty
};

// Appends one collection item (list start, properties, list end).
void WriteImageItem(OilStreamBuilder& out, const OilImage& image);

// A whole image-library file: header, signature, root object, the images in order.
std::vector<uint8_t> WriteImageLibrary(std::span<const OilImage> images);

// A 24-bit bottom-up BMP file of 0xAARRGGBB pixels (alpha dropped): the data of a "TBitmap".
std::vector<uint8_t> EncodeBmp24(int width, int height, std::span<const uint32_t> pixels);

}  // namespace engine
