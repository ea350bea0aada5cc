// Decoding the game's pictures: PNG of every kind, BMP, damaged data; encoding screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "png_maker.h"

namespace platform {
namespace {

using testpng::Spec;

// Fills a Spec with interlacing off. When plte and trns are not given they stay empty, and Make
// then writes no PLTE or tRNS chunk.
Spec Png(int width, int height, int depth, testpng::ColorType color,
         std::vector<std::vector<uint16_t>> pixels, std::vector<uint8_t> plte = {},
         std::vector<uint8_t> trns = {}) {
    return Spec{width,           height,         depth, color, false, std::move(pixels),
                std::move(plte), std::move(trns)};
}

// For files that must decode: a failure fails the current test through EXPECT_TRUE, printing the
// decoder's error, but the default Picture is still returned so the caller's own checks run and
// report as well.
Picture Decode(const std::vector<uint8_t>& file) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(DecodePng(file.data(), file.size(), picture, error)) << error;
    return picture;
}

// One row of the colour-type table. SCOPED_TRACE shows the name when a check fails, and expected
// holds the ARGB pixels in row-major order.
struct ColorCase {
    const char* name;
    Spec spec;
    PixelVector expected;
};

TEST(DecodePng, EveryColorTypeBecomesArgb) {
    using namespace testpng;
    // Low bit depths are stretched to a full byte: 2-bit gray 1 becomes 0x55 (255 / 3 = 85) and
    // 4-bit 5 becomes 0x55 (5 × 17). 16-bit samples keep their high byte, so 0x12FF gives 0x12 and
    // 0x8001 gives alpha 0x80. A tRNS colour is stored as 16-bit samples, so 0,1,0,2,0,3 means
    // 1,2,3, and only the exactly matching pixel turns clear, keeping its RGB. Palette entries
    // beyond the tRNS list, entry 2 here, stay opaque.
    const ColorCase cases[] = {
        {"gray 1-bit", Png(3, 1, 1, Gray, {{0}, {1}, {0}}), {0xFF000000, 0xFFFFFFFF, 0xFF000000}},
        {"gray 2-bit",
         Png(4, 1, 2, Gray, {{0}, {1}, {2}, {3}}),
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"gray 4-bit", Png(2, 1, 4, Gray, {{5}, {15}}), {0xFF555555, 0xFFFFFFFF}},
        {"gray 8-bit with a transparent value",
         Png(2, 1, 8, Gray, {{7}, {8}}, {}, {0, 7}),
         {0x00070707, 0xFF080808}},
        {"gray 16-bit", Png(1, 1, 16, Gray, {{0x12FF}}), {0xFF121212}},
        {"gray and alpha", Png(1, 1, 8, GrayAlpha, {{0x40, 0x80}}), {0x80404040}},
        {"gray and alpha 16-bit", Png(1, 1, 16, GrayAlpha, {{0x40FF, 0x8001}}), {0x80404040}},
        {"rgb", Png(1, 1, 8, Rgb, {{1, 2, 3}}), {0xFF010203}},
        {"rgb 16-bit", Png(1, 1, 16, Rgb, {{0x1122, 0x3344, 0x5566}}), {0xFF113355}},
        {"rgb with a transparent colour",
         Png(2, 1, 8, Rgb, {{1, 2, 3}, {1, 2, 4}}, {}, {0, 1, 0, 2, 0, 3}),
         {0x00010203, 0xFF010204}},
        {"rgba", Png(1, 1, 8, Rgba, {{10, 20, 30, 40}}), {0x280A141E}},
        {"rgba 16-bit", Png(1, 1, 16, Rgba, {{0x0A00, 0x1400, 0x1E00, 0x2800}}), {0x280A141E}},
        {"palette 2-bit, partly transparent",
         Png(3, 1, 2, Palette, {{0}, {1}, {2}}, {255, 0, 255, 10, 20, 30, 1, 2, 3}, {0, 128}),
         {0x00FF00FF, 0x800A141E, 0xFF010203}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Width and height are checked along with the pixels, so a right pixel list in the wrong
        // shape still fails.
        const Picture picture = Decode(testpng::Make(c.spec));
        EXPECT_EQ(picture.Width, c.spec.Width);
        EXPECT_EQ(picture.Height, c.spec.Height);
        EXPECT_EQ(picture.Pixels, c.expected);
    }
}

// 11 x 9 is not a multiple of 8 either way, so several Adam7 passes end in partial rows and
// columns, and the first pass holds only four pixels.
TEST(DecodePng, InterlacedPicturesComeOutWhole) {
    for (auto color : {testpng::Palette, testpng::Rgba}) {
        Spec spec = Png(11, 9, 8, color, {});
        spec.Interlaced = true;
        PixelVector expected;
        for (int y = 0; y < spec.Height; ++y)
            for (int x = 0; x < spec.Width; ++x) {
                // Each pixel's value is its index, 0 to 98, so a pixel placed by the wrong pass or
                // at the wrong spot shows as a different colour.
                const uint8_t v = static_cast<uint8_t>(y * spec.Width + x);
                if (color == testpng::Palette) {
                    spec.Pixels.push_back({v});
                } else {
                    spec.Pixels.push_back({v, static_cast<uint16_t>(255 - v), 7, 255});
                }
                expected.push_back(0xFF000000u | v << 16 | (255 - v) << 8 | 7);
            }
        // Palette entry i is (i, 255 - i, 7), the colour the Rgba case stores for value i, so both
        // colour types share one expected picture.
        if (color == testpng::Palette)
            for (int i = 0; i < 256; ++i)
                spec.Plte.insert(spec.Plte.end(), {uint8_t(i), uint8_t(255 - i), 7});
        EXPECT_EQ(Decode(testpng::Make(spec)).Pixels, expected) << int(color);
    }
}

TEST(DecodePng, DamagedDataIsAnErrorNeverACrash) {
    const std::vector<uint8_t> good =
        testpng::Make(Png(2, 2, 8, testpng::Rgb, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}}));
    // A failing decode must leave the output as it was; this sentinel pixel is checked after the
    // truncated files and again after the broken checksums.
    Picture untouched{1, 1, {0x12345678}};
    std::string error;
    // Every cut-off prefix of a good file, including nothing at all.
    for (size_t length = 0; length < good.size(); ++length) {
        // Every length from 0 up to one byte short of the whole file must fail and leave a
        // message.
        EXPECT_FALSE(DecodePng(good.data(), length, untouched, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(untouched.Pixels, PixelVector{0x12345678});

    auto broken = good;
    // The signature is 8 bytes, and IHDR's length, type and 13 data bytes take 21 more, so its CRC
    // sits at bytes 29 to 32.
    broken[29] ^= 0xFF;  // the header chunk's CRC
    EXPECT_FALSE(DecodePng(broken.data(), broken.size(), untouched, error));
    // A changed byte of the compressed pixels: the decoder skips zlib's own checksum, so the
    // chunk's CRC is what must catch it.
    broken = good;
    // IHDR ends at byte 33, and the IDAT chunk's length takes bytes 33 to 36 and its type 37 to
    // 40. Its data therefore starts at 41, and byte 43 lies just past zlib's two-byte header.
    ASSERT_EQ(std::string(broken.begin() + 37, broken.begin() + 41), "IDAT");
    broken[43] ^= 0x01;
    EXPECT_FALSE(DecodePng(broken.data(), broken.size(), untouched, error));
    EXPECT_EQ(untouched.Pixels, PixelVector{0x12345678});

    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto withChunks = [&](std::vector<std::vector<uint8_t>> chunks) {
        std::vector<uint8_t> file = signature;
        for (auto& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
        return file;
    };
    // Each is a 13-byte IHDR body: width and height as big-endian 32-bit numbers, bit depth 8,
    // colour type 6 (Rgba), then compression, filter and interlace 0. zeroHeader has width 0 and
    // okHeader is 1 x 1.
    const std::vector<uint8_t> hugeHeader = {0, 0, 0x4E, 0x20, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    const std::vector<uint8_t> zeroHeader = {0, 0, 0, 0, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    const std::vector<uint8_t> okHeader = {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each file breaks one rule: a width too large, a zero width, pixel data that is not a zlib
    // stream under a good header, pixel data with no header, or a BMP signature given to the PNG
    // decoder.
    const std::vector<std::vector<uint8_t>> bad = {
        withChunks({testpng::Chunk("IHDR", hugeHeader)}),  // 20000 pixels wide
        withChunks({testpng::Chunk("IHDR", zeroHeader)}),
        withChunks({testpng::Chunk("IHDR", okHeader), testpng::Chunk("IDAT", garbage),
                    testpng::Chunk("IEND", {})}),
        withChunks({testpng::Chunk("IDAT", garbage)}),  // no header
        {'B', 'M', 0, 0},
    };
    for (const auto& file : bad) {
        // Cleared first so that each file has to write its own message.
        error.clear();
        EXPECT_FALSE(DecodePng(file.data(), file.size(), untouched, error));
        EXPECT_FALSE(error.empty());
    }
}

// The most memory the process has held, in kB, since the peak was last reset; -1 where the
// kernel keeps no such figure.
long PeakKb() {
    // VmHWM is the peak resident size; rfind from position 0 is a prefix test, and std::stol skips
    // the blanks after the field name and stops at the unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST(DecodePng, AChunksClaimedLengthCostsNoMemory) {
    // 89 bytes: a 1x1 header and a text chunk that claims 1.2 GB, cut off after 48.
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto header = testpng::Chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    file.insert(file.end(), header.begin(), header.end());
    // A big-endian length, then the tEXt type. Only 48 data bytes follow, far fewer than the
    // length claims, so the file totals 8 + 25 + 8 + 48 = 89 bytes.
    file.insert(file.end(), {0x47, 0x86, 0x8C, 0x00, 't', 'E', 'X', 't'});
    file.resize(file.size() + 48, 'x');

    // On Linux, writing 5 to clear_refs resets the peak to the current resident size. Where that
    // write fails or no VmHWM line exists, the test is skipped rather than failed.
    if (!(std::ofstream("/proc/self/clear_refs") << "5") || PeakKb() < 0)
        GTEST_SKIP() << "the kernel does not let the peak memory be measured";
    const long before = PeakKb();
    Picture picture;
    std::string error;
    EXPECT_FALSE(DecodePng(file.data(), file.size(), picture, error));
    EXPECT_FALSE(error.empty());
    // 64 * 1024 kB is 64 MB, far below what the chunk's length claims, so reserving that length up
    // front would fail this check.
    EXPECT_LT(PeakKb() - before, 64 * 1024) << "kB taken for an 89-byte file";
}

TEST(EncodePng, RoundTripsEveryPixelAndAlpha) {
    Picture picture{5, 3, {}};
    // i = 0 gives 0, a fully clear black pixel. Later values step each channel and the alpha by
    // different amounts, so a swapped or dropped channel shows.
    for (uint32_t i = 0; i < 15; ++i) picture.Pixels.push_back(i * 0x11223344u + 0x01000000u * i);
    EXPECT_EQ(Decode(EncodePng(picture)).Pixels, picture.Pixels);
    // An empty picture, and one with fewer pixels than Width x Height (3 for 2 x 2), both give an
    // empty vector instead of a file.
    EXPECT_TRUE(EncodePng(Picture{}).empty());
    EXPECT_TRUE(EncodePng(Picture{2, 2, {1, 2, 3}}).empty());  // pixels missing
}

// A 3x2 24-bit BMP, stored bottom-up with its rows padded to 4 bytes.
std::vector<uint8_t> SmallBmp() {
    // The 14-byte file header and 40-byte info header put the pixels at byte 54. Two rows of 3 x 3
    // bytes, each padded to 12, make the file 78 bytes.
    std::vector<uint8_t> file = {
        'B', 'M', 78, 0, 0,  0, 0, 0, 0,    0,    54, 0, 0,    0,            // file header
        40,  0,   0,  0, 3,  0, 0, 0, 2,    0,    0,  0, 1,    0,    24, 0,  // info header
        0,   0,   0,  0, 24, 0, 0, 0, 0x13, 0x0B, 0,  0, 0x13, 0x0B, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t pixels[] = {// bottom row: blue, magenta, white (B, G, R each), 3 bytes of padding
                              0xFF, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                              // top row: magenta, black, a grey
                              0xFF, 0, 0xFF, 0, 0, 0, 0x30, 0x20, 0x10, 0, 0, 0};
    file.insert(file.end(), std::begin(pixels), std::end(pixels));
    return file;
}

TEST(DecodeBmp, ReadsABottomUpBitmapWithMagentaKept) {
    const auto file = SmallBmp();
    Picture picture;
    std::string error;
    ASSERT_TRUE(DecodeBmp(file.data(), file.size(), picture, error)) << error;
    EXPECT_EQ(picture.Width, 3);
    EXPECT_EQ(picture.Height, 2);
    // Rows come out top first, so the file's second row is the picture's first. Bytes 0x30, 0x20,
    // 0x10 are blue, green and red, giving 0xFF102030, and magenta stays opaque 0xFFFF00FF rather
    // than being keyed out.
    EXPECT_EQ(picture.Pixels, (PixelVector{0xFFFF00FF, 0xFF000000, 0xFF102030, 0xFF0000FF,
                                           0xFFFF00FF, 0xFFFFFFFF}));
}

TEST(DecodeBmp, ThirtyTwoBitBitmapsAreOpaque) {
    std::vector<uint8_t> file = {
        'B', 'M', 62, 0, 0, 0, 0,    0,    0,    0,    54,   0,    0,    0,   40, 0,
        0,   0,   2,  0, 0, 0, 1,    0,    0,    0,    1,    0,    32,   0,   0,  0,
        0,   0,   8,  0, 0, 0, 0x13, 0x0B, 0,    0,    0x13, 0x0B, 0,    0,   0,  0,
        0,   0,   0,  0, 0, 0, 0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x80};
    Picture picture;
    std::string error;
    ASSERT_TRUE(DecodeBmp(file.data(), file.size(), picture, error)) << error;
    // Each 32-bit pixel is B, G, R and a fourth byte. The fourth byte (0x00 and 0x80 here) is
    // ignored, and both pixels come out with alpha 0xFF.
    EXPECT_EQ(picture.Pixels, (PixelVector{0xFF030201, 0xFF060504}));
}

TEST(DecodeBmp, DamagedDataIsAnError) {
    const auto good = SmallBmp();
    std::string error;
    Picture picture;
    // 0 is empty, 2 holds only the signature, 14 ends at the file header, 40 stops inside the info
    // header, and 60 cuts the 78-byte file partway through its first stored row.
    for (size_t length : {size_t{0}, size_t{2}, size_t{14}, size_t{40}, size_t{60}}) {
        error.clear();
        EXPECT_FALSE(DecodeBmp(good.data(), length, picture, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    const std::vector<uint8_t> png = testpng::Make(Png(1, 1, 8, testpng::Rgb, {{1, 2, 3}}));
    // A valid PNG must still be refused by the BMP decoder.
    EXPECT_FALSE(DecodeBmp(png.data(), png.size(), picture, error));
}

TEST(LoadPictureFile, PicksTheFormatByExtension) {
    // The folder is reused across runs; create_directories does nothing when it already exists.
    const auto dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "platform-test-pictures";
    std::filesystem::create_directories(dir / "sub");
    const Picture picture{2, 1, {0xFF112233, 0x80445566}};
    std::string error;
    ASSERT_TRUE(SavePng(picture, (dir / "sub" / "a.PNG").string(), error)) << error;
    std::ofstream(dir / "b.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(SmallBmp().data()),
               static_cast<std::streamsize>(SmallBmp().size()));
    // A known extension whose format the loader does not read, holding plain text.
    std::ofstream(dir / "c.jpg") << "not a picture";

    Picture loaded;
    // The path reaches sub/a.PNG through backslashes and an upper-case extension, so
    // LoadPictureFile has to accept both.
    ASSERT_TRUE(LoadPictureFile(dir.string() + "\\sub\\a.PNG", loaded, error)) << error;
    EXPECT_EQ(loaded.Pixels, picture.Pixels);
    ASSERT_TRUE(LoadPictureFile((dir / "b.bmp").string(), loaded, error)) << error;
    EXPECT_EQ(loaded.Width, 3);
    EXPECT_FALSE(LoadPictureFile((dir / "c.jpg").string(), loaded, error));
    EXPECT_FALSE(LoadPictureFile((dir / "missing.png").string(), loaded, error));
    // The error names the file that could not be opened.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    EXPECT_FALSE(SavePng(picture, (dir / "no-such-dir" / "x.png").string(), error));
}

// The exit page is 800 x 600: a larger picture is refused from its header, before a pixel of it
// is decoded.
TEST(LoadPictureFile, ThePagesPicturesAreAtMostThePagesSize) {
    const auto dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "platform-test-page-pictures";
    std::filesystem::create_directories(dir);
    std::string error;
    // Exactly 800 x 600 is accepted; one pixel more in either direction is not.
    const Picture page{800, 600, PixelVector(800 * 600, 0xFF102030)};
    const Picture wide{801, 1, PixelVector(801, 0xFF102030)};
    ASSERT_TRUE(SavePng(page, (dir / "page.png").string(), error)) << error;
    ASSERT_TRUE(SavePng(wide, (dir / "wide.png").string(), error)) << error;
    std::vector<uint8_t> tall = SmallBmp();
    // Offset 22 holds the info header's height, little-endian: 0x0259 is 601. The file still holds
    // only two rows, so an error naming 601 shows the height is refused before the pixel data is
    // read.
    tall[22] = 0x59;  // the height: 601 rows
    tall[23] = 0x02;
    std::ofstream(dir / "tall.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(tall.data()), std::streamsize(tall.size()));

    Picture loaded;
    EXPECT_TRUE(LoadPictureFile((dir / "page.png").string(), loaded, error)) << error;
    EXPECT_FALSE(LoadPictureFile((dir / "wide.png").string(), loaded, error));
    EXPECT_NE(error.find("801 x 1 pixels"), std::string::npos) << error;
    EXPECT_FALSE(LoadPictureFile((dir / "tall.bmp").string(), loaded, error));
    EXPECT_NE(error.find("x 601 pixels"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
