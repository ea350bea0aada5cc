#include "menus/main_menu.h"

#include <array>

#include "app/form.h"
#include "app/frame.h"
#include "app/sounds.h"
#include "app/states.h"
#include "menus/menu.h"
#include "records/links.h"

namespace menus {

using app::TForm1;

namespace {

void StartGame(TForm1& form) {
    app::LeaveState(form, app::ssMainMenu);
    form.PlayEffect("check");
    if (form.Records.MusicOn == 1) {
        app::StopTune(form, "menumusic");
        app::PlayTune(form, "gamemusic");
    }
    form.Timers.Switch(form.Timers.OmegaTimer1, form.Timers.GameTimer);
    app::EnterState(form, app::ssLevelIntro);
}

// Options, high scores and help leave the same way.
void GoTo(TForm1& form, app::ScreenState state) {
    app::LeaveState(form, app::ssMainMenu);
    form.Keys.Clear();
    form.PlayEffect("check");
    app::EnterState(form, state);
}

void Options(TForm1& form) {
    form.SavedMusicOn = form.Records.MusicOn;
    form.SavedSoundOn = form.Records.SoundOn;
    GoTo(form, app::ssOptions);
}

void Visit(TForm1& form) { records::OpenMoreGames(form.Platform, form.Records.SoundOn); }

void Exit(TForm1& form) {
    app::LeaveState(form, app::ssMainMenu);
    form.PlayEffect("check");
    app::EnterState(form, app::ssQuitConfirm);
}

// The cursor stands 20 px above the top of its button's row.
constexpr std::array<MenuItem, 6> Items = {{
    {"b_stgame", 0, 300, 100, false, {60, 80}},
    {"b_opt", 0, 380, 170, false, {60, 150}},
    {"b_hiscr", 0, 320, 240, false, {60, 220}},
    {"b_help", 0, 440, 310, false, {60, 290}},
    {"b_visit", 0, 280, 380, false, {60, 360}},
    {"b_exit", 0, 440, 450, false, {60, 430}},
}};

void BuildMainMenu(TForm1& form) {
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddMenuButton(form, 0, Items[0], [&form] { StartGame(form); });
    AddMenuButton(form, 1, Items[1], [&form] { Options(form); });
    AddMenuButton(form, 2, Items[2], [&form] { GoTo(form, app::ssHighScores); });
    AddMenuButton(form, 3, Items[3], [&form] { GoTo(form, app::ssHelp); });
    AddMenuButton(form, 4, Items[4], [&form] { Visit(form); });
    AddMenuButton(form, 5, Items[5], [&form] { Exit(form); });
    form.MenuItemCount = int(Items.size());
}

// The buttons stand 20 to 180 px beyond the torch's own beam: the beam's second frame is
// stretched from the torch's tip to the selected button, so the light reaches it.
void DrawBeam(TForm1& form) {
    constexpr int kTorchTip = 196, kIntoButton = 14;
    const int i = form.MenuIndex;
    if (!form.KeyCursor || i < 0 || i >= form.MenuItemCount || !form.MenuButtons[i]) return;
    const engine::TImageListItem* torch = form.KeyCursor->Image();
    if (!torch || torch->FrameCount() < 2) return;
    const int x = int(form.KeyCursor->X()) + kTorchTip, y = int(form.KeyCursor->Y());
    const int right = form.MenuButtons[i]->X + kIntoButton;
    if (right <= x) return;
    form.OmegaImageList1.DrawInRect(torch, x, y, right, y + torch->TileHeight, 0, 0, 0xFFFFFFFF,
                                    false, false, 1, 0);
}

}  // namespace

void EnterMainMenu(TForm1& form) {
    form.QuickHelpPending = true;
    form.ScreenState = app::ssMainMenu;
    AddKeyCursor(form);
    form.OmegaSprite1.MoveAll(0.00001f);
    form.Keys.Clear();
    BuildMainMenu(form);
    form.Level = 1;
    form.StepCounter = 0;
    form.Score = 0;
    form.Lives = 3;
}

void LeaveMainMenu(TForm1& form) { CloseMenu(form); }

void MainMenuFrame(TForm1& form) {
    MoveSelectionUpDown(form);
    WrapSelection(form);
    ActivateSelection(form);
    // Enter may have left the menu already (Exit built the quit dialog): Escape in the same
    // frame must not build it a second time over the first.
    if (form.ScreenState != app::ssMainMenu) return;
    if (form.Keys.Take(platform::vk::Escape)) {
        app::LeaveState(form, app::ssMainMenu);
        app::EnterState(form, app::ssQuitConfirm);
        return;
    }
    if (form.ScreenState != app::ssMainMenu) return;
    form.OmegaSprite1.MoveAll(0.00001f);
    app::BeginFrame(form);
    form.OmegaSprite1.DrawAll();
    app::DrawPicture(form, "mainback", 0, 0);
    app::DrawPicture(form, "b_logo", 5, 540);
    app::DrawPicture(form, "logo_vekt", 660, 520);
    form.OmegaGUI1.Draw();
    DrawBeam(form);
    if (form.KeyCursor) form.KeyCursor->Draw();
    app::EndFrame(form);
}

}  // namespace menus
