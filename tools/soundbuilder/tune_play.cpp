// "retroctober.xm", the tune of the houses: the clock is running and the guards are near.
// E minor at 136 beats a minute; a galloping bass and four-on-the-floor drums under a nervous
// pulse-wave riff. Halfway through the whole tune lurches up a semitone, then drops back home.
#include <cmath>
#include <sstream>
#include <string>

#include "instrument_kit.h"
#include "score.h"
#include "tunes.h"

namespace soundbuilder {
namespace {

enum Channel {
    kLead,
    kEcho,
    kBass,
    kPad,
    kKick = kPad + 3,
    kSnare,
    kHat,
    kCrash,
    kArp,
    kCounter,
    kChannels
};
enum Instrument {
    kPulseLead = 1,
    kSawBass,
    kStrings,
    kPunchKick,
    kSnareDrum,
    kClosedHat,
    kOpenHat,
    kPluck,
    kHorn
};

std::vector<XmInstrument> Instruments() {
    Rng rng(136);
    std::vector<XmInstrument> list;
    // Two pulse waves a hair apart: a reedy lead that never sits quite still.
    XmInstrument lead;
    lead.Name = "pulse lead";
    lead.Sample = ChorusTone(
        128, 256, {0, 1}, [](int k) { return std::sin(kPi * k * 0.25) / k; }, 16, 0.95);
    lead.Sample.Panning = 0x68;
    lead.VolumeEnvelope = Envelope({{0, 64}, {4, 56}, {16, 48}}, 2);
    lead.Fadeout = 0xC00;
    lead.VibratoDepth = 4, lead.VibratoRate = 10, lead.VibratoSweep = 48;
    list.push_back(lead);

    // A sawtooth bass whose bite closes quickly after each note.
    XmInstrument bass;
    bass.Name = "saw bass";
    bass.Sample = LoopedTone(
        256, [](int k) { return 1.0 / k; },
        [](int k) { return k <= 16 ? 1.0 / std::pow(k, 1.7) : 0.0; }, 30, 2, 40, 0.6);
    bass.VolumeEnvelope = Envelope({{0, 64}, {4, 50}, {12, 40}, {40, 32}}, 3);
    bass.Fadeout = 0x1000;
    list.push_back(bass);

    XmInstrument strings;
    strings.Name = "strings";
    strings.Sample = ChorusTone(
        256, 192, {-1, 0, 1}, [](int k) { return k <= 16 ? 1.0 / std::pow(k, 1.1) : 0.0; }, 16, 0.3,
        5);
    strings.VolumeEnvelope = Envelope({{0, 0}, {12, 64}, {30, 56}}, 2);
    strings.Fadeout = 0xC00;
    list.push_back(strings);

    // The kick doubles as the toms of the fills: struck higher, it plays faster and higher.
    XmInstrument kick;
    kick.Name = "kick";
    kick.Sample = OneShot(Kick(160, 48, 0.14, 0.5), 0.95);
    list.push_back(kick);

    XmInstrument snare;
    snare.Name = "snare";
    snare.Sample = OneShot(Snare(rng, 185, 0.06), 0.8);
    snare.Sample.Panning = 0x78;
    list.push_back(snare);

    XmInstrument hat;
    hat.Name = "closed hat";
    hat.Sample = OneShot(HiHat(rng, 0.025), 0.5);
    hat.Sample.Panning = 0xA8;
    list.push_back(hat);

    XmInstrument open;
    open.Name = "open hat";
    open.Sample = OneShot(HiHat(rng, 0.22), 0.45);
    open.Sample.Panning = 0x58;
    list.push_back(open);

    // A square-wave pluck for the running arpeggios.
    XmInstrument pluck;
    pluck.Name = "pluck";
    pluck.Sample = LoopedTone(
        128, [](int k) { return k % 2 ? 1.0 / k : 0.0; },
        [](int k) { return k % 2 && k <= 7 ? 1.0 / (k * k) : 0.0; }, 40, 2, 15, 0.2);
    pluck.Sample.Panning = 0x98;
    pluck.VolumeEnvelope = Envelope({{0, 64}, {3, 40}, {10, 20}, {24, 8}, {40, 0}});
    pluck.Fadeout = 0x1000;
    list.push_back(pluck);

    XmInstrument horn;
    horn.Name = "horn";
    horn.Sample = LoopedTone(
        256, [](int k) { return k <= 10 ? 1.0 / std::pow(k, 3.0) : 0.0; },
        [](int k) { return k <= 10 ? 1.0 / std::pow(k, 1.4) : 0.0; }, 30, 2, 10, 0.25);
    horn.Sample.Panning = 0x90;
    horn.VolumeEnvelope = Envelope({{0, 0}, {4, 48}, {8, 60}, {14, 52}}, 3);
    horn.Fadeout = 0xC00;
    horn.VibratoDepth = 3, horn.VibratoRate = 9, horn.VibratoSweep = 40;
    list.push_back(horn);
    return list;
}

// Each helper writes one bar, closed by a bar line so a miscounted bar is caught.

// One bar of bass: an eighth and two sixteenths, over and over, jumping an octave once.
std::string Gallop(const std::string& root, const std::string& octave) {
    const std::string g = root + ":2 " + root + ":1 " + root + " ";
    return g + g + octave + ":2 " + root + ":1 " + root + " " + g + "| ";
}
// Plain eighths, or eighths rocking between the root and its octave.
std::string Eighths(const std::string& root) {
    std::string bar;
    for (int i = 0; i < 8; ++i) bar += root + ":2 ";
    return bar + "| ";
}
std::string Octaves(const std::string& root, const std::string& octave) {
    std::string bar;
    for (int i = 0; i < 4; ++i) bar += root + ":2 " + octave + ":2 ";
    return bar + "| ";
}
// A bar of sixteenths running round the given notes.
std::string Arp(const std::string& notes) {
    std::istringstream in(notes);
    std::vector<std::string> cycle;
    for (std::string n; in >> n;) cycle.push_back(n);
    std::string bar;
    for (int i = 0; i < kRowsPerBar; ++i) bar += cycle[i % cycle.size()] + ":1 ";
    return bar + "| ";
}

struct Section {
    std::string Chords{}, Bass{}, Lead{}, Counter{}, Arp{};
    std::string Kick{}, Snare{}, Hats{}, Crash{};
    std::string Fill{};  // toms over the last bar, in place of the kick
    int Transpose = 0;   // semitones, for every pitched part
};

constexpr const char* kFour = "x...x...x...x...";
constexpr const char* kBackbeat = "....x.......x...";
constexpr const char* kSixteenths = "xgogxgogxgogxgog";
constexpr const char* kCrashOnOne =
    "X...............................................................";
constexpr const char* kQuiet = "................";

// Em, C, Am, B: the riff's four bars.
const std::string kRiffChords = "E-3+G-3+B-3:16 E-3+G-3+C-4 E-3+A-3+C-4 D#3+F#3+B-3";
const std::string kRiffBass =
    Gallop("E-2", "E-3") + Gallop("C-2", "C-3") + Gallop("A-1", "A-2") + Gallop("B-1", "B-2");
const std::string kRiffArp = Arp("E-4 G-4 B-4 G-4") + Arp("E-4 G-4 C-5 G-4") +
                             Arp("E-4 A-4 C-5 A-4") + Arp("D#4 F#4 B-4 F#4");
const std::string kRiff =
    "E-5:2 r:1 E-5:1 G-5:2 r:2 B-5:2 A-5 G-5 F#5 | E-5:6 r:2 G-5:2 E-5 C-5:4 |"
    " A-4:2 r:1 A-4:1 C-5:2 r:2 E-5:2 D-5 C-5 B-4 | D#5:6 r:2 F#5:4 B-4:4";
const std::string kRiffAnswer =
    "E-5:2 r:1 E-5:1 G-5:2 r:2 B-5:2 C-6 B-5 G-5 | E-5:4 G-5 C-6 B-5:2 G-5 |"
    " A-5:2 r:1 A-5:1 G-5:2 E-5 C-5 E-5 A-5 C-6 | B-5:8 A-5:2 G-5 F#5 D#5";

std::vector<Section> Sections() {
    Section riff{.Chords = kRiffChords,
                 .Bass = kRiffBass,
                 .Lead = kRiff,
                 .Arp = kRiffArp,
                 .Kick = kFour,
                 .Snare = kBackbeat,
                 .Hats = kSixteenths,
                 .Crash = kCrashOnOne};
    Section answer = riff;
    answer.Lead = kRiffAnswer;
    Section riffAgain = riff;
    riffAgain.Counter = "B-4:16 C-5 C-5 B-4";
    Section answerAgain = answer;
    answerAgain.Counter = "G-4:16 G-4 A-4 F#4";
    // The same riff a semitone up: Fm, Db, Bbm, C.
    Section lurch = riff;
    lurch.Transpose = 1;
    lurch.Counter = "B-4:16 C-5 C-5 B-4";

    return {
        // 0: one crash, then the bass starts ticking, the drums come in, a roll into the riff.
        {.Chords = "E-3+G-3+B-3:64",
         .Bass = Eighths("E-2") + Eighths("E-2") + Octaves("E-2", "E-3") + Octaves("E-2", "E-3"),
         .Arp = "r:32 " + Arp("E-4 G-4 B-4 G-4") + Arp("E-4 G-4 B-4 E-5"),
         .Kick = std::string("x...............") + kQuiet + kFour + kFour,
         .Snare = std::string(kQuiet) + kQuiet + kQuiet + "....x...x.x.xxxx",
         .Hats = std::string("x.o.x.o.x.o.x.o.") + kSixteenths,
         .Crash = kCrashOnOne},
        // 1, 2: the riff and its answer.
        riff,
        answer,
        // 3: C, D, Em, Em: the lead climbs out.
        {.Chords = "E-3+G-3+C-4:16 F#3+A-3+D-4 E-3+G-3+B-3 E-3+G-3+B-3",
         .Bass = Octaves("C-2", "C-3") + Octaves("D-2", "D-3") + Gallop("E-2", "E-3") +
                 Gallop("E-2", "E-3"),
         .Lead = "G-5:6 E-5:2 C-6:8 | A-5:6 F#5:2 D-6:8 |"
                 " B-5:4 A-5:2 G-5 F#5:4 E-5 | G-5:2 F#5 E-5 D-5 E-5:8",
         .Arp = Arp("C-4 E-4 G-4 E-4") + Arp("D-4 F#4 A-4 F#4") + Arp("E-4 G-4 B-4 G-4") +
                Arp("E-4 G-4 B-4 E-5"),
         .Kick = kFour,
         .Snare = kBackbeat,
         .Hats = kSixteenths,
         .Crash = kCrashOnOne},
        // 4: C, D, B, B7: and hangs there, on the edge.
        {.Chords = "E-3+G-3+C-4:16 F#3+A-3+D-4 D#3+F#3+B-3 D#3+F#3+A-3",
         .Bass = Octaves("C-2", "C-3") + Octaves("D-2", "D-3") + Gallop("B-1", "B-2") +
                 Gallop("B-1", "B-2"),
         .Lead = "G-5:6 E-5:2 C-6:8 | A-5:6 F#5:2 D-6:8 | D#6:8 C-6:4 B-5 | A-5:4 F#5 D#5 B-4",
         .Counter = "C-5:16 D-5 D#5 D#5",
         .Arp = Arp("C-4 E-4 G-4 E-4") + Arp("D-4 F#4 A-4 F#4") + Arp("D#4 F#4 B-4 F#4") +
                Arp("D#4 F#4 A-4 B-4"),
         .Kick = kFour,
         .Snare = std::string(kBackbeat) + kBackbeat + kBackbeat + "....x...x.x.xxxx",
         .Hats = kSixteenths,
         .Crash = kCrashOnOne},
        // 5: Em, F, Em, F: half-time; the lead hides and the arpeggio creeps.
        {.Chords = "E-3+G-3+B-3:16 F-3+A-3+C-4 E-3+G-3+B-3 F-3+A-3+C-4",
         .Bass = "E-2:3 E-2:3 E-2:2 E-2:4 E-3:4 | F-2:3 F-2:3 F-2:2 F-2:4 F-3:4 |"
                 " E-2:3 E-2:3 E-2:2 E-2:4 E-3:4 | F-2:3 F-2:3 F-2:2 F-2:4 F-3:4",
         .Counter = "B-4:16 C-5 B-4 A-4:8 C-5:8",
         .Arp = Arp("E-4 G-4 B-4 E-5") + Arp("F-4 A-4 C-5 F-5") + Arp("E-4 G-4 B-4 E-5") +
                Arp("F-4 A-4 C-5 F-5"),
         .Kick = "x.........x.....",
         .Snare = "........x.......",
         .Hats = "x.o.x.o.x.o.x.o.",
         .Crash = kCrashOnOne},
        // 6: Am, B: the build, the snare doubling up bar by bar.
        {.Chords = "E-3+A-3+C-4:32 D#3+F#3+B-3:32",
         .Bass = Eighths("A-1") + Eighths("A-1") + Eighths("B-1") + Eighths("B-1"),
         .Lead = "A-4:16 C-5 D#5 F#5",
         .Arp = Arp("A-3 C-4 E-4 A-4") + Arp("A-3 C-4 E-4 A-4") + Arp("B-3 D#4 F#4 B-4") +
                Arp("B-3 D#4 F#4 B-4"),
         .Kick = kFour,
         .Snare = "....x.......x...x...x...x...x...x.x.x.x.x.x.x.x.xxxxxxxxXXXXXXXX",
         .Hats = kSixteenths,
         .Crash = kQuiet},
        // 7, 8: the riff and answer again, the horn holding long notes against them.
        riffAgain,
        answerAgain,
        // 9: the lurch up a semitone.
        lurch,
        // 10: Am, F, B, B: back down and a tom fill. Everything is let go for the last beat:
        // the game's player starts the tune over from the top there, cutting off whatever still
        // sounds, and a player that honours the restart goes on to the riff at section 1.
        {.Chords = "E-3+A-3+C-4:16 F-3+A-3+C-4 D#3+F#3+B-3 D#3+F#3+A-3:12 r:4",
         .Bass = Gallop("A-1", "A-2") + Gallop("F-2", "F-3") + Gallop("B-1", "B-2") +
                 "B-1:2 B-1 B-1 B-1 B-2 A-2 F#2 r:2",
         .Lead = "A-5:4 G-5:2 E-5 C-5:4 E-5 | F-5:4 E-5:2 C-5 A-4:8 |"
                 " B-4:2 D#5 F#5 B-5 A-5 F#5 D#5 B-4 | r:16",
         .Arp = Arp("A-3 C-4 E-4 C-4") + Arp("F-3 A-3 C-4 A-3") + Arp("B-3 D#4 F#4 D#4") + "r:16",
         .Kick = kFour,
         .Snare = std::string(kBackbeat) + kBackbeat + kBackbeat + "........x.x.x...",
         .Hats = kSixteenths,
         .Crash = kCrashOnOne,
         .Fill = "C-5:2 C-5 A-4 A-4 F-4:1 F-4 F-4 F-4 .:4"},
    };
}

}  // namespace

XmModule PlayTune() {
    XmModule m;
    m.Name = "retroctober";
    m.Channels = kChannels;
    m.Bpm = 136;
    m.Instruments = Instruments();
    for (const Section& s : Sections()) {
        XmPattern p(64, kChannels);
        const int t = s.Transpose;
        WriteChords(p, kPad, 3, kStrings, s.Chords, 0, t);
        WriteLine(p, kBass, kSawBass, s.Bass, 0, t);
        // A part that sits a section out is released, or its last note would ring on through it.
        WriteLine(p, kLead, kPulseLead, s.Lead.empty() ? "r" : s.Lead, 0, t);
        WriteLine(p, kCounter, kHorn, s.Counter.empty() ? "r" : s.Counter, 0, t);
        WriteLine(p, kArp, kPluck, s.Arp.empty() ? "r" : s.Arp, 0, t);
        const int lastBar = 3 * kRowsPerBar;
        WriteBeat(p, kKick, kPunchKick, kMiddleC, s.Kick, 0, s.Fill.empty() ? -1 : lastBar);
        if (!s.Fill.empty()) WriteLine(p, kKick, kPunchKick, s.Fill, lastBar);
        WriteBeat(p, kSnare, kSnareDrum, kMiddleC, s.Snare);
        WriteBeat(p, kHat, kClosedHat, kMiddleC, s.Hats);
        WriteBeat(p, kCrash, kOpenHat, kMiddleC, s.Crash);
        Echo(p, kLead, kEcho, 3, 35);
        m.Orders.push_back(static_cast<uint8_t>(m.Patterns.size()));
        m.Patterns.push_back(std::move(p));
    }
    // Players that honour the restart position skip the introduction on the way round; the
    // game's own player starts again from the top, which the last section leads into as well.
    m.Restart = 1;
    return m;
}

}  // namespace soundbuilder
