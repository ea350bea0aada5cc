// The built-in player: plays the whole game on the headless back-end, from the title through
// the six houses to the high-score table, as a player at the keyboard would. In each house it
// follows the level checker's fastest route, pressing the game's own keys; it reads the game to
// know where the thief stands and when an action has ended, and before it walks under a laser
// it watches the beam and waits until the way across stays clear.
//
// The score it ends with must be the one the routes predict: the money taken, each house's
// safe, and five points for every second left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "world/level_check.h"

namespace game {

class Autoplay {
public:
    explicit Autoplay(app::HeadlessGame& game, std::string name = "Вор");
    ~Autoplay();

    // Queues the keys for the next frame. False once the run is over: the high-score table is
    // up (Done) or something went wrong (Problem).
    bool BeforeFrame();

    bool Done() const { return done_; }
    const std::string& Problem() const { return problem_; }
    int PredictedScore() const { return predicted_; }
    // One line per house: its route, the frames it took, what it earned.
    const std::vector<std::string>& Report() const { return report_; }

private:
    struct House;

    void Fail(const std::string& why);
    bool Playing();
    bool StartHouse();
    bool NextStep();
    bool LaserClear(int target, bool right) const;
    void HouseDone();

    app::HeadlessGame& game_;
    std::string name_;  // UTF-8
    std::unique_ptr<House> house_;
    bool done_ = false;
    std::string problem_;
    int predicted_ = 0;
    std::vector<std::string> report_;
    bool pressedTitle_ = false, typedName_ = false;
};

// The fastest route of house `level` as the checker finds it with the game's own pictures, from
// its level file in the working directory. Found is false (and `error` says why) when the file
// cannot be read.
world::RouteReport PlanHouse(const app::TForm1& form, int level, std::string& error);

}  // namespace game
