#include "app/states.h"

#include "app/form.h"
#include "menus/help.h"
#include "menus/high_scores.h"
#include "menus/main_menu.h"
#include "menus/options.h"
#include "menus/quit.h"
#include "menus/title.h"
#include "promo/exit_screen.h"

namespace app {

void EnterState(TForm1& form, uint8_t state) {
    switch (state) {
        case ssMainMenu:
            menus::EnterMainMenu(form);
            break;
        case ssOptions:
            menus::EnterOptions(form);
            break;
        case ssHelp:
            menus::EnterHelp(form);
            break;
        case ssHighScores:
            menus::EnterHighScores(form);
            break;
        case ssClearScores:
            menus::EnterClearScores(form);
            break;
        case ssQuitConfirm:
            menus::EnterQuitConfirm(form);
            break;
        case ssGameMenu:
            menus::EnterGameMenu(form);
            break;
        case ssExitScreen:
            promo::EnterExitScreen(form);
            break;
        default:
            break;
    }
}

void LeaveState(TForm1& form, uint8_t state) {
    switch (state) {
        case ssMainMenu:
            menus::LeaveMainMenu(form);
            break;
        case ssOptions:
            menus::LeaveOptions(form);
            break;
        case ssHelp:
            menus::LeaveHelp(form);
            break;
        case ssHighScores:
            menus::LeaveHighScores(form);
            break;
        case ssClearScores:
            menus::LeaveClearScores(form);
            break;
        case ssQuitConfirm:
            menus::LeaveQuitConfirm(form);
            break;
        case ssGameMenu:
            menus::LeaveGameMenu(form);
            break;
        default:
            break;
    }
}

void OmegaTimer1Timer(TForm1& form) {
    switch (form.ScreenState) {
        case ssTitle:
            menus::TitleFrame(form);
            break;
        case ssMainMenu:
            menus::MainMenuFrame(form);
            break;
        case ssOptions:
            menus::OptionsFrame(form);
            break;
        case ssHelp:
            menus::HelpFrame(form);
            break;
        case ssHighScores:
            menus::HighScoresFrame(form);
            break;
        case ssClearScores:
            menus::ClearScoresFrame(form);
            break;
        case ssQuitConfirm:
            menus::QuitConfirmFrame(form);
            break;
        case ssExitScreen:
            promo::ExitScreenFrame(form);
            break;
        default:
            break;
    }
    form.FrameCounter += 1;
    if (form.FrameCounter > 10) form.FrameCounter = 0;
}

void GameTimerTimer(TForm1& form) {
    switch (form.ScreenState) {
        case ssGameMenu:
            menus::GameMenuFrame(form);
            break;
        default:
            break;
    }
}

void AnimTimerTimer(TForm1& form) {
    switch (form.ScreenState) {
        default:
            break;
    }
}

void Timer1Timer(TForm1&) {}

}  // namespace app
