// The window's first size on the desktops players have, and what window.cfg may say.
#include "platform/window_place.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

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
    for (const Case& c : cases)
        EXPECT_EQ(OpeningPlace(c.Desktop, 800, 600), c.Expected)
            << c.Desktop.Width << "x" << c.Desktop.Height;
}

TEST(WindowPlace, TheRememberedPlaceIsReadBackAndDamageIsRefused) {
    const WindowPlace place{-30, 40, 1632, 1224};
    EXPECT_EQ(ParseWindowPlace(FormatWindowPlace(place), 800, 600), place);
    EXPECT_EQ(ParseWindowPlace("10 20 1000 750", 800, 600), (WindowPlace{10, 20, 1000, 750}));
    for (const char* damaged : {"", "10 20 1000", "10 20 1000 750 9", "a b c d", "0 0 640 480",
                                "0 0 800 600000000", "99999999 0 800 600"})
        EXPECT_FALSE(ParseWindowPlace(damaged, 800, 600)) << damaged;
}

TEST(WindowPlace, AWindowIsRestoredOnlyWhereItsTitleBarCanBeReached) {
    const Area desktop{0, 0, 1920, 1080};
    EXPECT_TRUE(Reachable({100, 100, 800, 600}, desktop));
    EXPECT_TRUE(Reachable({-700, 0, 800, 600}, desktop));     // mostly off the left edge
    EXPECT_FALSE(Reachable({-790, 0, 800, 600}, desktop));    // ten pixels of it left
    EXPECT_FALSE(Reachable({2000, 100, 800, 600}, desktop));  // on a screen unplugged since
    EXPECT_FALSE(Reachable({100, -50, 800, 600}, desktop));   // its title bar above the top
    EXPECT_FALSE(Reachable({100, 1050, 800, 600}, desktop));  // below the bottom
}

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
