// quorvel-fuzz-seeds OUTDIR GAMEDIR: writes the first inputs of every fuzz target, one folder
// each, from the built game directory (the data file's small pictures, the houses, the exit
// page's description, a Config.cfg written by the game's own writer) and from small cases made
// here. Nothing of it is kept in the repository; the build makes it again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/platform/png_maker.h"
#include "engine/image_list.h"
#include "engine/oil_writer.h"
#include "platform/platform.h"
#include "records/score_message.h"
#include "records/settings.h"
#include "records/tape.h"
#include "records/text_codec.h"
#include "world/house.h"
#include "world/level_file.h"

namespace fs = std::filesystem;

namespace {

// Pictures of the data file up to this many pixels become seeds; larger ones only slow a run.
constexpr size_t kSmallPicture = 12000;
// Caps how many images of the data file become data_file seeds. PngSeeds takes at most 4 instead.
constexpr int kMostDataSeeds = 12;

// Reads the whole file into bytes and ends the program with status 1 if it cannot be opened. An
// empty file gives an empty vector.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "quorvel-fuzz-seeds: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One output folder per fuzz target, named by the target under the output root. Each Add writes
// one seed file into it.
class Seeds {
public:
    // The folder is wiped before it is made again, so it holds only the seeds of this run and none
    // left from an earlier one.
    Seeds(const fs::path& root, const std::string& target) : dir_(root / target) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // An existing seed of the same name is overwritten. A failed open also leaves the stream
    // failed, so the single check after write catches both cases and ends the program with status
    // 1.
    void Add(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "quorvel-fuzz-seeds: cannot write %s\n", (dir_ / name).c_str());
            std::exit(1);
        }
    }
    // Copies the characters into bytes unchanged. An empty string gives an empty seed file.
    void Add(const std::string& name, const std::string& text) const {
        Add(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    fs::path dir_;
};

// Row-major pixels where cells with odd x+y are opaque 0xFFFF00FF. The rest are half-alpha, with
// the low byte rising by 8 per column: (0,0) gives 0x80204060 and (2,0) gives 0x80204070.
platform::Picture Checkers(int width, int height) {
    platform::Picture picture;
    picture.Width = width;
    picture.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.push_back((x + y) % 2 ? 0xFFFF00FF : 0x80204060u + uint32_t(x * 8));
    return picture;
}

// --- Pictures ---

std::vector<uint8_t> Png(int width, int height, int depth, testpng::ColorType color,
                         bool interlaced) {
    // Builds a testpng::Spec for a picture of the given size, depth and colour type.
    testpng::Spec spec;
    spec.Width = width;
    spec.Height = height;
    spec.BitDepth = depth;
    spec.Color = color;
    spec.Interlaced = interlaced;
    // Samples per pixel: 4 for Rgba, 3 for Rgb, 2 for GrayAlpha, and 1 for both Gray and Palette.
    const int samples = color == testpng::Rgba        ? 4
                        : color == testpng::Rgb       ? 3
                        : color == testpng::GrayAlpha ? 2
                                                      : 1;
    // The largest sample value. For a palette it is index 3, since the palette below has four
    // entries; otherwise it is 2^depth-1, e.g. 3 at depth 2.
    const int top = color == testpng::Palette ? 3 : (1 << depth) - 1;
    // Every sample of pixel i is i*37 mod (top+1). At depth 2, pixel 1 gets 1 and pixel 2 gets 74
    // % 4 = 2.
    for (int i = 0; i < width * height; ++i)
        spec.Pixels.push_back(std::vector<uint16_t>(size_t(samples), uint16_t(i * 37 % (top + 1))));
    // Four RGB palette entries. The two tRNS bytes give entry 0 alpha 0 and entry 1 alpha 128;
    // under the PNG rules the entries after them stay opaque.
    if (color == testpng::Palette) {
        spec.Plte = {255, 0, 255, 0, 0, 0, 10, 200, 30, 255, 255, 255};
        spec.Trns = {0, 128};
    }
    // A two-byte tRNS on 8-bit gray, and a six-byte one on 8-bit RGB, each name a colour key of 0
    // in 16-bit fields.
    if (color == testpng::Gray && depth == 8) spec.Trns = {0, 0};
    if (color == testpng::Rgb && depth == 8) spec.Trns = {0, 0, 0, 0, 0, 0};
    return testpng::Make(spec);
}

// Writes 30 synthetic 9×5 seeds: 15 colour/depth pairs, each plain and interlaced. Names use the
// numeric ColorType value. Then up to four small data-file pictures are added, re-encoded as PNG.
void PngSeeds(const fs::path& root, const engine::TImageListCollection& data) {
    Seeds seeds(root, "png");
    struct Kind {
        testpng::ColorType Color;
        std::vector<int> Depths;
    };
    const Kind kinds[] = {{testpng::Gray, {1, 2, 4, 8, 16}},
                          {testpng::Rgb, {8, 16}},
                          {testpng::Palette, {1, 2, 4, 8}},
                          {testpng::GrayAlpha, {8, 16}},
                          {testpng::Rgba, {8, 16}}};
    for (const Kind& kind : kinds)
        for (int depth : kind.Depths)
            for (bool interlaced : {false, true})
                seeds.Add("type" + std::to_string(kind.Color) + "-depth" + std::to_string(depth) +
                              (interlaced ? "-interlaced" : ""),
                          Png(9, 5, depth, kind.Color, interlaced));
    // Counts only written seeds, so empty or oversized pictures that are skipped do not use up the
    // four.
    int taken = 0;
    for (int i = 0; i < data.Count() && taken < 4; ++i) {
        // An item's Picture.Pixels is itself a platform::Picture with its own Pixels vector, hence
        // the double access.
        const platform::Picture& pixels = data.Items(i)->Picture.Pixels;
        if (pixels.Pixels.empty() || pixels.Pixels.size() > kSmallPicture) continue;
        seeds.Add("data-" + std::to_string(i), platform::EncodePng(pixels));
        ++taken;
    }
}

// Little-endian, low byte first: Put16 of 0x1234 pushes 0x34 then 0x12. Bits above the width are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A BMP file with the given header size (12 the old core header, 40, 108 or 124), depth,
// compression, palette and pixel bytes (rows as the file stores them).
std::vector<uint8_t> Bmp(int headerSize, int width, int height, int depth, int compression,
                         const std::vector<uint8_t>& palette, const std::vector<uint8_t>& pixels,
                         const std::vector<uint32_t>& masks = {}) {
    // The info header begins with its own size.
    std::vector<uint8_t> info;
    Put32(info, uint32_t(headerSize));
    // The core header is 4+2+2+2+2 = 12 bytes: 16-bit width, height, one plane and depth.
    if (headerSize == 12) {
        Put16(info, uint32_t(width));
        Put16(info, uint32_t(height));
        Put16(info, 1);
        Put16(info, uint32_t(depth));
    } else {
        // The common fields total 40 bytes. They are compression, the pixel byte count as image
        // size, 2835 pixels per metre on both axes, and zero used and important colours.
        Put32(info, uint32_t(width));
        Put32(info, uint32_t(height));
        Put16(info, 1);
        Put16(info, uint32_t(depth));
        Put32(info, uint32_t(compression));
        Put32(info, uint32_t(pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, 0);
        Put32(info, 0);
        // Any masks follow the 40 common bytes. The block is then cut or zero-padded to
        // headerSize; the v4 seed has 40 + 16 mask bytes padded to 108.
        for (uint32_t mask : masks) Put32(info, mask);
        info.resize(size_t(headerSize), 0);
    }
    // The 14-byte file header. The pixel offset is 14 + header + palette, so pal8 has 14 + 40 + 16
    // = 70 and a file size of 78.
    std::vector<uint8_t> file = {'B', 'M'};
    const uint32_t offset = uint32_t(14 + info.size() + palette.size());
    Put32(file, uint32_t(offset + pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// Covers every header size, each depth from 1 to 32, bit fields, a top-down picture and both
// run-length codings. One seed comes from the game's own 24-bit encoder.
void BmpSeeds(const fs::path& root) {
    Seeds seeds(root, "bmp");
    const platform::Picture small = Checkers(5, 3);
    seeds.Add("rgb24", engine::EncodeBmp24(small.Width, small.Height, small.Pixels));
    // Four-byte palette entries for the 40-byte and larger headers; palette3 has the three-byte
    // entries the 12-byte core header uses.
    const std::vector<uint8_t> palette4 = {0, 0,   0, 0, 255, 0,   255, 0,
                                           0, 255, 0, 0, 255, 255, 255, 0};
    const std::vector<uint8_t> palette3 = {0, 0, 0, 255, 0, 255, 0, 255, 0};
    // Rows padded to four bytes.
    seeds.Add("pal8", Bmp(40, 3, 2, 8, 0, palette4, {0, 1, 2, 0, 3, 2, 1, 0}));
    // Three 4-bit pixels take 2 bytes (the last nibble unused), and two pad bytes fill the row to
    // four.
    seeds.Add("pal4", Bmp(40, 3, 2, 4, 0, palette4, {0x01, 0x20, 0, 0, 0x32, 0x10, 0, 0}));
    // Nine 1-bit pixels take 2 bytes per row, then two pad bytes.
    seeds.Add("pal1", Bmp(40, 9, 2, 1, 0, palette4, {0xAA, 0x80, 0, 0, 0x55, 0x00, 0, 0}));
    // The core header with three-byte palette entries, and two 1-byte pixels padded to four per
    // row.
    seeds.Add("core8", Bmp(12, 2, 2, 8, 0, palette3, {0, 1, 0, 0, 2, 1, 0, 0}));
    // A negative height stores the top row first. Each row is 2×3 bytes plus 2 pad bytes.
    seeds.Add("topdown24",
              Bmp(40, 2, -2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
    // Compression 3 with 5-6-5 masks. Two 2-byte pixels fill a row exactly, so there is no
    // padding.
    seeds.Add("rgb565", Bmp(40, 2, 2, 16, 3, {}, {0x1F, 0, 0xE0, 0x07, 0, 0xF8, 0xFF, 0xFF},
                            {0xF800, 0x07E0, 0x001F}));
    // Compression 0 at 16 bits leaves the 5-5-5 layout to the decoder.
    seeds.Add("rgb555", Bmp(40, 2, 1, 16, 0, {}, {0x1F, 0x7C, 0xE0, 0x03}));
    // 32-bit pixels with no masks. The fourth byte of each pixel is left to the decoder.
    seeds.Add("argb32", Bmp(40, 2, 1, 32, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8}));
    // The 108-byte header carries the four masks, alpha included, inside the header itself.
    seeds.Add("v4-bitfields32", Bmp(108, 1, 2, 32, 3, {}, {1, 2, 3, 4, 5, 6, 7, 8},
                                    {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}));
    // The 124-byte header with one 24-bit pixel padded to four bytes.
    seeds.Add("v5-24", Bmp(124, 1, 1, 24, 0, {}, {9, 8, 7, 0}));
    // Run-length coded: a run, literal bytes, end of line, end of picture.
    seeds.Add("rle8", Bmp(40, 4, 2, 8, 1, palette4, {2, 1, 0, 3, 2, 3, 0, 0, 0, 0, 4, 3, 0, 1}));
    // A run of 4 pixels alternating indices 1 and 2, end of line, a run of 3,0,3,0, then end of
    // picture.
    seeds.Add("rle4", Bmp(40, 4, 2, 4, 2, palette4, {4, 0x12, 0, 0, 4, 0x30, 0, 1}));
}

// --- The data file ---

engine::OilImage FromData(const engine::TImageListItem& item) {
    // Turns a loaded item back into writer input. The picture is always re-encoded as PNG,
    // whatever class it was read as.
    engine::OilImage image;
    image.Name = item.Name;
    image.PictureClass = std::string(engine::kPngPicture);
    image.PictureFile = platform::EncodePng(item.Picture.Pixels);
    image.TileWidth = item.TileWidth;
    image.TileHeight = item.TileHeight;
    image.TransparentColor = uint32_t(item.TransparentColor);
    image.Transparent = item.Transparent;
    return image;
}

// One image with every kind of value the reader knows, written piece by piece.
std::vector<uint8_t> EveryValueKind() {
    const platform::Picture small = Checkers(4, 2);
    engine::OilStreamBuilder body;
    body.WriteSignature();
    body.WriteByte(0xF2);  // a prefix with a child position
    body.WriteInt8(0);
    body.WriteShortString("TImageListCollectionComponent");
    body.WriteShortString("");
    body.WriteProperty("List");
    body.WriteCollectionBegin();
    body.WriteInt16(0);  // an order number
    body.WriteListBegin();
    // Each property uses a different value encoding, so every reader branch is reached: wide
    // string, int32, int16, identifier, UTF-8 string, long string, bool and plain string.
    body.WriteProperty("Name");
    body.WriteWideString(u"wide\u0416");
    body.WriteProperty("Picture.Data");
    // Bitmap-class picture data made by the game's BMP encoder, reaching the reader's bitmap path.
    body.WriteBinary(engine::PictureData(
        engine::kBitmapPicture, engine::EncodeBmp24(small.Width, small.Height, small.Pixels)));
    body.WriteProperty("TileHeight");
    body.WriteInt32(1);
    body.WriteProperty("TileWidth");
    body.WriteInt16(2);
    body.WriteProperty("TransparentColor");
    body.WriteIdent("clFuchsia");
    body.WriteProperty("Transparent");
    body.WriteIdent("True");
    body.WriteProperty("Filepath");
    // A Windows-style path to a file that nothing here writes.
    body.WriteUtf8String("pics\\missing.png");
    body.WriteListEnd();
    body.WriteListBegin();
    body.WriteProperty("Name");
    body.WriteLongString("icon");
    body.WriteProperty("Picture.Data");
    // A picture class other than the two the game writes, with four bytes of content.
    body.WriteBinary(engine::PictureData("TIcon", std::vector<uint8_t>{0, 0, 1, 0}));
    body.WriteProperty("TransparentColor");
    body.WriteIdent("clBtnFace");
    body.WriteProperty("Transparent");
    // Transparent as a bool value here, where the first image used the identifier True.
    body.WriteBool(false);
    body.WriteListEnd();
    body.WriteListBegin();
    body.WriteProperty("Name");
    body.WriteString("metafile");
    body.WriteProperty("Picture.Data");
    // Picture data assembled by hand rather than through PictureData: a class name and two 32-bit
    // values. This third image sets no tile, colour or transparency properties.
    engine::OilStreamBuilder metafile;
    metafile.WriteShortString("TMetafile");
    metafile.WriteI32(8);
    metafile.WriteI32(0);
    body.WriteBinary(metafile.Bytes());
    body.WriteListEnd();
    // Closes the collection; each of the three items closed its own list above.
    body.WriteListEnd();
    body.WriteByte(0);  // end of the root's properties
    body.WriteByte(0);  // no children
    return engine::WrapResource("TImageListCollectionComponent", body.Bytes());
}

// Writes one single-image library per small picture, at most 12. The first six are also gathered
// into one library. If no picture qualifies, data-several has no images, like empty-library.
void DataFileSeeds(const fs::path& root, const engine::TImageListCollection& data) {
    Seeds seeds(root, "data_file");
    std::vector<engine::OilImage> together;
    int taken = 0;
    for (int i = 0; i < data.Count() && taken < kMostDataSeeds; ++i) {
        const engine::TImageListItem& item = *data.Items(i);
        if (item.Picture.Pixels.Pixels.empty() || item.Picture.Pixels.Pixels.size() > kSmallPicture)
            continue;
        const engine::OilImage image = FromData(item);
        seeds.Add("data-" + std::to_string(i), engine::WriteImageLibrary({&image, 1}));
        if (together.size() < 6) together.push_back(image);
        ++taken;
    }
    seeds.Add("data-several", engine::WriteImageLibrary(together));
    seeds.Add("every-value-kind", EveryValueKind());
    seeds.Add("empty-library", engine::WriteImageLibrary({}));
}

// --- Houses ---

void LevelSeeds(const fs::path& root, const fs::path& game) {
    // The six shipped levels must exist in the game directory, or ReadFile ends the program.
    Seeds seeds(root, "level_file");
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "level" + std::to_string(n) + ".vmap";
        seeds.Add(name, ReadFile(game / "Data" / name));
    }
    // The smallest grid. Rooms start at column 1 here, as in the level_file walk, so column 0
    // stays default.
    world::THouse one;
    one.LastRow = 0;
    one.LastCol = 1;
    one.Room(0, 1).Lit = true;
    one.Room(0, 1).DoorKey = -1;
    one.Room(0, 1).HasSafe = 1;
    seeds.Add("one-room", world::EncodeLevel(one));

    // The largest grid, every room holding something of everything the rules allow.
    world::THouse full;
    full.LastRow = world::kGridRows - 1;
    full.LastCol = world::kGridColumns - 1;
    for (int row = 0; row <= full.LastRow; ++row) {
        for (int column = 1; column <= full.LastCol; ++column) {
            world::TRoom& room = full.Room(row, column);
            // Cycles through the layouts and stays below kFurnitureLayouts.
            room.InteriorType = (row * 8 + column) % world::kFurnitureLayouts;
            // A door in every column but the last.
            room.HasDoor = column < full.LastCol;
            // Keys range from -1 to 3: row 0, column 1 gives 0, and row 0, column 4 gives 3.
            room.DoorKey = (row + column) % 5 - 1;
            // Stairs go up except on the bottom row and down except on the top one.
            room.HasStairsUp = row > 0;
            room.HasStairsDown = row < full.LastRow;
            room.HasLift = true;
            // Mirrors the position. Column 1 leads to LastCol and LastCol leads to 1, so every
            // destination stays inside the grid.
            room.LiftDestColumn = full.LastCol + 1 - column;
            room.LiftDestFloor = full.LastRow - row;
            room.Lit = (row + column) % 2 == 0;
            // One key slot per room, chosen by column%4; one money slot, chosen by row%3.
            room.KeyPresent[column % 4] = 1;
            room.MoneyPresent[row % 3] = 1;
            room.HasKeysBoard = column == 1;
            room.HasGuard = column % 3 == 0;
            room.HasCat = column % 4 == 0;
            // A single safe in the whole house, at row 0, column 1.
            room.HasSafe = row == 0 && column == 1;
            // Even rows hold the time prize and odd rows the life prize, never both.
            room.HasTimePrize = row % 2 == 0;
            room.HasLifePrize = row % 2 == 1;
            room.HasLaser = column % 2 == 0;
        }
    }
    seeds.Add("full-grid", world::EncodeLevel(full));
}

// --- Records ---

void SettingsSeeds(const fs::path& root, const fs::path& scratch) {
    // Each case is saved through the game's own writer to a temporary Config.cfg, and its bytes
    // are copied as the seed. main removes the file at the end.
    Seeds seeds(root, "settings");
    const fs::path file = scratch / "Config.cfg";
    auto save = [&](const std::string& name, records::Records records) {
        if (records::SaveSettings(file.string(), records).Status != records::FileStatus::Ok) {
            std::fprintf(stderr, "quorvel-fuzz-seeds: cannot write %s\n", file.c_str());
            std::exit(1);
        }
        seeds.Add(name, ReadFile(file));
    };
    save("defaults", records::Records{});
    records::Records odd;
    odd.FullScreen = 1;
    odd.MusicOn = 0;
    odd.SoundOn = 0;
    odd.AddText = "hello";
    odd.PlayerName = "Bob%";
    for (int i = 0; i < records::HighScoreCount; ++i) {
        // Slot i gets i copies of one letter, so slot 0 has an empty name and slot 2 has CC.
        odd.HighScores[size_t(i)].Name = std::string(size_t(i), char('A' + i));
        odd.HighScores[size_t(i)].Score = std::to_string(i * 12345);
    }
    // A score that is not all digits, in the tenth slot.
    odd.HighScores[9].Score = "12x";
    save("odd", odd);
    // Encoded values joined by mixed CRLF and LF line endings.
    seeds.Add("three-lines", records::EncodeText("false") + "\r\n" + records::EncodeText("false") +
                                 "\n" + records::EncodeText("true"));
}

void TextCodecSeeds(const fs::path& root) {
    Seeds seeds(root, "text_codec");
    seeds.Add("empty", "");
    seeds.Add("letter", "A");
    seeds.Add("true", "true");
    seeds.Add("false", "false");
    seeds.Add("encoded", records::EncodeText("Anonymous%"));
    // Bit characters followed by a stray character.
    seeds.Add("bits", "0100000101000010x1");
    std::string bytes;
    // Each of the 256 byte values once, in order, NUL included.
    for (int b = 0; b < 256; ++b) bytes += char(b);
    seeds.Add("all-bytes", bytes);
}

void VersionAnswerSeeds(const fs::path& root) {
    Seeds seeds(root, "version_answer");
    // The service's own shape: a token as the fifth field and a trailing bar, as FreshToken in the
    // score_message target expects. The others vary the field count, the case, the emptiness and
    // the surroundings.
    seeds.Add("service", "OK|Quorvel|1|600|0123456789abcdef0123456789abcdef|");
    seeds.Add("seven-fields", "OK|a|b|c|d|e|f");
    seeds.Add("four-bars", "OK|a|b|c|d");
    seeds.Add("lower-case", "ok|Quorvel|1|600|x|");
    seeds.Add("empty", "");
    seeds.Add("html", "OK<html><body>|||||</body></html>\r\n");
}

void ScoreMessageSeeds(const fs::path& root) {
    Seeds seeds(root, "score_message");
    records::ScoreMessage message;
    message.Name = "Ann";
    message.Score = 12345;
    message.Key = std::string(1, records::DefaultMessageKey);
    message.Version = "0123456789abcdef0123456789abcdef";
    message.AddText = "hi";
    // Later seeds reuse this message, so they keep its Key and Version and change only what they
    // set.
    seeds.Add("typical", records::EncodeScoreMessage(message));
    message.Name = "";
    message.Score = 0;
    message.AddText = "";
    seeds.Add("empty-name", records::EncodeScoreMessage(message));
    message.Name = "\xC0\xED\xFF";  // Windows-1251 letters
    message.Score = 239110;
    seeds.Add("cp1251-name", records::EncodeScoreMessage(message));
    // Field text as it is before encoding, given straight to the decoder.
    seeds.Add("not-encoded", "type=0|name=Ann|score=1|key=Q|p=|add=|z=");
}

// --- Tapes ---

void TapeSeeds(const fs::path& root) {
    using Kind = records::TapeEvent::Kind;
    Seeds seeds(root, "tape");
    records::Tape tape;
    tape.Version = "quorvel seed";
    tape.Frames = 400;
    tape.GameStart = 20;
    tape.Score = 1234;
    tape.Name = "Ann";
    // Saved before any event or start record is added.
    seeds.Add("no-events", records::EncodeTape(tape));
    const Kind kinds[] = {Kind::KeyDown, Kind::KeyUp, Kind::Text,      Kind::MouseDown,
                          Kind::Tick,    Kind::Close, Kind::Terminate, Kind::Activate};
    // The eight kinds fall 37 frames apart, from 0 to 259, inside the 400 frames. All of them
    // share Key, X and Y, and only the Text event carries text.
    int64_t frame = 0;
    for (Kind kind : kinds) {
        records::TapeEvent event;
        event.Frame = frame;
        frame += 37;
        event.What = kind;
        event.Key = 32;
        event.X = 400;
        event.Y = -1;
        if (kind == Kind::Text) event.Text = "\xC0\xED\xFF";
        tape.Events.push_back(event);
    }
    tape.StartRecords.PlayerName = "Ann";
    tape.StartRecords.HighScores[0] = {"Bo", "99999"};
    seeds.Add("every-kind", records::EncodeTape(tape));
    // Adds 600 ticks after the events above, all at frame 399, the last frame of the tape.
    for (int i = 0; i < 600; ++i) {
        records::TapeEvent tick;
        tick.Frame = 399;
        tick.What = Kind::Tick;
        tape.Events.push_back(tick);
    }
    seeds.Add("many-ticks", records::EncodeTape(tape));
}

// --- The exit page ---

void ExitDescriptionSeeds(const fs::path& root, const fs::path& game) {
    Seeds seeds(root, "exit_description");
    const std::vector<uint8_t> shipped = ReadFile(game / "wdata" / "config.ini");
    seeds.Add("shipped", shipped);
    std::string crlf;
    // A carriage return goes before every line feed, so a line already ending in CRLF becomes CR
    // CR LF.
    for (char c : shipped) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    seeds.Add("shipped-crlf", crlf);
    // The paths name the files the exit_description target writes at start. They include a bitmap,
    // a text file posing as PNG, a .url file, and backslash paths.
    seeds.Add("exit-only",
              "1\nwdata/back.png\n300 480 0 0\n300 480 200 60\n300 480 0 0\nwdata/exit.png\n"
              "wdata/exit_hover.png\nwdata/exit_wait.png\n470 510\n1\n0 255 0\nno size\n");
    seeds.Add("bitmap-and-broken",
              "2\nwdata/picture.bmp\n1 2 3 4\n5 6 7 8\nwdata/picture.bmp\nwdata/text.png\n"
              "wdata/more.url\n0 0 0 0\n0 0 10 10\n0 0 0 0\nwdata\\exit.png\nwdata\\exit.png\n"
              "wdata\\exit.png\n10 10\n3\n1 2 3\nTRUE\n12\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Exits with status 2 on a wrong argument count and 1 if the data file cannot be read.
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvel-fuzz-seeds OUTDIR GAMEDIR\n");
        return 2;
    }
    const fs::path root = argv[1], game = argv[2];
    fs::create_directories(root);

    // The data file is loaded once and shared by the data_file and png seeds.
    engine::TImageListCollection data;
    if (auto error = data.LoadFromFile((game / "Data" / "data.oil").string())) {
        std::fprintf(stderr, "quorvel-fuzz-seeds: %s\n", error->Text.c_str());
        return 1;
    }
    DataFileSeeds(root, data);
    PngSeeds(root, data);
    BmpSeeds(root);
    LevelSeeds(root, game);
    // The temporary Config.cfg is made in the output root itself, which is why it is removed
    // before returning.
    SettingsSeeds(root, root);
    TextCodecSeeds(root);
    VersionAnswerSeeds(root);
    ScoreMessageSeeds(root);
    ExitDescriptionSeeds(root, game);
    TapeSeeds(root);
    fs::remove(root / "Config.cfg");
    return 0;
}
