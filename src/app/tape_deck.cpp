/*
 * Records and replays the game's input tape and checks a replay against it. While recording,
 * TapeEvent and TapeTick append what the logic will act on, each stamped with deck.Frames, the
 * count of frame handler calls that TapeFrameRan keeps; TapeGameOver seals the tape with the final
 * frame, score and name. While playing, StartTape reseeds the random source from the tape, and
 * PlayTapeFrame feeds every event stamped with the current frame and then calls the hooked frame
 * timer itself. CheckTape is the check before play (version and data hash), and CheckEnding
 * compares where the replay ended with the tape's claim.
 */
#include "app/tape_deck.h"

#include "app/form.h"
#include "app/loop.h"
#include "world/level_table.h"

namespace app {

namespace {

using Kind = records::TapeEvent::Kind;
using Type = platform::Event::Type;

// Only codes 1 to 255 are taped; 0, negatives and codes of 256 and up are dropped.
bool IsKey(int key) { return key > 0 && key < 256; }

// Stamps the event with the number of frames run so far: an event taped after 41 frames carries 41
// and is fed just before the replay's 42nd frame handler runs.
void Put(TapeDeck& deck, records::TapeEvent event) {
    event.Frame = deck.Frames;
    deck.Tape.Events.push_back(std::move(event));
}

// Rebuilds the window event a taped one came from; the mouse button travels in Key. Fields not set
// keep platform::Event's defaults.
platform::Event ToWindowEvent(const records::TapeEvent& taped) {
    platform::Event event;
    switch (taped.What) {
        case Kind::KeyDown:
            event.Kind = Type::KeyDown;
            event.Key = taped.Key;
            break;
        case Kind::KeyUp:
            event.Kind = Type::KeyUp;
            event.Key = taped.Key;
            break;
        case Kind::Text:
            event.Kind = Type::Text;
            event.Text = taped.Text;
            break;
        case Kind::MouseDown:
            event.Kind = Type::MouseDown;
            event.Button = taped.Key;
            event.X = taped.X;
            event.Y = taped.Y;
            break;
        case Kind::Close:
            event.Kind = Type::CloseRequest;
            break;
        case Kind::Terminate:
            event.Kind = Type::Terminate;
            break;
        case Kind::Activate:
        case Kind::Tick:  // fed to the timer, never to the window's path
            event.Kind = Type::Activate;
            break;
    }
    return event;
}

// Window events go down the same HandleEvent path as live ones; ticks skip it and call Timer1's
// handler directly.
void Feed(TForm1& form, const records::TapeEvent& taped) {
    if (taped.What != Kind::Tick) {
        HandleEvent(form, ToWindowEvent(taped));
        return;
    }
    // A tick only ever fires while the countdown runs; one that finds it off changes nothing,
    // as it would not have happened.
    TTimer& timer = form.Timers.Timer1;
    if (!timer.Enabled) return;
    // Paced counts frames since the last tick; a tick restarts the count, which PlayTapeFrame
    // checks against MostPacedFramesPerTick.
    timer.Paced = 0;
    if (timer.OnTimer) timer.OnTimer();
}

// Names are kept in CP1251; the message converts them to UTF-8 before quoting.
std::string Quoted(const std::string& cp1251) {
    return "\"" + platform::Cp1251ToUtf8(cp1251) + "\"";
}

// Writes all 64 bits as 16 lowercase hex digits, zero-padded, filling from the right end: 255
// gives 00000000000000ff.
std::string Hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15];
    return text;
}

}  // namespace

// Lists DataFile first and then every level of world::kLevels in table order, and hashes that list
// with records::HashGameData.
uint64_t GameDataHash() {
    std::vector<std::string> files{platform::GamePath(DataFile)};
    for (const world::LevelInfo& level : world::kLevels)
        files.push_back(platform::GamePath(level.File));
    return records::HashGameData(files);
}

// Resets the counters for a new run. A replay keeps its loaded tape and reseeds the random source
// from it, so the logic draws the same numbers; a recording starts an empty tape stamped with
// ProgramVersion and the random source's current state as its seed.
void StartTape(TForm1& form) {
    TapeDeck& deck = form.Tapes;
    deck.Next = 0;
    deck.Frames = 0;
    deck.GameOver = false;
    deck.LateTick = -1;
    deck.Finished.clear();
    if (deck.Playing) {
        form.Random.Seed(deck.Tape.Seed);
        return;
    }
    deck.Tape = records::Tape{};
    deck.Tape.Version = ProgramVersion;
    deck.Tape.Seed = form.Random.State();
}

void TapeEvent(TForm1& form, const platform::Event& event) {
    TapeDeck& deck = form.Tapes;
    // Nothing is taped during a replay: its events come from the tape itself.
    if (deck.Playing) return;
    records::TapeEvent taped;
    switch (event.Kind) {
        case Type::KeyDown:
        case Type::KeyUp:
            // The logic has no flag for any other code.
            if (!IsKey(event.Key)) return;
            taped.What = event.Kind == Type::KeyDown ? Kind::KeyDown : Kind::KeyUp;
            taped.Key = event.Key;
            break;
        case Type::Text:
            // An empty text event is dropped.
            if (event.Text.empty()) return;
            taped.What = Kind::Text;
            taped.Text = event.Text;
            break;
        case Type::MouseDown:
            taped.What = Kind::MouseDown;
            // Only the low byte of the button is kept, stored in Key.
            taped.Key = event.Button & 0xFF;
            taped.X = event.X;
            taped.Y = event.Y;
            break;
        case Type::CloseRequest:
            taped.What = Kind::Close;
            break;
        case Type::Terminate:
            taped.What = Kind::Terminate;
            break;
        case Type::Activate:
            taped.What = Kind::Activate;
            break;
        case Type::MouseMove:
        case Type::MouseUp:
        case Type::ToggleFullScreen:
            return;  // the logic does nothing with them
        case Type::Deactivate:
            return;  // taped as the key releases it makes (PauseOnLeaving)
    }
    Put(deck, std::move(taped));
}

// Appends a Tick stamped with the current frame count; a replay's Feed hands it to Timer1's
// handler. Nothing is appended during a replay.
void TapeTick(TForm1& form) {
    if (form.Tapes.Playing) return;
    records::TapeEvent tick;
    tick.What = Kind::Tick;
    Put(form.Tapes, std::move(tick));
}

// Notes the frame in which the main menu handed over to a level intro as the tape's GameStart,
// then counts the frame. The count rises after the handler, so during a frame Frames still holds
// the number of frames run before it.
void TapeFrameRan(TForm1& form, ScreenState stateBefore) {
    TapeDeck& deck = form.Tapes;
    if (!deck.Playing && stateBefore == ssMainMenu && form.ScreenState == ssLevelIntro)
        deck.Tape.GameStart = deck.Frames;
    deck.Frames += 1;
}

void TapeGameOver(TForm1& form) {
    TapeDeck& deck = form.Tapes;
    deck.GameOver = true;
    // Called inside a frame handler, before TapeFrameRan counts that frame, so the frame is Frames
    // + 1: a score taken in the 100th frame, with Frames at 99, is placed at 100, which is what
    // Frames reads once that frame is counted.
    deck.GameOverFrame = deck.Frames + 1;
    deck.EndScore = form.Score;
    deck.EndName = form.Records.PlayerName;
    // A replay notes where it ended for CheckEnding and changes nothing on its tape.
    if (deck.Playing) return;
    deck.Tape.Frames = deck.GameOverFrame;
    deck.Tape.Score = form.Score;
    deck.Tape.Name = form.Records.PlayerName;
    // Hashed once, when the first tape is finished: the title does not wait for the data's hash,
    // and the files do not change under a running game.
    if (deck.Tape.DataHash == 0) deck.Tape.DataHash = GameDataHash();
    // Finished holds the encoded tape of the run up to this game; a later game in the same run
    // replaces it.
    deck.Finished = records::EncodeTape(deck.Tape);
    std::string error;
    // Tapes are the player's, kept beside Config.cfg; a folder that cannot be written was told of
    // once already.
    if (deck.Keep && form.Player.Writable &&
        !records::KeepTape(form.PlayerFile(TapeFolder), deck.Finished, form.Score, error))
        platform::Log("the game's tape was not kept: " + error);
}

bool PlayTapeFrame(TForm1& form) {
    TapeDeck& deck = form.Tapes;
    const std::vector<records::TapeEvent>& events = deck.Tape.Events;
    // Play ends once Frames reaches the tape's recorded final frame, or when the form is closed.
    if (form.Closed || deck.Frames >= deck.Tape.Frames) return false;
    // Feeds every event stamped with the current frame count, in tape order, before the frame
    // runs; a fed event that closes the form stops play at once.
    while (deck.Next < events.size() && events[deck.Next].Frame == deck.Frames) {
        Feed(form, events[deck.Next++]);
        if (form.Closed) return false;
    }
    TOmegaTimer* timer = form.Timers.Hook();
    // With no hooked or enabled frame timer the logic has no frame to run, so the replay stops.
    if (!timer || !timer->Enabled) return false;
    // The countdown's ticks came from the clock: a tape whose next tick comes later than any
    // clock allows played more than its seconds.
    TTimer& countdown = form.Timers.Timer1;
    // Paced rises only when the hooked timer ran the frame before, since && skips the increment
    // otherwise. With MostPacedFramesPerTick at 121, the 122nd paced frame without a tick between
    // marks LateTick and ends the replay.
    if (countdown.Enabled && timer->HasRun && ++countdown.Paced > MostPacedFramesPerTick) {
        deck.LateTick = deck.Frames;
        return false;
    }
    const ScreenState before = form.ScreenState;
    if (timer->OnTimer) timer->OnTimer();
    // Set here because the replay calls the handler directly rather than through
    // FrameTimers::TakeFrame, which would set it.
    timer->HasRun = true;
    TapeFrameRan(form, before);
    return true;
}

Verdict CheckTape(const records::Tape& tape, uint64_t dataHash, std::string& message) {
    // The version is checked before the data hash, so a tape that differs in both reports
    // OtherVersion.
    if (tape.Version != ProgramVersion) {
        message = "other version: the tape was recorded by \"" + tape.Version + "\", this is \"" +
                  ProgramVersion + "\"";
        return Verdict::OtherVersion;
    }
    if (tape.DataHash != dataHash) {
        message = "other data: the tape was recorded with game data " + Hex(tape.DataHash) +
                  ", this game's is " + Hex(dataHash);
        return Verdict::OtherData;
    }
    return Verdict::Verified;
}

Verdict CheckEnding(const TForm1& form, std::string& message) {
    const TapeDeck& deck = form.Tapes;
    const records::Tape& tape = deck.Tape;
    // The checks run in order, and the first that fails names the verdict: a late tick, then the
    // frame of the final score, then the score and name.
    if (deck.LateTick >= 0) {
        message = "late tick: at frame " + std::to_string(deck.LateTick) +
                  " the countdown had run " + std::to_string(MostPacedFramesPerTick) +
                  " frames since its last tick, the most a clock allows";
        return Verdict::LateTick;
    }
    // The replay must take a final score in exactly the tape's last frame; a score taken in
    // another frame, or none at all, is a mismatch even when the numbers agree.
    if (!deck.GameOver || deck.GameOverFrame != tape.Frames) {
        message = "score mismatch: the tape ends with a final score at frame " +
                  std::to_string(tape.Frames) + ", the replay " +
                  (deck.GameOver ? "took one at frame " + std::to_string(deck.GameOverFrame)
                                 : "took none (it stands in " +
                                       std::string(ScreenStateName(form.ScreenState)) + ")");
        return Verdict::ScoreMismatch;
    }
    if (deck.EndScore != tape.Score || deck.EndName != tape.Name) {
        message = "score mismatch: the tape claims " + std::to_string(tape.Score) + " by " +
                  Quoted(tape.Name) + ", the replay ends with " + std::to_string(deck.EndScore) +
                  " by " + Quoted(deck.EndName);
        return Verdict::ScoreMismatch;
    }
    message = "verified: " + std::to_string(tape.Score) + " by " + Quoted(tape.Name) + " in " +
              std::to_string(tape.Frames) + " frames";
    return Verdict::Verified;
}

}  // namespace app
