// Losing a life: caught by a guard (ssScared), a low laser beam (ssAlarm), or the countdown run
// out (ssTimeUp). Each ends in a white fade and a life less; the house starts again from
// scratch, or with no life left the final score is offered.
#include <cmath>

#include "app/form.h"
#include "app/screen_sprites.h"
#include "app/states.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "game/panel.h"
#include "game/player.h"

namespace game {

namespace {

// The thief's heart leaves him: it sways up from his head and is gone 100 pixels above him.
class THeart : public engine::TSprite {
public:
    THeart(engine::TOmegaSprite& engine, app::TForm1& form, const TPlayer& thief)
        : TSprite(engine), thief_(thief) {
        SetImage(form.OmegaImageList1.FindImage("heart"));
        SetName("heart");
        SetAnimPos(0);
        SetX(thief.X() + 10);
        SetY(thief.Y() - 40);
        SetAlpha(120);
        SetZ(2900);
    }

    void Move(float) override {
        SetY(Y() - 0.5f);
        SetX(static_cast<float>(std::sin(counter_ / 25.0) * 40 + thief_.X() + 20));
        if (counter_ % 10 == 0) SetAnimPos(AnimPos() == 5 ? 0 : AnimPos() + 1);
        counter_ += 1;
        // Gone for good once it is killed: a killed sprite is still drawn until removed.
        if (thief_.Y() - 100 > Y()) {
            Kill();
            Engine().RemoveDead();
        }
    }

private:
    const TPlayer& thief_;
    int32_t counter_ = 0;
};

// The scene as it stands, the panel numbers and the fade over it.
void DrawStill(app::TForm1& form, float step) {
    BeginFrame(form);
    if (step > 0) form.OmegaSprite1.MoveAll(step);
    form.OmegaSprite1.DrawAll();
    form.OmegaFont1.SetColor(255, 255, 255);
    DrawPanelNumbers(form);
    form.OmegaFader1.DrawFader();
    EndFrame(form);
}

// With a life left the house starts again; without, the final score, with the money of the
// interrupted house counted.
void LifeLost(app::TForm1& form, app::ScreenState state, int gameOverStep) {
    form.Lives -= 1;
    if (form.Lives >= 1) {
        app::LeaveState(form, state);
        app::LeaveState(form, app::ssPlaying);
        app::EnterState(form, app::ssPlaying);
        return;
    }
    form.StepCounter = gameOverStep;
    form.Score += LevelMoney(form);
    app::LeaveState(form, state);
    Game(form).NameEntryActive = true;
    // The level stays under the picture until the score entry removes it.
    app::AddPicture(form, "lose", 0, 0, 900, "lose");
    app::EnterState(form, app::ssScoreEntry);
}

// The guard's shooting frames: facing left he skips to 7, facing right he fires on 5 and skips
// to 9; every way ends back on 0.
void GuardStep(app::TForm1& form) {
    GameState& game = Game(form);
    const TPlayer& thief = *game.Player;
    world::TRoom& room = game.House.Room(thief.Floor, thief.Column);
    engine::TSprite* guard = room.HasGuard ? room.GuardSprite : nullptr;
    if (!guard) return;
    int frame = guard->AnimPos() + 1;
    if (game.House.GuardFacesLeft) {
        if (frame == 5) frame = 7;
    } else if (frame == 6) {
        frame = 9;
    }
    guard->SetAnimPos(frame);
    if (frame == 5 || frame == 7) form.PlayEffect("shot");
    if (frame == 10) guard->SetAnimPos(0);
}

}  // namespace

// --- Caught by a guard ---

void EnterScared(app::TForm1& form) {
    form.ScreenState = app::ssScared;
    Game(form).Player->SetPicture("vor_scare");
    form.PlayEffect("ahhh");
}

void ScaredFrame(app::TForm1& form) {
    constexpr int kArgh = 131, kShootingEnds = 231, kLooksUp = 252, kFade = 493, kOver = 620;
    if (form.StepCounter < kOver) DrawStill(form, 0.0001f);
    form.StepCounter += 1;
    const int step = form.StepCounter;
    if (step > kArgh - 1 && step < kShootingEnds) {
        if (step == kArgh) form.PlayEffect("argh");
        if (step % 10 == 0) GuardStep(form);
    } else if (step == kLooksUp) {
        TPlayer& thief = *Game(form).Player;
        thief.SetImage(form.OmegaImageList1.FindImage("vor_lookup"));
        form.OmegaSprite1.Add<THeart>(form, thief);
    }
    if (step == kFade) form.OmegaFader1.StartFade();
    if (step == kOver) LifeLost(form, app::ssScared, 1);
}

void LeaveScared(app::TForm1& form) { KillNamed(form, "heart"); }

// --- The laser alarm ---

void EnterAlarm(app::TForm1& form) {
    form.ScreenState = app::ssAlarm;
    StopCountdown(form);
    form.StepCounter = 0;
}

void AlarmFrame(app::TForm1& form) {
    constexpr int kFadeAfter = 272, kOver = 400;
    GameState& game = Game(form);
    if (form.StepCounter == 0) {
        TPlayer& thief = *game.Player;
        thief.SetImage(form.OmegaImageList1.FindImage("vor_scare"));
        world::TRoom& room = game.House.Room(thief.Floor, thief.Column);
        if (room.HasLaser) {
            if (room.SirenSprite) room.SirenSprite->Animating = true;
            if (room.LaserSprite) room.LaserSprite->LaserMoving = false;
        }
        form.PlayEffect("sirena");
    }
    BeginFrame(form);
    form.OmegaSprite1.DrawAll();
    form.OmegaSprite1.MoveAll(1.0f);
    form.OmegaFont1.SetColor(255, 255, 255);
    DrawPanelNumbers(form);
    form.OmegaFader1.DrawFader();
    EndFrame(form);
    form.StepCounter += 1;
    if (form.StepCounter - 1 == kFadeAfter) form.OmegaFader1.StartFade();
    if (form.StepCounter == kOver) {
        form.StepCounter = kOver + 1;
        form.Platform.StopEffect("sirena");
        LifeLost(form, app::ssAlarm, 1);
    }
}

void LeaveAlarm(app::TForm1&) {}

// --- Time up ---

void EnterTimeUp(app::TForm1& form) {
    form.ScreenState = app::ssTimeUp;
    engine::TSprite* picture = app::AddPicture(form, "timesup", 230, 220, 3000, "timesup");
    picture->Visible = true;
}

void TimeUpFrame(app::TForm1& form) {
    constexpr int kFadeFrom = 173, kOver = 300;
    GameState& game = Game(form);
    if (form.StepCounter == 0) {
        StopCountdown(form);
        form.PlayEffect("sirena");
        game.WaitOver = false;
        form.Keys.Clear();
        form.StepCounter += 1;
    }
    if (!game.WaitOver && form.Keys.AnySet()) {
        game.WaitOver = true;
        form.Keys.Clear();
    }
    if (game.WaitOver && form.StepCounter < kFadeFrom) {
        form.StepCounter = kFadeFrom;
        form.OmegaFader1.StartFade();
        form.StepCounter += 1;
    }
    if (form.StepCounter > kFadeFrom - 1) form.StepCounter += 1;
    if (form.StepCounter == kOver) {
        LifeLost(form, app::ssTimeUp, 0);
        return;  // nothing is drawn on the last frame
    }
    if (form.StepCounter > kOver - 1) return;
    DrawStill(form, 0);
}

void LeaveTimeUp(app::TForm1& form) { KillNamed(form, "timesup"); }

}  // namespace game
