// The game states' enter, frame and leave steps, which the shell's state machine dispatches to;
// the action sequences' frame (AnimTimer) and the countdown's second (Timer1).
#pragma once

namespace app {
class TForm1;
}

namespace game {

// ssLevelIntro: the houses, the waiting thief, "Level N".
void EnterLevelIntro(app::TForm1& form);
void LevelIntroFrame(app::TForm1& form);
void LeaveLevelIntro(app::TForm1& form);

// ssPlaying: the house built, the thief in his start room, the countdown running.
void EnterPlaying(app::TForm1& form);
void PlayingFrame(app::TForm1& form);
void LeavePlaying(app::TForm1& form);

// ssLevelComplete: the time left turned into score, then Enter.
void EnterLevelComplete(app::TForm1& form);
void LevelCompleteFrame(app::TForm1& form);
void LeaveLevelComplete(app::TForm1& form);

// ssPaused: everything dimmed, the countdown stopped.
void EnterPaused(app::TForm1& form);
void PausedFrame(app::TForm1& form);
void LeavePaused(app::TForm1& form);

// ssQuickHelp: the keys explained before the first house.
void EnterQuickHelp(app::TForm1& form);
void QuickHelpFrame(app::TForm1& form);
void LeaveQuickHelp(app::TForm1& form);

// ssScared: caught by a guard.
void EnterScared(app::TForm1& form);
void ScaredFrame(app::TForm1& form);
void LeaveScared(app::TForm1& form);

// ssAlarm: a low laser beam crossed him.
void EnterAlarm(app::TForm1& form);
void AlarmFrame(app::TForm1& form);
void LeaveAlarm(app::TForm1& form);

// ssTimeUp: the countdown ran out.
void EnterTimeUp(app::TForm1& form);
void TimeUpFrame(app::TForm1& form);
void LeaveTimeUp(app::TForm1& form);

// ssScoreEntry: the final score, the player's name, whether to send it.
void EnterScoreEntry(app::TForm1& form);
void ScoreEntryFrame(app::TForm1& form);
void LeaveScoreEntry(app::TForm1& form);

// One frame of the running action sequence.
void SequenceFrame(app::TForm1& form);
// One second of the level countdown.
void CountdownTick(app::TForm1& form);

}  // namespace game
