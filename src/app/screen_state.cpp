/*
 * Turns a screen state into the spelling of its enumerator. The switch names every state and has
 * no default, so a state added to the enum without a case here makes the compiler warn.
 */
#include "app/screen_state.h"

namespace app {

const char* ScreenStateName(ScreenState state) {
    switch (state) {
        case ssGameMenu:
            return "ssGameMenu";
        case ssTitle:
            return "ssTitle";
        case ssMainMenu:
            return "ssMainMenu";
        case ssHelp:
            return "ssHelp";
        case ssOptions:
            return "ssOptions";
        case ssHighScores:
            return "ssHighScores";
        case ssClearScores:
            return "ssClearScores";
        case ssQuitConfirm:
            return "ssQuitConfirm";
        case ssLevelIntro:
            return "ssLevelIntro";
        case ssPlaying:
            return "ssPlaying";
        case ssLevelComplete:
            return "ssLevelComplete";
        case ssScared:
            return "ssScared";
        case ssScoreEntry:
            return "ssScoreEntry";
        case ssPaused:
            return "ssPaused";
        case ssTimeUp:
            return "ssTimeUp";
        case ssQuickHelp:
            return "ssQuickHelp";
        case ssAlarm:
            return "ssAlarm";
        case ssExitScreen:
            return "ssExitScreen";
    }
    // Reached only for a byte that no enumerator uses, such as 1, 4 or 10, which the enum's
    // uint8_t base still allows through a cast.
    return "ss?";
}

}  // namespace app
