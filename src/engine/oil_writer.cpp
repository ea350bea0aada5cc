/*
 * Builds image-library files as one little-endian byte vector. Each OilStreamBuilder value writer
 * puts a value code and then its data. WriteImageLibrary fills a body builder with the signature,
 * the root's class and empty name, and the "List" collection, with one WriteImageItem per image
 * and three list ends; WrapResource then puts the resource header in front. PictureData and
 * EncodeBmp24 make the bytes of a "Picture.Data" value. Take moves the bytes out, so a builder is
 * finished with once it has been called.
 */
#include "engine/oil_writer.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

void OilStreamBuilder::WriteByte(uint8_t value) { bytes_.push_back(value); }

void OilStreamBuilder::WriteU16(uint16_t value) {
    WriteByte(value & 0xFF);
    WriteByte(value >> 8);
}

// The lowest byte comes first: 0x1030 writes 30 10 00 00. The value goes through uint32_t, so -1
// writes FF FF FF FF.
void OilStreamBuilder::WriteI32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) WriteByte((bits >> shift) & 0xFF);
}

void OilStreamBuilder::WriteBytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void OilStreamBuilder::WriteBytes(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void OilStreamBuilder::WriteShortString(std::string_view text) {
    text = text.substr(0, 255);
    WriteByte(static_cast<uint8_t>(text.size()));
    WriteBytes(text);
}

void OilStreamBuilder::WriteSignature() { WriteBytes(std::string_view("TPF0")); }

void OilStreamBuilder::WriteValueCode(OilValue code) { WriteByte(static_cast<uint8_t>(code)); }

void OilStreamBuilder::WriteInt8(int8_t value) {
    WriteValueCode(OilValue::Int8);
    WriteByte(static_cast<uint8_t>(value));
}

void OilStreamBuilder::WriteInt16(int16_t value) {
    WriteValueCode(OilValue::Int16);
    WriteU16(static_cast<uint16_t>(value));
}

void OilStreamBuilder::WriteInt32(int32_t value) {
    WriteValueCode(OilValue::Int32);
    WriteI32(value);
}

// 100 writes 02 64, 1000 writes 03 E8 03, and 40000 writes code 4 and four bytes. The reader's
// Integer accepts all three forms.
void OilStreamBuilder::WriteInteger(int32_t value) {
    if (value >= -128 && value <= 127) {
        WriteInt8(static_cast<int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteInt16(static_cast<int16_t>(value));
    } else {
        WriteInt32(value);
    }
}

// A string of exactly 255 bytes is still a short string; one of 256 bytes becomes an LString with
// a 32-bit length.
void OilStreamBuilder::WriteString(std::string_view bytes) {
    if (bytes.size() <= 255) {
        WriteShortStringValue(bytes);
    } else {
        WriteLongString(bytes);
    }
}

void OilStreamBuilder::WriteShortStringValue(std::string_view bytes) {
    WriteValueCode(OilValue::String);
    WriteShortString(bytes);
}

void OilStreamBuilder::WriteLongString(std::string_view bytes) {
    WriteValueCode(OilValue::LString);
    WriteI32(static_cast<int32_t>(bytes.size()));
    WriteBytes(bytes);
}

// The count is in UTF-16 units, not bytes. The reader reads count × 2 bytes and rejects a count
// above half of what is left.
void OilStreamBuilder::WriteWideString(std::u16string_view text) {
    WriteValueCode(OilValue::WString);
    WriteI32(static_cast<int32_t>(text.size()));
    for (char16_t unit : text) WriteU16(unit);
}

void OilStreamBuilder::WriteUtf8String(std::string_view utf8) {
    WriteValueCode(OilValue::Utf8String);
    WriteI32(static_cast<int32_t>(utf8.size()));
    WriteBytes(utf8);
}

void OilStreamBuilder::WriteIdent(std::string_view ident) {
    WriteValueCode(OilValue::Ident);
    WriteShortString(ident);
}

void OilStreamBuilder::WriteBool(bool value) {
    WriteValueCode(value ? OilValue::True : OilValue::False);
}

void OilStreamBuilder::WriteBinary(std::span<const uint8_t> bytes) {
    WriteValueCode(OilValue::Binary);
    WriteI32(static_cast<int32_t>(bytes.size()));
    WriteBytes(bytes);
}

// Writing 10 as a 16-bit value gives 0A 00, so the stream starts FF 0A 00, the three bytes the
// reader requires. The 76-character cut matches the reader's limit before the zero byte. The
// reader skips the flags and size without checking them.
std::vector<uint8_t> WrapResource(std::string_view name, std::span<const uint8_t> body) {
    OilStreamBuilder out;
    out.WriteByte(0xFF);
    out.WriteU16(10);  // RT_RCDATA
    for (char c : name.substr(0, 76)) {
        out.WriteByte(static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(c))));
    }
    out.WriteByte(0);
    out.WriteU16(0x1030);  // moveable, pure, discardable: what the form library writes
    out.WriteI32(static_cast<int32_t>(body.size()));
    out.WriteBytes(body);
    return out.Take();
}

// Only the bitmap class gets a byte count, because the reader takes a bitmap's length from the
// stream. It gives a PNG everything left in the value.
std::vector<uint8_t> PictureData(std::string_view pictureClass, std::span<const uint8_t> file) {
    OilStreamBuilder out;
    out.WriteShortString(pictureClass);
    if (pictureClass == kBitmapPicture) out.WriteI32(static_cast<int32_t>(file.size()));
    out.WriteBytes(file);
    return out.Take();
}

namespace {

constexpr std::array<std::pair<uint32_t, std::string_view>, 20> kFixedColors = {{
    {0x000000, "clBlack"}, {0x000080, "clMaroon"},     {0x008000, "clGreen"},
    {0x008080, "clOlive"}, {0x800000, "clNavy"},       {0x800080, "clPurple"},
    {0x808000, "clTeal"},  {0x808080, "clGray"},       {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},   {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"},    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
}};

}  // namespace

// The search is linear over the twenty entries. An empty result tells WriteImageItem to write the
// colour as an integer.
std::string_view FixedColorName(uint32_t color) {
    for (const auto& [value, name] : kFixedColors) {
        if (value == color) return name;
    }
    return {};
}

// Name, the tile sizes, TransparentColor and Transparent are always written. Picture.Data is left
// out when there is no picture class, and Filepath when it is empty.
void WriteImageItem(OilStreamBuilder& out, const OilImage& image) {
    out.WriteListBegin();
    out.WriteProperty("Name");
    out.WriteString(image.Name);
    if (!image.PictureClass.empty()) {
        out.WriteProperty("Picture.Data");
        out.WriteBinary(PictureData(image.PictureClass, image.PictureFile));
    }
    out.WriteProperty("TileHeight");
    out.WriteInteger(image.TileHeight);
    out.WriteProperty("TileWidth");
    out.WriteInteger(image.TileWidth);
    out.WriteProperty("TransparentColor");
    if (auto name = FixedColorName(image.TransparentColor); !name.empty()) {
        out.WriteIdent(name);
    } else {
        out.WriteInteger(static_cast<int32_t>(image.TransparentColor));
    }
    out.WriteProperty("Transparent");
    out.WriteBool(image.Transparent);
    if (!image.Filepath.empty()) {
        out.WriteProperty("Filepath");
        out.WriteString(image.Filepath);
    }
    out.WriteListEnd();
}

// The class name is 29 bytes long, so its length byte is 0x1D. Its high nibble is not F, so the
// reader sees no prefix byte before it.
std::vector<uint8_t> WriteImageLibrary(std::span<const OilImage> images) {
    OilStreamBuilder body;
    body.WriteSignature();
    body.WriteShortString("TImageListCollectionComponent");
    body.WriteShortString("");  // the root object has no name
    body.WriteProperty("List");
    body.WriteCollectionBegin();
    for (const OilImage& image : images) WriteImageItem(body, image);
    // These three list ends are the ones the reader's ReadCollection and ReadRoot consume. The
    // last must be zero for the reader to accept the file.
    body.WriteListEnd();  // end of the collection
    body.WriteListEnd();  // end of the root's properties
    body.WriteListEnd();  // the root has no children
    return WrapResource("TImageListCollectionComponent", body.Bytes());
}

std::vector<uint8_t> EncodeBmp24(int width, int height, std::span<const uint32_t> pixels) {
    // For width 5, 15 bytes round up to 16, leaving one pad byte. For width 4 the row is exactly
    // 12 bytes.
    const int rowBytes = (width * 3 + 3) & ~3;  // rows are padded to whole 32-bit words
    const int imageBytes = rowBytes * height;
    constexpr int kHeaderBytes = 14 + 40;
    OilStreamBuilder out;
    // BITMAPFILEHEADER
    out.WriteBytes(std::string_view("BM"));
    // The file size is the 54 header bytes plus the pixel bytes: a 5 × 2 picture gives 54 + 32 =
    // 86.
    out.WriteI32(kHeaderBytes + imageBytes);
    out.WriteI32(0);
    out.WriteI32(kHeaderBytes);
    // BITMAPINFOHEADER: positive height, so rows run bottom-up
    out.WriteI32(40);
    out.WriteI32(width);
    out.WriteI32(height);
    out.WriteU16(1);   // planes
    out.WriteU16(24);  // bits per pixel
    out.WriteI32(0);   // BI_RGB
    out.WriteI32(imageBytes);
    out.WriteI32(2835);  // 72 dots per inch
    out.WriteI32(2835);
    out.WriteI32(0);
    out.WriteI32(0);
    // The pixels are given top row first, so the last row is written first to match the bottom-up
    // order.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixels[static_cast<size_t>(y) * width + x];
            // Blue, green and red are written in that order, from the low byte of 0xAARRGGBB
            // upward; alpha is not written.
            out.WriteByte(argb & 0xFF);
            out.WriteByte((argb >> 8) & 0xFF);
            out.WriteByte((argb >> 16) & 0xFF);
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) out.WriteByte(0);
    }
    return out.Take();
}

}  // namespace engine
