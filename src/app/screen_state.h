// The screen states: one byte each (the numbers are the original design's), one enter and one
// leave handler each, served by one frame timer. Switches on a state list every state and no
// default, so a new state without its handlers is a compiler warning (an error in the tests'
// build).
#pragma once

#include <cstdint>

namespace app {

enum ScreenState : uint8_t {
    ssGameMenu = 0,
    ssTitle = 2,
    ssMainMenu = 3,
    ssHelp = 5,
    ssOptions = 6,
    ssHighScores = 7,
    ssClearScores = 8,
    ssQuitConfirm = 9,
    ssLevelIntro = 11,
    ssPlaying = 12,
    ssLevelComplete = 13,
    ssScared = 14,
    ssScoreEntry = 15,
    ssPaused = 16,
    ssTimeUp = 17,
    ssQuickHelp = 18,
    ssAlarm = 19,
    ssExitScreen = 20,
};

// "ssMainMenu" and so on; "ss?" for values no screen uses.
const char* ScreenStateName(ScreenState state);

}  // namespace app
