// The exit page in the real game: reached from the quit confirmation, its countdown, the hover
// pictures, the mouse clicks and the close rule.
#include <filesystem>

#include "../menus/menu_game.h"
#include "exit_page.h"
#include "promo/share_screen.h"

namespace promotest {
namespace {

using app::ssExitScreen;
namespace vk = platform::vk;

class ExitPage : public menutest::MenuGame {
protected:
    PageParts Parts;

    void BeforeStart() override { WritePage(Dir, Parts); }

    void Quit() {
        OpenMainItem(menutest::ExitItem);
        Tap(vk::Up);
        Tap(vk::Return);
        ASSERT_EQ(Form().ScreenState, ssExitScreen);
        ASSERT_FALSE(Form().Closed);
    }
    void Mouse(platform::Event::Type kind, int x, int y, int button = 0) {
        platform::Event event;
        event.Kind = kind;
        event.X = x;
        event.Y = y;
        event.Button = button;
        Platform().Inject(event);
    }
    void MoveTo(int x, int y) {
        Mouse(platform::Event::Type::MouseMove, x, y);
        Game->Frame();
    }
    // A click where the mouse stands, seen with the next frame.
    void Click(int button = 1) {
        int x, y;
        Platform().MousePosition(x, y);
        Mouse(platform::Event::Type::MouseDown, x, y, button);
        Mouse(platform::Event::Type::MouseUp, x, y, button);
        Game->Frame();
    }
    // The countdown number drawn in the last frame, or "".
    std::string Number() {
        for (const platform::DrawnQuad& quad : Platform().LastQuads())
            if (quad.Label.rfind("text:", 0) == 0) return quad.Label.substr(5);
        return "";
    }
};

TEST_F(ExitPage, TheCountdownOfFiveShowsEachNumberForItsFramesThenFreesTheExitButton) {
    Quit();
    std::vector<std::pair<std::string, int>> runs;
    for (int frame = 1; frame <= 400; ++frame) {
        Game->Frame();
        ASSERT_TRUE(Drawn("wdata\\exiti.png")) << frame;  // inactive while counting
        std::string number = Number();
        if (runs.empty() || runs.back().first != number) runs.push_back({number, 0});
        runs.back().second += 1;
    }
    using Runs = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(runs, (Runs{{"5", 11}, {"4", 100}, {"3", 100}, {"2", 100}, {"1", 89}}));
    EXPECT_EQ(Form().Share->Countdown, 0);
    Game->Frame();
    EXPECT_EQ(Number(), "");
    EXPECT_FALSE(Drawn("wdata\\exiti.png"));
    EXPECT_TRUE(Drawn("wdata\\exit.png"));
}

TEST_F(ExitPage, DrawsTheBackgroundButtonsMouseAndACentredNumber) {
    Quit();
    MoveTo(300, 200);
    const auto& quads = Platform().LastQuads();
    ASSERT_GE(quads.size(), 5u);
    EXPECT_EQ(quads[0].Label, "wdata\\back.png");
    EXPECT_EQ(quads[1].Label, "wdata\\b1.png");
    EXPECT_EQ(quads[1].Corners[2].X, 90 + 40);  // at its normal place, at its picture's size
    EXPECT_EQ(quads[2].Label, "wdata\\exiti.png");
    EXPECT_EQ(quads[3].Label, "cursor_mouse");
    EXPECT_EQ(quads[3].Corners[2].X, 300 + 16);
    const platform::DrawnQuad& number = quads[4];
    EXPECT_EQ(number.Label, "text:5");
    EXPECT_NEAR((number.Corners[0].X + number.Corners[1].X) / 2, 400, 1);
    EXPECT_NEAR((number.Corners[0].Y + number.Corners[2].Y) / 2, 300, 1);
    EXPECT_EQ(number.Corners[0].Color, 0xFFFF0000u);
    EXPECT_FALSE(Form().OmegaGUI1.Active);
}

TEST_F(ExitPage, HoveringShowsTheHoverPictureAndAClickOpensTheLinkAndStays) {
    Quit();
    MoveTo(140, 130);  // the rectangle's far corner still counts
    EXPECT_TRUE(Form().Share->Buttons[0].Hovered);
    EXPECT_TRUE(Drawn("wdata\\b1h.png"));
    EXPECT_FALSE(Drawn("wdata\\b1.png"));
    Click(3);  // the right button does nothing
    EXPECT_TRUE(Platform().OpenedUrls.empty());
    Click();
    EXPECT_EQ(Platform().OpenedUrls, std::vector<std::string>{"http://example.org/one"});
    EXPECT_EQ(Form().ScreenState, ssExitScreen);
    EXPECT_FALSE(Form().Closed);
    MoveTo(141, 130);
    EXPECT_TRUE(Drawn("wdata\\b1.png"));
}

// The exit button waits for the countdown; the window's close never does: the player is leaving,
// and the settings are saved on the way out.
TEST_F(ExitPage, TheExitButtonWaitsForTheCountdownButTheWindowClosesAtOnce) {
    Quit();
    MoveTo(600, 500);  // on the exit button
    Click();
    EXPECT_FALSE(Form().Closed);
    EXPECT_FALSE(std::filesystem::exists("Config.cfg"));
    ASSERT_GT(Form().Share->Countdown, 0);
    platform::Event close;
    close.Kind = platform::Event::Type::CloseRequest;
    Platform().Inject(close);
    Game->Frame();
    EXPECT_TRUE(Form().Closed);
    EXPECT_TRUE(std::filesystem::exists("Config.cfg"));
    EXPECT_FALSE(Game->Frame());
}

// The keys reach the buttons too: the arrows choose one (the exit button first), Enter or Space
// presses it, and the mouse moving gives the choice back; Enter with nothing chosen leaves.
TEST_F(ExitPage, TheArrowsChooseAButtonAndEnterPressesIt) {
    Quit();
    MoveTo(300, 200);
    Game->RunUntil(Game->FrameNumber + 400);  // the countdown is over
    Tap(vk::Right);
    EXPECT_TRUE(Drawn("wdata\\exith.png"));
    Tap(vk::Down);  // round to the link
    EXPECT_TRUE(Drawn("wdata\\b1h.png"));
    EXPECT_TRUE(Drawn("wdata\\exit.png"));
    Tap(vk::Return);
    EXPECT_EQ(Platform().OpenedUrls, std::vector<std::string>{"http://example.org/one"});
    EXPECT_FALSE(Form().Closed);
    MoveTo(301, 200);
    EXPECT_TRUE(Drawn("wdata\\b1.png"));
    Tap(vk::Return);
    EXPECT_TRUE(Form().Closed);
    EXPECT_TRUE(std::filesystem::exists("Config.cfg"));
}

// Escape and the pad's B go straight to the way out, which waits for the countdown as a click does.
TEST_F(ExitPage, EscapeAndThePadsBPressTheExitButtonOnceItIsFree) {
    Quit();
    Tap(vk::Escape);
    EXPECT_FALSE(Form().Closed);
    Game->RunUntil(Game->FrameNumber + 400);
    Tap(vk::PadB);
    EXPECT_TRUE(Form().Closed);
}

class ExitPageOfDays : public ExitPage {
    void BeforeStart() override {
        Parts.N = "2147483647";
        ExitPage::BeforeStart();
    }
};

TEST_F(ExitPageOfDays, WaitsHalfAMinuteAtMost) {
    Quit();
    EXPECT_LE(Form().Share->Countdown, 30 * 120);
    Game->RunUntil(Game->FrameNumber + 30 * 120);
    ASSERT_EQ(Form().Share->Countdown, 0);
    MoveTo(600, 500);
    Click();
    EXPECT_TRUE(Form().Closed);
}

TEST_F(ExitPage, ClosingWithTheWindowIsGrantedAfterTheCountdownToo) {
    Quit();
    Game->RunUntil(Game->FrameNumber + 400);
    platform::Event close;
    close.Kind = platform::Event::Type::CloseRequest;
    Platform().Inject(close);
    Game->Frame();
    EXPECT_TRUE(Form().Closed);
}

class ExitPageOfOne : public ExitPage {
    void BeforeStart() override {
        Parts.N = "1";
        ExitPage::BeforeStart();
    }
};

TEST_F(ExitPageOfOne, ShowsNoNumberAndFreesTheExitButtonFromTheSecondFrame) {
    Quit();
    Game->Frame();
    EXPECT_EQ(Number(), "");
    EXPECT_TRUE(Drawn("wdata\\exiti.png"));
    Game->Frame();
    EXPECT_TRUE(Drawn("wdata\\exit.png"));
    MoveTo(590, 490);
    Click();
    EXPECT_TRUE(Form().Closed);
}

class OverlappingButtons : public ExitPage {
    void BeforeStart() override {
        Parts.Count = "3";
        Parts.Buttons = LinkButton("100 100 0 0", "90 90 50 40", "b1", "wdata\\one.url") +
                        LinkButton("120 120 0 0", "110 110 50 40", "b2", "wdata\\two.url") +
                        ExitButton("100 100 30 30");
        Parts.N = "1";
        ExitPage::BeforeStart();
    }
};

TEST_F(OverlappingButtons, AClickActsOnEveryHoveredButtonInFileOrder) {
    Quit();
    Frames(2);  // the exit button is active
    MoveTo(115, 115);
    Click();
    EXPECT_EQ(Platform().OpenedUrls,
              (std::vector<std::string>{"http://example.org/one", "https://example.org/two"}));
    EXPECT_TRUE(Form().Closed);  // and the exit button last
}

class DamagedPicture : public ExitPage {
    void BeforeStart() override {
        ExitPage::BeforeStart();
        Dir.Write("wdata/back.png", std::string("\x89PNG\r\n\x1a\n broken"));
    }
};

TEST_F(DamagedPicture, IsReportedOnceAndQuittingClosesAtOnce) {
    ASSERT_EQ(Platform().Messages.size(), 1u);
    EXPECT_NE(Platform().Messages[0].Text.find("back.png"), std::string::npos);
    EXPECT_FALSE(Form().Share->Enabled);
    OpenMainItem(menutest::ExitItem);
    Tap(vk::Up);
    Tap(vk::Return);
    EXPECT_TRUE(Form().Closed);
    EXPECT_EQ(Platform().Messages.size(), 1u);
}

}  // namespace
}  // namespace promotest
