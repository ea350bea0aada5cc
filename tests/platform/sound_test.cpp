// Effects and tunes on SDL_mixer, through the dummy audio driver.
#include "platform/sound.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// Counts the lines of `log` that contain `name`. A last line with no newline ends where `find`
// gives npos, clamped to the log's size, and a trailing newline adds no empty line. For example,
// "a x\nb\nx" with "x" counts 2.
int LinesNaming(const std::string& log, const std::string& name) {
    int lines = 0;
    for (size_t start = 0; start < log.size();) {
        const size_t end = std::min(log.find('\n', start), log.size());
        lines += log.substr(start, end - start).find(name) != std::string::npos;
        start = end + 1;
    }
    return lines;
}

// Half a second of a quiet 16-bit mono tone.
void WriteWav(const std::filesystem::path& path) {
    // 11025 samples at 22050 Hz make half a second. At two bytes a sample the data takes 22050
    // bytes.
    const uint32_t samples = 11025, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts everything after its own 8-byte header: 4 for "WAVE", 24 for the fmt
    // chunk and 8 for the data header make 36, plus the data.
    put32(36 + dataBytes);
    out << "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(22050);
    // Byte rate is the sample rate times the 2-byte block. The next two fields are that block size
    // and 16 bits a sample.
    put32(22050 * 2);
    put16(2);
    put16(16);
    out << "data";
    put32(dataBytes);
    // A square wave of 25 samples at +300 then 25 at -300. The cast keeps -300's two's-complement
    // bits, so the file reads it back as -300.
    for (uint32_t i = 0; i < samples; ++i) put16(static_cast<uint16_t>(i % 50 < 25 ? 300 : -300));
}

class Sound : public ::testing::Test {
protected:
    // Runs once before the suite's tests, so every Mixer in them opens on the dummy driver and
    // finds both files under the build directory.
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "platform-test-sounds" / "Sounds";
        std::filesystem::create_directories(dir);
        WriteWav(dir / "CLICK4.wav");
        WriteWav(dir / "tune.wav");
    }
    // Builds the backslash path the game uses, e.g.
    // "<build>/platform-test-sounds\Sounds\CLICK4.wav". The tests expect Mixer to reach the file
    // written in `dir` from it.
    static std::string GameName(const char* file) {  // as the game writes it
        return dir.parent_path().string() + "\\Sounds\\" + file;
    }
    static inline std::filesystem::path dir;
};

TEST_F(Sound, EffectsPlayAndStopOnTheirOwnChannels) {
    // Two names load the same file, and stopping one must leave the other playing.
    Mixer mixer;
    mixer.LoadEffect("check", GameName("CLICK4.wav"));
    mixer.LoadEffect("menumove", GameName("CLICK4.wav"));
    mixer.SetEffectVolume("check", 20);
    mixer.PlayEffect("check");
    mixer.PlayEffect("menumove");
    EXPECT_TRUE(mixer.IsEffectPlaying("check"));
    mixer.StopEffect("check");
    EXPECT_FALSE(mixer.IsEffectPlaying("check"));
    EXPECT_TRUE(mixer.IsEffectPlaying("menumove"));
    mixer.PlayEffect("check");  // from its start again
    EXPECT_TRUE(mixer.IsEffectPlaying("check"));
    // A name never loaded must do nothing when played or stopped.
    mixer.PlayEffect("never-loaded");
    mixer.StopEffect("never-loaded");
}

TEST_F(Sound, AMissingFileIsLoggedOnceAndStaysSilent) {
    // Each failed name is loaded or played twice, yet each file may be named on only one log line.
    Mixer mixer;
    testing::internal::CaptureStderr();
    mixer.LoadEffect("shot", GameName("MUS_6.wav"));
    mixer.LoadEffect("shot", GameName("MUS_6.wav"));
    mixer.PlayEffect("shot");
    mixer.PlayTune("gamemusic", GameName("retroctober.xm"));
    mixer.PlayTune("gamemusic", GameName("retroctober.xm"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mixer.IsEffectPlaying("shot"));
    EXPECT_EQ(mixer.PlayingTune(), "");
    EXPECT_EQ(LinesNaming(log, "MUS_6.wav"), 1) << log;
    EXPECT_EQ(LinesNaming(log, "retroctober.xm"), 1) << log;
}

TEST_F(Sound, TunesLoopUntilStoppedOrReleased) {
    Mixer mixer;
    mixer.PlayTune("menumusic", GameName("tune.wav"));
    EXPECT_EQ(mixer.PlayingTune(), "menumusic");
    mixer.StopTune("gamemusic");  // not the one playing: nothing
    EXPECT_EQ(mixer.PlayingTune(), "menumusic");
    mixer.StopTune("menumusic");
    EXPECT_EQ(mixer.PlayingTune(), "");
    // The name is already loaded, so this path is not read and the tune plays again.
    mixer.PlayTune("menumusic", "ignored once loaded");
    EXPECT_EQ(mixer.PlayingTune(), "menumusic");
    mixer.ReleaseTune("menumusic");
    EXPECT_EQ(mixer.PlayingTune(), "");
    // Releasing a tune a second time must do nothing.
    mixer.ReleaseTune("menumusic");
}

TEST_F(Sound, AnEffectPlayedToItsEndFallsSilent) {
    Mixer mixer;
    mixer.LoadEffect("check", GameName("CLICK4.wav"));  // half a second
    mixer.PlayEffect("check");
    // Polls for up to 500 × 10 ms = 5 s, ten times the effect's length, before judging it still
    // playing.
    for (int i = 0; i < 500 && mixer.IsEffectPlaying("check"); ++i) SDL_Delay(10);
    EXPECT_FALSE(mixer.IsEffectPlaying("check"));
}

// Effects are kept mono and mixed into the device's interleaved channels.
TEST(MixMono, ScalesAddsClipsAndCopiesToEachChannel) {
    // `from` is the effect sample to start at, and `next` is the sample index MixMono returns when
    // it stops.
    struct Case {
        const char* what;
        std::vector<int16_t> stream, effect;
        int channels;
        size_t from;
        int volume;
        std::vector<int16_t> mixed;
        size_t next;
    };
    // In the first case, effect sample 10 goes to both channels of stereo frame 0 (1+10, 2+10),
    // and -20 goes to frame 1 (3-20, 4-20), returning 2. Volume 64 halves it. Starting from 1,
    // samples 6 and 7 fill two frames and the rest stays 0.
    const Case cases[] = {
        {"full volume, added", {1, 2, 3, 4}, {10, -20}, 2, 0, 128, {11, 12, -17, -16}, 2},
        {"half volume", {0, 0}, {100, -100}, 1, 0, 64, {50, -50}, 2},
        {"clipped both ways", {32000, -32000}, {1000, -1000}, 1, 0, 128, {32767, -32768}, 2},
        {"from the middle, to its end",
         {0, 0, 0, 0, 0, 0},
         {5, 6, 7},
         2,
         1,
         128,
         {6, 6, 7, 7, 0, 0},
         3},
        {"longer than the stream", {0, 0}, {5, 6, 7}, 2, 0, 128, {5, 5}, 1},
        {"already at its end", {9, 9}, {5}, 1, 1, 128, {9, 9}, 1},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> stream = c.stream;
        EXPECT_EQ(MixMono(stream, c.channels, c.effect, c.from, c.volume), c.next) << c.what;
        EXPECT_EQ(stream, c.mixed) << c.what;
    }
}

// With no usable driver the mixer must stay silent, with one line saying "no sound" and one line
// in all carrying the "quorvel:" prefix.
TEST(SoundWithoutDevice, IsSilentWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        Mixer mixer;
        mixer.LoadEffect("check", "Sounds\\CLICK4.wav");
        mixer.PlayEffect("check");
        mixer.PlayTune("menumusic", "Sounds\\whatever.xm");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Puts the dummy driver back for the tests that run after this one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(LinesNaming(log, "no sound"), 1) << log;
    EXPECT_EQ(LinesNaming(log, "quorvel:"), 1) << log;
}

}  // namespace
}  // namespace platform
