// The thirteen effect files as the game asks for them: each loads in the mixer, is a clean
// 16-bit wave, starts and ends on silence, and sits at a level near the others.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/command.h"
#include "rules/sounds.h"

namespace {

const std::string kSounds = std::string(QUORVEL_GAME_DIR) + "/Sounds/";

struct Wave {
    SDL_AudioSpec Spec{};
    std::vector<int16_t> Samples;
    double Seconds() const { return static_cast<double>(Samples.size()) / Spec.freq; }
};

Wave Read(const std::string& path) {
    Wave w;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &w.Spec, &buffer, &length)) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return w;
    }
    w.Samples.assign(reinterpret_cast<int16_t*>(buffer),
                     reinterpret_cast<int16_t*>(buffer + length));
    SDL_FreeWAV(buffer);
    return w;
}

// Loudness as the ear takes it for short sounds: the RMS of the loudest 50 ms.
double LoudestDb(const Wave& w) {
    const size_t window = std::min(w.Samples.size(), static_cast<size_t>(w.Spec.freq / 20));
    double run = 0, loudest = 0;
    for (size_t i = 0; i < w.Samples.size(); ++i) {
        run += static_cast<double>(w.Samples[i]) * w.Samples[i];
        if (i >= window) run -= static_cast<double>(w.Samples[i - window]) * w.Samples[i - window];
        loudest = std::max(loudest, run);
    }
    return 20 * std::log10(std::sqrt(loudest / window) / 32768);
}

TEST(Effects, LoadInTheGamesMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed, unless one is asked for
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const rules::SoundFile& effect : rules::Effects) {
        const std::string name(effect.File);
        Mix_Chunk* chunk = Mix_LoadWAV((kSounds + name).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u) << name;
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(Effects, CleanWavesThatStartAndEndOnSilence) {
    std::vector<double> levels;
    for (const rules::SoundFile& effect : rules::Effects) {
        const std::string name(effect.File);
        SCOPED_TRACE(name);
        const Wave w = Read(kSounds + name);
        ASSERT_FALSE(w.Samples.empty());
        EXPECT_EQ(w.Spec.format, AUDIO_S16LSB);
        EXPECT_EQ(w.Spec.channels, 1);
        EXPECT_TRUE(w.Spec.freq == 44100 || w.Spec.freq == 22050) << w.Spec.freq;
        EXPECT_GT(w.Seconds(), 0.03);
        EXPECT_LT(w.Seconds(), 5.0);
        // Near zero at both ends, or the mixer starts and stops them with a click.
        EXPECT_LE(std::abs(w.Samples.front()), 64);
        EXPECT_LE(std::abs(w.Samples.back()), 64);
        const int peak = std::abs(
            *std::max_element(w.Samples.begin(), w.Samples.end(),
                              [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 3000) << "close to silent";
        EXPECT_LT(peak, 32767) << "clipped";
        levels.push_back(LoudestDb(w));
    }
    // Balanced: no effect stands far out from the rest.
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*loudest - *quietest, 8.0);
}

TEST(Effects, SirenOutlastsTheAlarmScene) {
    // The alarm scene runs 400 frames at 120 a second and stops the siren at its end.
    EXPECT_GT(Read(kSounds + "POLICE_S.wav").Seconds(), 400.0 / 120.0);
}

TEST(Effects, BuilderReportsAFolderItCannotWrite) {
    TempDir scratch;
    const std::string blocker = scratch / "blocker";
    WriteFile(blocker, "a file where the folder should go");
    const testsupport::Outcome run = testsupport::Execute(
        testsupport::Built("tools/soundbuilder/quorvel-soundbuilder ") + blocker + "/Sounds");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("quorvel-soundbuilder:"), std::string::npos) << run.Out;
}

}  // namespace
