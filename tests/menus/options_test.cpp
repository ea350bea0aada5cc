// The options screen played through the real game: the moves between its six items, the
// switches, the text field and what Apply, Cancel and Escape keep.
#include <filesystem>

#include "menu_game.h"
#include "records/settings.h"

namespace menutest {
namespace {

using app::ssMainMenu;
using app::ssOptions;
using Strings = std::vector<std::string>;

constexpr int Apply = 0, Cancel = 1, FullScreen = 2, Music = 3, Sound = 4, Text = 5;

class Options : public MenuGame {
protected:
    void Open() {
        OpenMainItem(OptionsItem);
        ASSERT_EQ(Form().ScreenState, ssOptions);
    }
    // Selects an item from Cancel, the item the screen opens on.
    void Select(int item) {
        switch (item) {
            case Apply:
                Tap(vk::Left);
                break;
            case FullScreen:
                Tap(vk::Down);
                break;
            case Music:
                Taps({vk::Down, vk::Down});
                break;
            case Sound:
                Taps({vk::Up, vk::Up});
                break;
            case Text:
                Tap(vk::Up);
                break;
        }
        ASSERT_EQ(Form().MenuIndex, item);
    }
    void Activate(int item) {
        Form().MenuIndex = item;
        Tap(vk::Return);
    }
    engine::TOmegaEdit* Edit() { return Form().Menus.OptionsEdit; }
    records::Records Saved() {
        records::Records saved;
        records::LoadSettings("Config.cfg", saved);
        return saved;
    }
};

TEST_F(Options, OpensOnCancelAndMovesBetweenTheSixItems) {
    Open();
    EXPECT_EQ(Form().MenuIndex, Cancel);
    EXPECT_FALSE(Form().Menus.OptionsEditing);
    struct Move {
        int Key;
        int Expected;
    };
    // Around the column of switches and the text field, and across Apply and Cancel.
    const Move moves[] = {
        {vk::Down, FullScreen}, {vk::Down, Music},      {vk::Down, Sound},    {vk::Down, Text},
        {vk::Down, Apply},      {vk::Right, Cancel},    {vk::Left, Apply},    {vk::Up, Text},
        {vk::Up, Sound},        {vk::Up, Music},        {vk::Up, FullScreen}, {vk::Up, Cancel},
        {vk::Left, Apply},      {vk::Down, FullScreen},
    };
    MarkSounds();
    for (const Move& move : moves) {
        Tap(move.Key);
        EXPECT_EQ(Form().MenuIndex, move.Expected) << "after key " << move.Key;
    }
    EXPECT_EQ(SoundsSinceMark().size(), std::size(moves));  // one "menumove" each
    EXPECT_EQ(SoundsSinceMark().front(), "effect:menumove");
    // The cursor stands beside the selected switch.
    EXPECT_EQ(Form().KeyCursor->X(), 420);
    EXPECT_EQ(Form().KeyCursor->Y(), 83 * FullScreen - 40);
}

TEST_F(Options, FullScreenChangesOnlyOnApplyAndOnlyWhenItDiffers) {
    Open();
    Select(FullScreen);
    Taps({vk::Return, vk::Return});
    Activate(Apply);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(Platform().FullScreenToggles, 0);
    EXPECT_EQ(Form().Records.FullScreen, 0);

    OpenMainItem(OptionsItem);
    Activate(FullScreen);
    EXPECT_EQ(Form().Records.FullScreen, 1);
    EXPECT_EQ(Form().MenuButtons[FullScreen]->Image->Name, "b_on");
    EXPECT_EQ(Platform().FullScreenToggles, 0);  // not yet
    Activate(Cancel);
    EXPECT_EQ(Form().Records.FullScreen, 0);
    EXPECT_EQ(Platform().FullScreenToggles, 0);

    OpenMainItem(OptionsItem);
    Activate(FullScreen);
    Activate(Apply);
    EXPECT_EQ(Platform().FullScreenToggles, 1);
    EXPECT_EQ(Form().SavedFullScreen, 1);
    EXPECT_EQ(Saved().FullScreen, 1);
}

TEST_F(Options, MusicSwitchesAtOnceAndCancelBringsBackTheTuneAsItWas) {
    Open();
    MarkSounds();
    Activate(Music);
    EXPECT_EQ(SoundsSinceMark(), (Strings{"stop:menumusic", "effect:check"}));
    EXPECT_EQ(Form().MenuButtons[Music]->Image->Name, "b_off");
    MarkSounds();
    Activate(Cancel);  // silent, and the tune starts again from its beginning
    EXPECT_EQ(SoundsSinceMark(), (Strings{"tune:menumusic"}));
    EXPECT_EQ(Form().Records.MusicOn, 1);

    // With music off and applied, switching it on plays the tune and Escape stops it again.
    OpenMainItem(OptionsItem);
    Activate(Music);
    Activate(Apply);
    EXPECT_EQ(Saved().MusicOn, 0);
    OpenMainItem(OptionsItem);
    MarkSounds();
    Activate(Music);
    EXPECT_EQ(SoundsSinceMark(), (Strings{"tune:menumusic", "effect:check"}));
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(SoundsSinceMark(), (Strings{"stop:menumusic"}));
    EXPECT_EQ(Form().Records.MusicOn, 0);
}

TEST_F(Options, SoundOffIsSilentAndSoundOnIsHeard) {
    Open();
    MarkSounds();
    Activate(Sound);
    EXPECT_EQ(Form().Records.SoundOn, 0);
    EXPECT_TRUE(SoundsSinceMark().empty());
    Tap(vk::Down);  // moving is silent too now
    EXPECT_TRUE(SoundsSinceMark().empty());
    Activate(Sound);
    EXPECT_EQ(SoundsSinceMark(), (Strings{"effect:check"}));
}

TEST_F(Options, TheTextFieldTakesTenCharactersOfTheGuiSetAndTheCaretKeysEditInside) {
    Open();
    Select(Text);
    Tap(vk::Return);
    ASSERT_TRUE(Form().Menus.OptionsEditing);
    Game->Type("ab|12");  // "|" would split the online score message
    Game->Frame();
    EXPECT_EQ(Edit()->Text, "ab12");
    Game->Type("Жж!?");  // Cyrillic arrives as Windows-1251
    Game->Frame();
    EXPECT_EQ(Edit()->Text, "ab12\xC6\xE6!?");
    Game->Type("345678");
    Game->Frame();
    EXPECT_EQ(Edit()->Text, "ab12\xC6\xE6!?34");  // ten, no more
    Taps({vk::Back, vk::Back});
    EXPECT_EQ(Edit()->Text, "ab12\xC6\xE6!?");
    Tap(vk::Home);
    Game->Type("0");
    Game->Frame();
    Taps({vk::Right, vk::Delete, vk::End});
    Game->Type("Z");
    Game->Frame();
    EXPECT_EQ(Edit()->Text, "0a12\xC6\xE6!?Z");
    Taps({vk::Left, vk::Right});
    EXPECT_EQ(Form().MenuIndex, Text);  // the caret keys are the field's alone

    for (int i = 0; i < 12; ++i) Tap(vk::Back);
    EXPECT_EQ(Edit()->Text, "");  // Backspace on an empty text does nothing

    Game->Type("42");
    Game->Frame();
    Tap(vk::Return);  // Enter ends the editing, the text stays
    EXPECT_FALSE(Form().Menus.OptionsEditing);
    Game->Type("7");
    Game->Frame();
    EXPECT_EQ(Edit()->Text, "42");
    Activate(Apply);
    EXPECT_EQ(Form().Records.AddText, "42");
    EXPECT_EQ(Saved().AddText, "42");
}

TEST_F(Options, BackspaceActsOnlyWhileEditingAndUpOrDownEndTheEditing) {
    Form().Records.AddText = "12";
    Open();
    Select(Text);
    Tap(vk::Back);
    EXPECT_EQ(Edit()->Text, "12");
    Form().Keys.Clear();
    Tap(vk::Return);
    Tap(vk::Down);
    EXPECT_EQ(Form().MenuIndex, Apply);
    EXPECT_FALSE(Form().Menus.OptionsEditing);
    EXPECT_FALSE(Edit()->Focused());
    Game->Type("3");
    Game->Frame();
    EXPECT_EQ(Edit()->Text, "12");
}

TEST_F(Options, CancelAndEscapeDropTheTypedTextEvenWhileEditing) {
    Form().Records.AddText = "old";
    Open();
    Select(Text);
    Tap(vk::Return);
    Game->Type("55");
    Game->Frame();
    MarkSounds();
    Tap(vk::Escape);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(Form().Records.AddText, "old");
    EXPECT_EQ(SoundsSinceMark(), Strings{"tune:menumusic"});  // no "check"
    EXPECT_FALSE(std::filesystem::exists("Config.cfg"));      // nothing written
    EXPECT_EQ(SpriteNames(), Strings{"keycurs"});             // the options' sprites are gone
}

TEST_F(Options, TheCaretShowsFor31FramesAndHidesFor32) {
    Open();
    Select(Text);
    Tap(vk::Return);
    Frames(64);  // from a counter of 0 the first round stays dark
    int shown = 0, hidden = 0;
    for (int i = 0; i < 63 * 4; ++i) {
        Game->Frame();
        (Edit()->CaretGlyph.empty() ? hidden : shown) += 1;
    }
    EXPECT_EQ(shown, 31 * 4);
    EXPECT_EQ(hidden, 32 * 4);
}

TEST_F(Options, AFailedWriteOnApplyIsShownOnceAndTheSettingsStayApplied) {
    std::filesystem::create_directory("Config.cfg");  // cannot be replaced by a file
    Open();
    Activate(Sound);
    Activate(Apply);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    ASSERT_EQ(Platform().Messages.size(), 1u);
    EXPECT_EQ(Form().Records.SoundOn, 0);
    EXPECT_EQ(Form().SavedSoundOn, 0);
    EXPECT_TRUE(std::filesystem::is_directory("Config.cfg"));
}

}  // namespace
}  // namespace menutest
