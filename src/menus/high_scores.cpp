#include "menus/high_scores.h"

#include "app/form.h"
#include "app/frame.h"
#include "app/states.h"
#include "menus/menu.h"
#include "records/online_scores.h"

namespace menus {

using app::TForm1;
namespace vk = platform::vk;

namespace {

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
    AddMenuButton(form, 0, "b_clrhiscr", 0, 40, 495, false, [&form] { ClearTable(form); });
    AddMenuButton(form, 1, "b_viewwhiscr", 0, 285, 495, false, [&form] { OpenOnlineTable(form); });
    AddMenuButton(form, 2, "b_back", 0, 610, 520, false, [&form] { Back(form); });
    form.MenuItemCount = 3;
    AddPicture(form, "scr_hiscr", 53, 0, 0, "scrHiscr");
    form.KeyCursor = form.OmegaSprite1.Add<TKeyCurs>(form);
    form.MenuIndex = 0;
    form.OmegaSprite1.MoveAll(0.00001f);
    form.OmegaFont1.SetFont("DS Zombie Cyr", 26, 0);
    form.OmegaFont1.SetColor(255, 255, 255);
}

void LeaveHighScores(TForm1& form) {
    FreeMenu(form);
    FreeFirstSprite(form);  // the table picture
    FreeFirstSprite(form);  // the key cursor
}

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
    AddMenuButton(form, 0, "b_yes", 0, 320, 500, true, [&form] { Yes(form); });
    AddMenuButton(form, 1, "b_no", 0, 410, 390, true, [&form] { No(form); });
    form.MenuItemCount = 2;
    // The table's cursor stays as a sprite beside the new one; MenuIndex is still the clear
    // button's 0, so the dialog opens on yes.
    form.KeyCursor = form.OmegaSprite1.Add<TKeyCurs>(form);
    form.OmegaSprite1.MoveAll(0.00001f);
    AddPicture(form, "scr_clearhiscr", 240, 40, 20, "scrClearHiscr");
}

void LeaveClearScores(TForm1& form) {
    // The table picture, the question and both key cursors, in depth order.
    for (int i = 0; i < 4; ++i) FreeFirstSprite(form);
    FreeMenu(form);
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
