#include "app/states.h"

#include "app/form.h"
#include "menus/main_menu.h"
#include "menus/title.h"

namespace app {

void EnterState(TForm1& form, uint8_t state) {
    switch (state) {
        case ssMainMenu:
            menus::EnterMainMenu(form);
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
        default:
            break;
    }
    form.FrameCounter += 1;
    if (form.FrameCounter > 10) form.FrameCounter = 0;
}

void GameTimerTimer(TForm1& form) {
    switch (form.ScreenState) {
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
