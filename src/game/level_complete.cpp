// Level complete: the money shows, then the time left runs down into the score, five points a
// second; Enter goes on to the next house's intro, or after the sixth to the final score.
#include "app/form.h"
#include "app/screen_sprites.h"
#include "app/states.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "game/panel.h"

namespace game {

namespace {
constexpr int kShowScore = 100;  // the score shows from the frame after this
constexpr int kShowTime = 200;   // and the time left from the one after this
constexpr int kCountFrom = 300;  // the count runs once this has passed
constexpr int kCountEvery = 5;   // frames per second counted
constexpr int kPointsPerSecond = 5;
constexpr int kLastLevel = 6;
}  // namespace

void EnterLevelComplete(app::TForm1& form) {
    form.ScreenState = app::ssLevelComplete;
    // After the last house there is no next one to go on to: its card says the night is over.
    app::AddPicture(form, form.Level >= kLastLevel ? "scr_lastlevcompl" : "scr_levcompl", 230, 40,
                    2500, "menulevelcompl");
}

void LevelCompleteFrame(app::TForm1& form) {
    GameState& game = Game(form);
    if (form.StepCounter > kCountFrom && game.TimeBonusRunning) {
        if ((form.Minutes > 0 || form.Seconds > 0) && form.StepCounter % kCountEvery == 0) {
            form.Seconds -= 1;
            form.Score += kPointsPerSecond;
            if (form.Seconds == -1) {
                form.Seconds = 59;
                form.Minutes -= 1;
            }
        }
        if (form.Minutes == 0 && form.Seconds == 0) {
            game.TimeBonusRunning = false;
            form.Keys.Clear();
        }
    } else if (!game.TimeBonusRunning && form.Keys.Take(platform::vk::Return)) {
        app::LeaveState(form, app::ssLevelComplete);
        app::LeaveState(form, app::ssPlaying);
        form.Level += 1;
        if (form.Level <= kLastLevel) {
            app::EnterState(form, app::ssLevelIntro);
        } else {
            // The game is won. The last house's money went into the score with its safe.
            form.StepCounter = 0;
            game.NameEntryActive = true;
            app::AddPicture(form, "gamecompl", 0, 0, 900, "backcomplete");
            form.PlayEffect("findseif");
            app::EnterState(form, app::ssScoreEntry);
        }
    }
    form.StepCounter += 1;
    if (form.ScreenState != app::ssLevelComplete) return;  // the next screen draws itself

    BeginFrame(form);
    form.OmegaSprite1.DrawAll();
    form.OmegaGUI1.Draw();
    // The colour is the countdown's of the last playing frame.
    if (form.StepCounter > kShowScore)
        form.OmegaFont1.DrawString(370, 360, std::to_string(form.Score));
    if (form.StepCounter > kShowTime)
        form.OmegaFont1.DrawString(370, 457, TimeText(form.Minutes, form.Seconds));
    EndFrame(form);
}

void LeaveLevelComplete(app::TForm1& form) {
    KillNamed(form, "menulevelcompl");
    KillNamed(form, "seiftake");
    Game(form).TimeBonusRunning = false;
    form.OmegaSprite1.RemoveDead();
    form.Keys.Clear();
    form.FrameCounter = 1;
}

}  // namespace game
