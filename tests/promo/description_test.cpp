// Reading the exit page's description: what each kind of line does, and which damage switches
// the whole page off.
#include <gtest/gtest.h>

#include "engine/font.h"
#include "engine/image_list.h"
#include "exit_page.h"
#include "platform/headless.h"
#include "promo/share_screen.h"

namespace promotest {
namespace {

using promo::TShareScreen;

// Loads the description, then takes in one picture per LoadNextPicture call until there are none
// left or an error is reported.
struct Loaded {
    platform::HeadlessPlatform Platform;
    engine::TOmegaImageList Pictures{&Platform};
    TShareScreen Page;
    std::string Error;
    Loaded() {
        Error = Page.Load();
        while (Error.empty() && Page.LoadNextPicture(Pictures, Error)) {
        }
    }
};

// Countdown is checked only for enabled pages. Buttons counts the buttons made, even on a page
// that ends up switched off.
struct Case {
    const char* Name;
    PageParts Parts;
    bool Enabled;
    int Buttons;        // made
    int Countdown = 0;  // when enabled
};

// The lambdas below capture nothing, so they convert to this plain function pointer. Each one
// changes a single part of the default, complete page.
PageParts With(void (*change)(PageParts&)) {
    PageParts parts;
    change(parts);
    return parts;
}

// From the cases, N = 5 gives a countdown of 400, which is 100 for each number after the first. N
// = 1 or less gives 0, and the largest int is held at 3600.
TEST(Description, EachCaseGivesItsPage) {
    const Case cases[] = {
        {"complete", {}, true, 2, 400},
        {"one button: the exit button's lines follow the background",
         With([](PageParts& p) { p.Count = "1", p.Buttons = ExitButton(); }), true, 1, 400},
        {"missing link file", With([](PageParts& p) {
             p.Buttons = LinkButton("1 1 0 0", "2 2 3 3", "b1", "wdata\\gone.url") + ExitButton();
         }),
         false, 1},
        {"double space", With([](PageParts& p) { p.Position = "400  300"; }), false, 2},
        {"missing number on a hover line", With([](PageParts& p) {
             // "100 100" is the hover line with only two of its four numbers.
             p.Buttons =
                 LinkButton("100 100", "90 90 50 40", "b1", "wdata\\one.url") + ExitButton();
         }),
         false, 1},
        {"not a number", With([](PageParts& p) { p.N = "five"; }), false, 2},
        {"empty line", With([](PageParts& p) { p.Color = "   "; }), false, 2},
        {"N = 1", With([](PageParts& p) { p.N = "1"; }), true, 2, 0},
        {"N = 0 is taken as 1", With([](PageParts& p) { p.N = "0"; }), true, 2, 0},
        {"N = -7 is taken as 1", With([](PageParts& p) { p.N = "-7"; }), true, 2, 0},
        {"a huge N waits half a minute", With([](PageParts& p) { p.N = "2147483647"; }), true, 2,
         3600},
        {"blanks in front and words behind are ignored",
         With([](PageParts& p) { p.Position = "  \t400 300 centre"; }), true, 2, 400},
        {"Windows line ends", With([](PageParts& p) { p.Tail = "TRUE\r\n30\r\n"; }), true, 2, 400},
        {"no line after the colour", With([](PageParts& p) { p.Tail = ""; }), false, 2},
        {"no buttons", With([](PageParts& p) { p.Count = "0"; }), false, 0},
        {"missing background picture", With([](PageParts& p) { p.Count = "2\nwdata\\none.png"; }),
         false, 0},
        {"overlapping buttons", With([](PageParts& p) {
             p.Count = "3";
             p.Buttons = LinkButton("100 100 0 0", "90 90 50 40", "b1", "wdata\\one.url") +
                         LinkButton("120 120 0 0", "110 110 50 40", "b2", "wdata\\two.url") +
                         ExitButton();
         }),
         true, 3, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::GameDir dir(false);
        WritePage(dir, c.Parts);
        Loaded loaded;
        EXPECT_EQ(loaded.Page.Enabled, c.Enabled);
        // Buttons are counted even when the page is off, which shows how far reading got before it
        // stopped.
        EXPECT_EQ(int(loaded.Page.Buttons.size()), c.Buttons);
        EXPECT_TRUE(loaded.Error.empty());
        if (c.Enabled) {
            EXPECT_EQ(loaded.Page.Countdown, c.Countdown);
            // When enabled, the exit button is last and starts inactive. The first button is
            // active unless it is the exit button itself.
            EXPECT_TRUE(loaded.Page.Buttons.back().IsExit());
            EXPECT_FALSE(loaded.Page.Buttons.back().Active);
            EXPECT_TRUE(loaded.Page.Buttons.front().Active || c.Buttons == 1);
            // Every picture, the background last, is in the page's library.
            EXPECT_EQ(loaded.Page.BackgroundImage, loaded.Pictures.ImageList.Count() - 1);
        }
    }
}

// The first line of a link button gives the hover place. The second gives the normal place and the
// clickable size. For a link button, the inactive image is the normal image.
TEST(Description, ReadsTheButtonsFieldsInFileOrder) {
    testsupport::GameDir dir(false);
    WritePage(dir);
    Loaded loaded;
    ASSERT_TRUE(loaded.Page.Enabled);
    const promo::TButton& link = loaded.Page.Buttons[0];
    EXPECT_EQ(link.HoverX, 100);
    EXPECT_EQ(link.NormalX, 90);
    EXPECT_EQ(link.ClickWidth, 50);
    EXPECT_EQ(link.ClickHeight, 40);
    EXPECT_EQ(link.NormalPicture, "wdata\\b1.png");
    EXPECT_EQ(link.HoverPicture, "wdata\\b1h.png");
    EXPECT_EQ(link.Link, "wdata\\one.url");
    EXPECT_EQ(link.InactiveImage, link.NormalImage);
    const promo::TButton& exit = loaded.Page.Buttons[1];
    EXPECT_EQ(exit.InactiveX, 595);
    EXPECT_EQ(exit.InactivePicture, "wdata\\exiti.png");
    EXPECT_EQ(loaded.Page.CountdownX, 400);
    EXPECT_EQ(loaded.Page.CountdownY, 300);
    EXPECT_TRUE(loaded.Page.UseFontSize);
    EXPECT_EQ(loaded.Page.FontSize, 30);
    EXPECT_EQ(loaded.Pictures.ImageList.Items(exit.InactiveImage)->Name, "wdata\\exiti.png");
    // Both edges of the clickable rectangle belong to it.
    EXPECT_TRUE(link.Contains(90, 90));
    EXPECT_TRUE(link.Contains(140, 130));
    EXPECT_FALSE(link.Contains(141, 130));
    EXPECT_FALSE(link.Contains(89, 100));
}

// Only the exact word TRUE reads the colour as red, green, blue. Any other word, True and false
// included, takes the second number as blue and the third as green, so "0 0 255" with True comes
// out green. Values outside 0..255 are clamped, so "999 -5 0" gives pure red.
TEST(Description, TheCountdownColourOrderDependsOnTheFontSizeLine) {
    struct ColorCase {
        const char* Color;
        const char* Tail;
        uint32_t Expected;
    };
    const ColorCase cases[] = {
        {"255 0 0", "TRUE\n30\n", 0xFFFF0000}, {"255 0 0", "FALSE\n", 0xFFFF0000},
        {"0 255 0", "TRUE\n30\n", 0xFF00FF00}, {"0 255 0", "false\n", 0xFF0000FF},
        {"0 0 255", "True\n30\n", 0xFF00FF00}, {"10 20 30", "TRUE\n12\n", 0xFF0A141E},
        {"999 -5 0", "TRUE\n9\n", 0xFFFF0000},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(std::string(c.Color) + " / " + c.Tail);
        testsupport::GameDir dir(false);
        PageParts parts;
        parts.Color = c.Color;
        parts.Tail = c.Tail;
        WritePage(dir, parts);
        Loaded loaded;
        ASSERT_TRUE(loaded.Page.Enabled);
        engine::TOmegaFont font(loaded.Platform);
        loaded.Page.SetCountdownFont(font);
        EXPECT_EQ(font.Color(), c.Expected);
    }
}

// A picture file that cannot be decoded switches the page off, and the error message names that
// file.
TEST(Description, APictureThatIsNotOneSwitchesThePageOffWithItsReason) {
    testsupport::GameDir dir(false);
    WritePage(dir);
    dir.Write("wdata/exith.png", std::string("not a picture at all"));
    Loaded loaded;
    EXPECT_FALSE(loaded.Page.Enabled);
    EXPECT_NE(loaded.Error.find("exith.png"), std::string::npos);
}

// Without a config.ini there is no page, and that is not an error.
TEST(Description, NoDescriptionNoPage) {
    testsupport::GameDir dir(false);
    Loaded loaded;
    EXPECT_FALSE(loaded.Page.Enabled);
    EXPECT_TRUE(loaded.Error.empty());
}

}  // namespace
}  // namespace promotest
