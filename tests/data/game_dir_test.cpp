// The rest of the game directory the data builder writes: the font file, the link to more
// games and the example exit promotion.
#include "../support/game_dir.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/gui_characters.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = QUORVEL_GAME_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The face fontconfig picks for `face` with the game's font file loaded, as the platform asks.
struct Resolved {
    std::string Family, File;
    FcCharSet* Chars = nullptr;
};
Resolved Resolve(FcConfig* config, const char* face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    Resolved r;
    FcChar8* text = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
        r.Family = reinterpret_cast<char*>(text);
    if (match && FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
        r.File = reinterpret_cast<char*>(text);
    FcCharSet* chars = nullptr;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch)
        r.Chars = FcCharSetCopy(chars);
    if (match) FcPatternDestroy(match);
    return r;
}

TEST(GameFonts, TheGamesFacesResolveToFreeFontsThatCoverEveryNameCharacter) {
    FcConfig* config = FcInitLoadConfig();
    const std::string file = (kGame / "fonts.conf").string();
    ASSERT_TRUE(
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));

    Resolved display = Resolve(config, "DS Zombie Cyr");
    EXPECT_EQ(display.Family, "Yanone Kaffeesatz") << display.File;
    ASSERT_NE(display.Chars, nullptr);
    for (char c : engine::GuiCharacters) {
        const std::string utf8 = platform::Cp1251ToUtf8(std::string(1, c));
        FcChar32 code = 0;
        FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(utf8.data()), &code,
                     static_cast<int>(utf8.size()));
        EXPECT_TRUE(FcCharSetHasChar(display.Chars, code)) << "U+" << std::hex << code;
    }
    FcCharSetDestroy(display.Chars);

    Resolved verdana = Resolve(config, "verdana");  // the game asks in either case
    EXPECT_EQ(verdana.Family, "DejaVu Sans") << verdana.File;
    if (verdana.Chars) FcCharSetDestroy(verdana.Chars);
    FcConfigDestroy(config);
}

// The edit fields render every character a name can hold from the display face, at each size
// the game asks for; every glyph must land whole inside the atlas, the last Latin letters too.
TEST(GameFonts, EveryNameCharacterFitsTheEditFieldsAtlasAtEachSize) {
    testsupport::GameDir dir;  // the game's font file, as the game runs in its directory
    platform::HeadlessPlatform screen;
    engine::TOmegaBitmapFont font(screen, nullptr);
    for (int points : {20, 24, 26}) {
        font.LoadFromSystemFont("DS Zombie Cyr", engine::GuiCharacters, points, 0);
        for (char c : engine::GuiCharacters) {
            const engine::TGlyph& glyph = font.Glyphs()[uint8_t(c)];
            EXPECT_GT(glyph.Width, 0) << points << " pt, " << int(uint8_t(c));
            EXPECT_LE(glyph.V1, 1.0f) << points << " pt, " << int(uint8_t(c));
        }
    }
}

TEST(GameLinks, MoreGamesIsAnInternetShortcutToTheScoreServicesPage) {
    EXPECT_EQ(ReadText(kGame / "moregames.url"),
              "[InternetShortcut]\n"
              "URL=http://127.0.0.1:8765/cgi/version.pl?prg=Quorvel&show&type=0\n");
    EXPECT_FALSE(fs::exists(kGame / "play.url"));
}

// Reads the exit promotion's description as the game does and checks that it is complete:
// numbers where numbers belong, and every file it names in the game directory.
TEST(ExitPromotion, TheDescriptionIsCompleteAndNamesOnlyFilesThatExist) {
    std::ifstream in(kGame / "wdata" / "config.ini");
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    size_t next = 0;
    auto numbers = [&](int count) {
        ASSERT_LT(next, lines.size());
        std::istringstream row(lines[next++]);
        for (int i = 0; i < count; ++i) {
            long value;
            ASSERT_TRUE(row >> value) << "line " << next;
        }
    };
    auto file = [&] {
        ASSERT_LT(next, lines.size());
        const std::string path = lines[next++];
        EXPECT_TRUE(fs::is_regular_file(kGame / path)) << path;
    };
    ASSERT_FALSE(lines.empty());
    const int buttons = std::stoi(lines[next++]);
    ASSERT_GE(buttons, 1);
    file();  // background
    for (int b = 0; b < buttons - 1; ++b) {
        numbers(4);
        numbers(4);
        file();
        file();
        file();  // the link
    }
    numbers(4);  // the exit button
    numbers(4);
    numbers(4);
    file();
    file();
    file();
    numbers(2);  // the countdown's centre
    ASSERT_LT(next, lines.size());
    EXPECT_GE(std::stoi(lines[next++]), 1);
    numbers(3);
    ASSERT_LT(next, lines.size());
    if (lines[next++] == "TRUE") numbers(1);
    EXPECT_EQ(next, lines.size());
}

}  // namespace
