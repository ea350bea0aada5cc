// The headless back-end: virtual clock, recording display, recorders.
#include "platform/headless.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using F = BlendFactor;

// A 10 by 10 square with only positions given, listed as top-left, top-right, bottom-right,
// bottom-left.
const Vertex kSquare[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Draws the square untextured and returns a copy of the record just added to the frame in
// progress. The caller therefore sees the blend factors in force at that draw.
DrawnQuad DrawOne(HeadlessPlatform& screen) {
    screen.DrawQuad(0, kSquare, "probe", 0);
    return screen.CurrentQuads().back();
}

// Modes 0 to 13 each select their own source and destination factors. Mode 14 and the negative -7
// both fall back to mode 0's pair.
TEST(HeadlessBlend, EveryModeHasItsFactors) {
    struct Case {
        int mode;
        F src, dst;
    } cases[] = {
        {0, F::SrcAlpha, F::InvSrcAlpha},
        {1, F::One, F::One},
        {2, F::SrcAlpha, F::One},
        {3, F::SrcColor, F::InvSrcColor},
        {4, F::SrcColor, F::One},
        {5, F::Zero, F::SrcColor},
        {6, F::Zero, F::SrcAlpha},
        {7, F::Zero, F::InvSrcColor},
        {8, F::Zero, F::InvSrcAlpha},
        {9, F::InvDestColor, F::Zero},
        {10, F::SrcColor, F::SrcColor},
        {11, F::DestColor, F::DestColor},
        {12, F::InvSrcColor, F::InvSrcColor},
        {13, F::InvDestColor, F::InvDestColor},
        {14, F::SrcAlpha, F::InvSrcAlpha},
        {-7, F::SrcAlpha, F::InvSrcAlpha},
    };
    HeadlessPlatform screen;
    for (const Case& c : cases) {
        screen.SetBlendMode(1);  // away from the mode under test, so the switch happens
        screen.SetBlendMode(c.mode);
        const DrawnQuad quad = DrawOne(screen);
        EXPECT_EQ(quad.Src, c.src) << c.mode;
        EXPECT_EQ(quad.Dst, c.dst) << c.mode;
    }
}

// Selecting the mode already in force changes nothing, so a destination factor set by SetDestBlend
// survives. Here -1 counts as mode 0. Moving to a different mode reloads both factors, as the last
// step from 3 back to 0 shows.
TEST(HeadlessBlend, TheRememberedModeKeepsADestinationSwitch) {
    HeadlessPlatform screen;
    EXPECT_EQ(DrawOne(screen).Dst, F::InvSrcAlpha);  // mode 0 from the start

    screen.SetDestBlend(F::One);  // an additive tinted draw in mode 0
    screen.SetBlendMode(0);
    EXPECT_EQ(DrawOne(screen).Dst, F::One);
    screen.SetBlendMode(-1);
    EXPECT_EQ(DrawOne(screen).Dst, F::One);

    screen.SetBlendMode(3);
    EXPECT_EQ(DrawOne(screen).Src, F::SrcColor);
    screen.SetDestBlend(F::InvSrcAlpha);
    const DrawnQuad mixed = DrawOne(screen);
    EXPECT_EQ(mixed.Src, F::SrcColor);
    EXPECT_EQ(mixed.Dst, F::InvSrcAlpha);

    screen.SetBlendMode(0);
    EXPECT_EQ(DrawOne(screen).Dst, F::InvSrcAlpha);
}

// Quads drawn between BeginScene and EndScene collect in CurrentQuads. EndScene moves them to
// LastQuads and empties the current list. An empty picture gets texture id 0.
TEST(HeadlessDisplay, RecordsTheQuadsOfEachFrame) {
    HeadlessPlatform screen;
    std::string error;
    ASSERT_TRUE(screen.OpenDisplay("Quorvel", 800, 600, error));
    EXPECT_EQ(screen.Title, "Quorvel");
    const TextureId texture = screen.CreateTexture(Picture{2, 2, {1, 2, 3, 4}});
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(screen.CreateTexture(Picture{}), 0u);

    screen.BeginScene();
    const Vertex corners[4] = {{1, 2, 0xFF102030, 0, 0},
                               {3, 2, 0xFF102030, 1, 0},
                               {3, 4, 0xFF102030, 1, 1},
                               {1, 4, 0xFF102030, 0, 1}};
    screen.DrawQuad(texture, corners, "mainback", 1);
    ASSERT_EQ(screen.CurrentQuads().size(), 1u);
    EXPECT_TRUE(screen.LastQuads().empty());
    screen.EndScene();
    ASSERT_EQ(screen.LastQuads().size(), 1u);
    EXPECT_TRUE(screen.CurrentQuads().empty());
    const DrawnQuad& quad = screen.LastQuads()[0];
    EXPECT_EQ(quad.Texture, texture);
    EXPECT_EQ(quad.Label, "mainback");
    EXPECT_EQ(quad.Frame, 1);
    EXPECT_EQ(quad.Corners[2].X, 3);
    EXPECT_EQ(quad.Corners[2].Color, 0xFF102030u);

    screen.BeginScene();
    screen.EndScene();  // an empty frame replaces the last one
    EXPECT_TRUE(screen.LastQuads().empty());
    // FramesPresented counts EndScene calls: one per scene, two here.
    EXPECT_EQ(screen.FramesPresented, 2);

    screen.SetTint(160, 160, 160);
    EXPECT_EQ(screen.TintGreen, 160);
    screen.ToggleFullScreen();
    EXPECT_TRUE(screen.IsFullScreen());
    EXPECT_EQ(screen.FullScreenToggles, 1);
}

// Time starts at 0. WaitUntil only ever moves it forward to the target, and Advance adds its
// amount: 8333 + 1,000,000 gives 1,008,333.
TEST(HeadlessClock, MovesOnlyForwardAndOnlyWhenAsked) {
    HeadlessPlatform machine;
    EXPECT_EQ(machine.Now(), 0u);
    machine.WaitUntil(8333);
    EXPECT_EQ(machine.Now(), 8333u);
    machine.WaitUntil(100);  // in the past: nothing
    EXPECT_EQ(machine.Now(), 8333u);
    machine.Advance(1'000'000);
    EXPECT_EQ(machine.Now(), 1'008'333u);
}

// Injected events come back in the order given, and PollEvent returns false once the queue is
// empty. After the move event has been polled, MousePosition reports its coordinates.
TEST(HeadlessInput, ReturnsInjectedEventsInOrderAndTracksTheMouse) {
    HeadlessPlatform machine;
    Event down, text, move;
    down.Kind = Event::Type::KeyDown;
    down.Key = vk::Left;
    text.Kind = Event::Type::Text;
    text.Text = "\xE9";
    move.Kind = Event::Type::MouseMove;
    move.X = 120;
    move.Y = 340;
    for (const Event& e : {down, text, move}) machine.Inject(e);

    Event got;
    ASSERT_TRUE(machine.PollEvent(got));
    EXPECT_EQ(got.Kind, Event::Type::KeyDown);
    EXPECT_EQ(got.Key, vk::Left);
    ASSERT_TRUE(machine.PollEvent(got));
    EXPECT_EQ(got.Text, "\xE9");
    ASSERT_TRUE(machine.PollEvent(got));
    EXPECT_FALSE(machine.PollEvent(got));
    int x = 0, y = 0;
    machine.MousePosition(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 340);
}

// Only PlayEffect, StopEffect and the tune calls enter the Sounds log, in call order. LoadEffect
// fills Effects, and SetEffectVolume on a name never loaded adds no entry.
TEST(HeadlessRecorders, SoundsMessagesLinksAndRequests) {
    HeadlessPlatform machine;
    machine.LoadEffect("check", "Sounds\\CLICK4.wav");
    machine.SetEffectVolume("check", 20);
    machine.SetEffectVolume("never-loaded", 20);
    machine.PlayEffect("check");
    machine.StopEffect("check");
    machine.PlayTune("menumusic", "Sounds\\whatever.xm");
    machine.StopTune("menumusic");
    machine.ReleaseTune("menumusic");
    EXPECT_EQ(machine.Effects.at("check").Path, "Sounds\\CLICK4.wav");
    EXPECT_EQ(machine.Effects.at("check").Volume, 20);
    EXPECT_EQ(machine.Effects.count("never-loaded"), 0u);
    using K = HeadlessPlatform::SoundEvent::Kind;
    const std::vector<std::pair<K, std::string>> expected = {{K::PlayEffect, "check"},
                                                             {K::StopEffect, "check"},
                                                             {K::PlayTune, "menumusic"},
                                                             {K::StopTune, "menumusic"},
                                                             {K::ReleaseTune, "menumusic"}};
    ASSERT_EQ(machine.Sounds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(machine.Sounds[i].What, expected[i].first);
        EXPECT_EQ(machine.Sounds[i].Name, expected[i].second);
    }

    EXPECT_TRUE(machine.MessageBox("Can't connect to server!", "Quorvel", MessageButtons::Ok,
                                   MessageIcon::Information));
    ASSERT_EQ(machine.Messages.size(), 1u);
    EXPECT_EQ(machine.Messages[0].Text, "Can't connect to server!");
    EXPECT_EQ(machine.Messages[0].Icon, MessageIcon::Information);

    // Of the six URLs, only the two absolute http or https ones are recorded, whatever their
    // scheme's case. The file and javascript schemes, the one with a space and the bare file name
    // are all dropped.
    for (const char* url :
         {"http://example.com/cgi/version.pl?prg=Quorvel&show&type=0", "file:///etc/passwd",
          "javascript:alert(1)", "HTTPS://example.com/", "http://a b", "moregames.url"})
        machine.OpenUrl(url);
    EXPECT_EQ(machine.OpenedUrls,
              (std::vector<std::string>{"http://example.com/cgi/version.pl?prg=Quorvel&show&type=0",
                                        "HTTPS://example.com/"}));

    // With no HttpHandler set, a request comes back not Ok and with an error text. It still counts
    // in HttpRequests, which holds 2 after the handled request.
    HttpAnswer refused = machine.HttpGet("http://scores.invalid/cgi/version.pl?version");
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.Error.empty());
    machine.HttpHandler = [](const std::string& url) {
        return HttpAnswer{true, 200, "OK|" + url, ""};
    };
    EXPECT_EQ(machine.HttpGet("http://x/").Body, "OK|http://x/");
    EXPECT_EQ(machine.HttpRequests.size(), 2u);
}

// Twenty instances are built and destroyed in turn, alternating rasterising on and off. Each must
// still record its one quad, so setup and teardown can repeat within one process.
TEST(HeadlessPlatformInstances, ManyLiveAndDieInOneProcess) {
    for (int i = 0; i < 20; ++i) {
        HeadlessPlatform machine;
        machine.SetRaster(i % 2 == 0);
        const TextureId texture = machine.CreateTexture(Picture{1, 1, {0xFFFFFFFF}});
        machine.BeginScene();
        machine.DrawQuad(texture, kSquare, "x", 0);
        machine.EndScene();
        EXPECT_EQ(machine.LastQuads().size(), 1u);
    }
}

}  // namespace
}  // namespace platform
