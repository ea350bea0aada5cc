// The playing state: entering builds the house, the thief and the status panel; each frame finds
// what the thief touches, reads the keys, walks him a pixel or starts an action, and draws.
#include "app/form.h"
#include "app/sounds.h"
#include "app/states.h"
#include "app/text_faces.h"
#include "game/clues.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/game_states.h"
#include "game/panel.h"
#include "game/player.h"
#include "game/sequences.h"
#include "world/level_table.h"
#include "world/view.h"

namespace game {

namespace vk = platform::vk;

namespace {

// A house that cannot be built (its level file was refused): the player is told which file and
// why, and the game goes back to the main menu as if abandoned; nothing on disk changes.
void AbandonUnbuiltLevel(app::TForm1& form, const std::string& error) {
    platform::Log(error);
    form.Platform.MessageBox(error, "Quorvel", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
    GameState& game = Game(form);
    if (game.House.BackDoorSprite) game.House.BackDoorSprite->Kill();
    game.House.BackDoorSprite = nullptr;
    form.OmegaSprite1.RemoveDead();
    form.Keys.Clear();
    if (form.Records.MusicOn == 1) {
        app::StopTune(form, "gamemusic");
        app::PlayTune(form, "menumusic");
    }
    StopCountdown(form);
    form.Timers.Disable(form.Timers.AnimTimer);  // a sequence may still hold the frames
    app::EnterState(form, app::ssMainMenu);
    form.Timers.Switch(form.Timers.GameTimer, form.Timers.OmegaTimer1);
}

// Ctrl: the door the thief faces, or the lift he stands in.
void DoorOrLift(app::TForm1& form, TPlayer& thief) {
    world::THouse& house = Game(form).House;
    const world::TRoom& room = house.Room(thief.Floor, thief.Column);
    if (thief.AtDoor && thief.FacingRight) {
        if (room.DoorOpen)
            StartSequence(form, Seq::WalkRight);
        else if (room.DoorKey == -1)
            StartSequence(form, Seq::OpenDoor);
        else if (thief.KeysHeld[room.DoorKey & 3])
            StartSequence(form, Seq::UnlockDoor);
        else
            StartSequence(form, Seq::NoKey);
        return;
    }
    // Column 1's left wall is the house's outside wall: nothing to open there.
    if (thief.AtBackDoor && thief.Column > 1 && thief.FacingLeft &&
        house.Room(thief.Floor, thief.Column - 1).HasDoor) {
        const world::TRoom& left = house.Room(thief.Floor, thief.Column - 1);
        if (left.DoorOpen)
            StartSequence(form, Seq::WalkLeft);
        else if (left.DoorKey == -1)
            StartSequence(form, Seq::OpenBackDoor);
        else if (thief.KeysHeld[left.DoorKey & 3])
            StartSequence(form, Seq::UnlockBackDoor);
        else
            StartSequence(form, Seq::NoKey);
        return;
    }
    if (thief.AtLift) StartSequence(form, Seq::LiftRide);
}

// Space: a key before money, money before the prizes, those before the safe.
void Take(app::TForm1& form, const TPlayer& thief) {
    if (thief.AtKey)
        StartSequence(form, Seq::TakeKey);
    else if (thief.AtMoney)
        StartSequence(form, Seq::TakeMoney);
    else if (thief.AtLifePrize)
        StartSequence(form, Seq::TakeLife);
    else if (thief.AtTimePrize)
        StartSequence(form, Seq::TakeTime);
    else if (thief.AtSafe)
        StartSequence(form, Seq::CrackSafe);
}

// The first row whose key is there is handled. Held arrows come before every action key, so an
// action waits until the arrow is let go.
void ReadKeys(app::TForm1& form, TPlayer& thief) {
    app::KeyFlags& keys = form.Keys;
    if (keys.PauseAsked) {
        RemoveThought(form);
        keys.PauseAsked = false;
        keys.RightHeld = keys.LeftHeld = false;
        HoldCountdown(form);
        app::EnterState(form, app::ssPaused);
    } else if (keys.KeyDown[vk::Escape]) {
        RemoveThought(form);
        keys.KeyDown[vk::Escape] = false;
        HoldCountdown(form);
        app::EnterState(form, app::ssGameMenu);
    } else if (keys.RightHeld) {
        thief.WalkStep(Direction::Right);
    } else if (keys.LeftHeld) {
        thief.WalkStep(Direction::Left);
    } else if (keys.Take(vk::Right) || keys.Take(vk::Left)) {
        thief.SetAnimPos(0);  // standing again
    } else if (keys.KeyDown[vk::F1] || keys.KeyDown[vk::P]) {
        RemoveThought(form);
        keys.KeyDown[vk::F1] = keys.KeyDown[vk::P] = false;
        HoldCountdown(form);
        app::EnterState(form, app::ssPaused);
    } else if (keys.Take(vk::Control)) {
        RemoveThought(form);
        DoorOrLift(form, thief);
    } else if (keys.KeyDown[vk::Space]) {
        RemoveThought(form);
        keys.KeyDown[vk::Space] = false;
        Take(form, thief);
    } else if (keys.KeyDown[vk::Down]) {
        RemoveThought(form);
        keys.KeyDown[vk::Down] = false;
        if (thief.AtStairsDown) StartSequence(form, Seq::StairsDown);
    } else if (keys.KeyDown[vk::Up]) {
        RemoveThought(form);
        keys.KeyDown[vk::Up] = false;
        if (thief.AtStairsUp) StartSequence(form, Seq::StairsUp);
    }
}

}  // namespace

void EnterPlaying(app::TForm1& form) {
    GameState& game = Game(form);
    form.ScreenState = app::ssPlaying;
    const int limit = world::LevelTable(form.Level).TimeLimitSeconds;
    form.Minutes = limit / 60;
    form.Seconds = limit % 60;
    std::string error;
    if (!world::SetupLevel(game.House, World(form), error)) {
        AbandonUnbuiltLevel(form, error);
        return;
    }

    BeginFrame(form);
    form.OmegaFont1.SetFont(app::ScreenFace.Face, app::ScreenFace.Points, 0);
    form.OmegaFont1.SetColor(255, 255, 255);
    form.OmegaFader1.ResetFader();
    game.Sequences = {};
    game.TimeBonusRunning = false;
    form.Keys.Clear();
    form.Keys.PauseAsked = false;  // a new house starts unpaused
    game.Player = form.OmegaSprite1.Add<TPlayer>(form);
    CreatePanel(form);
    EndFrame(form);

    if (form.Level == 1 && form.QuickHelpPending) {
        app::EnterState(form, app::ssQuickHelp);
        form.QuickHelpPending = false;
    } else {
        StartCountdown(form);
    }
}

void LeavePlaying(app::TForm1& form) {
    GameState& game = Game(form);
    form.Keys.Clear();
    RemoveThought(form);
    RemoveDoorClues(form);
    world::ClearHouse(game.House, form.OmegaSprite1);
    if (game.Panel) game.Panel->Kill();
    for (world::TPlayerKeys*& icon : game.PlayerKeyIcons) {
        if (icon) icon->Kill();
        icon = nullptr;
    }
    if (game.Player) game.Player->Kill();
    if (game.House.BackDoorSprite) game.House.BackDoorSprite->Kill();
    game.Panel = nullptr;
    game.Player = nullptr;
    game.House.BackDoorSprite = nullptr;
    form.OmegaSprite1.RemoveDead();
    // Money values still rising belong to the playing screen.
    KillNamed(form, "value");
}

void PlayingFrame(app::TForm1& form) {
    GameState& game = Game(form);
    if (!game.Player) return;
    TPlayer& thief = *game.Player;
    thief.Animating = false;
    form.OmegaSprite1.CheckAllCollisions();
    BeginFrame(form);
    ReadKeys(form, thief);
    form.OmegaSprite1.RemoveDead();
    form.OmegaSprite1.MoveAll(1.0f);
    ShowDoorClues(form);
    form.OmegaSprite1.DrawAll();
    PanelText(form);
    for (int i = 0; i < 4; ++i)
        if (thief.KeysHeld[i] && game.PlayerKeyIcons[i]) game.PlayerKeyIcons[i]->Visible = true;
    EndFrame(form);
    thief.ClearTouches();
}

}  // namespace game
