/*
 * Validates an XM tracker module and serialises it into the XM byte layout. EncodeXm calls Check
 * first, so any range error surfaces as std::invalid_argument before a byte is written; it then
 * writes the fixed header with a 256-entry order table, each pattern packed by WritePattern, and
 * each instrument with its single sample by WriteInstrument. All multi-byte fields go
 * little-endian through the Writer buffer. SetVolume, TuneToPeriod and TuneToRate help callers
 * fill cells and tune samples, the latter two by splitting a semitone shift into a whole relative
 * note and a finetune; PlayingTime estimates one pass through the orders.
 */
#include "xm.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace soundbuilder {
namespace {

constexpr int kMaxChannels = 32;
constexpr int kMaxPatterns = 256;
constexpr int kMaxOrders = 256;
constexpr int kMaxInstruments = 128;
constexpr int kMaxEnvelopePoints = 12;
// Four size bytes, eight 2-byte fields, then 256 order bytes: 4 + 16 + 256 = 276.
constexpr uint32_t kHeaderSize = 276;      // from the header-size field to the end of the orders
// WriteInstrument pads its header out to this size, so each instrument takes exactly 263 bytes
// before its sample header.
constexpr uint32_t kInstrumentSize = 263;  // the instrument header as FastTracker 2 writes it
constexpr uint32_t kSampleHeaderSize = 40;
// With no note shift a sample played at C-4 runs at this many frames per second.
constexpr double kMiddleRate = 8363.0;

void Fail(const std::string& what) { throw std::invalid_argument("XM module: " + what); }

// U16 and U32 are built from U8 low half first, so every field comes out little-endian.
class Writer {
public:
    std::vector<uint8_t> bytes;
    void U8(int v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(int v) { U8(v & 0xFF), U8((v >> 8) & 0xFF); }
    void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    // Writes exactly width bytes: longer text is cut off, shorter text is padded with zero bytes.
    void Text(std::string_view s, size_t width) {
        for (size_t i = 0; i < width; ++i) U8(i < s.size() ? s[i] : 0);
    }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
};

// Zero in a field means empty. Instruments count from 1, so an index equal to the count is still
// valid. The volume column accepts 0x10..0x50 as a set volume and 0x60 upward; 0x01..0x0F and
// 0x51..0x5F are rejected.
void CheckCell(const XmCell& c, size_t instruments, const std::string& where) {
    if (c.Note > kKeyOff) Fail(where + ": note " + std::to_string(c.Note) + " is out of range");
    if (c.Instrument > instruments)
        Fail(where + ": instrument " + std::to_string(c.Instrument) + " does not exist");
    if ((c.Volume > 0 && c.Volume < 0x10) || (c.Volume > 0x50 && c.Volume < 0x60))
        Fail(where + ": volume column " + std::to_string(c.Volume) + " means nothing");
    if (c.Effect > 35) Fail(where + ": effect " + std::to_string(c.Effect) + " does not exist");
}

void CheckEnvelope(const XmEnvelope& e, const std::string& where) {
    const int n = static_cast<int>(e.Points.size());
    if (n > kMaxEnvelopePoints) Fail(where + ": more than 12 envelope points");
    for (int i = 0; i < n; ++i) {
        if (e.Points[i].Value > kMaxVolume) Fail(where + ": envelope value above 64");
        // The first point must sit at tick 0 and each later tick must be strictly greater: ticks
        // 0, 4, 16 pass, 0, 4, 4 fail.
        if (i == 0 ? e.Points[i].Tick != 0 : e.Points[i].Tick <= e.Points[i - 1].Tick)
            Fail(where + ": envelope must start at tick 0 and move forward");
    }
    // -1 marks an unused sustain or loop; loop start and end must be both set or both unset, with
    // start not after end.
    const auto index = [n](int i) { return i >= -1 && i < n; };
    if (!index(e.Sustain) || !index(e.LoopStart) || !index(e.LoopEnd) ||
        (e.LoopStart < 0) != (e.LoopEnd < 0) || e.LoopStart > e.LoopEnd)
        Fail(where + ": envelope sustain or loop names no point");
}

void Check(const XmModule& m) {
    if (m.Channels < 2 || m.Channels > kMaxChannels || m.Channels % 2)
        Fail("channel count must be even, 2 to 32");
    if (m.Patterns.empty() || m.Patterns.size() > kMaxPatterns) Fail("1 to 256 patterns");
    if (m.Orders.empty() || m.Orders.size() > kMaxOrders) Fail("1 to 256 orders");
    if (m.Instruments.empty() || m.Instruments.size() > kMaxInstruments)
        Fail("1 to 128 instruments");
    // Restart indexes the order list, so it runs from 0 to one less than its length.
    if (m.Restart < 0 || m.Restart >= static_cast<int>(m.Orders.size()))
        Fail("restart position past the order list");
    if (m.Speed < 1 || m.Speed > 31 || m.Bpm < 32 || m.Bpm > 255) Fail("speed 1..31, BPM 32..255");
    for (uint8_t o : m.Orders)
        if (o >= m.Patterns.size()) Fail("order names pattern " + std::to_string(o));
    for (size_t p = 0; p < m.Patterns.size(); ++p) {
        const XmPattern& pat = m.Patterns[p];
        const std::string where = "pattern " + std::to_string(p);
        if (pat.Rows < 1 || pat.Rows > 256) Fail(where + ": 1 to 256 rows");
        if (pat.Channels != m.Channels ||
            pat.Cells.size() != static_cast<size_t>(pat.Rows) * pat.Channels)
            Fail(where + ": its channels do not match the module's");
        // Every cell is checked before writing, and an error names its pattern, row and channel.
        for (int r = 0; r < pat.Rows; ++r)
            for (int c = 0; c < pat.Channels; ++c)
                CheckCell(pat.At(r, c), m.Instruments.size(),
                          where + " row " + std::to_string(r) + " channel " + std::to_string(c));
    }
    for (const XmInstrument& ins : m.Instruments) {
        const std::string where = "instrument \"" + ins.Name + "\"";
        CheckEnvelope(ins.VolumeEnvelope, where);
        const XmSample& s = ins.Sample;
        if (s.Volume > kMaxVolume) Fail(where + ": sample volume above 64");
        if (s.Data.size() > 0x3FFFFFFF) Fail(where + ": sample too long");
        // LoopStart is shown below the size before the subtraction, so size - LoopStart cannot
        // wrap.
        if (s.LoopLength &&
            (s.LoopStart >= s.Data.size() || s.LoopLength > s.Data.size() - s.LoopStart))
            Fail(where + ": loop runs past the end of the sample");
    }
}

// The cells are packed into a separate buffer first because their packed length goes into the
// pattern header ahead of them.
void WritePattern(Writer& w, const XmPattern& p) {
    Writer data;
    for (const XmCell& c : p.Cells) {
        // A cell with every field set is stored whole; any other is a flag byte and its fields.
        if (c.Note && c.Instrument && c.Volume && c.Effect && c.Param) {
            data.U8(c.Note), data.U8(c.Instrument), data.U8(c.Volume), data.U8(c.Effect),
                data.U8(c.Param);
            continue;
        }
        // Bit 0x80 marks the flag byte; bits 1, 2, 4, 8 and 16 announce note, instrument, volume,
        // effect and parameter. An empty cell becomes the single byte 0x80, a note alone becomes
        // 0x81 and the note.
        data.U8(0x80 | (c.Note ? 1 : 0) | (c.Instrument ? 2 : 0) | (c.Volume ? 4 : 0) |
                (c.Effect ? 8 : 0) | (c.Param ? 16 : 0));
        if (c.Note) data.U8(c.Note);
        if (c.Instrument) data.U8(c.Instrument);
        if (c.Volume) data.U8(c.Volume);
        if (c.Effect) data.U8(c.Effect);
        if (c.Param) data.U8(c.Param);
    }
    // The length counts its own 4 bytes, the packing byte and the two 2-byte fields: 4 + 1 + 2 + 2
    // = 9.
    w.U32(9);  // pattern header length
    w.U8(0);   // packing type
    w.U16(p.Rows);
    w.U16(static_cast<int>(data.bytes.size()));
    w.bytes.insert(w.bytes.end(), data.bytes.begin(), data.bytes.end());
}

// Writes the instrument header padded to 263 bytes, then one 40-byte sample header, then the
// sample's frames as deltas.
void WriteInstrument(Writer& w, const XmInstrument& ins) {
    const XmEnvelope& env = ins.VolumeEnvelope;
    const XmSample& s = ins.Sample;
    const size_t start = w.bytes.size();
    w.U32(kInstrumentSize);
    w.Text(ins.Name, 22);
    w.U8(0);   // type
    w.U16(1);  // one sample
    w.U32(kSampleHeaderSize);
    w.Zeros(96);  // every note plays sample 0
    for (int i = 0; i < kMaxEnvelopePoints; ++i) {
        const bool used = i < static_cast<int>(env.Points.size());
        w.U16(used ? env.Points[i].Tick : 0);
        w.U16(used ? env.Points[i].Value : 0);
    }
    w.Zeros(kMaxEnvelopePoints * 4);  // no panning envelope
    // Point count, the panning envelope's zero count, then the sustain and loop indices; an unused
    // index (-1) is written as 0, and only the flag bits below tell it apart.
    w.U8(static_cast<int>(env.Points.size()));
    w.U8(0);
    w.U8(std::max(env.Sustain, 0));
    w.U8(std::max(env.LoopStart, 0));
    w.U8(std::max(env.LoopEnd, 0));
    w.Zeros(3);  // panning sustain and loop
    // Flag bits: 1 envelope on, 2 sustain, 4 loop.
    w.U8((env.Points.empty() ? 0 : 1) | (env.Sustain >= 0 ? 2 : 0) | (env.LoopStart >= 0 ? 4 : 0));
    w.U8(0);  // panning envelope off
    w.U8(0);  // vibrato waveform: sine
    w.U8(ins.VibratoSweep);
    w.U8(ins.VibratoDepth);
    w.U8(ins.VibratoRate);
    w.U16(ins.Fadeout);
    // The fields above come to 241 bytes, so 22 reserved zeros bring the header to 263.
    w.Zeros(start + kInstrumentSize - w.bytes.size());  // reserved

    w.U32(static_cast<uint32_t>(s.Data.size() * 2));  // lengths are in bytes
    // With no loop both loop fields are written as 0.
    w.U32(s.LoopLength ? s.LoopStart * 2 : 0);
    w.U32(s.LoopLength * 2);
    w.U8(s.Volume);
    w.U8(static_cast<uint8_t>(s.Finetune));
    w.U8((s.LoopLength ? 1 : 0) | 0x10);  // forward loop, 16-bit data
    w.U8(s.Panning);
    w.U8(static_cast<uint8_t>(s.RelativeNote));
    w.U8(0);
    w.Text(ins.Name, 22);

    // Sample data is stored as the difference from the previous frame, wrapping in 16 bits.
    int16_t previous = 0;
    // Frames 100, 120, 90 are stored as 100, 20, -30; the subtraction runs in int and the uint16
    // cast wraps it, so 30000 after -30000 stores 60000.
    for (int16_t v : s.Data) {
        w.U16(static_cast<uint16_t>(v - previous));
        previous = v;
    }
}

// Splits a shift into a whole relative note and a finetune in 128ths of a semitone: 2.3 gives
// RelativeNote 2 and Finetune lround(38.4) = 38. The remainder stays within ±0.5, so Finetune
// stays within ±64.
void SetShift(XmSample& sample, double semitones) {
    const double whole = std::round(semitones);
    if (whole < -96 || whole > 95) Fail("sample pitch out of reach");
    sample.RelativeNote = static_cast<int8_t>(whole);
    sample.Finetune = static_cast<int8_t>(std::lround((semitones - whole) * 128.0));
}

}  // namespace

// Level 0..64 maps to 0x10..0x50; a level outside that range is clamped first.
uint8_t SetVolume(int level) { return static_cast<uint8_t>(0x10 + std::clamp(level, 0, 64)); }

// For a sample whose waveform repeats every periodFrames frames. With 32 frames, 261.63 × 32 /
// 8363 ≈ 1.0011, a shift of about 0.019 semitones: RelativeNote 0, Finetune 2.
void TuneToPeriod(XmSample& sample, double periodFrames) {
    // At C-4 the sample runs at 8363 * 2^(shift/12) frames a second and should sound 261.63 Hz.
    const double middleC = 440.0 * std::pow(2.0, -9.0 / 12.0);
    SetShift(sample, 12.0 * std::log2(middleC * periodFrames / kMiddleRate));
}

// Makes a sample recorded at rate frames per second play unshifted when struck at note. Note 49 is
// C-4 in the format's numbering, and each note higher lowers the shift by a semitone. A 22050 Hz
// sample at note 49 gets 16.78 semitones: RelativeNote 17, Finetune -28.
void TuneToRate(XmSample& sample, double rate, int note) {
    SetShift(sample, 12.0 * std::log2(rate / kMiddleRate) + 49 - note);
}

// Check runs first, so an invalid module throws and nothing is encoded.
std::vector<uint8_t> EncodeXm(const XmModule& m) {
    Check(m);
    Writer w;
    w.Text("Extended Module: ", 17);
    w.Text(m.Name, 20);
    w.U8(0x1A);
    w.Text("Quorvel soundbuilder", 20);
    w.U16(0x0104);
    w.U32(kHeaderSize);
    w.U16(static_cast<int>(m.Orders.size()));
    w.U16(m.Restart);
    w.U16(m.Channels);
    w.U16(static_cast<int>(m.Patterns.size()));
    w.U16(static_cast<int>(m.Instruments.size()));
    w.U16(1);  // linear frequency table
    w.U16(m.Speed);
    w.U16(m.Bpm);
    // The order table always takes 256 bytes, with unused entries zero, as kHeaderSize assumes.
    for (int i = 0; i < kMaxOrders; ++i)
        w.U8(i < static_cast<int>(m.Orders.size()) ? m.Orders[i] : 0);
    for (const XmPattern& p : m.Patterns) WritePattern(w, p);
    for (const XmInstrument& ins : m.Instruments) WriteInstrument(w, ins);
    return w.bytes;
}

// A tick lasts 2.5 / Bpm seconds and each row takes Speed ticks: at speed 6 and 136 BPM a 64-row
// pattern lasts 64 × 6 × 2.5 / 136 ≈ 7.06 s. Each order is counted once, and at() throws on an
// order past the patterns.
double PlayingTime(const XmModule& m) {
    int rows = 0;
    for (uint8_t o : m.Orders) rows += m.Patterns.at(o).Rows;
    return rows * m.Speed * 2.5 / m.Bpm;
}

}  // namespace soundbuilder
