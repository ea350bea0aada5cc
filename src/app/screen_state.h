// The screen states: one byte, one enter and one leave handler each, served by one frame timer.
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
const char* ScreenStateName(uint8_t state);

}  // namespace app
