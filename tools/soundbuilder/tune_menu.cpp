// "whatever.xm", the menu tune: a thief tiptoeing through a dark house. D minor at 92 beats a
// minute; vibraphone over plucked bass and a soft pad, with finger snaps on two and four.
// The bass falls by semitones (D, C#, C, B, and on to Bb) under a minor chord that stays put,
// which is what gives it its creeping, watchful air.
#include <cmath>
#include <string>

#include "instrument_kit.h"
#include "score.h"
#include "tunes.h"

namespace soundbuilder {
namespace {

enum Channel { kLead, kEcho, kBass, kPad, kKick = kPad + 3, kSnap, kShaker, kCounter, kChannels };
enum Instrument { kVibes = 1, kUpright, kNightPad, kSoftKick, kSnapper, kShakerBeads, kMutedHorn };

std::vector<XmInstrument> Instruments() {
    Rng rng(92);
    std::vector<XmInstrument> list;
    // A vibraphone: bars tuned to the fundamental, the fourth harmonic and a touch of the
    // tenth; the motor's tremolo is drawn into the volume envelope.
    XmInstrument vibes;
    vibes.Name = "vibraphone";
    vibes.Sample = LoopedTone(
        128,
        [](int k) {
            return k == 1 ? 1.0 : k == 4 ? 0.5 : k == 10 ? 0.15 : k == 2 ? 0.1 : 0.0;
        },
        [](int k) { return k == 1   ? 1.0
                           : k == 4 ? 0.1
                                    : 0.0; }, 60, 4, 10, 0.8);
    vibes.Sample.Panning = 0x70;
    vibes.VolumeEnvelope = Envelope({{0, 64},
                                     {6, 54},
                                     {12, 58},
                                     {18, 46},
                                     {24, 50},
                                     {30, 40},
                                     {36, 42},
                                     {48, 32},
                                     {72, 24},
                                     {110, 14},
                                     {170, 6},
                                     {240, 0}});
    vibes.Fadeout = 0x700;
    list.push_back(vibes);

    // A double bass, plucked: bright at the pluck, then round and woody.
    XmInstrument upright;
    upright.Name = "upright bass";
    upright.Sample = LoopedTone(
        256, [](int k) { return k <= 24 ? 1.0 / k : 0.0; },
        [](int k) { return k <= 8 ? 1.0 / std::pow(k, 2.2) : 0.0; }, 24, 2, 24, 0.95);
    upright.VolumeEnvelope = Envelope({{0, 64}, {3, 52}, {10, 36}, {30, 22}, {80, 10}, {160, 0}});
    upright.Fadeout = 0x1800;  // a rest damps the string at once
    list.push_back(upright);

    // A dark, slow pad: three soft voices drifting against each other.
    XmInstrument pad;
    pad.Name = "night pad";
    pad.Sample = ChorusTone(
        256, 192, {-1, 0, 1}, [](int k) { return k <= 10 ? 1.0 / std::pow(k, 1.5) : 0.0; }, 10,
        0.35, 3);
    pad.VolumeEnvelope = Envelope({{0, 0}, {20, 64}, {40, 56}}, 2);
    pad.Fadeout = 0x800;
    list.push_back(pad);

    XmInstrument kick;
    kick.Name = "soft kick";
    kick.Sample = OneShot(Kick(95, 45, 0.16, 0.0), 0.9);
    list.push_back(kick);

    XmInstrument snap;
    snap.Name = "finger snap";
    snap.Sample = OneShot(FingerSnap(rng), 0.9);
    snap.Sample.Panning = 0x98;
    list.push_back(snap);

    XmInstrument shaker;
    shaker.Name = "shaker";
    shaker.Sample = OneShot(Shaker(rng), 0.5);
    shaker.Sample.Panning = 0xB0;
    list.push_back(shaker);

    // A muted horn for the long counter-notes: it opens up a little as it sounds.
    XmInstrument horn;
    horn.Name = "muted horn";
    horn.Sample = LoopedTone(
        256, [](int k) { return k <= 8 ? 1.0 / std::pow(k, 3.0) : 0.0; },
        [](int k) { return k <= 8 ? 1.0 / std::pow(k, 1.6) : 0.0; }, 30, 2, 8, 0.3);
    horn.Sample.Panning = 0x90;
    horn.VolumeEnvelope = Envelope({{0, 0}, {4, 48}, {8, 60}, {14, 52}}, 3);
    horn.Fadeout = 0xC00;
    horn.VibratoDepth = 3, horn.VibratoRate = 8, horn.VibratoSweep = 40;
    list.push_back(horn);
    return list;
}

// A bar of pizzicato: four plucked crotchets, each damped just before the next.
std::string Walk(const char* a, const char* b, const char* c, const char* d) {
    std::string bar;
    for (const char* n : {a, b, c, d}) bar += std::string(n) + ":3 r:1 ";
    return bar + "| ";
}

// Four bars of the tune; an empty line leaves its instrument silent.
struct Section {
    std::string Chords{}, Bass{}, Lead{}, Counter{};
    std::string Kick{}, Snap{}, Shaker{};
};

constexpr const char* kKickBeat = "x......ox.......";
constexpr const char* kSnapBeat = "....x.......x...";
constexpr const char* kShakerBeat = "o.x.o.x.o.x.o.xo";

// Dm, Dm/C#, Dm/C, Dm/B: the creeping line the tune keeps coming back to.
const std::string kCreepChords = "F-3+A-3+D-4:16 F-3+A-3+C#4 F-3+A-3+C-4 F-3+A-3+B-3";
const std::string kCreepBass = Walk("D-2", "A-2", "D-3", "A-2") + Walk("C#2", "A-2", "C#3", "A-2") +
                               Walk("C-2", "A-2", "C-3", "A-2") + Walk("B-1", "F-2", "B-2", "F-2");

std::vector<Section> Sections() {
    return {
        // 0: the house in the dark, the first footsteps, and a hint of the tune to come.
        {kCreepChords, kCreepBass,
         "r:32 | r:4 A-4:2 r:2 D-5:2 r:6 | r:4 A-4:2 r:2 D-5:2 E-5 F-5 r:2", "",
         "................................x.......x.......x.......x...x.x.",
         "................" + std::string(kSnapBeat) + kSnapBeat + kSnapBeat, kShakerBeat},
        // 1: the tune tiptoes in.
        {kCreepChords, kCreepBass,
         "r:4 D-5:2 E-5 F-5:3 r:1 E-5:2 D-5 | C#5:6 r:2 A-4:2 r:2 E-5:4 | F-5:3 r:1 E-5:2 D-5 "
         "C-5:3 r:1 A-4:4 |"
         " B-4:2 r:2 D-5:2 r:2 F-5:2 G#5 A-5:4",
         "", kKickBeat, kSnapBeat, kShakerBeat},
        // 2: Bbmaj7, Gm7, Em7b5, A7: it looks round the corner.
        {"F-3+A-3+D-4:16 F-3+Bb3+D-4 G-3+Bb3+D-4 G-3+C#4+E-4",
         Walk("Bb1", "F-2", "Bb2", "F-2") + Walk("G-1", "D-2", "G-2", "D-2") +
             Walk("E-2", "Bb2", "E-3", "Bb2") + Walk("A-1", "E-2", "A-2", "E-2"),
         "A-5:6 F-5:2 D-5:4 r:4 | r:2 G-5:2 F-5 D-5 Bb4:4 r:4 | r:2 E-5:2 G-5 Bb5 D-6:3 r:1 C#6:2 "
         "Bb5 |"
         " A-5:8 E-5:2 C#5 A-4 r:2",
         "", kKickBeat, kSnapBeat, kShakerBeat},
        // 3: the creeping line again, the horn holding on underneath.
        {kCreepChords, kCreepBass,
         "r:2 A-4:2 D-5 E-5 F-5 A-5 G-5 F-5 | E-5:6 r:2 C#5:2 D-5 E-5:4 | F-5:2 r:2 E-5:2 r:2 "
         "D-5:2 r:2 C-5:2 A-4 |"
         " B-4:4 D-5:2 F-5 A-5:4 G#5:2 A-5",
         "F-4:16 F-4 E-4 D-4", kKickBeat, kSnapBeat, kShakerBeat},
        // 4: Bbmaj7, Gm7, A7, Dm: home, for a moment.
        {"F-3+A-3+D-4:16 F-3+Bb3+D-4 G-3+C#4+E-4 F-3+A-3+D-4",
         Walk("Bb1", "F-2", "Bb2", "F-2") + Walk("G-1", "D-2", "G-2", "D-2") +
             Walk("A-1", "E-2", "A-2", "C#2") + Walk("D-2", "A-2", "D-3", "A-2"),
         "D-6:4 C-6:2 A-5 F-5:4 r:4 | G-5:2 r:2 Bb5:2 r:2 A-5:2 G-5 F-5 E-5 | E-5:4 C#5:2 E-5 "
         "G-5:4 F-5:2 E-5 |"
         " D-5:10 r:6",
         "F-4:16 D-4 C#4 D-4", kKickBeat, kSnapBeat, kShakerBeat},
        // 5: Gm7, C7, Fmaj7, Bbmaj7: the bridge opens into the major, still hushed.
        {"F-3+Bb3+D-4:16 G-3+Bb3+E-4 A-3+C-4+E-4 A-3+D-4+F-4",
         Walk("G-1", "D-2", "G-2", "D-2") + Walk("C-2", "G-2", "C-3", "G-2") +
             Walk("F-2", "C-3", "F-3", "C-3") + Walk("Bb1", "F-2", "Bb2", "F-2"),
         "Bb5:4 A-5:2 G-5 D-5:6 r:2 | E-5:2 F-5 G-5 Bb5 A-5:4 G-5 | A-5:6 r:2 C-6:2 A-5 F-5:4 |"
         " F-5:2 G-5 A-5 Bb5 D-6:6 r:2",
         "D-4:16 E-4 C-4 D-4", "x.........x.....", kSnapBeat, kShakerBeat},
        // 6: Em7b5, A7, Dm, A7: the way back.
        {"G-3+Bb3+D-4:16 G-3+C#4+E-4 F-3+A-3+D-4 G-3+C#4+E-4",
         Walk("E-2", "Bb2", "E-3", "Bb2") + Walk("A-1", "E-2", "A-2", "E-2") +
             Walk("D-2", "A-2", "D-3", "A-2") + Walk("A-1", "E-2", "A-2", "C#2"),
         "D-6:4 Bb5:2 G-5 E-5:6 r:2 | C#5:2 E-5 G-5 Bb5 A-5:8 | F-5:2 E-5 D-5 A-4 D-5:6 r:2 |"
         " r:4 E-5:2 r:2 C#5:2 r:2 A-4:4",
         "D-4:16 C#4 D-4 C#4", "x.........x.....", kSnapBeat, kShakerBeat},
        // 7: the drums step aside and the horn tiptoes alone. Everything is let go for the last
        // beat: the game's player starts the tune over from the top there, cutting off whatever
        // still sounds, and a player that honours the restart goes on to section 1.
        {"F-3+A-3+D-4:16 F-3+A-3+C#4 F-3+A-3+C-4 F-3+A-3+B-3:12 r:4", kCreepBass, "",
         "D-4:2 r:2 F-4:2 r:2 A-4:2 r:6 | C#4:2 r:2 E-4:2 r:2 A-4:2 r:6 |"
         " C-4:2 r:2 E-4:2 r:2 A-4:2 r:6 | B-3:2 r:2 D-4:2 r:2 F-4:2 G#4 A-4 r:2",
         "................................................x.......x.x.....", kSnapBeat,
         kShakerBeat},
    };
}

}  // namespace

XmModule MenuTune() {
    XmModule m;
    m.Name = "whatever";
    m.Channels = kChannels;
    m.Bpm = 92;
    m.Instruments = Instruments();
    for (const Section& s : Sections()) {
        XmPattern p(64, kChannels);
        WriteChords(p, kPad, 3, kNightPad, s.Chords);
        WriteLine(p, kBass, kUpright, s.Bass);
        // A part that sits a section out is released, or its last note would ring on through it.
        WriteLine(p, kLead, kVibes, s.Lead.empty() ? "r" : s.Lead);
        WriteLine(p, kCounter, kMutedHorn, s.Counter.empty() ? "r" : s.Counter);
        WriteBeat(p, kKick, kSoftKick, kMiddleC, s.Kick);
        WriteBeat(p, kSnap, kSnapper, kMiddleC, s.Snap);
        WriteBeat(p, kShaker, kShakerBeads, kMiddleC, s.Shaker);
        Echo(p, kLead, kEcho, 3, 40);
        m.Orders.push_back(static_cast<uint8_t>(m.Patterns.size()));
        m.Patterns.push_back(std::move(p));
    }
    // Players that honour the restart position skip the introduction on the way round; the
    // game's own player starts again from the top, which the last section leads into as well.
    m.Restart = 1;
    return m;
}

}  // namespace soundbuilder
