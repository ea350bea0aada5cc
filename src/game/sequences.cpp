/*
 * Runs the thief's scripted actions as timetables of cues. StartSequence zeroes StepCounter, marks
 * a Seq running and hands the frames from GameTimer to AnimTimer. SequenceFrame then takes the
 * first running sequence in Seq order, runs every cue whose range and Every divisor match
 * StepCounter, advances the counter and draws. Each step function gets a Step bundling form,
 * state, thief, sequence and frame. A timetable's last cue ends it, usually through EndSequence,
 * which switches the timers back. Compile-time checks tie the timetables' frame numbers to the
 * rules' constants.
 */
#include "game/sequences.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include "app/form.h"
#include "app/screen_sprites.h"
#include "app/states.h"
#include "game/clues.h"
#include "game/frame.h"
#include "game/game_states.h"
#include "game/panel.h"
#include "game/player.h"
#include "rules/play.h"
#include "world/view.h"

namespace game {

namespace {

// What a timetable entry works on: the game, the thief, the frame number.
struct Step {
    app::TForm1& Form;
    GameState& State;
    TPlayer& Thief;
    Seq Running;
    // StepCounter as read when the sequence's cues began; a step that changes StepCounter leaves
    // this value unchanged for later cues of the same frame.
    int Frame;

    world::THouse& House() { return State.House; }
    // Looked up afresh on each call, so after a step changes Column or Floor it names the new
    // room.
    world::TRoom& Room() { return State.House.Room(Thief.Floor, Thief.Column); }
    world::TRoom& LeftRoom() { return State.House.Room(Thief.Floor, Thief.Column - 1); }
};

// One timetable entry: Do runs at the frames From..To that are divisible by Every.
struct Cue {
    // From and To are inclusive. An Every of 1 fires on each frame in range, while {1, 210, 30}
    // fires at 30, 60, …, 210, seven times.
    int From, To, Every;
    void (*Do)(Step&);
};

// With To at INT_MAX, a cue fires on every frame until some step ends the sequence.
constexpr int kOnward = INT_MAX;  // "the first frame from here on where ..."

// --- Common steps ---

void FadeOut(engine::TSprite& sprite) {
    // Drops by 2 and snaps to 0 from 1: 255 reaches 1 after 127 calls and 0 on the 128th.
    sprite.SetAlpha(sprite.Alpha() <= 1 ? 0 : sprite.Alpha() - 2);
}
void FadeIn(engine::TSprite& sprite) {
    // Rises by 2, reaching 255 from 253 or above: starting at 1, 127 calls give 1 + 2 × 127 = 255.
    sprite.SetAlpha(sprite.Alpha() >= 254 ? 255 : sprite.Alpha() + 2);
}
void FrameStep(engine::TSprite& sprite) { sprite.SetAnimPos(sprite.AnimPos() + 1); }
// The climbing picture alternates its first two frames.
void ClimbStep(engine::TSprite& sprite) {
    sprite.SetAnimPos(sprite.AnimPos() + 1);
    // Picture frames run 0, 1, 0, 1, …, since reaching 2 wraps to 0.
    if (sprite.AnimPos() == 2) sprite.SetAnimPos(0);
}
// Nearest integer, halves to the even neighbour.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

void EndSequence(Step& s) {
    app::TForm1& form = s.Form;
    // Reverses StartSequence's timer switch so the playing frame runs again, then clears this
    // sequence's running flag.
    form.Timers.Switch(form.Timers.AnimTimer, form.Timers.GameTimer);
    s.State.SetRunning(s.Running, false);
}

void CleanUp(Step& s) {
    // Turns collision checks back on and drops the movement flags; the cleared keys keep a press
    // made during the sequence from acting afterwards.
    s.Thief.Collidable = true;
    s.Thief.PixelCheck = true;
    s.Thief.AtDoor = s.Thief.AtStairsUp = s.Thief.AtStairsDown = s.Thief.AtLift = false;
    s.Form.Keys.Clear();
}

// Back to play, fully visible.
void Finish(Step& s) {
    EndSequence(s);
    // Full opacity even when the sequence ends while he is faded.
    s.Thief.SetAlpha(255);
    CleanUp(s);
}

// A null sprite means the room has none, and the frame is left alone.
void SetSprite(engine::TSprite* sprite, int frame) {
    if (sprite) sprite->SetAnimPos(frame);
}
void StepSprite(engine::TSprite* sprite, int by) {
    if (sprite) sprite->SetAnimPos(sprite->AnimPos() + by);
}

// --- Walking through a door ---

void FadeOutThief(Step& s) { FadeOut(s.Thief); }
void FadeInThief(Step& s) { FadeIn(s.Thief); }
void FrameStepThief(Step& s) { FrameStep(s.Thief); }
void ClimbStepThief(Step& s) { ClimbStep(s.Thief); }

void IntoRightRoom(Step& s) {
    world::THouse& house = s.House();
    world::HideRoom(house, s.Form.OmegaSprite1, s.Thief.Column, s.Thief.Floor);
    world::ShowRoom(house, World(s.Form), s.Thief.Column + 1, s.Thief.Floor, s.Thief.X());
    // Rooms lie 200 pixels apart. This undoes the walked offset and moves one room on: at offset
    // 151 the house moves by −49, and he stands at the new room's offset 0.
    world::ScrollWorld(house, s.Thief.RoomOffset - 200, 0);
    if (house.BackDoorSprite) house.BackDoorSprite->SetX(house.BackDoorSprite->X() + 200);
    s.Thief.Column += 1;
    s.Thief.RoomOffset = 0;
    // Starting from 1, FadeInThief reaches 255 on the 127th of its 128 frames.
    s.Thief.SetAlpha(1);
}

// He arrives 129 pixels into the room on the left, not at its door.
void IntoLeftRoom(Step& s) {
    constexpr int kArrival = 129;
    world::THouse& house = s.House();
    world::HideRoom(house, s.Form.OmegaSprite1, s.Thief.Column, s.Thief.Floor);
    world::ShowRoom(house, World(s.Form), s.Thief.Column - 1, s.Thief.Floor, s.Thief.X());
    // Undoes his offset, moves one room back, then 129 pixels in: from offset 3 the house moves by
    // 3 + 200 − 129 = 74.
    world::ScrollWorld(house, s.Thief.RoomOffset + 200 - kArrival, 0);
    if (house.BackDoorSprite) house.BackDoorSprite->SetX(house.BackDoorSprite->X() - 200);
    s.Thief.Column -= 1;
    s.Thief.RoomOffset = kArrival;
    s.Thief.SetAlpha(1);
}

// Ends once he is fully back; a guard in the new room catches him on the next frame.
void ArriveThroughDoor(Step& s) {
    // Fires every frame from 259 and does nothing until the fade-in is complete.
    if (s.Thief.Alpha() != 255) return;
    Finish(s);
    // Column changed at frame 129, so Room() here is the arrival room.
    if (s.Room().HasGuard) {
        StopCountdown(s.Form);
        app::EnterState(s.Form, app::ssScared);
        s.Form.StepCounter = 0;
    }
}

// --- Opening and unlocking doors ---

void LookAround(Step& s) { s.Thief.SetPicture("vor_oglyad"); }
void Walking(Step& s) { s.Thief.SetPicture("vor_idet"); }
void DoorCreaks(Step& s) { s.Form.PlayEffect("opendoor"); }

// The left-wall door leaves him on the walking picture's eighth frame until he walks.
void WalkingKeepFrame(Step& s) { s.Thief.SetImage(s.Form.OmegaImageList1.FindImage("vor_idet")); }

void OpenRightDoor(Step& s) {
    world::TRoom& room = s.Room();
    // Only a room with a door steps its sprite one frame on; DoorOpen is set either way.
    StepSprite(room.HasDoor ? room.DoorSprite : nullptr, 1);
    room.DoorOpen = true;
}

void OpenLeftDoor(Step& s) {
    s.LeftRoom().DoorOpen = true;
    SetSprite(s.House().BackDoorSprite, 2);  // the open door
}

void UseKey(Step& s) { s.Thief.SetPicture("vor_openwithkey"); }
void KeyTurns(Step& s) {
    s.Form.PlayEffect("openwithkey");
    s.Thief.SetPicture("vor_idet");
}
void UnlockRightDoor(Step& s) {
    OpenRightDoor(s);
    Finish(s);
}
void UnlockLeftDoor(Step& s) {
    OpenLeftDoor(s);
    Finish(s);
}

// --- No key: the thought bubble ---

void Think(Step& s) {
    // Where the bubble stands is fixed by its picture: (192, 192) for the thief's own place.
    const world::Pictures pictures{s.Form.OmegaImageList1.ImageList, s.Form.Level};
    // With the thief at (300, 260), the two arguments are 340 and 280.
    s.State.ThinkBubble = s.Form.OmegaSprite1.Add<world::TThink>(
        pictures, static_cast<float>(Nearest(s.Thief.Y()) + 80),
        static_cast<float>(Nearest(s.Thief.X()) - 20));
    // He thinks of the key the door he faces wants: the picture has a frame per key.
    const world::TRoom& door = s.Thief.FacingLeft ? s.LeftRoom() : s.Room();
    // A DoorKey of −1 marks a door needing no key and keeps frame 0. Otherwise the low two bits
    // pick the frame, so key 5 shows frame 1.
    if (door.DoorKey >= 0) s.State.ThinkBubble->SetAnimPos(door.DoorKey & 3);
}
// The bubble fades in to fully opaque: nothing in the room shows through the thought.
constexpr int kBubbleFadeFrames = 74;
void BubbleFadesIn(Step& s) {
    // An integer ramp: frame 1 gives 3, frame 37 gives 127 and frame 74 gives 255.
    if (s.State.ThinkBubble) s.State.ThinkBubble->SetAlpha(255 * s.Frame / kBubbleFadeFrames);
}
void KeepThinking(Step& s) {
    // The sequence ends but the bubble stays; ThinkShown lets RemoveThought delete it on his next
    // walk or action.
    EndSequence(s);
    s.Form.ThinkShown = true;
}

// --- The lift ---

world::TLift* Lift(Step& s) {
    world::TRoom& room = s.Room();
    // Null when the room has no lift, so the open and close steps do nothing.
    return room.HasLift ? room.LiftSprite : nullptr;
}
void LiftOpens(Step& s) { StepSprite(Lift(s), 1); }
void LiftCloses(Step& s) { StepSprite(Lift(s), -1); }

void LiftCarries(Step& s) {
    world::THouse& house = s.House();
    const world::TRoom& room = s.Room();
    const int toColumn = room.LiftDestColumn, toFloor = room.LiftDestFloor;
    // dc and df count the rooms moved back, at 200 pixels each. Column 2, floor 3 to column 4,
    // floor 1 gives dc = −2 and df = 2, scrolling the house by (−400, 400).
    const int dc = s.Thief.Column - toColumn, df = s.Thief.Floor - toFloor;
    world::HideRoom(house, s.Form.OmegaSprite1, s.Thief.Column, s.Thief.Floor);
    world::ShowRoom(house, World(s.Form), toColumn, toFloor, s.Thief.X());
    if (engine::TSprite* back = house.BackDoorSprite) {
        back->SetX(back->X() - 200 * dc);
        back->SetY(back->Y() - 200 * df);
    }
    world::ScrollWorld(house, 200 * dc, 200 * df);
    s.Thief.Column = toColumn;
    s.Thief.Floor = toFloor;
    // The arrival goes on in the same AnimTimer, from its frame 1.
    s.State.SetRunning(Seq::LiftRide, false);
    s.State.SetRunning(Seq::LiftArrive, true);
    // This 0 becomes 1 after SequenceFrame's increment, so the arrival's first cue frame is 1.
    s.Form.StepCounter = 0;
}

// --- Stairs ---

// He lines up with the stairs: the house moves under him.
void MountStairs(Step& s, bool up) {
    s.Thief.SetImage(s.Form.OmegaImageList1.FindImage("vor_onstairs"));
    const world::TRoom& room = s.Room();
    const engine::TSprite* stairs = up ? static_cast<engine::TSprite*>(room.StairsUpSprite)
                                       : static_cast<engine::TSprite*>(room.StairsDownSprite);
    if (stairs) {
        // His distance from the stairs, less 15 facing right or plus 5 facing left, is scrolled
        // away. Thief X 300 and stairs X 260, facing right, give 25: the house moves 25 right and
        // RoomOffset drops by 25.
        const double d = s.Thief.FacingLeft ? double(s.Thief.X()) - stairs->X() + 5
                                            : double(s.Thief.X()) - stairs->X() - 15;
        const int n = Nearest(d);
        world::ScrollWorld(s.House(), n, 0);
        s.Thief.RoomOffset -= n;
    }
    s.Thief.SetAnimPos(0);
}
void MountStairsUp(Step& s) { MountStairs(s, true); }
void MountStairsDown(Step& s) {
    MountStairs(s, false);
    // Going down he is drawn 45 pixels above the standing Y of 260.
    s.Thief.SetY(215.0f);
}
// One pixel a frame: from 260, frames 1 to 69 take him to 191 before FloorUp sets 235.
void ClimbUp(Step& s) { s.Thief.SetY(s.Thief.Y() - 1); }
// Down: 215 + 29 frames gives 244 before FloorDown sets 190, then 69 more frames reach 259 before
// OffStairs sets 260.
void ClimbDown(Step& s) { s.Thief.SetY(s.Thief.Y() + 1); }

void FloorUp(Step& s) {
    world::THouse& house = s.House();
    world::HideRoom(house, s.Form.OmegaSprite1, s.Thief.Column, s.Thief.Floor);
    world::ShowRoom(house, World(s.Form), s.Thief.Column, s.Thief.Floor - 1, s.Thief.X());
    if (house.BackDoorSprite) house.BackDoorSprite->SetY(house.BackDoorSprite->Y() - 200);
    world::ScrollWorld(house, 0, 200);
    s.Thief.SetY(235.0f);
    // Floor numbers fall going up, since floor 0 is the top.
    s.Thief.Floor -= 1;
}

void FloorDown(Step& s) {
    world::THouse& house = s.House();
    world::HideRoom(house, s.Form.OmegaSprite1, s.Thief.Column, s.Thief.Floor);
    world::ShowRoom(house, World(s.Form), s.Thief.Column, s.Thief.Floor + 1, s.Thief.X());
    if (house.BackDoorSprite) house.BackDoorSprite->SetY(house.BackDoorSprite->Y() + 200);
    world::ScrollWorld(house, 0, -200);
    s.Thief.Floor += 1;
    s.Thief.SetY(190.0f);
}

void OffStairs(Step& s) {
    s.Thief.SetY(260.0f);
    s.Thief.SetPicture("vor_idet");
    EndSequence(s);
    CleanUp(s);
}

// --- Taking things ---

void KeyFound(Step& s) {
    s.Form.PlayEffect("takekey");
    s.Thief.SetPicture("vor_oglyad");
}
void Reach(Step& s) { s.Thief.SetPicture("vor_take"); }

void KeyTaken(Step& s) {
    s.Thief.SetPicture("vor_idet");
    // Only the low two bits are used, keeping the index within 0..3 for KeysHeld and the room's
    // key arrays.
    const int k = s.Thief.TouchedKey & 3;
    s.Thief.KeysHeld[k] = true;
    world::TRoom& room = s.Room();
    // The presence flag is cleared and the pointer dropped even when no sprite was killed.
    if (room.KeyPresent[k] && room.KeySprites[k]) room.KeySprites[k]->Kill();
    room.KeySprites[k] = nullptr;
    room.KeyPresent[k] = 0;
    s.Form.OmegaSprite1.RemoveDead();
    EndSequence(s);
    s.Form.Keys.Clear();
}

void MoneyTaken(Step& s) {
    // Values by kind: mon0 = 10, mon1 = 30, mon2 = 70, mon3 = 100.
    static constexpr int kValue[4] = {10, 30, 70, 100};
    const int kind = s.Thief.TouchedMoney & 3;
    s.Thief.LevelMoney += kValue[kind];
    auto* value = s.Form.OmegaSprite1.Add<world::TValue>();
    value->SetName("value");
    value->SetImage(s.Form.OmegaImageList1.FindImage("values"));
    value->SetAnimPos(kind);
    value->SetX(s.Thief.X() + 10);
    value->SetY(s.Thief.Y() + 10);
    value->SetAlpha(255);
    value->FadeTicks = 100;
    value->Visible = true;
    value->SetZ(3000);
    // The big pile "mon3" lies in the third slot, as "mon2" does.
    const int slot = kind == 3 ? 2 : kind;
    world::TRoom& room = s.Room();
    if (room.MoneyPresent[slot] && room.MoneySprites[slot]) room.MoneySprites[slot]->Kill();
    room.MoneySprites[slot] = nullptr;
    room.MoneyPresent[slot] = 0;
    s.Form.OmegaSprite1.RemoveDead();
}

void TimeTaken(Step& s) {
    // A time prize adds a whole minute; Seconds is untouched.
    s.Form.Minutes += 1;
    world::TRoom& room = s.Room();
    if (room.HasTimePrize && room.TimePrizeSprite) room.TimePrizeSprite->Kill();
    room.TimePrizeSprite = nullptr;
    room.HasTimePrize = false;
    s.Form.OmegaSprite1.RemoveDead();
}

void LifeTaken(Step& s) {
    s.Form.Lives += 1;
    world::TRoom& room = s.Room();
    if (room.HasLifePrize && room.LifePrizeSprite) room.LifePrizeSprite->Kill();
    room.LifePrizeSprite = nullptr;
    room.HasLifePrize = false;
    s.Form.OmegaSprite1.RemoveDead();
}

// The credit of each take, at the same frame.
void Taken(Step& s) {
    s.Form.PlayEffect("takemoney");
    s.Thief.SetPicture("vor_idet");
    // TakeMoney, TakeTime and TakeLife share kTake, so the running sequence picks which credit
    // applies.
    if (s.Running == Seq::TakeMoney) MoneyTaken(s);
    if (s.Running == Seq::TakeTime) TimeTaken(s);
    if (s.Running == Seq::TakeLife) LifeTaken(s);
    EndSequence(s);
    s.Form.Keys.Clear();
}

// --- The safe ---

void HideNumbers(Step& s) { s.State.TimeBonusRunning = true; }
void Crush(Step& s) { s.Thief.SetPicture("vor_crush"); }
void SafeOpen(Step& s) {
    // The safe pays 1000 per level number: level 3 adds 3000.
    s.Thief.LevelMoney += s.Form.Level * 1000;
    app::AddPicture(s.Form, "seiftake", 0, 0, 2400, "seiftake");
}
void LevelDone(Step& s) {
    app::TForm1& form = s.Form;
    StopCountdown(form);
    // Ends the sequence itself rather than through EndSequence. TimeBonusRunning stays true, so
    // the panel text stays hidden in the level-complete state.
    form.Timers.Switch(form.Timers.AnimTimer, form.Timers.GameTimer);
    s.State.SetRunning(Seq::CrackSafe, false);
    app::EnterState(form, app::ssLevelComplete);
    s.State.TimeBonusRunning = true;
    form.StepCounter = 0;
    // The attempt's money, safe reward included, reaches the score only here.
    form.Score += s.Thief.LevelMoney;
    form.Keys.Clear();
}

// --- The timetables ---

// clang-format off
constexpr Cue kWalkRight[] = {
    {0, 128, 1, FadeOutThief},
    {129, 129, 1, IntoRightRoom},
    {130, 257, 1, FadeInThief},
    {259, kOnward, 1, ArriveThroughDoor},
};
// Frames 0 to 128 fade him out, 129 moves rooms and 130 to 257 fade him in. From 259 the sequence
// waits until he is opaque.
constexpr Cue kWalkLeft[] = {
    {0, 128, 1, FadeOutThief},
    {129, 129, 1, IntoLeftRoom},
    {130, 257, 1, FadeInThief},
    {259, kOnward, 1, ArriveThroughDoor},
};
// The picture steps at 30, 60, …, 210, seven times. Sound and walking picture come at 211, the
// door opens at 232 and play resumes at 233.
constexpr Cue kOpenDoor[] = {
    {0, 0, 1, LookAround},
    {1, 210, 30, FrameStepThief},
    {211, 211, 1, DoorCreaks},
    {211, 211, 1, Walking},
    {232, 232, 1, OpenRightDoor},
    {233, 233, 1, Finish},
};
constexpr Cue kOpenBackDoor[] = {
    {0, 0, 1, LookAround},
    {1, 210, 30, FrameStepThief},
    {211, 211, 1, DoorCreaks},
    {211, 211, 1, WalkingKeepFrame},
    {232, 232, 1, OpenLeftDoor},
    {233, 233, 1, Finish},
};
// The second stepping run fires at 240, 270, …, 450, eight times, and the door unlocks at 473.
constexpr Cue kUnlockDoor[] = {
    {0, 0, 1, LookAround},
    {1, 210, 30, FrameStepThief},
    {211, 211, 1, UseKey},
    {240, 451, 30, FrameStepThief},
    {453, 453, 1, KeyTurns},
    {473, 473, 1, UnlockRightDoor},
};
constexpr Cue kUnlockBackDoor[] = {
    {0, 0, 1, LookAround},
    {1, 210, 30, FrameStepThief},
    {211, 211, 1, UseKey},
    {240, 451, 30, FrameStepThief},
    {453, 453, 1, KeyTurns},
    {473, 473, 1, UnlockLeftDoor},
};
// The bubble fades in over frames 1 to 74, and the sequence ends at 75 with it still shown.
constexpr Cue kNoKey[] = {
    {0, 0, 1, Think},
    {1, kBubbleFadeFrames, 1, BubbleFadesIn},
    {75, 75, 1, KeepThinking},
};
// The lift opens at 0, 30 and 60, and he fades out over 272 to 399. It closes at 420, 450 and 480
// and carries him at 520.
constexpr Cue kLiftRide[] = {
    {0, 60, 30, LiftOpens},
    {61, 61, 1, LookAround},
    {62, 270, 30, FrameStepThief},
    {271, 271, 1, Walking},
    {272, 399, 1, FadeOutThief},
    {400, 490, 30, LiftCloses},
    {520, 520, 1, LiftCarries},
};
// Starting at 1 with Every 30, the lift opens at 30 and 60 and closes at 240 and 270; play resumes
// at 300.
constexpr Cue kLiftArrive[] = {
    {1, 60, 30, LiftOpens},
    {101, 227, 1, FadeInThief},
    {239, 270, 30, LiftCloses},
    {300, 300, 1, Finish},
};
// He climbs 69 pixels over frames 1 to 69, the picture stepping at 10, 20, …, 60. He fades out
// over 71 to 197, changes floor at 198, fades in over 199 to 326 and climbs at 329 to 357.
constexpr Cue kStairsUp[] = {
    {0, 0, 1, MountStairsUp},
    {1, 69, 1, ClimbUp},
    {1, 69, 10, ClimbStepThief},
    {71, 197, 1, FadeOutThief},
    {198, 198, 1, FloorUp},
    {199, 326, 1, FadeInThief},
    {329, 357, 1, ClimbUp},
    {329, 357, 10, ClimbStepThief},
    {358, 358, 1, OffStairs},
};
constexpr Cue kStairsDown[] = {
    {0, 0, 1, MountStairsDown},
    {1, 29, 1, ClimbDown},
    {1, 29, 10, ClimbStepThief},
    {31, 157, 1, FadeOutThief},
    {158, 158, 1, FloorDown},
    {159, 286, 1, FadeInThief},
    {288, 356, 1, ClimbDown},
    {288, 356, 10, ClimbStepThief},
    {358, 358, 1, OffStairs},
};
// The picture steps at 30 to 210 (seven times), then at 240, 270, 300 and 330; the key is credited
// at 333.
constexpr Cue kTakeKey[] = {
    {0, 0, 1, KeyFound},
    {1, 210, 30, FrameStepThief},
    {212, 212, 1, Reach},
    {213, 331, 30, FrameStepThief},
    {333, 333, 1, KeyTaken},
};
// The picture steps at 30, 60, 90 and 120, and the credit comes at 122.
constexpr Cue kTake[] = {
    {0, 0, 1, Reach},
    {1, 120, 30, FrameStepThief},
    {122, 122, 1, Taken},
};
// HideNumbers fires each frame until LevelDone. The crush picture steps at 20, 40, …, 200, ten
// times; the safe opens at 250 and the level ends at 550.
constexpr Cue kCrackSafe[] = {
    {0, kOnward, 1, HideNumbers},
    {0, 0, 1, Crush},
    {1, 200, 20, FrameStepThief},
    {250, 250, 1, SafeOpen},
    {550, 550, 1, LevelDone},
};
// clang-format on

// Each sequence's timetable: a switch without a default, so a sequence added to Seq without its
// timetable does not compile in the tests' build.
constexpr std::span<const Cue> Timetable(Seq seq) {
    switch (seq) {
        case Seq::WalkRight:
            return kWalkRight;
        case Seq::WalkLeft:
            return kWalkLeft;
        case Seq::OpenDoor:
            return kOpenDoor;
        case Seq::OpenBackDoor:
            return kOpenBackDoor;
        case Seq::LiftRide:
            return kLiftRide;
        case Seq::LiftArrive:
            return kLiftArrive;
        case Seq::StairsUp:
            return kStairsUp;
        case Seq::StairsDown:
            return kStairsDown;
        case Seq::TakeKey:
            return kTakeKey;
        case Seq::TakeMoney:
        case Seq::TakeTime:
        case Seq::TakeLife:
            return kTake;
        case Seq::CrackSafe:
            return kCrackSafe;
        case Seq::NoKey:
            return kNoKey;
        case Seq::UnlockDoor:
            return kUnlockDoor;
        case Seq::UnlockBackDoor:
            return kUnlockBackDoor;
    }
    // Reached only for a value outside the enumerators, such as kSequenceCount in the check below;
    // the empty span marks no timetable.
    return {};
}

// kSequenceCount covers exactly the sequences that have a timetable.
constexpr bool CountMatchesTimetables() {
    // Every index below kSequenceCount must have cues and the one at kSequenceCount must not, so
    // the count can be neither short nor long.
    for (int i = 0; i < kSequenceCount; ++i)
        if (Timetable(static_cast<Seq>(i)).empty()) return false;
    return Timetable(static_cast<Seq>(kSequenceCount)).empty();
}
static_assert(CountMatchesTimetables());

// The timetables keep the timings the level checker plans with.
constexpr int LastFrame(Seq seq) {
    int last = 0;
    // The largest From, not To: the kOnward cue makes kWalkRight's last frame 259.
    for (const Cue& cue : Timetable(seq)) last = std::max(last, cue.From);
    return last;
}
constexpr int FrameOf(Seq seq, void (*step)(Step&)) {
    // The From of the first cue running that step, or −1 if there is none.
    for (const Cue& cue : Timetable(seq))
        if (cue.Do == step) return cue.From;
    return -1;
}
static_assert(LastFrame(Seq::WalkRight) == rules::WalkThroughDoorLastFrame &&
              LastFrame(Seq::WalkLeft) == rules::WalkThroughDoorLastFrame);
static_assert(FrameOf(Seq::WalkRight, IntoRightRoom) == rules::WalkThroughDoorRoomFrame &&
              FrameOf(Seq::WalkLeft, IntoLeftRoom) == rules::WalkThroughDoorRoomFrame);
static_assert(LastFrame(Seq::OpenDoor) == rules::OpenDoorLastFrame &&
              LastFrame(Seq::OpenBackDoor) == rules::OpenDoorLastFrame);
static_assert(LastFrame(Seq::UnlockDoor) == rules::UnlockDoorLastFrame &&
              LastFrame(Seq::UnlockBackDoor) == rules::UnlockDoorLastFrame);
static_assert(FrameOf(Seq::LiftRide, LiftCarries) == rules::LiftRideLastFrame &&
              LastFrame(Seq::LiftRide) == rules::LiftRideLastFrame);
static_assert(LastFrame(Seq::LiftArrive) == rules::LiftArriveLastFrame);
static_assert(LastFrame(Seq::StairsUp) == rules::StairsLastFrame &&
              LastFrame(Seq::StairsDown) == rules::StairsLastFrame);
static_assert(FrameOf(Seq::StairsUp, FloorUp) == rules::StairsUpFloorFrame &&
              FrameOf(Seq::StairsDown, FloorDown) == rules::StairsDownFloorFrame);
static_assert(LastFrame(Seq::TakeKey) == rules::TakeKeyLastFrame);
static_assert(LastFrame(Seq::TakeMoney) == rules::TakeLastFrame);
static_assert(LastFrame(Seq::CrackSafe) == rules::CrackSafeLastFrame);

}  // namespace

// Running flags already set stay as they are; the new timetable's frame-0 cues fire on the first
// SequenceFrame.
void StartSequence(app::TForm1& form, Seq seq) {
    form.StepCounter = 0;
    Game(form).SetRunning(seq, true);
    form.Timers.Switch(form.Timers.GameTimer, form.Timers.AnimTimer);
}

void SequenceFrame(app::TForm1& form) {
    GameState& game = Game(form);
    if (game.Player) {
        // Only the lowest-numbered running sequence acts each frame; the break skips the rest.
        for (int i = 0; i < kSequenceCount; ++i) {
            if (!game.Sequences[i]) continue;
            Step step{form, game, *game.Player, static_cast<Seq>(i), form.StepCounter};
            for (const Cue& cue : Timetable(static_cast<Seq>(i))) {
                if (step.Frame >= cue.From && step.Frame <= cue.To && step.Frame % cue.Every == 0)
                    cue.Do(step);
            }
            break;
        }
    }
    // Advanced after the cues, so a step that sets StepCounter to 0 sees it become 1 here.
    form.StepCounter += 1;
    // An alarm raised in the frame that started the sequence begins once the sequence is over,
    // from its first frame: the sequence has used the frame count meanwhile.
    if (form.ScreenState == app::ssAlarm && form.Timers.Hook() != &form.Timers.AnimTimer)
        form.StepCounter = 0;
    BeginFrame(form);
    form.OmegaSprite1.MoveAll(1.0f);
    ShowDoorClues(form);
    form.OmegaSprite1.DrawAll();
    // Panel text is skipped while TimeBonusRunning is set, from the safe sequence onward.
    if (!game.TimeBonusRunning) PanelText(form);
    EndFrame(form);
}

}  // namespace game
