// The writer's bytes, checked against the file layout by hand.
#include "engine/oil_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Each int is cast to uint8_t, which keeps only its low byte. A braced list picks this overload,
// while a string literal picks the string_view overload below.
Bytes Of(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Copies only the characters, with no length byte or terminator. Tests add every length prefix
// themselves, as in Of({4}), Of("List").
Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Joins the parts in the order given, so an expected file reads top to bottom in the order its
// pieces are written.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each value starts with a one-byte type tag, followed by its payload in little-endian order.
// Worked numbers: -300 is 0xFED4 in 16 bits, written D4 FE; -40000 is 0xFFFF63C0 in 32 bits,
// written C0 63 FF FF.
TEST(OilStreamBuilder, WritesEveryValueTypeLittleEndian) {
    struct Case {
        const char* what;
        void (*write)(OilStreamBuilder&);
        Bytes expected;
    };
    // WriteInteger picks the smallest form that holds the value. 127 still fits int8; 200 is over
    // 127, so it becomes int16; -40000 is below the int16 range, so it becomes int32.
    const Case cases[] = {
        {"int8", [](OilStreamBuilder& b) { b.WriteInt8(-2); }, Of({2, 0xFE})},
        {"int16", [](OilStreamBuilder& b) { b.WriteInt16(-300); }, Of({3, 0xD4, 0xFE})},
        {"int32", [](OilStreamBuilder& b) { b.WriteInt32(0x12345678); },
         Of({4, 0x78, 0x56, 0x34, 0x12})},
        {"integer picks int8", [](OilStreamBuilder& b) { b.WriteInteger(127); }, Of({2, 127})},
        {"integer picks int16", [](OilStreamBuilder& b) { b.WriteInteger(200); }, Of({3, 200, 0})},
        {"integer picks int32", [](OilStreamBuilder& b) { b.WriteInteger(-40000); },
         Of({4, 0xC0, 0x63, 0xFF, 0xFF})},
        {"short string", [](OilStreamBuilder& b) { b.WriteString("ab"); }, Of({6, 2, 'a', 'b'})},
        {"long string", [](OilStreamBuilder& b) { b.WriteLongString("ab"); },
         Of({12, 2, 0, 0, 0, 'a', 'b'})},
        {"wide string", [](OilStreamBuilder& b) { b.WriteWideString(u"\u042Fa"); },
         Of({18, 2, 0, 0, 0, 0x2F, 0x04, 'a', 0})},
        {"utf-8 string", [](OilStreamBuilder& b) { b.WriteUtf8String("\xD0\xAF"); },
         Of({20, 2, 0, 0, 0, 0xD0, 0xAF})},
        {"ident", [](OilStreamBuilder& b) { b.WriteIdent("True"); },
         Of({7, 4, 'T', 'r', 'u', 'e'})},
        {"false", [](OilStreamBuilder& b) { b.WriteBool(false); }, Of({8})},
        {"true", [](OilStreamBuilder& b) { b.WriteBool(true); }, Of({9})},
        {"binary",
         [](OilStreamBuilder& b) {
             // Binary data gets a 32-bit little-endian byte count (here 3) before the raw bytes.
             b.WriteBinary(Of({1, 2, 3}));
         },
         Of({10, 3, 0, 0, 0, 1, 2, 3})},
        {"collection and list",
         [](OilStreamBuilder& b) {
             // The collection tag is 14 and a list item starts with 1. Each end, whether of the
             // item or of the collection, is a single 0 byte, giving 14 1 0 0.
             b.WriteCollectionBegin();
             b.WriteListBegin();
             b.WriteListEnd();
             b.WriteListEnd();
         },
         Of({14, 1, 0, 0})},
    };
    // Every case gets a fresh builder, so Bytes() holds that one value only.
    for (const Case& c : cases) {
        OilStreamBuilder b;
        c.write(b);
        EXPECT_EQ(b.Bytes(), c.expected) << c.what;
    }
}

// At 300 characters the string is too long for a one-byte length, so WriteString switches to tag
// 12 with a 32-bit length. 300 is 0x012C, so byte 1 is 0x2C and byte 2 is 0x01.
TEST(OilStreamBuilder, StringsChooseTheirFormByLengthAndShortStringsAreCut) {
    const std::string longText(300, 'x');
    OilStreamBuilder b;
    b.WriteString(longText);
    ASSERT_EQ(b.Bytes().size(), 1u + 4 + 300);
    EXPECT_EQ(b.Bytes()[0], 12);
    EXPECT_EQ(b.Bytes()[1] | b.Bytes()[2] << 8, 300);

    // WriteShortString has no tag byte and cuts the text to 255 characters. The result is one
    // length byte (255) plus 255 characters, 256 bytes in all.
    OilStreamBuilder names;
    names.WriteShortString(longText);
    EXPECT_EQ(names.Bytes().size(), 256u);
    EXPECT_EQ(names.Bytes()[0], 255);
}

// The resource name comes out upper-cased and followed by a zero byte. The 32-bit value 4 just
// before the body is the body's byte count.
TEST(OilWriter, WrapsTheBodyInAResourceHeader) {
    const Bytes body = Of({'T', 'P', 'F', '0'});
    const Bytes file = WrapResource("Abc", body);
    EXPECT_EQ(file, Cat({Of({0xFF, 10, 0}), Of("ABC"), Of({0, 0x30, 0x10, 4, 0, 0, 0}), body}));
}

// The class name goes out with a one-byte length: 10 for TPNGObject, 7 for TBitmap. Only the
// bitmap form adds a 32-bit byte count (3) before the file's bytes.
TEST(OilWriter, PictureDataCarriesTheClassAndABitmapsByteCount) {
    const Bytes file = Of({'B', 'M', 9});
    EXPECT_EQ(PictureData(kPngPicture, file), Cat({Of({10}), Of("TPNGObject"), file}));
    EXPECT_EQ(PictureData(kBitmapPicture, file),
              Cat({Of({7}), Of("TBitmap"), Of({3, 0, 0, 0}), file}));
}

// Within an item, properties go in the order Name, Picture.Data, TileHeight, TileWidth,
// TransparentColor, Transparent, Filepath. An item writes Picture.Data only if it has a picture
// and Filepath only if it has a path. Each property is a length-prefixed name followed by a tagged
// value.
TEST(OilWriter, WritesAWholeLibraryInTheFormLibrarysOrder) {
    OilImage keyed;
    keyed.Name = "cursor";
    keyed.PictureClass = std::string(kBitmapPicture);
    keyed.PictureFile = Of({'B', 'M'});
    keyed.TileWidth = 300;
    keyed.TileHeight = 20;
    keyed.TransparentColor = clFuchsia;
    keyed.Transparent = true;
    OilImage odd;
    odd.Name = "x";
    odd.TransparentColor = 0x123456;  // no colour name: written as a number
    odd.Filepath = "pics\\a.png";
    const OilImage images[] = {keyed, odd};

    // Picture.Data is binary of 14 bytes: 1 + 7 for the class name, 4 for the count, 2 for "BM".
    // TileWidth 300 needs int16 (2C 01). The second image's unset tile sizes come out as 1. Its
    // colour 0x123456 is above the int16 range, so it goes out as int32.
    const Bytes body = Cat({
        Of("TPF0"),
        Of({29}),
        Of("TImageListCollectionComponent"),
        Of({0}),  // root header
        Of({4}),
        Of("List"),
        Of({14}),  // "List" =
        Of({1}),   // item 0
        Of({4}),
        Of("Name"),
        Of({6, 6}),
        Of("cursor"),  //
        Of({12}),
        Of("Picture.Data"),
        Of({10, 14, 0, 0, 0}),
        Of({7}),
        Of("TBitmap"),
        Of({2, 0, 0, 0, 'B', 'M'}),  //
        Of({10}),
        Of("TileHeight"),
        Of({2, 20}),  //
        Of({9}),
        Of("TileWidth"),
        Of({3, 0x2C, 0x01}),  //
        Of({16}),
        Of("TransparentColor"),
        Of({7, 9}),
        Of("clFuchsia"),  //
        Of({11}),
        Of("Transparent"),
        Of({9}),  //
        Of({0}),  // end of item 0
        Of({1}),  // item 1
        Of({4}),
        Of("Name"),
        Of({6, 1, 'x'}),  //
        Of({10}),
        Of("TileHeight"),
        Of({2, 1}),  //
        Of({9}),
        Of("TileWidth"),
        Of({2, 1}),  //
        Of({16}),
        Of("TransparentColor"),
        Of({4, 0x56, 0x34, 0x12, 0}),  //
        Of({11}),
        Of("Transparent"),
        Of({8}),  //
        Of({8}),
        Of("Filepath"),
        Of({6, 10}),
        Of("pics\\a.png"),  //
        Of({0}),            // end of item 1
        Of({0}),
        Of({0}),
        Of({0}),  // end of the collection, of the root, of its children
    });
    // The whole library body is wrapped under its root class name, so the header and the TPF0 body
    // must agree.
    EXPECT_EQ(WriteImageLibrary(images), WrapResource("TImageListCollectionComponent", body));
}

// Only the fixed colour values get a name. Any other value gives an empty string, and the library
// writer then stores the colour as a number, as in the test above.
TEST(OilWriter, NamesOnlyTheFixedColours) {
    EXPECT_EQ(FixedColorName(0xFF00FF), "clFuchsia");
    EXPECT_EQ(FixedColorName(0xA4A0A0), "clMedGray");
    EXPECT_EQ(FixedColorName(0x1FFFFFFF), "");  // clNone is a marker, not a colour
    EXPECT_EQ(FixedColorName(0x010203), "");
}

// Input pixels are 0xAARRGGBB. Each row of the file holds 2 × 3 bytes in blue, green, red order
// plus 2 zero bytes of padding. Rows are stored bottom first, so pixels[2..3] come before
// pixels[0..1].
TEST(OilWriter, EncodesBottomUpPaddedBitmaps) {
    // 2 x 2: red, green over blue, white. Rows of 6 bytes are padded to 8.
    const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const Bytes bmp = EncodeBmp24(2, 2, pixels);
    ASSERT_EQ(bmp.size(), 54u + 16);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[10], 54);  // pixels start right after the headers
    EXPECT_EQ(bmp[28], 24);  // bits per pixel
    const Bytes rows(bmp.begin() + 54, bmp.end());
    EXPECT_EQ(rows, Of({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom row: blue, white
                        0, 0, 0xFF, 0, 0xFF, 0, 0, 0}));     // top row: red, green
}

}  // namespace
}  // namespace engine
