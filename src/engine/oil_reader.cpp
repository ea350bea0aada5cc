// Reading the image-library file: a resource-wrapped component stream whose root object holds one
// collection of images. The file is untrusted: every length is checked against what is left, and
// any damage ends the load with the stream error, keeping the images read before it.
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/image_list.h"

namespace engine {
namespace {

// Value types of the component stream.
enum ValueType : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaLString = 12,
    vaCollection = 14,
    vaWString = 18,
    vaUTF8String = 20,
};

// Thrown inside the reader at the first sign of damage; the load turns it into the stream error.
struct Damaged {};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> data) : data_(data) {}

    size_t Left() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    uint8_t Peek() const {
        if (AtEnd()) throw Damaged{};
        return data_[pos_];
    }
    uint8_t Byte() {
        uint8_t b = Peek();
        ++pos_;
        return b;
    }
    std::span<const uint8_t> Bytes(size_t count) {
        if (count > Left()) throw Damaged{};
        auto bytes = data_.subspan(pos_, count);
        pos_ += count;
        return bytes;
    }
    int32_t Int32() {
        auto b = Bytes(4);
        return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                    uint32_t(b[3]) << 24);
    }
    int16_t Int16() {
        auto b = Bytes(2);
        return static_cast<int16_t>(b[0] | b[1] << 8);
    }
    // A length that counts bytes of what follows.
    size_t Length() {
        int32_t length = Int32();
        if (length < 0 || size_t(length) > Left()) throw Damaged{};
        return size_t(length);
    }
    std::string ShortString() {
        auto b = Bytes(Byte());
        return std::string(b.begin(), b.end());
    }
    bool EndOfList() const { return Peek() == vaNull; }

    // An integer value of type 2, 3 or 4.
    int32_t Integer() {
        switch (Byte()) {
            case vaInt8:
                return static_cast<int8_t>(Byte());
            case vaInt16:
                return Int16();
            case vaInt32:
                return Int32();
            default:
                throw Damaged{};
        }
    }
    // A string value in any of its four forms, as Windows-1251.
    std::string String() {
        switch (Byte()) {
            case vaString:
                return ShortString();
            case vaLString: {
                auto b = Bytes(Length());
                return std::string(b.begin(), b.end());
            }
            case vaWString: {
                int32_t count = Int32();
                if (count < 0 || size_t(count) > Left() / 2) throw Damaged{};
                return platform::Utf8ToCp1251(Utf16ToUtf8(Bytes(size_t(count) * 2)));
            }
            case vaUTF8String: {
                auto b = Bytes(Length());
                return platform::Utf8ToCp1251(
                    std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
            }
            default:
                throw Damaged{};
        }
    }

private:
    static std::string Utf16ToUtf8(std::span<const uint8_t> bytes) {
        std::string out;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            char32_t c = char32_t(bytes[i] | bytes[i + 1] << 8);
            if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
                char32_t low = char32_t(bytes[i + 2] | bytes[i + 3] << 8);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            if (c >= 0xD800 && c <= 0xDFFF) continue;  // a lone surrogate is no character
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                out += char(0xC0 | c >> 6);
                out += char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += char(0xE0 | c >> 12);
                out += char(0x80 | (c >> 6 & 0x3F));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xF0 | c >> 18);
                out += char(0x80 | (c >> 12 & 0x3F));
                out += char(0x80 | (c >> 6 & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

uint32_t LittleEndian32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// The game's largest pictures are 1600 pixels wide and 600 high; a data file's picture may be a
// little over that, never the 8192 the decoder allows (an 8000 x 8000 one cost 260 MB).
constexpr int64_t kMaxDataPictureSide = 2048;

bool SideOk(int64_t side) { return side > 0 && side <= kMaxDataPictureSide; }

// The picture's size as its header states it, checked before the decoder allocates anything.
void CheckPngHeader(std::span<const uint8_t> png) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        throw Damaged{};
    if (!SideOk(BigEndian32(png, 16)) || !SideOk(BigEndian32(png, 20))) throw Damaged{};
}

void CheckBmpHeader(std::span<const uint8_t> bmp, int& pictureWidth, int& pictureHeight) {
    if (bmp.size() < 26 || bmp[0] != 'B' || bmp[1] != 'M') throw Damaged{};
    int32_t width, height;
    if (LittleEndian32(bmp, 14) == 12) {  // the old core header: 16-bit sizes
        width = bmp[18] | bmp[19] << 8;
        height = bmp[20] | bmp[21] << 8;
    } else {
        width = static_cast<int32_t>(LittleEndian32(bmp, 18));
        height = static_cast<int32_t>(LittleEndian32(bmp, 22));
    }
    const int64_t rows = height < 0 ? -int64_t(height) : height;  // negative: top-down
    if (!SideOk(width) || !SideOk(rows)) throw Damaged{};
    pictureWidth = width;
    pictureHeight = int(rows);
}

// The file being read, and when its pictures are decoded.
struct Source {
    std::shared_ptr<const std::vector<uint8_t>> File;
    Decoding When = Decoding::Now;

    // Where `bytes`, a part of the file, lie in it.
    EncodedPicture Encoded(std::span<const uint8_t> bytes) const {
        return {File, size_t(bytes.data() - File->data()), bytes.size()};
    }
};

// A PNG or bitmap picture: its sizes from its header, its bytes kept, decoded now or later.
void KeepPicture(const Source& source, std::span<const uint8_t> bytes, int width, int height,
                 TPicture& picture) {
    picture.Pixels = {width, height, {}};
    picture.Encoded = source.Encoded(bytes);
    if (source.When == Decoding::Now && !DecodePicture(picture)) throw Damaged{};
}

// The bytes of a "Picture.Data" value: the graphic class, then the graphic's own data.
TPicture ReadPictureData(const Source& source, std::span<const uint8_t> data) {
    Reader in(data);
    std::string className = in.ShortString();
    TPicture picture;
    if (className == "TPNGObject") {
        auto png = in.Bytes(in.Left());
        CheckPngHeader(png);
        // Damage anywhere in the picture is found here, before it is ever decoded.
        std::string error;
        if (!platform::CheckPng(png.data(), png.size(), error)) throw Damaged{};
        picture.Graphic = TGraphicClass::PNGObject;
        KeepPicture(source, png, int(BigEndian32(png, 16)), int(BigEndian32(png, 20)), picture);
    } else if (className == "TBitmap") {
        auto bmp = in.Bytes(in.Length());
        picture.Graphic = TGraphicClass::Bitmap;
        if (!bmp.empty()) {  // an empty bitmap holds no pixels
            int width, height;
            CheckBmpHeader(bmp, width, height);
            KeepPicture(source, bmp, width, height, picture);
        }
    } else if (className == "TIcon") {
        auto icon = in.Bytes(in.Left());
        picture.Graphic = TGraphicClass::Icon;
        picture.Data.assign(icon.begin(), icon.end());
    } else if (className == "TMetafile") {
        int32_t length = in.Int32();  // counts its own four bytes
        picture.Graphic = TGraphicClass::Metafile;
        if (length > 4) {
            auto metafile = in.Bytes(size_t(length) - 4);
            picture.Data.assign(metafile.begin(), metafile.end());
        }
    }
    // Any other class leaves the picture empty; the rest of the value is skipped.
    return picture;
}

void ReadItemProperty(const Source& source, Reader& in, TImageListItem& item) {
    std::string property = in.ShortString();
    if (property == "Name" || property == "Filepath") {
        (property == "Name" ? item.Name : item.Filepath) = in.String();
    } else if (property == "Picture.Data") {
        if (in.Byte() != vaBinary) throw Damaged{};
        auto bytes = in.Bytes(in.Length());
        item.Picture = ReadPictureData(source, bytes);
    } else if (property == "TileHeight") {
        item.SetTileHeight(in.Integer());
    } else if (property == "TileWidth") {
        item.SetTileWidth(in.Integer());
    } else if (property == "TransparentColor") {
        if (in.Peek() == vaIdent) {
            in.Byte();
            TColor color;
            if (!ColorFromIdent(in.ShortString(), color)) throw Damaged{};
            item.TransparentColor = color;
        } else {
            item.TransparentColor = in.Integer();
        }
    } else if (property == "Transparent") {
        switch (in.Byte()) {
            case vaFalse:
                item.Transparent = false;
                break;
            case vaTrue:
                item.Transparent = true;
                break;
            case vaIdent: {
                // Boolean identifiers are matched without regard to letter case.
                std::string ident = in.ShortString();
                for (char& c : ident) c = char(std::tolower(static_cast<unsigned char>(c)));
                if (ident != "false" && ident != "true") throw Damaged{};
                item.Transparent = ident == "true";
                break;
            }
            default:
                throw Damaged{};
        }
    } else {
        throw Damaged{};
    }
}

void ReadCollection(const Source& source, Reader& in, TImageListCollection& list) {
    if (in.Byte() != vaCollection) throw Damaged{};
    while (!in.EndOfList()) {
        uint8_t next = in.Peek();
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) in.Integer();  // order number
        // The image joins the library before its properties are read, so a damaged image keeps
        // what was read of it.
        TImageListItem& item = list.Add();
        if (in.Byte() != vaList) throw Damaged{};
        while (!in.EndOfList()) ReadItemProperty(source, in, item);
        in.Byte();
    }
    in.Byte();
}

void ReadResourceHeader(Reader& in) {
    if (in.Byte() != 0xFF || in.Byte() != 0x0A || in.Byte() != 0x00) throw Damaged{};
    // The resource name: at most 76 characters and its zero byte.
    int length = 0;
    while (in.Byte() != 0)
        if (++length > 76) throw Damaged{};
    in.Bytes(6);  // flags and data size, not checked
}

void ReadRoot(const Source& source, Reader& in, TImageListCollection& list) {
    ReadResourceHeader(in);
    auto signature = in.Bytes(4);
    if (std::memcmp(signature.data(), "TPF0", 4) != 0) throw Damaged{};
    if ((in.Peek() & 0xF0) == 0xF0) {
        uint8_t prefix = in.Byte();
        if (prefix & 0x02) in.Integer();  // the child position
    }
    in.ShortString();  // class name: TImageListCollectionComponent
    in.ShortString();  // object name
    while (!in.EndOfList()) {
        if (in.ShortString() != "List") throw Damaged{};
        ReadCollection(source, in, list);
    }
    in.Byte();
    if (in.Byte() != vaNull) throw Damaged{};  // the root has no children
}

}  // namespace

std::optional<ImageListError> TImageListCollection::LoadFromStream(std::span<const uint8_t> stream,
                                                                   Decoding decoding) {
    return Load(std::make_shared<const std::vector<uint8_t>>(stream.begin(), stream.end()),
                decoding);
}

std::optional<ImageListError> TImageListCollection::Load(
    std::shared_ptr<const std::vector<uint8_t>> file, Decoding decoding) {
    Clear();
    if (StreamTransform)
        file = std::make_shared<const std::vector<uint8_t>>(StreamTransform(*file));
    try {
        const Source source{file, decoding};
        Reader in(*file);
        ReadRoot(source, in, *this);
    } catch (const Damaged&) {
        return ImageListError{std::string(StreamErrorText), "Error!",
                              platform::MessageButtons::OkCancel, platform::MessageIcon::None};
    }
    return std::nullopt;
}

}  // namespace engine
