/*
 * Dispatches screen states to the menu, game and exit-screen modules. EnterState and LeaveState
 * run a state's own entry or exit routine, and the four timer callbacks each serve the state held
 * in form.ScreenState, so the frame timer that is hooked decides which states get frames:
 * OmegaTimer1 runs the title, the menus and the exit screen, GameTimer runs the in-game menu and
 * the game states, AnimTimer runs the action sequences whatever the state, and Timer1 runs the
 * countdown's second. Each switch names every state and has no default, so a new ScreenState value
 * has to be added to each of them to be handled.
 */
#include "app/states.h"

#include "app/close.h"
#include "app/form.h"
#include "app/screen_pictures.h"
#include "app/startup.h"
#include "game/game_states.h"
#include "menus/help.h"
#include "menus/high_scores.h"
#include "menus/main_menu.h"
#include "menus/options.h"
#include "menus/quit.h"
#include "menus/title.h"
#include "promo/exit_screen.h"

namespace app {

// Prepares a screen before its own entry routine runs: start-up is finished first, then every
// picture decode is completed and the state's pictures are held, so the entry routine can draw at
// once. ssTitle gets only this preparation and has no routine of its own.
void EnterState(TForm1& form, ScreenState state) {
    FinishStartup(form);
    // Every screen has all its pictures: those still being made ahead are waited for (only ever
    // when the screen before was left within moments of appearing).
    MakeDecodedPictures(form, true);
    // Called before the switch, so the state's pictures are held by the time its entry routine
    // runs.
    HoldScreenPictures(form, state);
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
        case ssLevelIntro:
            game::EnterLevelIntro(form);
            break;
        case ssPlaying:
            game::EnterPlaying(form);
            break;
        case ssLevelComplete:
            game::EnterLevelComplete(form);
            break;
        case ssScared:
            game::EnterScared(form);
            break;
        case ssScoreEntry:
            game::EnterScoreEntry(form);
            break;
        case ssPaused:
            game::EnterPaused(form);
            break;
        case ssTimeUp:
            game::EnterTimeUp(form);
            break;
        case ssQuickHelp:
            game::EnterQuickHelp(form);
            break;
        case ssAlarm:
            game::EnterAlarm(form);
            break;
        case ssTitle:
            break;
    }
}

// Runs the exit routine of the state being left. The title and the exit screen have none, so
// leaving them does nothing here, and unlike EnterState this does no start-up or picture work.
void LeaveState(TForm1& form, ScreenState state) {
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
        case ssLevelIntro:
            game::LeaveLevelIntro(form);
            break;
        case ssPlaying:
            game::LeavePlaying(form);
            break;
        case ssLevelComplete:
            game::LeaveLevelComplete(form);
            break;
        case ssScared:
            game::LeaveScared(form);
            break;
        case ssScoreEntry:
            game::LeaveScoreEntry(form);
            break;
        case ssPaused:
            game::LeavePaused(form);
            break;
        case ssTimeUp:
            game::LeaveTimeUp(form);
            break;
        case ssQuickHelp:
            game::LeaveQuickHelp(form);
            break;
        case ssAlarm:
            game::LeaveAlarm(form);
            break;
        case ssTitle:
        case ssExitScreen:
            break;
    }
}

// Frame handler of OmegaTimer1: the title, the menus and the exit screen get their frame here.
// Game states, ssGameMenu among them, are served by GameTimer, so a frame that reaches this timer
// in one of them only advances FrameCounter.
void OmegaTimer1Timer(TForm1& form) {
    // Called first on every tick, before the state's frame and whatever the state is.
    AnswerClose(form);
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
        case ssGameMenu:
        case ssLevelIntro:
        case ssPlaying:
        case ssLevelComplete:
        case ssScared:
        case ssScoreEntry:
        case ssPaused:
        case ssTimeUp:
        case ssQuickHelp:
        case ssAlarm:
            break;
    }
    // FrameCounter cycles through 0..10, eleven values: at 10 the increment gives 11, which is
    // over 10 and wraps to 0. Only this timer advances it; GameTimer's frames leave it unchanged.
    form.FrameCounter += 1;
    if (form.FrameCounter > 10) form.FrameCounter = 0;
}

// Frame handler of GameTimer: the in-game menu and every game state. Title, menu and exit-screen
// states do nothing if they get a frame here.
void GameTimerTimer(TForm1& form) {
    AnswerClose(form);
    switch (form.ScreenState) {
        // ssGameMenu belongs to the menus module but runs on the game's timer, not on OmegaTimer1.
        case ssGameMenu:
            menus::GameMenuFrame(form);
            break;
        case ssLevelIntro:
            game::LevelIntroFrame(form);
            break;
        case ssPlaying:
            game::PlayingFrame(form);
            break;
        case ssLevelComplete:
            game::LevelCompleteFrame(form);
            break;
        case ssScared:
            game::ScaredFrame(form);
            break;
        case ssScoreEntry:
            game::ScoreEntryFrame(form);
            break;
        case ssPaused:
            game::PausedFrame(form);
            break;
        case ssTimeUp:
            game::TimeUpFrame(form);
            break;
        case ssQuickHelp:
            game::QuickHelpFrame(form);
            break;
        case ssAlarm:
            game::AlarmFrame(form);
            break;
        case ssTitle:
        case ssMainMenu:
        case ssHelp:
        case ssOptions:
        case ssHighScores:
        case ssClearScores:
        case ssQuitConfirm:
        case ssExitScreen:
            break;
    }
}

// A sequence plays to its end whatever the screen state: an alarm raised in the frame that
// started it waits until the sequence hands the frames back.
void AnimTimerTimer(TForm1& form) { game::SequenceFrame(form); }

// Timer1's handler: each one-second tick goes to the level countdown, whatever the screen state.
void Timer1Timer(TForm1& form) { game::CountdownTick(form); }

}  // namespace app
