/*
 * The options screen. BuildOptions puts Apply, Cancel, three switches and a text field into the
 * GuiList, each switch showing its setting from Records. EnterOptions saves AddText beside the
 * saved settings and selects Cancel. Each frame takes the field's keys while editing, moves the
 * selection, and lets Return on the text field switch editing on or off; any other Return clicks a
 * button. Escape then cancels, the caret blinks and the screen is drawn. Apply keeps the settings,
 * switches the display only if full screen changed, and writes the records unless a replay is
 * playing. Cancel puts back every saved setting.
 */
#include "menus/options.h"

#include <array>
#include <functional>
#include <utility>

#include "app/form.h"
#include "app/frame.h"
#include "app/sounds.h"
#include "app/startup.h"
#include "app/states.h"
#include "app/text_faces.h"
#include "engine/gui_characters.h"
#include "menus/menu.h"

namespace menus {

using app::TForm1;
namespace vk = platform::vk;

namespace {

// These indices follow the order of Items, and so the slots of MenuButtons and CursorPlaces.
constexpr int ApplyItem = 0, CancelItem = 1, FullScreenItem = 2, MusicItem = 3, SoundItem = 4,
              TextItem = 5;
constexpr int TextMaxLength = 10;

// Apply and Cancel also carry a highlight that never shows: the cursor lights nothing here. The
// switches' image is "b_on" or "b_off" as the setting stands.
constexpr std::array<MenuItem, 6> Items = {{
    {"b_apply", 0, 47, 510, true, {280, 505, 0.7f, true}},
    {"b_cancel", 0, 500, 510, true, {340, 505, 0.7f}},
    {"b_off", 1, 620, 140, false, {420, 126}},
    {"b_off", 1, 620, 225, false, {420, 209}},
    {"b_off", 1, 620, 310, false, {420, 292}},
    {"Edit", 0, 458, 384, false, {330, 392, 0.6f}},
}};

// Any value other than 1 shows as off.
const char* SwitchImage(uint8_t on) { return on == 1 ? "b_on" : "b_off"; }

void ShowSwitch(TForm1& form, int item, uint8_t on) {
    if (engine::TOmegaButton* button = form.MenuButtons[item])
        button->SetImage(form.OmegaImageList1.FindImage(SwitchImage(on)), 1);
}

void EndEditing(TForm1& form) {
    form.Menus.OptionsEditing = false;
    if (form.Menus.OptionsEdit) form.Menus.OptionsEdit->Unfocus();
}

void ToggleFullScreen(TForm1& form) {
    form.Keys.Clear();
    // `1 -` flips only 0 and 1.
    form.Records.FullScreen = 1 - form.Records.FullScreen;
    form.PlayEffect("check");
    // The display changes only on Apply.
    ShowSwitch(form, FullScreenItem, form.Records.FullScreen);
}

}  // namespace

// Shows the switch on frame 1, like the switches BuildOptions builds.
void ShowFullScreenSwitch(TForm1& form) {
    ShowSwitch(form, FullScreenItem, form.Records.FullScreen);
}

namespace {

void ToggleMusic(TForm1& form) {
    // Music starts or stops at once. Cancel puts it back to the saved state.
    form.Records.MusicOn = 1 - form.Records.MusicOn;
    if (form.Records.MusicOn == 1)
        app::PlayTune(form, "menumusic");
    else
        app::StopTune(form, "menumusic");
    form.Keys.Clear();
    form.PlayEffect("check");
    ShowSwitch(form, MusicItem, form.Records.MusicOn);
}

void ToggleSound(TForm1& form) {
    form.Records.SoundOn = 1 - form.Records.SoundOn;
    // Switching effects on is heard; switching them off is silent.
    form.PlayEffect("check");
    ShowSwitch(form, SoundItem, form.Records.SoundOn);
}

void Apply(TForm1& form) {
    app::LeaveState(form, app::ssOptions);
    form.Keys.Clear();
    // SavedFullScreen still holds the value from before the screen opened. It is updated only
    // after this comparison, so the display flips only on a real change.
    if (form.SavedFullScreen != form.Records.FullScreen) form.Platform.ToggleFullScreen();
    form.SavedMusicOn = form.Records.MusicOn;
    form.SavedSoundOn = form.Records.SoundOn;
    form.PlayEffect("check");
    app::EnterState(form, app::ssMainMenu);
    form.SavedFullScreen = form.Records.FullScreen;
    if (form.Tapes.Playing) return;  // a replay writes no records
    app::SaveRecords(form);
}

// Cancel and Escape: everything as it was when the screen opened, silently.
void Cancel(TForm1& form) {
    app::LeaveState(form, app::ssOptions);
    form.Records.FullScreen = form.SavedFullScreen;
    form.Records.MusicOn = form.SavedMusicOn;
    form.Records.SoundOn = form.SavedSoundOn;
    form.Records.AddText = form.SavedAddText;
    if (form.Records.MusicOn == 1)
        app::PlayTune(form, "menumusic");
    else
        app::StopTune(form, "menumusic");
    // SavedFullScreen already equals the restored flag, so the next Apply compares against it.
    form.SavedFullScreen = form.Records.FullScreen;
    app::EnterState(form, app::ssMainMenu);
}

void BuildOptions(TForm1& form) {
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddMenuButton(form, ApplyItem, Items[ApplyItem], [&form] { Apply(form); });
    AddMenuButton(form, CancelItem, Items[CancelItem], [&form] { Cancel(form); });
    // The switches show on or off as the settings stand.
    auto addSwitch = [&form](int item, uint8_t on, std::function<void()> onClick) {
        // A copy, because Items is constant; only its image is replaced, by the switch's current
        // state.
        MenuItem shown = Items[item];
        shown.Image = SwitchImage(on);
        AddMenuButton(form, item, shown, std::move(onClick));
    };
    addSwitch(FullScreenItem, form.Records.FullScreen, [&form] { ToggleFullScreen(form); });
    addSwitch(MusicItem, form.Records.MusicOn, [&form] { ToggleMusic(form); });
    addSwitch(SoundItem, form.Records.SoundOn, [&form] { ToggleSound(form); });
    form.MenuItemCount = int(Items.size());

    // The bitmap font is reloaded from the screen face and set to white each time the screen is
    // built.
    form.OmegaBitmapFont1.LoadFromSystemFont(app::ScreenFace.Face, engine::GuiCharacters,
                                             app::ScreenFace.Points, 0);
    form.OmegaBitmapFont1.SetRed(255);
    form.OmegaBitmapFont1.SetGreen(255);
    form.OmegaBitmapFont1.SetBlue(255);

    // The text field is no button: its cursor place is set by hand.
    const MenuItem& field = Items[TextItem];
    auto* edit = form.GuiList->Add<engine::TOmegaEdit>("Edit");
    edit->SetImage(form.OmegaImageList1.FindImage(field.Image), field.Frame);
    edit->X = field.X;
    edit->Y = field.Y;
    // The field is added without AddMenuButton, so its cursor place must be written here, or the
    // cursor would stay put on item 5.
    form.Menus.CursorPlaces[TextItem] = field.Cursor;
    edit->MouseEnabled = false;
    // At most 10 characters, with a 3 px indent.
    edit->MaxLength = TextMaxLength;
    edit->TextIndent = 3;
    // The field opens with the stored text. LeaveOptions copies it back.
    edit->Text = form.Records.AddText;
    form.Menus.OptionsEdit = edit;
}

// Up, Down, Left and Right between the six items. Each step looks at the selection as the
// steps before it left it.
void MoveSelection(TForm1& form) {
    // From the full-screen switch (2), Up gives 1, which is Cancel. From the text field (5), Down
    // gives 6, which wraps to 0, Apply. Leaving the field by Up or Down ends editing.
    int& index = form.MenuIndex;
    auto move = [&form](int key) {
        if (!form.Keys.Take(key)) return false;
        form.PlayEffect("menumove");
        return true;
    };
    if (index >= FullScreenItem && index <= TextItem) {
        if (move(vk::Down)) {
            if (index == TextItem) EndEditing(form);
            index += 1;
        }
        if (move(vk::Up)) {
            if (index == TextItem) EndEditing(form);
            index -= 1;
        }
    }
    // Apply and Cancel sit side by side under the column of switches.
    auto fromButton = [&](int button, int beside) {
        if (index != button) return;
        if (form.KeyDown(vk::Right) || form.KeyDown(vk::Left)) {
            // Both flags are cleared, so that after Apply moves to Cancel, the call for Cancel
            // does not move straight back.
            form.KeyDown(vk::Right) = form.KeyDown(vk::Left) = false;
            form.PlayEffect("menumove");
            index = beside;
        }
        // Up from a button goes to the text field at the bottom of the column, and Down goes to
        // full screen at its top. Keys taken earlier in the frame are gone by now.
        if (move(vk::Up)) index = TextItem;
        if (move(vk::Down)) index = FullScreenItem;
    };
    fromButton(ApplyItem, CancelItem);
    fromButton(CancelItem, ApplyItem);
    WrapSelection(form);
}

void DrawOptions(TForm1& form) {
    BeginMenuFrame(form);
    app::EndFrame(form);
}

}  // namespace

void EnterOptions(TForm1& form) {
    form.ScreenState = app::ssOptions;
    form.SavedAddText = form.Records.AddText;
    BuildOptions(form);
    AddMenuPicture(form, "scr_opt", 20, 20, 0, "scrOptions");
    AddKeyCursor(form);
    // Cancel is selected first.
    form.MenuIndex = CancelItem;
    form.OmegaSprite1.MoveAll(0.00001f);
    form.Menus.OptionsEditing = false;
}

void LeaveOptions(TForm1& form) {
    if (engine::TOmegaEdit* edit = form.Menus.OptionsEdit) {
        form.Records.AddText = edit->Text;
        edit->Unfocus();
    }
    // The GuiList that CloseMenu frees owns the field, so the pointer must not outlive it.
    form.Menus.OptionsEdit = nullptr;
    form.Menus.OptionsEditing = false;
    CloseMenu(form);
}

void OptionsFrame(TForm1& form) {
    engine::TOmegaEdit* edit = form.Menus.OptionsEdit;
    // The field's editing keys are taken before the selection moves.
    if (form.Menus.OptionsEditing) TakeFieldKeys(form);

    MoveSelection(form);

    // Return on the text field switches editing on or off instead of clicking. Its flag is cleared
    // here so that it is not seen again.
    if (form.KeyDown(vk::Return) && form.MenuIndex == TextItem) {
        form.KeyDown(vk::Return) = false;
        form.PlayEffect("check");
        if (!form.Menus.OptionsEditing) {
            if (edit) FocusField(*edit);
            form.Menus.OptionsEditing = true;
        } else {
            EndEditing(form);
        }
    } else {
        ActivateSelection(form);
    }
    // Apply and Cancel have left the screen: nothing of it is left to draw.
    if (form.ScreenState != app::ssOptions) return;

    if (form.Keys.Take(vk::Escape)) {
        Cancel(form);
        return;
    }

    // The caret shows for 31 frames and hides for 32.
    if (edit) {
        // The counter starts at 0, so the first frame hides the caret. At 63 the caret shows and
        // the counter goes back to 0, then becomes 1; it hides again at 31, and 62 hides it once
        // more.
        if (form.BlinkCounter % 31 == 0) {
            edit->CaretGlyph.clear();
        } else if (form.BlinkCounter % 63 == 0) {
            edit->CaretGlyph.assign(1, '_');
            form.BlinkCounter = 0;
        }
    }
    form.BlinkCounter += 1;

    DrawOptions(form);
}

}  // namespace menus
