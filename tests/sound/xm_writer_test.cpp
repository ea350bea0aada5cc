// The module writer and the score notation, checked by reading what we write back through
// libxmp, a player that shares no code with us.
#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "score.h"
#include "xm.h"

namespace soundbuilder {
namespace {

// One libxmp context holding a module loaded from our bytes.
struct Loaded {
    xmp_context ctx = xmp_create_context();
    xmp_module_info info{};
    explicit Loaded(const std::vector<uint8_t>& bytes) {
        if (xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())) == 0)
            xmp_get_module_info(ctx, &info);
    }
    ~Loaded() {
        if (info.mod) xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
    const xmp_event& Event(int pattern, int channel, int row) const {
        const xmp_module& m = *info.mod;
        return m.xxt[m.xxp[pattern]->index[channel]]->event[row];
    }
};

// A small module: a looped sine of `period` frames, one pattern, a few notes.
XmModule SineModule(int period, const char* line) {
    XmModule m;
    m.Name = "test";
    m.Channels = 2;
    XmInstrument sine;
    sine.Name = "sine";
    for (int i = 0; i < period * 4; ++i)
        sine.Sample.Data.push_back(
            static_cast<int16_t>(std::lround(20000 * std::sin(2 * M_PI * i / period))));
    sine.Sample.LoopLength = static_cast<uint32_t>(sine.Sample.Data.size());
    TuneToPeriod(sine.Sample, period);
    m.Instruments.push_back(sine);
    m.Patterns.emplace_back(16, 2);
    WriteLine(m.Patterns[0], 0, 1, line);
    m.Orders = {0};
    return m;
}

TEST(XmWriter, ModuleReadsBackExactly) {
    XmModule m = SineModule(64, "C-4:2@40 r:2 A#5:4 .:4 C-4");
    m.Speed = 5;
    m.Bpm = 140;
    m.Patterns.emplace_back(32, 2);
    m.Orders = {1, 0, 1};
    m.Restart = 1;
    // Every 16-bit extreme, so the stored differences must wrap to come back right.
    XmSample& s = m.Instruments[0].Sample;
    s.Data = {0, 32767, -32768, 32767, -1, 1, -32768, 0, 5};
    s.LoopStart = 2;
    s.LoopLength = 5;
    m.Instruments[0].VolumeEnvelope = {{{0, 64}, {10, 32}, {40, 0}}, 1, -1, -1};
    m.Instruments[0].Fadeout = 0x400;

    Loaded x(EncodeXm(m));
    ASSERT_NE(x.info.mod, nullptr);
    const xmp_module& mod = *x.info.mod;
    EXPECT_EQ(mod.chn, 2);
    EXPECT_GE(mod.pat, 2);  // libxmp adds a blank pattern of its own
    EXPECT_EQ(mod.len, 3);
    EXPECT_EQ(mod.rst, 1);
    EXPECT_EQ(mod.spd, 5);
    EXPECT_EQ(mod.bpm, 140);
    EXPECT_EQ(mod.xxo[0], 1);
    EXPECT_EQ(mod.xxp[0]->rows, 16);
    EXPECT_EQ(mod.xxp[1]->rows, 32);

    const xmp_sample& smp = mod.xxs[0];
    ASSERT_EQ(smp.len, 9);
    EXPECT_TRUE(smp.flg & XMP_SAMPLE_16BIT);
    EXPECT_TRUE(smp.flg & XMP_SAMPLE_LOOP);
    EXPECT_EQ(smp.lps, 2);
    EXPECT_EQ(smp.lpe, 7);
    const auto* data = reinterpret_cast<const int16_t*>(smp.data);
    // Past the loop's end libxmp writes guard frames of its own.
    for (int i = 0; i < smp.lpe; ++i) EXPECT_EQ(data[i], s.Data[i]) << "frame " << i;

    const xmp_envelope& env = mod.xxi[0].aei;
    EXPECT_TRUE(env.flg & XMP_ENVELOPE_ON);
    EXPECT_TRUE(env.flg & XMP_ENVELOPE_SUS);
    EXPECT_EQ(env.npt, 3);
    EXPECT_EQ(env.sus, 1);
    EXPECT_EQ(env.data[2], 10);  // second point: tick, then value
    EXPECT_EQ(env.data[3], 32);
    EXPECT_EQ(mod.xxi[0].rls, 2 * 0x400);  // libxmp keeps the fade-out doubled

    // The line's notes land on their rows: struck, released, struck, held, struck.
    const int c4 = x.Event(0, 0, 0).note;
    EXPECT_GT(c4, 0);
    EXPECT_EQ(x.Event(0, 0, 0).ins, 1);
    EXPECT_NE(x.Event(0, 0, 0).vol, 0);
    EXPECT_EQ(x.Event(0, 0, 2).note, XMP_KEY_OFF);
    EXPECT_EQ(x.Event(0, 0, 4).note, c4 + 22);
    EXPECT_EQ(x.Event(0, 0, 8).note, 0);
    EXPECT_EQ(x.Event(0, 0, 12).note, c4);
    EXPECT_EQ(x.Event(0, 1, 0).note, 0);
}

// The tuning arithmetic is the easiest thing to get subtly wrong: play A-4 and count cycles.
TEST(XmWriter, TunedSampleSoundsAtItsNote) {
    for (int period : {32, 100, 256}) {
        const XmModule m = SineModule(period, "A-4:16");
        const std::vector<uint8_t> bytes = EncodeXm(m);
        xmp_context ctx = xmp_create_context();
        ASSERT_EQ(xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())),
                  0);
        const int rate = 44100;
        ASSERT_EQ(xmp_start_player(ctx, rate, XMP_FORMAT_MONO), 0);
        std::vector<int16_t> pcm(rate);
        ASSERT_EQ(xmp_play_buffer(ctx, pcm.data(), static_cast<int>(pcm.size() * 2), 0), 0);
        int rises = 0;
        for (size_t i = rate / 10 + 1; i < pcm.size(); ++i) rises += pcm[i - 1] < 0 && pcm[i] >= 0;
        const double hz = rises / 0.9;
        EXPECT_NEAR(hz, 440.0, 3.0) << "period " << period;
        xmp_end_player(ctx);
        xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
}

TEST(XmWriter, RefusesWhatTheFormatCannotHold) {
    const XmModule good = SineModule(64, "C-4");
    const struct {
        const char* fault;
        void (*spoil)(XmModule&);
    } cases[]{
        {"order names pattern",
         [](XmModule& m) {
             m.Orders = {0, 3};
         }},
        {"restart position", [](XmModule& m) { m.Restart = 1; }},
        {"channel count", [](XmModule& m) { m.Channels = 3; }},
        {"note 98", [](XmModule& m) { m.Patterns[0].At(1, 0).Note = 98; }},
        {"instrument 2", [](XmModule& m) { m.Patterns[0].At(1, 0).Instrument = 2; }},
        {"loop runs past", [](XmModule& m) { m.Instruments[0].Sample.LoopStart = 10; }},
        {"envelope must start",
         [](XmModule& m) {
             m.Instruments[0].VolumeEnvelope.Points = {{5, 64}};
         }},
        {"sustain or loop",
         [](XmModule& m) {
             m.Instruments[0].VolumeEnvelope = {{{0, 64}}, 3, -1, -1};
         }},
        {"channels do not match", [](XmModule& m) { m.Patterns.emplace_back(8, 4); }},
    };
    EXPECT_NO_THROW(EncodeXm(good));
    for (const auto& c : cases) {
        XmModule m = good;
        c.spoil(m);
        try {
            EncodeXm(m);
            ADD_FAILURE() << "accepted: " << c.fault;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(Score, NoteNames) {
    EXPECT_EQ(NoteNumber("C-0"), 1);
    EXPECT_EQ(NoteNumber("C-4"), kMiddleC);
    EXPECT_EQ(NoteNumber("B-7"), 96);
    EXPECT_EQ(NoteNumber("Bb3"), NoteNumber("A#3"));
    EXPECT_EQ(NoteNumber("C#4"), kMiddleC + 1);
    for (const char* bad : {"H-4", "C4", "C-9x", "Cb0", "C+4", ""})
        EXPECT_THROW(NoteNumber(bad), std::invalid_argument) << bad;
}

TEST(Score, LinesChordsAndBeats) {
    XmPattern p(32, 4);
    WriteLine(p, 0, 2, "E-5:4@20 r:2 .:2 G-5:8 | F#5:16", 0, 2);
    EXPECT_EQ(p.At(0, 0).Note, NoteNumber("F#5"));  // transposed up two
    EXPECT_EQ(p.At(0, 0).Instrument, 2);
    EXPECT_EQ(p.At(0, 0).Volume, SetVolume(20));
    EXPECT_EQ(p.At(4, 0).Note, kKeyOff);
    EXPECT_TRUE(p.At(6, 0).Empty());
    EXPECT_EQ(p.At(8, 0).Note, NoteNumber("A-5"));
    EXPECT_EQ(p.At(16, 0).Note, NoteNumber("G#5"));

    // A chord with fewer notes than voices releases the spare voice.
    WriteChords(p, 1, 2, 3, "C-4+E-4:8 G-4:8");
    EXPECT_EQ(p.At(0, 2).Note, NoteNumber("E-4"));
    EXPECT_EQ(p.At(8, 1).Note, NoteNumber("G-4"));
    EXPECT_EQ(p.At(8, 2).Note, kKeyOff);

    // A one-bar beat repeats through the pattern.
    WriteBeat(p, 3, 4, kMiddleC, "X...o...........");
    EXPECT_EQ(p.At(16, 3).Volume, SetVolume(64));
    EXPECT_EQ(p.At(20, 3).Volume, SetVolume(32));
    EXPECT_TRUE(p.At(17, 3).Empty());

    // Echo: three rows later, quieter; a note without volume counts as full.
    Echo(p, 0, 3, 3, 50);
    EXPECT_EQ(p.At(3, 3).Note, NoteNumber("F#5"));
    EXPECT_EQ(p.At(3, 3).Volume, SetVolume(10));
    EXPECT_EQ(p.At(19, 3).Volume, SetVolume(32));
}

TEST(Score, MiscountedMusicIsRefused) {
    XmPattern p(32, 2);
    for (const char* bad :
         {"C-4:15 | D-4", "C-4:16 D-4:17", "C-4:0", "C-4:4@65", "X-4", "C-4+E-4", "B-7:1", "q"})
        EXPECT_THROW(WriteLine(p, 0, 1, bad, 0, bad == std::string("B-7:1") ? 1 : 0),
                     std::invalid_argument)
            << bad;
    EXPECT_THROW(WriteLine(p, 2, 1, "C-4"), std::invalid_argument);
    EXPECT_THROW(WriteBeat(p, 0, 1, kMiddleC, "x..."), std::invalid_argument);
    EXPECT_THROW(WriteBeat(p, 0, 1, kMiddleC, "x..............z"), std::invalid_argument);
}

}  // namespace
}  // namespace soundbuilder
