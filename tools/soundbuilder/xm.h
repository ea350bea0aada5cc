// Tracker modules in the FastTracker 2 "Extended Module" layout (version 1.04), the tune format
// the game's music player reads. We write only what our tunes use: one sample per instrument,
// 16-bit sample data, a volume envelope, linear frequencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundbuilder {

// Notes are numbered as in the file: 1 is C-0, 49 is C-4, 96 is B-7; 97 releases the note.
constexpr uint8_t kFirstNote = 1;
constexpr uint8_t kLastNote = 96;
constexpr uint8_t kKeyOff = 97;
constexpr uint8_t kMiddleC = 49;  // C-4
constexpr uint8_t kMaxVolume = 64;

// One channel of one row. Zero means "nothing here" for every field; `Volume` holds the
// volume column as stored (0x10 + level sets the level 0..64), `Effect`/`Param` the effect.
struct XmCell {
    uint8_t Note = 0;
    uint8_t Instrument = 0;  // 1-based; 0 keeps the channel's instrument
    uint8_t Volume = 0;
    uint8_t Effect = 0;
    uint8_t Param = 0;
    bool Empty() const { return !Note && !Instrument && !Volume && !Effect && !Param; }
};

// The volume column's "set volume" command for a level 0..64.
uint8_t SetVolume(int level);

struct XmPattern {
    int Rows = 64;
    int Channels = 0;
    std::vector<XmCell> Cells;  // row-major, Rows * Channels

    XmPattern(int rows, int channels)
        : Rows(rows), Channels(channels), Cells(static_cast<size_t>(rows) * channels) {}
    XmCell& At(int row, int channel) {
        return Cells.at(static_cast<size_t>(row) * Channels + channel);
    }
    const XmCell& At(int row, int channel) const {
        return Cells.at(static_cast<size_t>(row) * Channels + channel);
    }
};

struct XmEnvelopePoint {
    uint16_t Tick;  // position in player ticks
    uint8_t Value;  // 0..64
};

// The volume over the life of a note. It holds at `Sustain` until the note is released, then
// runs on to its last point while the fade-out counts down.
struct XmEnvelope {
    std::vector<XmEnvelopePoint> Points;  // at most 12; an empty list switches it off
    int Sustain = -1;                     // index of the sustain point, -1 for none
    int LoopStart = -1, LoopEnd = -1;     // indices of a looped stretch, -1 for none
};

struct XmSample {
    std::vector<int16_t> Data;
    uint32_t LoopStart = 0;   // in sample frames
    uint32_t LoopLength = 0;  // 0: no loop, the sample plays once
    uint8_t Volume = 64;
    int8_t Finetune = 0;      // 1/128 of a semitone
    uint8_t Panning = 128;    // 0 left .. 255 right
    int8_t RelativeNote = 0;  // semitones added to every note
};

struct XmInstrument {
    std::string Name{};
    XmSample Sample{};
    XmEnvelope VolumeEnvelope{};
    uint16_t Fadeout = 0;  // volume lost per tick after release, out of 32768
    uint8_t VibratoDepth = 0, VibratoRate = 0, VibratoSweep = 0;  // sine auto-vibrato
};

struct XmModule {
    std::string Name{};
    int Channels = 8;
    int Speed = 6;                  // ticks per row
    int Bpm = 125;                  // ticks run at Bpm * 2 / 5 per second
    std::vector<uint8_t> Orders{};  // pattern numbers in play order
    int Restart = 0;                // the order the tune loops back to after the last
    std::vector<XmPattern> Patterns{};
    std::vector<XmInstrument> Instruments{};
};

// Pitch a sample so that every note sounds at its true pitch, given that one cycle of its
// waveform is `periodFrames` long (a single-cycle loop of 256 frames, say).
void TuneToPeriod(XmSample& sample, double periodFrames);
// Pitch an unpitched sample (a drum) so that `note` plays it at `rate` frames per second.
void TuneToRate(XmSample& sample, double rate, int note);

// The file's bytes. Throws std::invalid_argument, naming the fault, for a module the format
// cannot hold (too many channels or patterns, an order naming no pattern, a note out of range,
// a loop past the end of its sample...).
std::vector<uint8_t> EncodeXm(const XmModule& module);

// The length in seconds of one pass through the order list, with the module's fixed speed.
double PlayingTime(const XmModule& module);

}  // namespace soundbuilder
