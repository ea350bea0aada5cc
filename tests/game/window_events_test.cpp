// The window's own events in a house: losing the focus pauses at the first frame that may pause,
// whatever the house was doing, and stays paused; the window's close opens the in-game menu; the
// pad's buttons do the keyboard's actions.
#include "game_fixture.h"

namespace gametest {
namespace {

class WindowEvents : public GameTest {
protected:
    void Send(platform::Event::Type kind) {
        platform::Event event;
        event.Kind = kind;
        game->Platform.Inject(event);
    }
    int TimeLeft() { return form().Minutes * 60 + form().Seconds; }
    // Paused now and for the next five seconds, the clock standing.
    void ExpectPausedForGood() {
        EXPECT_EQ(form().ScreenState, app::ssPaused);
        const int left = TimeLeft();
        Frames(600);
        EXPECT_EQ(form().ScreenState, app::ssPaused);
        EXPECT_EQ(TimeLeft(), left);
    }
};

TEST_F(WindowEvents, FocusLostDuringASequencePausesOnceItEnds) {
    Start().MoneyPresent[1] = 1;
    Play();
    WalkTo(80);
    Press(vk::PadA);  // takes, as Space does
    ASSERT_TRUE(Running(game::Seq::TakeMoney));
    Frames(30);
    Send(platform::Event::Type::Deactivate);
    FinishSequence();
    Frames(1);
    ExpectPausedForGood();
    Press(vk::P);
    EXPECT_EQ(form().ScreenState, app::ssPlaying);
}

// The quick help fades in, waits for a key, and fades out; the focus lost at any of those moments
// has the house start paused.
TEST_F(WindowEvents, FocusLostDuringTheQuickHelpStartsTheHousePaused) {
    struct Case {
        const char* Moment;
        int FramesBeforeKey;  // the help is shown and waits from frame 122
        int FramesAfterKey;
        bool LostBeforeKey;
    } cases[] = {
        {"fading in", 30, 0, true},
        {"fading out", 130, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Moment);
        Boot();
        app::TForm1& f = form();
        f.Level = 1;
        f.Lives = 3;
        f.QuickHelpPending = true;
        f.Timers.Disable(f.Timers.OmegaTimer1);
        f.Timers.Enable(f.Timers.GameTimer);
        app::EnterState(f, app::ssPlaying);
        ASSERT_EQ(f.ScreenState, app::ssQuickHelp);
        Frames(c.FramesBeforeKey);
        if (c.LostBeforeKey) Send(platform::Event::Type::Deactivate);
        Frames(130 - c.FramesBeforeKey);
        Press(vk::Return);
        Frames(c.FramesAfterKey);
        if (!c.LostBeforeKey) Send(platform::Event::Type::Deactivate);
        for (int i = 0; i < 300 && f.ScreenState == app::ssQuickHelp; ++i) Frames(1);
        Frames(1);
        ExpectPausedForGood();
    }
}

TEST_F(WindowEvents, TheWindowsCloseOpensTheInGameMenuEvenMidSequence) {
    Start().MoneyPresent[1] = 1;
    Play();
    Send(platform::Event::Type::CloseRequest);
    Frames(2);
    EXPECT_EQ(form().ScreenState, app::ssGameMenu);
    Press(vk::PadB);  // back to the house
    Frames(2);
    ASSERT_EQ(form().ScreenState, app::ssPlaying);

    WalkTo(80);
    Press(vk::Space);
    ASSERT_TRUE(Running(game::Seq::TakeMoney));
    Send(platform::Event::Type::CloseRequest);
    FinishSequence();
    Frames(2);
    EXPECT_EQ(form().ScreenState, app::ssGameMenu);
    EXPECT_FALSE(form().Closed);
}

}  // namespace
}  // namespace gametest
