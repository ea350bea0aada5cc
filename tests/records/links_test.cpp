/*
 * Checks that OpenLinkFile reads a web address out of a .url shortcut and hands it to the
 * platform, and that it refuses the file, script, spaced and missing addresses shown here. It also
 * checks that OpenMoreGames plays its "check" sound according to its sound flag. HeadlessPlatform
 * records opened addresses and sounds instead of acting on them, so each test reads them back.
 */
#include "records/links.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "platform/headless.h"

namespace records {
namespace {

class Links : public ::testing::Test {
protected:
    TempDir dir;
    platform::HeadlessPlatform platform;
};

TEST_F(Links, OpensTheWebAddressOfAShortcut) {
    // The key is accepted in lower case as well as the "URL" of the other tests. CRLF line ends
    // work, other keys are skipped, and the query with its "&" is passed on whole.
    WriteFile(dir / "more.url",
              "[InternetShortcut]\r\nIconIndex=0\r\nurl=https://example.org/games?a=1&b=2\r\n");
    OpenLinkFile(platform, dir / "more.url");
    ASSERT_EQ(platform.OpenedUrls.size(), 1u);
    EXPECT_EQ(platform.OpenedUrls[0], "https://example.org/games?a=1&b=2");
}

// Each refused file, and a missing one, still goes through OpenLinkFile; the single check at the
// end shows that none of them opened anything.
TEST_F(Links, OpensNothingButWebPages) {
    for (const char* content :
         {"[InternetShortcut]\nURL=file:///etc/passwd\n", "URL=javascript:alert(1)\n",
          "URL=http://a b\n", "[InternetShortcut]\n", "\x01\x02\x03 binary"}) {
        WriteFile(dir / "bad.url", content);
        EXPECT_EQ(ReadLinkFile(dir / "bad.url"), std::nullopt) << content;
        OpenLinkFile(platform, dir / "bad.url");
    }
    OpenLinkFile(platform, dir / "missing.url");
    EXPECT_TRUE(platform.OpenedUrls.empty());
}

TEST_F(Links, BackslashesAreFolderSeparators) {
    std::filesystem::create_directory(dir.Path / "wdata");
    WriteFile(dir / "wdata/site.url", "URL=http://example.org/\n");
    // The path is given with backslashes and the file under wdata is still found, so backslashes
    // are read as separators.
    OpenLinkFile(platform, dir.Path.string() + "\\wdata\\site.url");
    EXPECT_EQ(platform.OpenedUrls, std::vector<std::string>{"http://example.org/"});
}

TEST_F(Links, MoreGamesPlaysItsSoundOnlyWhenSoundIsOn) {
    // moregames.url is looked for in the working directory, where the tests have none.
    ASSERT_FALSE(std::filesystem::exists("moregames.url"));
    // Flag 0 gives silence and 1 gives one "check" sound, even though no shortcut exists and no
    // address is opened.
    OpenMoreGames(platform, 0);
    EXPECT_TRUE(platform.Sounds.empty());
    OpenMoreGames(platform, 1);
    ASSERT_EQ(platform.Sounds.size(), 1u);
    EXPECT_EQ(platform.Sounds[0].Name, "check");
    EXPECT_TRUE(platform.OpenedUrls.empty());
}

}  // namespace
}  // namespace records
