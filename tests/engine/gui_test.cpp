// The GUI: the text field's editing rules, focus and key routing, drawing, lists; the fader and
// the system-font text drawer.
#include "engine/gui.h"

#include <gtest/gtest.h>

#include "engine/fader.h"
#include "engine/font.h"
#include "engine/gui_characters.h"
#include "fake_platform.h"

using namespace engine;
using enginetest::FakePlatform;
namespace vk = platform::vk;

namespace {

// Members are built in declaration order, and each takes the ones above it. The images need the
// screen, the font needs the screen and the images, and the GUI needs the images and the font.
struct Fixture {
    FakePlatform screen;
    TOmegaImageList images{&screen};
    TOmegaBitmapFont font{screen, &images};
    TOmegaGUI gui{images, font};

    // Adds an opaque white PNG of w × h with the given tile size and builds its texture at once.
    // The test expects CreateTexture to return false on this path.
    TImageListItem* Image(const std::string& name, int w, int h, int tileW, int tileH) {
        TImageListItem& item = images.ImageList.Add();
        item.Name = name;
        item.SetPicture({TGraphicClass::PNGObject,
                         {w, h, platform::PixelVector(size_t(w * h), 0xFFFFFFFF)},
                         {},
                         {}});
        item.SetTileWidth(tileW);
        item.SetTileHeight(tileH);
        EXPECT_FALSE(images.CreateTexture(item));
        return &item;
    }
};

// Editing steps: characters as bytes (8 is Backspace), keys as "<Home>" and so on.
TEST(Gui, EditFieldEditingRules) {
    // Do is the input for one step; Text and Caret are the state expected after it.
    struct Step {
        const char* Do;
        std::string Text;
        int Caret;
    };
    struct Case {
        const char* What;
        std::string Start;
        int Caret;
        std::vector<Step> Steps;
    };
    const std::string cyr = "\xC2\xEE\xF0";  // three Cyrillic letters
    // Worked examples. In the bar case, '|', 0x80 and 0x01 are dropped and 0xFF is kept, giving
    // "1\xFF" with the caret at 2. In the MaxLength case, '0' becomes the tenth character and '!'
    // is refused.
    const std::vector<Case> cases = {
        {"typing appends and inserts", "", 0, {{"12", "12", 2}, {"<Home>3", "312", 1}}},
        {"Latin letters are taken, Enter is dropped", "1", 1, {{"ab\rZ", "1abZ", 4}}},
        // The score message separates its fields with "|"; other signs outside the set too.
        {"the bar and bytes outside the set are dropped", "1", 1, {{"|\x80\xFF\x01", "1\xFF", 2}}},
        {"Cyrillic, signs and digits are taken", "", 0, {{"\xC2\xEE\xF0!7", cyr + "!7", 5}}},
        {"backspace deletes before the caret", "abc", 2, {{"\b", "ac", 1}, {"\b\b", "c", 0}}},
        // A caret past the end stands at the end: Backspace takes the last character.
        {"backspace with the caret past the end", "abc", 4, {{"\b", "ab", 2}, {"\b", "a", 1}}},
        {"keys move the caret within the text",
         "abcd",
         2,
         {{"<Left>", "abcd", 1},
          {"<Left><Left>", "abcd", 0},
          {"<End>", "abcd", 4},
          {"<Right>", "abcd", 4},
          {"<Home><Right>", "abcd", 1}}},
        {"delete takes the character after the caret",
         "abcd",
         1,
         {{"<Delete>", "acd", 1}, {"<End><Delete>", "acd", 3}}},
        {"a caret past the end types at the end", "12", 3, {{"3", "123", 4}}},
        {"at most MaxLength characters", "123456789", 9, {{"0!", "1234567890", 10}}},
    };
    // Each case builds a fresh fixture, so no focus or text carries over from the one before.
    for (const Case& c : cases) {
        Fixture f;
        TOmegaGUIList* list = f.gui.AddList("GUI2");
        TOmegaEdit* edit = list->Add<TOmegaEdit>("Edit");
        edit->MaxLength = 10;
        edit->Text = c.Start;
        edit->Caret = c.Caret;
        for (const Step& step : c.Steps) {
            // A "<Name>" token becomes a KeyDown. Any name not listed falls through to Delete.
            // Every other byte, including "\b" and "\r", goes to Character one at a time.
            for (std::string_view d = step.Do; !d.empty();) {
                if (d[0] == '<') {
                    size_t end = d.find('>');
                    std::string_view key = d.substr(1, end - 1);
                    int code = key == "Home"    ? vk::Home
                               : key == "End"   ? vk::End
                               : key == "Left"  ? vk::Left
                               : key == "Right" ? vk::Right
                                                : vk::Delete;
                    edit->KeyDown(code);
                    d.remove_prefix(end + 1);
                } else {
                    edit->Character(uint8_t(d[0]));
                    d.remove_prefix(1);
                }
            }
            // Steps within a case are cumulative: each starts from the text and caret the previous
            // step left.
            EXPECT_EQ(edit->Text, step.Text) << c.What << " after " << step.Do;
            EXPECT_EQ(edit->Caret, step.Caret) << c.What << " after " << step.Do;
        }
    }
}

// Keys and characters reach a field only through the GUI's focus. In the second field, Home puts
// '3' before '2', giving "32".
TEST(Gui, FocusRoutesKeysAndCharacters) {
    Fixture f;
    f.gui.Active = true;
    TOmegaGUIList* list = f.gui.AddList("GUI2");
    TOmegaEdit* first = list->Add<TOmegaEdit>("a");
    TOmegaEdit* second = list->Add<TOmegaEdit>("b");
    f.gui.Character('1');  // nothing focused: dropped
    second->Focus();
    EXPECT_TRUE(second->Focused());
    f.gui.Character('2');
    f.gui.KeyDown(vk::Home);
    f.gui.Character('3');
    EXPECT_EQ(first->Text, "");
    EXPECT_EQ(second->Text, "32");
    second->Unfocus();
    EXPECT_EQ(f.gui.FocusedEdit(), nullptr);
    f.gui.Character('4');
    EXPECT_EQ(second->Text, "32");

    first->Focus();
    f.gui.Active = false;  // the exit screen switched the GUI off
    f.gui.Character('5');
    EXPECT_EQ(first->Text, "");
    f.gui.FreeList(list);  // freeing the focused field leaves nothing focused
    EXPECT_EQ(f.gui.FocusedEdit(), nullptr);
    // A null list is accepted with no effect.
    f.gui.FreeList(nullptr);
}

TEST(Gui, ButtonsDrawAndClick) {
    Fixture f;
    // A 40 × 40 image with 40 × 20 tiles gives two frames. SetImage takes the button's size from
    // the tile, hence 40 × 20.
    TImageListItem* yes = f.Image("b_yes", 40, 40, 40, 20);
    TOmegaGUIList* list = f.gui.AddList("GUI2");
    TOmegaButton* button = list->Add<TOmegaButton>("0");
    button->SetImage(yes, 0);
    button->HighlightImage = yes;
    button->HighlightFrame = 1;
    button->X = 320;
    button->Y = 500;
    EXPECT_EQ(button->Width, 40);
    EXPECT_EQ(button->Height, 20);
    TOmegaButton* hidden = list->Add<TOmegaButton>("1");
    hidden->SetImage(yes, 0);
    hidden->Visible = false;

    // Only the visible button draws. Its quad runs from x 319.5 to 360 and down to 520, that is
    // 320 + 40 and 500 + 20.
    f.gui.Draw();
    ASSERT_EQ(f.screen.Quads.size(), 1u);
    EXPECT_FLOAT_EQ(f.screen.Quads[0].Corners[0].X, 319.5f);
    EXPECT_FLOAT_EQ(f.screen.Quads[0].Corners[2].X, 360);
    EXPECT_FLOAT_EQ(f.screen.Quads[0].Corners[2].Y, 520);
    button->Highlighted = true;
    f.gui.Draw();
    // Draw does not clear Quads, so the second draw adds frame 0 and the highlight frame 1 on top
    // of the first quad: 1 + 2 = 3.
    ASSERT_EQ(f.screen.Quads.size(), 3u);
    EXPECT_EQ(f.screen.Quads[1].Frame, 0);
    EXPECT_EQ(f.screen.Quads[2].Frame, 1);  // the highlight over it

    // A menu action that frees the list of its own button, then builds another.
    int clicks = 0;
    TOmegaGUIList* current = list;
    // The handler frees the list that owns the button it was called from. Click must survive that,
    // and the list is captured by value because the button's own pointers are gone afterwards.
    button->OnClick = [&, list] {
        f.gui.FreeList(list);
        current = f.gui.AddList("GUI2");
        ++clicks;
    };
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(current, nullptr);
    f.screen.Quads.clear();
    f.gui.Draw();
    EXPECT_TRUE(f.screen.Quads.empty());
    // A button with no OnClick must tolerate Click.
    TOmegaButton plain(f.gui, "no action");
    plain.Click();
}

TEST(Gui, EditFieldDrawsTextAndCaret) {
    Fixture f;
    TImageListItem* back = f.Image("Edit", 200, 40, 200, 40);
    // In the fake, 20 points gives 24-pixel cells. The text is then centred in the 40-pixel
    // background: 488 + (40 - 24) / 2 = 496.
    f.font.LoadFromSystemFont("DS Zombie Cyr", GuiCharacters, 20, 0);  // cells 24 px high
    f.font.SetRed(50), f.font.SetGreen(50), f.font.SetBlue(50);
    TOmegaEdit* edit = f.gui.AddList("GUI2")->Add<TOmegaEdit>("NameEdit");
    edit->SetImage(back, 0);
    edit->X = 308;
    edit->Y = 488;
    edit->Text = "12";
    edit->Caret = 1;

    f.gui.Draw();
    ASSERT_EQ(f.screen.Quads.size(), 3u);  // background and two digits; no caret unfocused
    EXPECT_EQ(f.screen.Quads[0].Label, "Edit");
    // The text starts 3 pixels inside the field, at 308 + 3.
    EXPECT_FLOAT_EQ(f.screen.Quads[1].Corners[0].X, 311);
    EXPECT_FLOAT_EQ(f.screen.Quads[1].Corners[0].Y, 488 + (40 - 24) / 2);
    EXPECT_EQ(f.screen.Quads[1].Corners[0].Color, 0xFF323232u);

    edit->Focus();
    f.screen.Quads.clear();
    f.gui.Draw();
    ASSERT_EQ(f.screen.Quads.size(), 4u);
    EXPECT_EQ(f.screen.Quads[3].Frame, '_');
    // The caret glyph '_' is drawn after the characters before the caret. With the caret at 1, it
    // sits one '1' width past the text start.
    EXPECT_FLOAT_EQ(f.screen.Quads[3].Corners[0].X, float(311 + FakePlatform::GlyphWidth('1')));

    edit->CaretGlyph.clear();  // the blink's hidden half
    edit->Visible = true;
    f.screen.Quads.clear();
    f.gui.Draw();
    EXPECT_EQ(f.screen.Quads.size(), 3u);
    edit->Visible = false;
    f.screen.Quads.clear();
    f.gui.Draw();
    EXPECT_TRUE(f.screen.Quads.empty());
}

// Opacity rises one percent per frame, rounded from 255. Frame 1 gives 2.55, so 3; frame 50 gives
// 127.5, so 128; frame 100 gives 255. The quad is untextured and covers 800 × 600.
TEST(Fader, FadesToWhiteOnePercentPerFrame) {
    FakePlatform screen;
    TOmegaFader fader(screen);
    fader.ResetFader();
    fader.DrawFader();
    EXPECT_TRUE(screen.Quads.empty());  // reset: nothing to see

    fader.StartFade();
    fader.DrawFader();
    ASSERT_EQ(screen.Quads.size(), 1u);
    const auto& quad = screen.Quads[0];
    EXPECT_EQ(quad.Texture, 0u);
    EXPECT_EQ(quad.Corners[0].Color, 0x03FFFFFFu);  // 1 percent of 255, rounded
    EXPECT_FLOAT_EQ(quad.Corners[2].X, 800);
    EXPECT_FLOAT_EQ(quad.Corners[2].Y, 600);
    for (int i = 1; i < 50; ++i) fader.DrawFader();
    EXPECT_EQ(screen.Quads.back().Corners[0].Color >> 24, 128u);
    for (int i = 50; i < 100; ++i) fader.DrawFader();
    EXPECT_EQ(screen.Quads.back().Corners[0].Color, 0xFFFFFFFFu);
    EXPECT_TRUE(fader.Finished());
    fader.DrawFader();  // stays opaque
    EXPECT_EQ(screen.Quads.back().Corners[0].Color, 0xFFFFFFFFu);
    // The fader itself never clears Quads: 100 fading frames plus one after the end makes 101.
    EXPECT_EQ(screen.Quads.size(), 101u);
}

// Faces are cached by face, size and style. Selecting a cached font again opens nothing new. Every
// SetFont call resets the colour to opaque white.
TEST(Font, SetFontCachesFacesAndResetsTheColour) {
    FakePlatform screen;
    TOmegaFont font(screen);
    font.DrawString(0, 0, "before any font");  // nothing to draw with
    EXPECT_TRUE(screen.Texts.empty());
    font.SetFont("DS Zombie Cyr", 26, 0);
    font.SetColor(50, 50, 50);
    EXPECT_EQ(font.Color(), 0xFF323232u);
    font.SetFont("verdana", 10, 0);
    EXPECT_EQ(font.Color(), 0xFFFFFFFFu);
    font.SetFont("DS Zombie Cyr", 26, 0);
    font.SetFont("DS Zombie Cyr", 26, 1);
    EXPECT_EQ(screen.Fonts.size(), 3u);  // one opening per face, size and style
    font.SetColor(0x80FF0000);
    font.DrawString(410 - font.TextWidth("1000") / 2, 220, "1000");
    // The last font selected is the third one opened, style 1, so its id is 3. SetColor with a
    // full ARGB value keeps the 0x80 alpha as given.
    EXPECT_EQ(screen.Texts,
              (std::vector<std::string>{"3@396,220:1000#" + std::to_string(0x80FF0000u)}));
}

}  // namespace
