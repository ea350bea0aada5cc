// Tapes: the replay of a run of the game, from its start to the final score of its last game.
// The logic is deterministic given its random seed and the events it is fed, so the seed, the
// records the run started with and every event with the frame it came before are enough to play
// the same run again, frame for frame. The byte layout is described in docs/tapes.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/settings.h"

namespace records {

// The layout's version: a reader refuses every other.
inline constexpr uint16_t TapeFormat = 1;
// Bounds a reader holds every tape to, whoever reads it: the game, its replays and the score
// service's worker. The file as stored or sent: the game sends no larger tape, the service takes
// none. A real game's tape is some kilobytes.
inline constexpr size_t MaxTapeBytes = 256 * 1024;
// Its inflated contents, the run's length (twelve hours of frames), any one text (version, name,
// typed characters).
inline constexpr size_t MaxTapePayload = 4 << 20;
inline constexpr int64_t MaxTapeFrames = int64_t{120} * 60 * 60 * 12;
inline constexpr size_t MaxTapeText = 1024;
// Events: no more than four a frame on average (480 a second, where a held key repeats some 30
// times a second and no hand presses more than a few keys) beside a few hundred for the run's
// start; and the decoded tape, contents and events together, takes at most 16 MB.
inline constexpr int64_t MaxTapeEventsPerFrame = 4;
inline constexpr int64_t MaxTapeEventsBeside = 256;
inline constexpr size_t MaxTapeMemory = 16 << 20;
constexpr int64_t MaxTapeEvents(int64_t frames) {
    return MaxTapeEventsBeside + MaxTapeEventsPerFrame * frames;
}

// What the logic was fed before a frame.
struct TapeEvent {
    enum class Kind : uint8_t {
        KeyDown,    // Key: virtual-key code 1..255 (auto-repeats too)
        KeyUp,      // Key
        Text,       // Text: typed characters, Windows-1251
        MouseDown,  // Key: the button; X, Y in the 800x600 picture
        Tick,       // the one-second timer fired
        Close,      // the window was asked to close
        Terminate,  // a signal asked the program to end
        Activate,   // the window became active
    };
    int64_t Frame = 0;  // frames that had run before it
    Kind What = Kind::KeyDown;
    int Key = 0;
    int X = 0, Y = 0;
    std::string Text;
};

struct Tape {
    std::string Version;            // the program that recorded it
    uint64_t DataHash = 0;          // its game data (HashGameData)
    uint64_t Seed = 0;              // the random generator's state when the run started
    Records StartRecords;           // the settings and high scores the run started with
    std::vector<TapeEvent> Events;  // in the order the logic saw them
    int64_t GameStart = 0;          // frames run before the taped game left the main menu
    int64_t Frames = 0;  // frames run, the last one being the frame the final score was taken in
    int32_t Score = 0;   // the final score and the name typed for it, as claimed
    std::string Name;    // Windows-1251
};

// The file's bytes: header, zlib stream, checksum.
std::string EncodeTape(const Tape& tape);

// Why a tape cannot be read; the message names the place.
enum class TapeProblem : uint8_t {
    None,
    Damaged,      // not a tape, cut short, a checksum that does not match, or values out of bounds
    OtherFormat,  // a tape of another layout version
};

struct TapeReading {
    TapeProblem Problem = TapeProblem::None;
    std::string Message;
};

// Reads a tape from its bytes. On a problem `tape` is left in an unspecified but valid state.
TapeReading DecodeTape(std::string_view bytes, Tape& tape);

// Reads a tape file: a regular file, at most MaxTapeBytes, opened without blocking.
TapeReading ReadTapeFile(const std::string& path, Tape& tape);

// FNV-1a (64 bits) over each file's name, bytes and length, in the order given. Tells a
// recording's game data from another's. Read as every outside file is (no FIFO, no device, at most
// MostHashedBytes each): a file the game could not have read counts as what could be read of it,
// so a wrong file costs a different hash, never a hang.
inline constexpr uint64_t MostHashedBytes = uint64_t{1} << 30;  // the data file's own limit
uint64_t HashGameData(const std::vector<std::string>& files);

// Keeps a finished tape in `folder` (made when missing) as NNNNNN-SCORE.tape, NNNNNN counting up
// from the newest tape there, then removes the tapes that are neither among the ten newest nor
// among the ten best. False with `error` when the tape could not be written.
bool KeepTape(const std::string& folder, const std::string& bytes, int32_t score,
              std::string& error);

}  // namespace records
