#include "menus/quit.h"

#include <functional>
#include <utility>

#include "app/form.h"
#include "app/frame.h"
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

engine::TOmegaButton* AddYes(TForm1& form, std::function<void()> onClick) {
    return AddMenuButton(form, YesItem, "b_yes", 0, 320, 500, true, std::move(onClick));
}

engine::TOmegaButton* AddNo(TForm1& form, std::function<void()> onClick) {
    return AddMenuButton(form, NoItem, "b_no", 0, 410, 390, true, std::move(onClick));
}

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
    form.Timers.Resume(form.Timers.Timer1, form.Platform.Now());
    form.ScreenState = app::ssPlaying;
}

}  // namespace

void EnterQuitConfirm(TForm1& form) {
    form.ScreenState = app::ssQuitConfirm;
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddYes(form, [&form] { QuitYes(form); });
    AddNo(form, [&form] { QuitNo(form); });
    form.MenuItemCount = 2;
    form.KeyCursor = form.OmegaSprite1.Add<TKeyCurs>(form);
    AddPicture(form, ExitPicture, 240, 40, 0, "scrExit");
    form.MenuIndex = NoItem;
    form.OmegaSprite1.MoveAll(0.00001f);
}

void LeaveQuitConfirm(TForm1& form) {
    FreeMenu(form);
    FreeFirstSprite(form);  // the picture
    FreeFirstSprite(form);  // the key cursor
}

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
    KillByName(form, "value");  // the floating score values
    form.KeyDown(vk::Return) = false;
    form.ScreenState = app::ssGameMenu;
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    // No first, so that yes is drawn over it.
    AddNo(form, [&form] { GameMenuNo(form); });
    AddYes(form, [&form] { GameMenuYes(form); });
    form.MenuItemCount = 2;
    form.KeyCursor = form.OmegaSprite1.Add<TKeyCurs>(form);
    AddPicture(form, ExitPicture, 240, 40, 2000, GameMenuPicture);
    form.MenuIndex = NoItem;
    form.OmegaSprite1.MoveAll(0.00001f);
}

void LeaveGameMenu(TForm1& form) {
    form.Keys.Clear();
    if (form.KeyCursor) {
        form.KeyCursor->Kill();
        form.KeyCursor = nullptr;
        form.OmegaSprite1.RemoveDead();
    }
    KillByName(form, GameMenuPicture);
    form.Timers.Resume(form.Timers.Timer1, form.Platform.Now());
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
