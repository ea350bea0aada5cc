// Reading the image-library file: every value form, the pictures, and what a damaged stream
// leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/image_list.h"
#include "engine/oil_writer.h"
#include "fake_platform.h"
#include "oil_stream.h"

using namespace engine;
using enginetest::OilStream;

namespace {

// The text is converted to std::string so EXPECT_EQ compares the contents, not pointers.
std::string StreamError() { return std::string(StreamErrorText); }

TEST(OilReader, ReadsEveryValueFormOfTheItemProperties) {
    OilStream s;
    s.Begin();
    // Order numbers of all three widths precede items.
    s.Byte(2).Byte(0).BeginItem().Name("short").EndItem();
    s.Byte(3).Int16(1).BeginItem();
    // Code 12 is a string with an Int32 byte length, here 4 for "long".
    s.Short("Name").Byte(12).Int32(4).Raw("long");
    // The single byte is read as signed, so 0xFD becomes -3.
    s.Short("TileHeight").Byte(2).Byte(uint8_t(-3));
    s.Short("TileWidth").Byte(3).Int16(-300);
    s.EndItem();
    s.Byte(4).Int32(2).BeginItem();
    // Wide string: "Вор" in UTF-16LE becomes Windows-1251.
    s.Short("Name").Byte(18).Int32(3).Int16(0x0412).Int16(0x043E).Int16(0x0440);
    s.IntProp("TileHeight", 70000).IntProp("TileWidth", -1);
    // Code 9 carries no payload; the code alone sets the flag to true.
    s.Short("Transparent").Byte(9);
    s.IntProp("TransparentColor", 0x00FF00FF);
    s.EndItem();
    s.BeginItem();
    // Code 20 takes an Int32 byte length of UTF-8 text, converted to the same single-byte encoding
    // as the wide string.
    s.Short("Name").Byte(20).Int32(4).Raw("\xD0\x94\xD0\xBE");  // "До" in UTF-8
    // Code 6 is a short string. The reader keeps the spaces as written; trimming happens only when
    // textures are created.
    s.Short("Filepath").Byte(6).Short("  pics\\a.png ");
    s.Ident("Transparent", "True").Ident("TransparentColor", "clFuchsia");
    s.EndItem();
    s.BeginItem().Ident("Transparent", "false").Short("Transparent").Byte(8).EndItem();
    s.End();

    TImageListCollection list;
    ASSERT_FALSE(list.LoadFromStream(s.Bytes));
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Items(0)->Name, "short");
    EXPECT_EQ(list.Items(0)->TileWidth, 1);  // untouched properties keep their start values
    EXPECT_EQ(list.Items(1)->Name, "long");
    EXPECT_EQ(list.Items(1)->TileHeight, -3);
    EXPECT_EQ(list.Items(1)->TileWidth, -300);
    EXPECT_EQ(list.Items(2)->Name, "\xC2\xEE\xF0");
    EXPECT_EQ(list.Items(2)->TileHeight, 70000);
    EXPECT_TRUE(list.Items(2)->Transparent);
    EXPECT_EQ(list.Items(2)->TransparentColor, 0x00FF00FF);
    EXPECT_EQ(list.Items(3)->Name, "\xC4\xEE");
    EXPECT_EQ(list.Items(3)->Filepath, "  pics\\a.png ");
    // clFuchsia resolves to plain RGB 0xFF00FF in the item.
    EXPECT_EQ(list.Items(3)->TransparentColor, 0xFF00FF);
    EXPECT_TRUE(list.Items(3)->Transparent);
    EXPECT_FALSE(list.Items(4)->Transparent);
}

TEST(OilReader, RootPrefixAndEmptyCollection) {
    OilStream s;
    // After the 0xFF marker come two bytes, a zero-terminated resource name (empty here), an Int16
    // and an Int32, and then the signature.
    s.Byte(0xFF).Byte(0x0A).Byte(0).Byte(0).Int16(0).Int32(0).Raw("TPF0");
    s.Byte(0xF2).Byte(2).Byte(5);  // prefix with a child position
    // Class name, root name, then the List property with code 14 opening the collection, which End
    // closes immediately with no items.
    s.Short("TImageListCollectionComponent").Short("Root").Short("List").Byte(14).End();
    TImageListCollection list;
    list.Add().Name = "old";
    EXPECT_FALSE(list.LoadFromStream(s.Bytes));
    // A successful load replaces whatever the collection held before.
    EXPECT_EQ(list.Count(), 0);  // loading clears the library first
}

TEST(OilReader, ColourIdentifiers) {
    struct Case {
        const char* Ident;
        uint32_t Rgb;  // 0x00RRGGBB after resolution
    };
    const Case cases[] = {
        {"clFuchsia", 0xFF00FF},   {"clMaroon", 0x800000},  {"clSkyBlue", 0xA6CAF0},
        {"clMedGray", 0xA0A0A4},   {"clBtnFace", 0xF0F0F0}, {"clWindow", 0xFFFFFF},
        {"clHighlight", 0x0078D7}, {"clMenuBar", 0xF0F0F0}, {"clHotLight", 0x0066CC},
        {"clNone", 0xFFFFFF},      {"clDefault", 0x000000}, {"clbtnface", 0xF0F0F0},
    };
    for (const Case& c : cases) {
        TColor color;
        ASSERT_TRUE(ColorFromIdent(c.Ident, color)) << c.Ident;
        EXPECT_EQ(ColorToRgb(color), c.Rgb) << c.Ident;
    }
    TColor color;
    EXPECT_TRUE(ColorFromIdent("clBtnFace", color));
    // A system colour is stored with 0xFF in the top byte rather than as RGB; only ColorToRgb
    // turns it into a fixed RGB value.
    EXPECT_EQ(uint32_t(color), 0xFF00000Fu);
    EXPECT_TRUE(ColorFromIdent("clMenuBar", color));
    EXPECT_EQ(uint32_t(color), 0xFF00001Eu);
    // An unknown identifier returns false.
    EXPECT_FALSE(ColorFromIdent("clPink", color));
}

TEST(OilReader, BitmapPictureWithMagentaKey) {
    platform::Picture picture = enginetest::Solid(3, 2, 0xFF102030);
    picture.Pixels[1] = 0xFFFF00FF;
    OilStream s;
    s.Begin().BeginItem().Name("keyed").Bitmap(enginetest::MakeBmp(picture));
    s.Ident("TransparentColor", "clFuchsia").Ident("Transparent", "True").EndItem().End();

    TImageListCollection list;
    ASSERT_FALSE(list.LoadFromStream(s.Bytes));
    TImageListItem& image = *list.Items(0);
    EXPECT_EQ(image.Picture.Graphic, TGraphicClass::Bitmap);
    // The loaded picture keeps the magenta pixel; keying happens only when the texture is built.
    EXPECT_EQ(image.Picture.Pixels.Pixels, picture.Pixels);

    enginetest::FakePlatform screen;
    // The first collection has no screen, so the same bytes are loaded again into a library that
    // has one.
    TOmegaImageList library(&screen);
    ASSERT_FALSE(library.ImageList.LoadFromStream(s.Bytes));
    ASSERT_FALSE(library.CreateTextures());
    const TImageListItem& made = *library.ImageList.Items(0);
    ASSERT_NE(made.Texture, 0u);
    const platform::Picture& texture = screen.Textures.at(made.Texture);
    // A width of 3 rounds up to 4, leaving padding in column 3.
    EXPECT_EQ(texture.Width, 4);
    EXPECT_EQ(texture.Height, 2);
    EXPECT_EQ(texture.Pixels[0], 0xFF102030u);
    EXPECT_EQ(texture.Pixels[1], 0u);  // keyed
    EXPECT_EQ(texture.Pixels[3], 0u);  // padding
    EXPECT_FALSE(made.Solid(1, 0));
    EXPECT_TRUE(made.Solid(2, 1));
}

TEST(OilReader, OtherGraphicClasses) {
    OilStream metafile;
    // Each metafile is preceded by an Int32 that counts itself: 8 = 4 for the count plus 4 data
    // bytes. The count is stripped, leaving 4 bytes (466), and a count of just 4 leaves no data
    // (467).
    metafile.Int32(8).Raw("EMF!");
    OilStream emptyMetafile;
    emptyMetafile.Int32(4);
    OilStream s;
    s.Begin();
    // Icon data is kept as raw bytes, all 6 of them.
    s.BeginItem().Name("icon").Picture("TIcon", {0, 0, 1, 0, 1, 0}).EndItem();
    s.BeginItem().Name("meta").Picture("TMetafile", metafile.Bytes).EndItem();
    s.BeginItem().Name("nometa").Picture("TMetafile", emptyMetafile.Bytes).EndItem();
    // An unknown class is read without failing the load, but the item gets no picture.
    s.BeginItem().Name("jpeg").Picture("TJPEGImage", {1, 2, 3, 4}).EndItem();
    s.End();

    TImageListCollection list;
    ASSERT_FALSE(list.LoadFromStream(s.Bytes));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(0)->Picture.Graphic, TGraphicClass::Icon);
    EXPECT_EQ(list.Items(0)->Picture.Data.size(), 6u);
    EXPECT_EQ(list.Items(1)->Picture.Graphic, TGraphicClass::Metafile);
    EXPECT_EQ(list.Items(1)->Picture.Data.size(), 4u);
    EXPECT_TRUE(list.Items(2)->Picture.Data.empty());
    EXPECT_TRUE(list.Items(3)->Picture.Empty());  // unknown class: no picture
}

// Streams that must fail, and how many images each leaves.
TEST(OilReader, DamagedStreamsKeepTheImagesReadBefore) {
    // The second item is left open, so each case appends its damage inside "second" after "first"
    // is complete.
    auto good = [] {
        OilStream s;
        s.Begin().BeginItem().Name("first").EndItem().BeginItem().Name("second");
        return s;
    };
    struct Case {
        const char* What;
        std::vector<uint8_t> Stream;
        int Images;
    };
    std::vector<Case> cases;
    {
        OilStream s = good();
        // Replacing the 0xFF marker fails the load before any item is read.
        s.Bytes[0] = 0xFE;
        cases.push_back({"bad resource header", s.Bytes, 0});
    }
    {
        OilStream s;
        s.Byte(0xFF).Byte(0x0A).Byte(0).Raw("X").Byte(0).Int16(0).Int32(0).Raw("TPF1");
        cases.push_back({"bad signature", s.Bytes, 0});
    }
    {
        OilStream s;
        // A 77-character resource name is rejected.
        s.Byte(0xFF).Byte(0x0A).Byte(0).Raw(std::string(77, 'N')).Byte(0).Int16(0).Int32(0);
        s.Raw("TPF0");
        cases.push_back({"resource name too long", s.Bytes, 0});
    }
    // Unknown property names and wrong value types for known properties all fail the load, leaving
    // both items in place.
    cases.push_back({"unknown property", good().IntProp("Height", 3).EndItem().End().Bytes, 2});
    cases.push_back({"integer name", good().IntProp("Name", 3).EndItem().End().Bytes, 2});
    cases.push_back({"string tile", good().Short("TileWidth").Byte(6).Short("3").Bytes, 2});
    cases.push_back({"unknown colour", good().Ident("TransparentColor", "clPink").Bytes, 2});
    cases.push_back({"boolean ident", good().Ident("Transparent", "Yes").Bytes, 2});
    cases.push_back({"truncated", good().Bytes, 2});
    // The order prefix is followed by a string code instead of an item start; one image is left
    // behind.
    cases.push_back({"no list start", OilStream().Begin().Byte(2).Byte(0).Byte(6).Bytes, 1});
    cases.push_back(
        {"string overruns", good().Short("Name").Byte(12).Int32(1000).Raw("abc").Bytes, 2});
    // A length of -1 is rejected instead of being used as a size.
    cases.push_back({"negative length", good().Short("Name").Byte(20).Int32(-1).Bytes, 2});
    cases.push_back({"binary overruns",
                     good().Short("Picture.Data").Byte(10).Int32(50).Short("TIcon").Bytes, 2});
    {
        OilStream bmp;
        bmp.Int32(5000).Raw("BM");
        cases.push_back({"bitmap count overruns", good().Picture("TBitmap", bmp.Bytes).Bytes, 2});
    }
    {
        platform::Picture huge = enginetest::Solid(2, 2, 0xFFFFFFFF);
        std::vector<uint8_t> bmp = enginetest::MakeBmp(huge);
        // Bytes 18 to 21 of a BMP header hold the width.
        bmp[18] = 0x01, bmp[19] = 0x40, bmp[20] = 0x01;  // width 0x14001: far too wide
        cases.push_back({"absurd bitmap size", good().Bitmap(bmp).Bytes, 2});
    }
    {
        // A picture past the game's largest, 1600 x 600, with room to spare: 2049 rows.
        platform::Picture tall = enginetest::Solid(2, 2, 0xFFFFFFFF);
        std::vector<uint8_t> bmp = enginetest::MakeBmp(tall);
        // Bytes 22 and 23 hold the low part of the height: 0x0801 = 2049.
        bmp[22] = 0x01, bmp[23] = 0x08;
        cases.push_back({"bitmap taller than any of the game's", good().Bitmap(bmp).Bytes, 2});
    }
    cases.push_back({"bitmap garbage", good().Bitmap({'B', 'M', 1, 2, 3}).Bytes, 2});
    cases.push_back({"png garbage", good().Picture("TPNGObject", {0x89, 'P', 'N', 'G'}).Bytes, 2});
    // The root object must have no children and no properties (533); either one fails the load
    // before any image.
    cases.push_back({"root has a child", OilStream().Begin().Byte(0).Byte(0).Byte(1).Bytes, 0});
    cases.push_back({"root property",
                     OilStream().Begin().Byte(0).Short("Tag").Byte(2).Byte(1).Byte(0).Byte(0).Bytes,
                     0});

    // Every stream failure shares one text, the "Error!" caption and OK/Cancel buttons. Items read
    // before the failure are kept, not cleared.
    for (const Case& c : cases) {
        TImageListCollection list;
        auto failure = list.LoadFromStream(c.Stream);
        ASSERT_TRUE(failure) << c.What;
        EXPECT_EQ(failure->Text, StreamError()) << c.What;
        EXPECT_EQ(failure->Caption, "Error!") << c.What;
        EXPECT_EQ(failure->Buttons, platform::MessageButtons::OkCancel) << c.What;
        EXPECT_EQ(list.Count(), c.Images) << c.What;
        if (c.Images == 2) {
            EXPECT_EQ(list.Items(0)->Name, "first") << c.What;
            EXPECT_EQ(list.Items(1)->Name, "second") << c.What;  // what was read of it
        }
    }
}

TEST(OilReader, EveryTruncationOfAGoodStreamFailsCleanly) {
    platform::Picture picture = enginetest::Solid(5, 3, 0xFF00FF00);
    OilStream s;
    s.Begin().BeginItem().Name("a").Bitmap(enginetest::MakeBmp(picture)).IntProp("TileWidth", 1);
    // The second item has an order prefix and a colour identifier, so truncations land inside
    // those forms too.
    s.EndItem().Byte(2).Byte(1).BeginItem().Ident("TransparentColor", "clRed").EndItem().End();
    TImageListCollection list;
    // The whole stream must load first, so each failure below comes from the cut alone.
    ASSERT_FALSE(list.LoadFromStream(s.Bytes));
    // Every prefix from 0 bytes up to one byte short is tried. The same list is reused because
    // each load clears it first.
    for (size_t cut = 0; cut < s.Bytes.size(); ++cut) {
        std::vector<uint8_t> part(s.Bytes.begin(), s.Bytes.begin() + ptrdiff_t(cut));
        auto failure = list.LoadFromStream(part);
        ASSERT_TRUE(failure) << "cut at " << cut;
        EXPECT_EQ(failure->Text, StreamError());
    }
}

TEST(OilReader, ReadsWhatTheWriterWrites) {
    const platform::Picture picture = enginetest::Solid(6, 4, 0xFF204060);
    std::vector<OilImage> written(3);
    written[0].Name = "back_first";
    written[0].PictureClass = kPngPicture;
    written[0].PictureFile = platform::EncodePng(picture);
    written[0].TileWidth = 3;
    written[0].TileHeight = 2;
    written[1].Name = "\xC2\xEE\xF0";  // Cyrillic
    written[1].PictureClass = kBitmapPicture;
    // A 24-bit bitmap holds no alpha; the picture is fully opaque, so the pixels still compare
    // equal.
    written[1].PictureFile = EncodeBmp24(picture.Width, picture.Height, picture.Pixels);
    written[1].TransparentColor = clFuchsia;
    written[1].Transparent = true;
    written[2].Name = std::string(300, 'n');  // long enough for a long string
    written[2].Filepath = "wdata\\pic.png";
    // A plain RGB value, not an identifier.
    written[2].TransparentColor = 0x123456;

    TImageListCollection list;
    ASSERT_FALSE(list.LoadFromStream(WriteImageLibrary(written)));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->Name, "back_first");
    EXPECT_EQ(list.Items(0)->Picture.Graphic, TGraphicClass::PNGObject);
    EXPECT_EQ(list.Items(0)->Picture.Pixels.Pixels, picture.Pixels);
    EXPECT_EQ(list.Items(0)->TileWidth, 3);
    EXPECT_EQ(list.Items(0)->TileHeight, 2);
    EXPECT_EQ(list.Items(1)->Name, written[1].Name);
    EXPECT_EQ(list.Items(1)->Picture.Pixels.Pixels, picture.Pixels);
    EXPECT_TRUE(list.Items(1)->Transparent);
    EXPECT_EQ(list.Items(1)->TransparentColor, TColor(clFuchsia));
    EXPECT_EQ(list.Items(2)->Name, written[2].Name);
    EXPECT_EQ(list.Items(2)->Filepath, written[2].Filepath);
    EXPECT_TRUE(list.Items(2)->Picture.Empty());
    EXPECT_EQ(list.Items(2)->TransparentColor, 0x123456);
}

TEST(OilReader, StreamTransformIsApplied) {
    OilStream s;
    s.Begin().BeginItem().Name("x").EndItem().End();
    std::vector<uint8_t> scrambled = s.Bytes;
    // XOR with 0x5A undoes itself, so the transform at 608 restores the original bytes.
    for (uint8_t& b : scrambled) b ^= 0x5A;
    TImageListCollection list;
    // Applied to the raw bytes before parsing. It takes its own copy and returns the decoded
    // bytes.
    list.StreamTransform = [](std::vector<uint8_t> bytes) {
        for (uint8_t& b : bytes) b ^= 0x5A;
        return bytes;
    };
    ASSERT_FALSE(list.LoadFromStream(scrambled));
    EXPECT_EQ(list.Items(0)->Name, "x");
}

TEST(OilReader, FileErrors) {
    TImageListCollection list;
    list.Add().Name = "kept";
    const auto dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "engine_test_files";
    std::filesystem::create_directories(dir);

    // A missing file and a directory give the same file error text.
    auto missing = list.LoadFromFile((dir / "missing.oil").string());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Text, FileErrorText);
    auto directory = list.LoadFromFile(dir.string());
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->Text, FileErrorText);
    // Unlike a damaged stream, a file that cannot be read leaves the previous items untouched.
    ASSERT_EQ(list.Count(), 1);  // the library stays as it was
    EXPECT_EQ(list.Items(0)->Name, "kept");

    OilStream s;
    s.Begin().BeginItem().Name("from file").EndItem().End();
    {
        // The inner scope closes the stream, flushing the file before it is loaded.
        std::ofstream out(dir / "good.oil", std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.Bytes.data()), std::streamsize(s.Bytes.size()));
    }
    // Backslashes name folders, as the game writes its file names.
    EXPECT_FALSE(list.LoadFromFile((dir.string() + "\\good.oil")));
    EXPECT_EQ(list.Items(0)->Name, "from file");
}

}  // namespace
