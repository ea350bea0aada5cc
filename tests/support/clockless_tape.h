// The forgery of a stopped clock: a real game's tape with every countdown tick taken out and the
// keys after each house's end moved later by as long as the longer time-bonus tally takes, so
// that the game plays on as before and ends with every house's full time bonus. It is made by
// replaying the changed tape here with the clock's check put off frame by frame; the verifier
// must refuse what comes out.
#pragma once

#include <algorithm>
#include <string>

#include "app/headless_game.h"
#include "game/game_state.h"
#include "game_dir.h"
#include "records/tape.h"

namespace testsupport {

struct ClocklessTape {
    std::string Bytes;  // empty when the forgery did not come off
    int32_t Score = 0;  // what it claims
};

inline ClocklessTape StopTheClock(const std::string& honest) {
    records::Tape tape;
    if (records::DecodeTape(honest, tape).Problem != records::TapeProblem::None) return {};
    std::erase_if(tape.Events, [](const records::TapeEvent& e) {
        return e.What == records::TapeEvent::Kind::Tick;
    });
    GameDir dir;
    app::HeadlessGame game(tape.Seed);
    game.Play(std::move(tape));
    if (!game.Start()) return {};
    app::TapeDeck& deck = game.Form.Tapes;
    records::Tape& forged = deck.Tape;
    do {
        game.Form.Timers.Timer1.Paced = 0;
        const game::GameState* state = game.Form.Game.get();
        // A key the tape presses while the longer tally still runs waits for its end.
        if (game.Form.ScreenState == app::ssLevelComplete && state && state->TimeBonusRunning &&
            deck.Next < forged.Events.size() && forged.Events[deck.Next].Frame == deck.Frames) {
            for (size_t i = deck.Next; i < forged.Events.size(); ++i) forged.Events[i].Frame += 1;
            forged.Frames += 1;
        }
    } while (game.Frame());
    if (!deck.GameOver || deck.GameOverFrame != forged.Frames) return {};
    forged.Score = deck.EndScore;
    return {records::EncodeTape(forged), forged.Score};
}

}  // namespace testsupport
