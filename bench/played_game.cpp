/*
 * Runs the headless game for the frame benches. Start builds a fresh seeded game and, for a house
 * above 0, lets the built-in player step frames until that house is being played, then sets the
 * raster. InHouse tells whether the game is still on the bench's screen. TimeNext restarts
 * whenever the game leaves that screen or the player stops, and times single frames in thread CPU
 * time. It returns a time only for a frame that stays on that screen and is of the kind asked for.
 */
#include "played_game.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "app/form.h"
#include "app/screen_state.h"
#include "cpu_clock.h"
#include "game/game_state.h"
#include "game/player.h"

namespace bench {

void EnterGameDirectory() {
    if (chdir(QUORVEL_GAME_DIR) != 0)
        throw std::runtime_error(std::string("no game directory at ") + QUORVEL_GAME_DIR +
                                 ": build the game first");
}

PlayedGame::PlayedGame(int house, bool raster, uint64_t seed)
    : house_(house), raster_(raster), seed_(seed) {
    Start();
}

PlayedGame::~PlayedGame() = default;

void PlayedGame::Start() {
    // The old player goes first, before the game it was built over is replaced.
    player_.reset();
    game_ = std::make_unique<app::HeadlessGame>(seed_);
    if (!game_->Start()) {
        std::string why = "the game did not start";
        for (const auto& message : game_->Platform.Messages) why += ": " + message.Text;
        throw std::runtime_error(why);
    }
    app::TForm1& form = game_->Form;
    if (house_ > 0) {
        // The built-in player goes through the menu into the house, which the main menu is
        // told to start with; the way there is not drawn.
        player_ = std::make_unique<game::Autoplay>(*game_);
        while (!(form.ScreenState == app::ssPlaying && form.Level == house_)) {
            // The main menu starts the house form.Level names, so setting it on every menu frame
            // steers the player into house_.
            if (form.ScreenState == app::ssMainMenu) form.Level = house_;
            if (!player_->BeforeFrame() || !game_->Frame())
                throw std::runtime_error("the built-in player did not reach house " +
                                         std::to_string(house_) + ": " + player_->Problem());
        }
    }
    game_->Platform.SetRaster(raster_);
}

bool PlayedGame::InHouse() const {
    const app::TForm1& form = game_->Form;
    if (game_->Ended) return false;
    if (house_ == 0) return form.ScreenState == app::ssTitle;
    return form.ScreenState == app::ssPlaying && form.Level == house_;
}

double PlayedGame::TimeNext(FrameKind kind) {
    for (;;) {
        if (!InHouse()) Start();
        const app::TForm1& form = game_->Form;
        // Both are read before the frame: a frame is a sequence if the animation timer was hooked
        // when it began.
        const bool sequence = form.Timers.Hook() == &form.Timers.AnimTimer;
        const game::TPlayer* thief = form.Game ? form.Game->Player : nullptr;
        const int offset = thief ? thief->RoomOffset : 0;
        // The player's move is made outside the timed span.
        if (player_ && !player_->BeforeFrame()) {
            Start();  // the house is over, or the player lost its way
            continue;
        }
        const double start = ThreadSeconds();
        if (!game_->Frame()) continue;
        const double seconds = ThreadSeconds() - start;
        if (!InHouse()) continue;  // the frame that left the house counts as none
        switch (kind) {
            case FrameKind::Title:
                return seconds;
            case FrameKind::Sequence:
                if (sequence) return seconds;
                break;
            case FrameKind::Walking:
                thief = form.Game->Player;
                // A step is a change of RoomOffset across the frame, e.g. 40 before and 44 after;
                // a sequence frame never counts as walking.
                if (!sequence && thief && thief->RoomOffset != offset) return seconds;
                break;
        }
    }
}

}  // namespace bench
