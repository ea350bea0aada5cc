// The exit page's description (wdata/config.ini) pointing at pictures that are not pictures:
// the page is left out, the player is told at most once, the game plays on, and quitting closes
// the window at once.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "fault_support.h"
#include "promo/share_screen.h"

namespace faults {
namespace {

namespace vk = platform::vk;

// The shipped page, copied, with the background picture replaced by `bytes` under `name`.
void WritePage(FaultDir& dir, const std::string& name, const std::string& bytes) {
    const fs::path wdata = fs::path(dir.Path) / "wdata";
    fs::copy(fs::path(QUORVEL_GAME_DIR) / "wdata", wdata, fs::copy_options::recursive);
    std::string description = BuiltFile("wdata/config.ini");
    const size_t background = description.find("wdata/back.png");
    ASSERT_NE(background, std::string::npos);
    description.replace(background, 14, "wdata/" + name);
    dir.Write("wdata/config.ini", description);
    fs::remove(wdata / "back.png");
    if (bytes == "<folder>")
        fs::create_directory(wdata / name);
    else
        dir.Write("wdata/" + name, bytes);
}

std::string BigEndian32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The PNG chunk checksum (CRC-32), so that an edited header still reads as intact.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

TEST(ExitPageFaults, PicturesThatAreNotPicturesLeaveThePageOut) {
    const std::string png = BuiltFile("wdata/exit.png");
    ASSERT_GT(png.size(), 100u);
    std::string huge = png;
    huge.replace(16, 4, BigEndian32(100000));  // the header's width, far beyond any texture
    huge.replace(29, 4, BigEndian32(Crc32(huge.substr(12, 17))));
    // A bitmap header that asks for a picture of 65280 x 5835776 pixels.
    const std::string hugeBmp(
        "BM+\0\0\0\0\0\0\0#\0\0\0\x80\xff\0\xff\0\xff\0\0\0\x0cY\0\0\0\x02\0\x02\0\x01\0\xff\0\0\0"
        "\x80\xff\0\xff\0\xff\0\0\x01\0\0\x02\xc9\0\0",
        53);
    const struct {
        const char* Case;
        std::string Name, Bytes;
        bool Told;  // a file that is there but cannot be read is reported
    } cases[] = {
        {"text", "back.png", "this is no picture", true},
        {"empty", "back.png", "", true},
        {"cut short", "back.png", png.substr(0, 100), true},
        {"too large", "back.png", huge, true},
        {"bitmap too large", "back.bmp", hugeBmp, true},
        {"bitmap of text", "back.bmp", "BMthis is no picture either", true},
        {"a folder", "back.png", "<folder>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FaultDir dir({"wdata"});
        WritePage(dir, c.Name, c.Bytes);
        app::HeadlessGame game(1);
        ASSERT_TRUE(game.Start());
        app::FinishStartup(game.Form);  // the exit page is made behind the title
        ASSERT_EQ(game.Platform.Messages.size(), c.Told ? 1u : 0u);
        if (c.Told) {
            EXPECT_NE(game.Platform.Messages[0].Text.find(c.Name), std::string::npos)
                << game.Platform.Messages[0].Text;
        }
        ASSERT_TRUE(game.Form.Share);
        EXPECT_FALSE(game.Form.Share->Enabled);

        ToMainMenu(game);
        ASSERT_EQ(game.Form.ScreenState, app::ssMainMenu);
        game.Form.MenuIndex = 5;  // "exit"
        game.Press(vk::Return);
        game.Frame();
        ASSERT_EQ(game.Form.ScreenState, app::ssQuitConfirm);
        game.Press(vk::Up);  // "yes"
        game.Frame();
        game.Press(vk::Return);
        game.Frame();
        EXPECT_TRUE(game.Form.Closed);
        EXPECT_EQ(game.Platform.Messages.size(), c.Told ? 1u : 0u);
    }
}

}  // namespace
}  // namespace faults
