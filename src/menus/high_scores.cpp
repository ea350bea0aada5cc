#include "menus/high_scores.h"

#include <array>

#include "app/form.h"
#include "app/frame.h"
#include "app/states.h"
#include "app/text_faces.h"
#include "menus/menu.h"
#include "records/online_scores.h"

namespace menus {

using app::TForm1;
namespace vk = platform::vk;

namespace {

// The cursor points at each button from below, at 0.4 of its size.
constexpr std::array<MenuItem, 3> Items = {{
    {"b_clrhiscr", 0, 40, 495, false, {10, 540, 0.4f}},
    {"b_viewwhiscr", 0, 285, 495, false, {240, 540, 0.4f}},
    {"b_back", 0, 610, 520, false, {530, 530, 0.4f}},
}};

void ClearTable(TForm1& form) {
    app::EnterState(form, app::ssClearScores);
    form.Keys.Clear();
    form.PlayEffect("check");
}

void Back(TForm1& form) {
    app::LeaveState(form, app::ssHighScores);
    form.PlayEffect("check");
    form.Keys.Clear();
    app::EnterState(form, app::ssMainMenu);
}

// Yes resets the table in memory; Config.cfg gets it with the next Apply or the closing.
void Yes(TForm1& form) {
    records::ResetHighScores(form.Records);
    form.Keys.Clear();
    app::LeaveState(form, app::ssClearScores);
    form.PlayEffect("check");
    app::EnterState(form, app::ssHighScores);
}

void No(TForm1& form) {
    app::LeaveState(form, app::ssClearScores);
    form.Keys.Clear();
    form.PlayEffect("check");
    app::EnterState(form, app::ssHighScores);
}

// Ten rows, names centred on one column and scores on another; a wide text overlaps the other
// column rather than being cut.
void DrawTable(TForm1& form) {
    engine::TOmegaFont& font = form.OmegaFont1;
    for (int i = 0; i < records::HighScoreCount; ++i) {
        const records::HighScore& entry = form.Records.HighScores[i];
        const int y = 135 + 34 * i;
        font.DrawString(360 - font.TextWidth(entry.Name) / 2, y, entry.Name);
        font.DrawString(625 - font.TextWidth(entry.Score) / 2, y, entry.Score);
    }
}

void EndDraw(TForm1& form) { app::EndFrame(form); }

}  // namespace

void OpenOnlineTable(TForm1& form) { records::OpenWebScores(form.Platform, form.Server); }

void EnterHighScores(TForm1& form) {
    form.ScreenState = app::ssHighScores;
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddMenuButton(form, 0, Items[0], [&form] { ClearTable(form); });
    AddMenuButton(form, 1, Items[1], [&form] { OpenOnlineTable(form); });
    AddMenuButton(form, 2, Items[2], [&form] { Back(form); });
    form.MenuItemCount = int(Items.size());
    AddMenuPicture(form, "scr_hiscr", 53, 0, 0, "scrHiscr");
    AddKeyCursor(form);
    form.MenuIndex = 0;
    form.OmegaSprite1.MoveAll(0.00001f);
    form.OmegaFont1.SetFont(app::ScreenFace.Face, app::ScreenFace.Points, 0);
    form.OmegaFont1.SetColor(255, 255, 255);
}

void LeaveHighScores(TForm1& form) { CloseMenu(form); }

void HighScoresFrame(TForm1& form) {
    if (form.Keys.Take(vk::Right)) {
        form.PlayEffect("menumove");
        form.MenuIndex += 1;
    }
    if (form.Keys.Take(vk::Left)) {
        form.PlayEffect("menumove");
        form.MenuIndex -= 1;
    }
    WrapSelection(form);
    ActivateSelection(form);
    if (form.ScreenState != app::ssHighScores) return;  // clear or back has acted
    if (form.Keys.Take(vk::Escape)) {
        app::LeaveState(form, app::ssHighScores);
        app::EnterState(form, app::ssMainMenu);
        return;
    }
    BeginMenuFrame(form);
    DrawTable(form);
    EndDraw(form);
}

void EnterClearScores(TForm1& form) {
    form.ScreenState = app::ssClearScores;
    FreeMenu(form);
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddMenuButton(form, 0, YesButton, [&form] { Yes(form); });
    AddMenuButton(form, 1, NoButton, [&form] { No(form); });
    form.MenuItemCount = 2;
    // The table's cursor stays as a sprite beside the new one; MenuIndex is still the clear
    // button's 0, so the dialog opens on yes.
    AddKeyCursor(form);
    form.OmegaSprite1.MoveAll(0.00001f);
    AddMenuPicture(form, "scr_clearhiscr", 240, 40, 20, "scrClearHiscr");
}

void LeaveClearScores(TForm1& form) {
    // The table's sprites go too: the dialog is only ever left for a table built anew.
    CloseMenu(form);
}

void ClearScoresFrame(TForm1& form) {
    MoveSelectionUpDown(form);
    WrapSelection(form);
    ActivateSelection(form);
    if (form.ScreenState != app::ssClearScores) return;  // yes or no has acted
    if (form.Keys.Take(vk::Escape)) {
        app::LeaveState(form, app::ssClearScores);
        app::EnterState(form, app::ssHighScores);
        return;
    }
    BeginMenuFrame(form);
    EndDraw(form);
}

}  // namespace menus
