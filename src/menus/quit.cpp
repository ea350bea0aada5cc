#include "menus/quit.h"

#include "app/form.h"
#include "app/frame.h"
#include "app/screen_sprites.h"
#include "app/sounds.h"
#include "app/states.h"
#include "game/panel.h"
#include "menus/menu.h"

namespace menus {

using app::TForm1;
namespace vk = platform::vk;

namespace {

constexpr int YesItem = 0, NoItem = 1;
constexpr const char* ExitPicture = "scr_ExitTheGame";
constexpr const char* GameMenuPicture = "menuexitgame";

void QuitYes(TForm1& form) {
    app::LeaveState(form, app::ssQuitConfirm);
    app::EnterState(form, app::ssExitScreen);
}

void QuitNo(TForm1& form) {
    app::LeaveState(form, app::ssQuitConfirm);
    form.Keys.Clear();
    form.PlayEffect("check");
    app::EnterState(form, app::ssMainMenu);
}

// Abandons the game: its score is dropped and never reaches the table.
void GameMenuYes(TForm1& form) {
    form.Keys.Clear();
    if (form.Records.MusicOn == 1) {
        app::StopTune(form, "gamemusic");
        app::PlayTune(form, "menumusic");
    }
    app::LeaveState(form, app::ssGameMenu);
    app::LeaveState(form, app::ssPlaying);
    form.Timers.Disable(form.Timers.Timer1);
    app::EnterState(form, app::ssMainMenu);
    form.Timers.Switch(form.Timers.GameTimer, form.Timers.OmegaTimer1);
}

void GameMenuNo(TForm1& form) {
    app::LeaveState(form, app::ssGameMenu);
    form.Keys.Clear();
    form.PlayEffect("check");
    form.Timers.Resume(form.Timers.Timer1);
    form.ScreenState = app::ssPlaying;
}

}  // namespace

void EnterQuitConfirm(TForm1& form) {
    form.ScreenState = app::ssQuitConfirm;
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddMenuButton(form, YesItem, YesButton, [&form] { QuitYes(form); });
    AddMenuButton(form, NoItem, NoButton, [&form] { QuitNo(form); });
    form.MenuItemCount = 2;
    AddKeyCursor(form);
    AddMenuPicture(form, ExitPicture, 240, 40, 0, "scrExit");
    form.MenuIndex = NoItem;
    form.OmegaSprite1.MoveAll(0.00001f);
}

void LeaveQuitConfirm(TForm1& form) { CloseMenu(form); }

void QuitConfirmFrame(TForm1& form) {
    MoveSelectionUpDown(form);
    WrapSelection(form);
    if (ActivateSelection(form)) return;
    if (form.Keys.Take(vk::Escape)) {
        app::LeaveState(form, app::ssQuitConfirm);
        app::EnterState(form, app::ssMainMenu);
        return;
    }
    BeginMenuFrame(form);
    if (form.KeyCursor) form.KeyCursor->Draw();
    app::EndFrame(form);
}

void EnterGameMenu(TForm1& form) {
    app::KillByName(form, "value");  // the floating score values
    form.KeyDown(vk::Return) = false;
    form.ScreenState = app::ssGameMenu;
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    // No first, so that yes is drawn over it.
    AddMenuButton(form, NoItem, NoButton, [&form] { GameMenuNo(form); });
    AddMenuButton(form, YesItem, YesButton, [&form] { GameMenuYes(form); });
    form.MenuItemCount = 2;
    AddKeyCursor(form);
    AddMenuPicture(form, ExitPicture, 240, 40, 2000, GameMenuPicture);
    form.MenuIndex = NoItem;
    form.OmegaSprite1.MoveAll(0.00001f);
}

void LeaveGameMenu(TForm1& form) {
    form.Keys.Clear();
    FreeMenuSprites(form);  // the key cursor and the picture, not the level beneath
    form.Timers.Resume(form.Timers.Timer1);
    FreeMenu(form);
}

void GameMenuFrame(TForm1& form) {
    MoveSelectionUpDown(form);
    WrapSelection(form);
    if (ActivateSelection(form)) return;
    if (form.Keys.Take(vk::Escape)) {
        // Back to play as it was; the level is not entered again.
        app::LeaveState(form, app::ssGameMenu);
        form.ScreenState = app::ssPlaying;
        return;
    }
    // Time-step animations stand practically still; things that move a fixed amount per call
    // go on moving.
    form.OmegaSprite1.MoveAll(0.00001f);
    app::BeginFrame(form);
    form.OmegaSprite1.DrawAll();
    form.OmegaGUI1.Draw();
    if (form.KeyCursor) form.KeyCursor->Draw();
    // The panel's numbers in white over the dialog, in the face and size of play.
    form.OmegaFont1.SetColor(255, 255, 255);
    game::DrawPanelNumbers(form);
    app::EndFrame(form);
}

}  // namespace menus
