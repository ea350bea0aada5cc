// The window's first size on the desktops players have, and what window.cfg may say.
#include "platform/window_place.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The window keeps the 4:3 shape of the 800×600 picture and is centred. On 1920×1080 the height is
// 918, which is 85% of 1080. The width is 918 × 4/3 = 1224, and the window sits at ((1920−1224)/2,
// (1080−918)/2) = (348, 81).
TEST(WindowPlace, OpensAtTheLargestPictureShapeInMostOfTheDesktopsHeight) {
    struct Case {
        Area Desktop;
        WindowPlace Expected;
    } cases[] = {
        {{0, 0, 2560, 1440}, {464, 108, 1632, 1224}},
        {{0, 0, 1920, 1080}, {348, 81, 1224, 918}},
        {{0, 0, 1024, 768}, {77, 58, 869, 652}},
        {{0, 0, 900, 700}, {50, 50, 800, 600}},             // never below the picture
        {{0, 0, 1080, 1920}, {27, 575, 1026, 769}},         // a tall screen: its width decides
        {{1920, 30, 3840, 2130}, {2633, 190, 2413, 1810}},  // a second screen under a panel
    };
    // On the second screen, the desktop's own X and Y are added: 1920 + (3840−2413)/2 gives 2633,
    // rounded down.
    for (const Case& c : cases)
        EXPECT_EQ(OpeningPlace(c.Desktop, 800, 600), c.Expected)
            << c.Desktop.Width << "x" << c.Desktop.Height;
}

TEST(WindowPlace, TheRememberedPlaceIsReadBackAndDamageIsRefused) {
    const WindowPlace place{-30, 40, 1632, 1224};
    // Whatever FormatWindowPlace writes must parse back to the same place, a negative X included.
    EXPECT_EQ(ParseWindowPlace(FormatWindowPlace(place), 800, 600), place);
    EXPECT_EQ(ParseWindowPlace("10 20 1000 750", 800, 600), (WindowPlace{10, 20, 1000, 750}));
    EXPECT_EQ(ParseWindowPlace(" 10\t20 1000 750 \r\n", 800, 600),
              (WindowPlace{10, 20, 1000, 750}));
    // The damaged strings cover a missing or extra field, non-numbers, a size below 800×600,
    // coordinates or sizes too large, an overflowing number, and fields with other characters in
    // them.
    for (const char* damaged : {"", "10 20 1000", "10 20 1000 750 9", "a b c d", "0 0 640 480",
                                "0 0 800 600000000", "99999999 0 800 600", "0 0 100000 100000",
                                "99999999999999999999 1 800 600", "1 2 800x600 4", "1 2 +800 600"})
        EXPECT_FALSE(ParseWindowPlace(damaged, 800, 600)) << damaged;
}

// The frame is kept on screen as well. Its values add 2 across and 25 down, so "off the right and
// bottom" ends at 222+800+2 = 1024 and 143+600+25 = 768.
TEST(WindowPlace, ARememberedWindowIsFittedWhollyOnItsScreenWithItsShapeKept) {
    const Area small{0, 0, 1024, 768};
    const Frame openbox{21, 1, 4, 1};
    struct Case {
        const char* What;
        WindowPlace Remembered;
        Frame Around;
        Area Screen;
        WindowPlace Expected;
    } cases[] = {
        {"fits already", {100, 50, 800, 600}, openbox, small, {100, 50, 800, 600}},
        {"from a large screen", {464, 108, 1632, 1224}, {}, small, {0, 0, 1024, 768}},
        {"from a large screen, framed", {464, 108, 1632, 1224}, openbox, small, {32, 0, 990, 743}},
        {"off the right and bottom", {900, 700, 800, 600}, openbox, small, {222, 143, 800, 600}},
        {"off the left and top", {-300, -20, 800, 600}, openbox, small, {0, 0, 800, 600}},
        {"a wide window keeps its shape",
         {0, 0, 3000, 1500},
         {},
         {0, 0, 2560, 1440},
         {0, 0, 2560, 1280}},
        {"never below the picture", {0, 0, 1600, 1200}, {}, {0, 0, 700, 500}, {0, 0, 800, 600}},
        {"on a second screen under a panel",
         {3000, 0, 1632, 1224},
         openbox,
         {1920, 30, 1920, 1050},
         {2472, 30, 1366, 1025}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPlace(c.Remembered, c.Around, c.Screen, 800, 600), c.Expected) << c.What;
}

TEST(WindowPlace, AWindowOpensOnTheScreenItOverlapsMost) {
    const Area left{0, 0, 1920, 1080}, right{1920, 0, 2560, 1440};
    const WindowPlace mostlyRight{1700, 100, 800, 600};
    EXPECT_GT(Overlap(mostlyRight, {}, right), Overlap(mostlyRight, {}, left));
    EXPECT_EQ(Overlap({5000, 0, 800, 600}, {}, right), 0);  // on a screen unplugged since
    // The frame's first value adds 20 rows, so 800 × (600+20) counts as overlap.
    EXPECT_EQ(Overlap({0, 0, 800, 600}, {20, 0, 0, 0}, left), 800 * 620);
}

// The picture is scaled by the smaller of the two ratios. For 2560×1440 that is min(3.2, 2.4) =
// 2.4, which gives 1920×1440 and bars of (2560−1920)/2 = 320 at the sides.
TEST(WindowPlace, ThePictureIsLetterboxedWithItsShapeKept) {
    struct Case {
        int W, H;
        Area Expected;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1632, 1224, {0, 0, 1632, 1224}},
        {2560, 1440, {320, 0, 1920, 1440}},  // bars at the sides
        {1000, 1000, {0, 125, 1000, 750}},   // above and below
    };
    for (const Case& c : cases) {
        const Area area = Letterbox(c.W, c.H, 800, 600);
        EXPECT_EQ(area.X, c.Expected.X) << c.W << "x" << c.H;
        EXPECT_EQ(area.Y, c.Expected.Y) << c.W << "x" << c.H;
        EXPECT_EQ(area.Width, c.Expected.Width) << c.W << "x" << c.H;
        EXPECT_EQ(area.Height, c.Expected.Height) << c.W << "x" << c.H;
    }
}

}  // namespace
}  // namespace platform
