#include "app/close.h"

#include "app/form.h"

namespace app {

void AskToClose(TForm1& form) {
    if (form.ScreenState == ssExitScreen) {
        RequestClose(form);
        return;
    }
    form.CloseAsked = true;
}

void AnswerClose(TForm1& form) {
    if (!form.CloseAsked) return;
    switch (form.ScreenState) {
        case ssQuitConfirm:
        case ssGameMenu:
        case ssExitScreen:
            form.CloseAsked = false;  // answered
            return;
        // Escape leads from each of these, a step a frame, to the quit dialog or the in-game menu
        // (a pause and the quick help go on playing first).
        case ssTitle:
        case ssMainMenu:
        case ssHelp:
        case ssOptions:
        case ssHighScores:
        case ssClearScores:
        case ssPlaying:
        case ssPaused:
        case ssQuickHelp:
            form.Keys.KeyDown[platform::vk::Escape] = true;
            return;
        // These wait for their own keys or their time; the request waits with them.
        case ssLevelIntro:
        case ssLevelComplete:
        case ssScared:
        case ssScoreEntry:
        case ssTimeUp:
        case ssAlarm:
            return;
    }
}

}  // namespace app
