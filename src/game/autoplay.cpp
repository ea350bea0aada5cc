/*
 * Plays the headless game to its end on its own, pressing the keys that routes planned in advance
 * call for and checking every outcome against the route's prediction. BeforeFrame runs once per
 * frame and acts on the screen state. On a new level's intro, StartHouse plans the house through
 * PlanHouse. During play, Playing steps the House record through its phases. When a level ends,
 * HouseDone adds that house's predicted score to predicted_. The score is compared with predicted_
 * at the next intro and at name entry, and the high-score screen must list it.
 */
#include "game/autoplay.h"

#include <cmath>

#include "app/form.h"
#include "game/game_state.h"
#include "game/player.h"
#include "records/high_scores.h"
#include "world/level_figures.h"
#include "world/level_file.h"
#include "world/world_objects.h"

namespace game {

namespace vk = platform::vk;
using world::StepKind;

namespace {

// Points per pile slot, indexed by the step's object; a pile named mon3 counts kMoneyValue[3]
// whatever its slot.
constexpr int kMoneyValue[4] = {10, 30, 70, 100};
// LaserClear counts a beam as a danger only while its Y is above this.
constexpr float kLowBeamY = 270.0f;

// The key that does an action.
int ActionKey(StepKind kind) {
    switch (kind) {
        case StepKind::StairsUp:
            return vk::Up;
        case StepKind::StairsDown:
            return vk::Down;
        case StepKind::TakeKey:
        case StepKind::TakeMoney:
        case StepKind::CrackSafe:
            return vk::Space;
        case StepKind::Walk:
        case StepKind::Wait:
        case StepKind::OpenDoor:
        case StepKind::UnlockDoor:
        case StepKind::ThroughDoor:
        case StepKind::OpenBackDoor:
        case StepKind::UnlockBackDoor:
        case StepKind::ThroughBackDoor:
        case StepKind::Lift:
            break;
    }
    return vk::Control;
}

// The beam as the game moves it, one frame on.
struct Beam {
    float Y;
    double Speed, Travel, Limit;
    bool Moving;

    // The sweep turns at both ends without moving Travel on the turning frame: with Speed 2,
    // Travel 98 and Limit 100, one call gives Travel 100 and Y plus 2, and the next flips Speed to
    // -2 and lowers Y by only 1. Downward it runs while Travel is above 5.
    void Move() {
        if (!Moving) return;
        if (Speed > 0) {
            if (Travel < Limit) {
                Travel += Speed;
                Y = static_cast<float>(Y + Speed);
            } else {
                Speed = -Speed;
                Y = Y - 1;
            }
        } else if (Travel > 5) {
            Travel += Speed;
            Y = static_cast<float>(Y + Speed);
        } else {
            Speed = -Speed;
            Y = Y + 1;
        }
    }
};

}  // namespace

// Progress through one house; StartHouse makes a fresh one per level, so nothing carries over.
struct Autoplay::House {
    // Begin checks the thief and issues the step, Holding keeps an arrow down and Waiting counts
    // idle frames; Released and Acting close the step so the next one begins in the same frame.
    enum class Phase : uint8_t { Begin, Holding, Released, Waiting, Acting };

    int Level = 0;
    world::RouteReport Route;
    size_t Step = 0;
    Phase At = Phase::Begin;
    int Arrow = 0;
    int WaitLeft = 0;
    bool SequenceSeen = false;  // the action's key started a sequence
    int MoneyBefore = 0;
    int ExpectedMoney = 0;
    int BigPiles = 0;  // third-slot piles that were the big one
    int Frames = 0;    // frames played in the house, sequences included
    int Waited = 0;    // frames stood for a beam beyond the route's own waits
    bool Finished = false;
};

// A failed load returns a default report with error filled in, which StartHouse checks before
// Found.
world::RouteReport PlanHouse(const app::TForm1& form, int level, std::string& error) {
    const world::LevelInfo& info = world::LevelTable(level);
    auto house = std::make_unique<world::THouse>();
    world::RouteReport report;
    if (!world::LoadLevelFile(*house, info.File, info.LastRow, info.LastCol, error)) return report;
    house->LastRow = info.LastRow;
    house->LastCol = info.LastCol;
    // The contacts are measured with sprites of an engine of their own.
    engine::TOmegaSprite scratch(form.Platform);
    const world::Figures figures =
        world::FiguresFromImages(form.OmegaImageList1.ImageList, level, &scratch);
    return world::BestScoreRoute(*house, info, figures);
}

Autoplay::Autoplay(app::HeadlessGame& game, std::string name)
    : game_(game), name_(std::move(name)) {}

Autoplay::~Autoplay() = default;

// Later reasons are dropped, so the message names the earliest divergence.
void Autoplay::Fail(const std::string& why) {
    if (problem_.empty()) problem_ = why;
}

namespace {

// Whether a score enters the table: some entry is lower, or no number at all.
bool HasRoomFor(const records::HighScoreTable& table, int score) {
    for (const records::HighScore& entry : table) {
        const std::optional<int64_t> value = records::ScoreValue(entry.Score);
        if (!value || *value < score) return true;
    }
    return false;
}

}  // namespace

// Returns whether play goes on, already false on the frame that records a problem.
bool Autoplay::BeforeFrame() {
    if (done_ || !problem_.empty()) return false;
    app::TForm1& form = game_.Form;
    GameState* state = form.Game.get();
    switch (form.ScreenState) {
        case app::ssTitle:
            if (!pressedTitle_) game_.Press(vk::Space);
            pressedTitle_ = true;
            break;
        case app::ssMainMenu:
            // A final score the table has no room for goes back to the menu: the game is over
            // all the same.
            if (house_ && typedName_ && !HasRoomFor(form.Records.HighScores, predicted_)) {
                done_ = true;
                break;
            }
            if (house_) {
                Fail("back on the main menu in the middle of the game");
                break;
            }
            // Return once MenuIndex is 0, otherwise Up, one key per frame.
            game_.Press(form.MenuIndex == 0 ? vk::Return : vk::Up);
            break;
        case app::ssLevelIntro:
            // A level other than the house in hand, or no house yet, means the previous house is
            // over: the score is checked against the running prediction before the next house is
            // planned.
            if (!house_ || house_->Level != form.Level) {
                if (house_ && form.Score != predicted_) {
                    Fail("after house " + std::to_string(house_->Level) + " the score is " +
                         std::to_string(form.Score) + ", the routes predict " +
                         std::to_string(predicted_));
                    break;
                }
                if (!StartHouse()) break;
            }
            if (!state->WaitOver) game_.Press(vk::Return);
            break;
        case app::ssQuickHelp:
            if (state->HelpWaiting) game_.Press(vk::Space);
            break;
        case app::ssPlaying:
            if (!house_ || house_->Finished) {
                Fail("playing without a route");
                break;
            }
            house_->Frames += 1;
            // While the animation timer is the hook, a sequence is running: the frame counts
            // toward Frames and marks SequenceSeen, but the route waits.
            if (form.Timers.Hook() == &form.Timers.AnimTimer) {
                house_->SequenceSeen = true;
                break;
            }
            Playing();
            break;
        case app::ssLevelComplete:
            // Finished makes HouseDone run once per house, though this screen lasts many frames.
            if (house_ && !house_->Finished) HouseDone();
            if (!state->TimeBonusRunning) game_.Press(vk::Return);
            break;
        case app::ssScoreEntry:
            if (house_ && !house_->Finished) HouseDone();
            if (state->ResultHold > 0) break;  // the result picture first, alone
            if (state->NameEntryActive) {
                if (form.Score != predicted_) {
                    Fail("the final score is " + std::to_string(form.Score) +
                         ", the routes predict " + std::to_string(predicted_));
                    break;
                }
                // The name goes in on the first entry frame, Return on a later one.
                if (!typedName_) {
                    game_.Type(name_);
                    typedName_ = true;
                } else {
                    game_.Press(vk::Return);
                }
            } else {
                game_.Press(form.MenuIndex == 1 ? vk::Return : vk::Down);  // "no"
            }
            break;
        case app::ssHighScores: {
            // Names are compared in CP-1251, scores as decimal text.
            const std::string name = platform::Utf8ToCp1251(name_);
            bool listed = false;
            for (const records::HighScore& entry : form.Records.HighScores)
                listed |= entry.Name == name && entry.Score == std::to_string(predicted_);
            if (!listed) Fail("the high-score table does not list the score");
            done_ = listed;
            break;
        }
        // The routes never lead here.
        case app::ssGameMenu:
        case app::ssHelp:
        case app::ssOptions:
        case app::ssClearScores:
        case app::ssQuitConfirm:
        case app::ssScared:
        case app::ssPaused:
        case app::ssTimeUp:
        case app::ssAlarm:
        case app::ssExitScreen:
            Fail(std::string("the game went to ") + app::ScreenStateName(form.ScreenState));
            break;
    }
    return !done_ && problem_.empty();
}

// Returns false, reason passed to Fail, when loading fails or no route reaches the safe.
bool Autoplay::StartHouse() {
    const int level = game_.Form.Level;
    house_ = std::make_unique<House>();
    house_->Level = level;
    std::string error;
    house_->Route = PlanHouse(game_.Form, level, error);
    if (!error.empty()) {
        Fail(error);
        return false;
    }
    if (!house_->Route.Found) {
        Fail("house " + std::to_string(level) + " has no route to its safe");
        return false;
    }
    return true;
}

// Whether walking straight to `target` now, letting go there and standing one frame more,
// keeps every playing frame clear of a low beam across the thief.
bool Autoplay::LaserClear(int target, bool right) const {
    const app::TForm1& form = game_.Form;
    const TPlayer& thief = *form.Game->Player;
    const world::TRoom& room = form.Game->House.Room(thief.Floor, thief.Column);
    if (!room.HasLaser || !room.LaserSprite || !thief.Image()) return true;
    const world::TLaser& laser = *room.LaserSprite;
    Beam beam{laser.Y(), laser.SweepSpeed, laser.SweepTravel, laser.SweepLimit, laser.LaserMoving};
    const double half = (laser.Image() ? laser.Image()->TileWidth : laser.Width()) / 2;
    const int width = thief.Image()->TileWidth;
    const int steps = std::abs(target - thief.RoomOffset);
    for (int k = 0; k <= steps + 2; ++k) {
        // A step right scrolls the house, beam and all, one pixel left.
        const int walked = std::min(k, steps) * (right ? 1 : -1);
        // Half is integer-halved (width 7 gives 3). A hit needs d between minus the thief's width
        // and 0: with width 20 and thief X 100, a beam point at 110 gives d -10, a hit while Y is
        // above 270.
        const double d = double(thief.X()) - (laser.X() - walked) - half;
        if (beam.Y > kLowBeamY && d < 0 && d > -width) return false;
        beam.Move();
    }
    return true;
}

// Steps that need no frame of their own, such as a finished wait or a released walk, hand over to
// the next step within the same call.
bool Autoplay::Playing() {
    House& h = *house_;
    const TPlayer* thief = game_.Form.Game->Player;
    if (!thief) {
        Fail("no thief in play");
        return false;
    }
    while (true) {
        if (h.Step >= h.Route.Steps.size()) {
            Fail("house " + std::to_string(h.Level) + ": the route ended short of the safe");
            return false;
        }
        const world::RouteStep& step = h.Route.Steps[h.Step];
        switch (h.At) {
            case House::Phase::Begin: {
                if (thief->Column != step.Column || thief->Floor != step.Row) {
                    Fail("house " + std::to_string(h.Level) + ", step " +
                         std::to_string(h.Step + 1) + ": the thief is in the wrong room");
                    return false;
                }
                if (step.Kind == StepKind::Walk) {
                    // Already at the target, the step only turns, so FacingRight picks the arrow.
                    const bool right = step.Offset != thief->RoomOffset
                                           ? step.Offset > thief->RoomOffset
                                           : step.FacingRight;
                    if (!LaserClear(step.Offset, right)) {
                        h.Waited += 1;  // the beam is coming down: let it pass
                        return true;
                    }
                    h.Arrow = right ? vk::Right : vk::Left;
                    game_.KeyDown(h.Arrow);
                    h.At = House::Phase::Holding;
                    return true;
                }
                if (step.Kind == StepKind::Wait) {
                    h.WaitLeft = step.Frames;
                    h.At = House::Phase::Waiting;
                    continue;
                }
                // Action steps need the exact offset and the exact facing.
                if (thief->RoomOffset != step.Offset || thief->FacingRight != step.FacingRight) {
                    Fail("house " + std::to_string(h.Level) + ", step " +
                         std::to_string(h.Step + 1) + " (" + world::StepName(step.Kind) +
                         "): the thief stands at " + std::to_string(thief->RoomOffset) + ", not " +
                         std::to_string(step.Offset));
                    return false;
                }
                h.MoneyBefore = thief->LevelMoney;
                h.ExpectedMoney = h.MoneyBefore;
                // Set before the key, since Acting compares it once the sequence is over.
                if (step.Kind == StepKind::TakeMoney) {
                    const world::TRoom& room =
                        game_.Form.Game->House.Room(thief->Floor, thief->Column);
                    const world::TMoney* pile = room.MoneySprites[step.Object];
                    const bool big = pile && pile->Name() == "mon3";
                    h.BigPiles += big;
                    h.ExpectedMoney += big ? kMoneyValue[3] : kMoneyValue[step.Object];
                }
                h.SequenceSeen = false;
                game_.Press(ActionKey(step.Kind));
                h.At = House::Phase::Acting;
                return true;
            }
            case House::Phase::Holding:
                // Let go on the first frame the thief is in place; the next frame passes through
                // Released, so he stands still one frame.
                if (thief->RoomOffset == step.Offset && thief->FacingRight == step.FacingRight) {
                    game_.KeyUp(h.Arrow);
                    h.At = House::Phase::Released;
                }
                return true;
            case House::Phase::Waiting:
                // A wait of 3: its first frame counts down to 2, the next two reach 0, and the
                // fourth moves on.
                if (h.WaitLeft > 0) {
                    h.WaitLeft -= 1;
                    return true;
                }
                break;
            case House::Phase::Released:
                break;
            case House::Phase::Acting:
                // The first Playing call after the press fails unless BeforeFrame saw an animation
                // frame in between.
                if (!h.SequenceSeen) {
                    Fail("house " + std::to_string(h.Level) + ", step " +
                         std::to_string(h.Step + 1) + " (" + world::StepName(step.Kind) +
                         "): the key started nothing");
                    return false;
                }
                if (thief->LevelMoney != h.ExpectedMoney) {
                    Fail("house " + std::to_string(h.Level) + ": the money taken is " +
                         std::to_string(thief->LevelMoney - h.MoneyBefore));
                    return false;
                }
                break;
        }
        h.Step += 1;
        h.At = House::Phase::Begin;
    }
}

void Autoplay::HouseDone() {
    House& h = *house_;
    h.Finished = true;
    const world::LevelInfo& info = world::LevelTable(h.Level);
    const int score = world::PredictedScore(h.Route, info, h.BigPiles);
    const int money = h.Route.Money + world::kBigPileExtra * h.BigPiles;
    // Undoes the score formula for the report: a score of 1500 with money 300 and 1000 safe points
    // leaves (1500 - 300 - 1000) / 5 = 40 seconds.
    const int secondsLeft = (score - money - world::kSafePoints * h.Level) / 5;
    predicted_ += score;
    report_.push_back(
        "house " + std::to_string(h.Level) + ": route " + std::to_string(h.Route.Frames) +
        " frames, played " + std::to_string(h.Frames) + ", money " + std::to_string(money) + ", " +
        std::to_string(secondsLeft) + " s left, predicted score " + std::to_string(predicted_));
    // Played off the route's pace (a beam waited for): the route shows where.
    if (h.Frames != h.Route.Frames + world::TurnFrames(h.Route))
        report_.push_back(world::DescribeRoute(h.Route));
}

}  // namespace game
