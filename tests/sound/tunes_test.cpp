// The two tunes as the game will hear them (SDL_mixer) and as a second, independent player
// (libxmp) renders them: they load, they play, they last, they loop, they sound.
#include "tunes.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kSounds = std::string(QUORVEL_GAME_DIR) + "/Sounds/";

std::atomic<int> loudestMixed{0};
void Listen(void*, Uint8* stream, int len) {
    const auto* pcm = reinterpret_cast<const int16_t*>(stream);
    int peak = loudestMixed;
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    loudestMixed = peak;
}

TEST(Tunes, PlayThroughTheGamesMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed, unless one is asked for
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_SetPostMix(Listen, nullptr);
    for (const soundbuilder::TuneRecipe& recipe : soundbuilder::TuneRecipes) {
        const std::string file(soundbuilder::TuneFile(recipe));
        Mix_Music* music = Mix_LoadMUS((kSounds + file).c_str());
        ASSERT_NE(music, nullptr) << file << ": " << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD) << file;
        loudestMixed = 0;
        ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        SDL_Delay(400);
        EXPECT_TRUE(Mix_PlayingMusic()) << file;
        EXPECT_GT(loudestMixed.load(), 300) << file << " is silent in the mixer";
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_Quit();
}

// Renders until the tune has looped once and at least `minSeconds` have passed.
struct Rendering {
    std::vector<int16_t> Pcm;  // stereo
    double FirstPassSeconds = 0;
    int PositionAfterLoop = -1;
    int Restart = -1;
};

constexpr int kRate = 44100;

Rendering Render(const std::string& path, double minSeconds) {
    Rendering r;
    xmp_context ctx = xmp_create_context();
    EXPECT_EQ(xmp_load_module(ctx, path.c_str()), 0) << path;
    xmp_module_info info{};
    xmp_get_module_info(ctx, &info);
    if (!info.mod) {
        xmp_free_context(ctx);
        return r;
    }
    r.Restart = info.mod->rst;
    EXPECT_EQ(xmp_start_player(ctx, kRate, 0), 0);
    xmp_frame_info fi{};
    while (xmp_play_frame(ctx) == 0) {
        xmp_get_frame_info(ctx, &fi);
        if (fi.loop_count > 0 && r.FirstPassSeconds == 0) {
            // This frame already belongs to the second pass.
            r.FirstPassSeconds = static_cast<double>(r.Pcm.size()) / 2 / kRate;
            r.PositionAfterLoop = fi.pos;
        }
        const auto* pcm = static_cast<const int16_t*>(fi.buffer);
        r.Pcm.insert(r.Pcm.end(), pcm, pcm + fi.buffer_size / 2);
        if (r.FirstPassSeconds > 0 && r.Pcm.size() / 2 >= minSeconds * kRate) break;
        if (r.Pcm.size() / 2 > 600.0 * kRate) break;  // a tune that never loops
    }
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    return r;
}

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

TEST(Tunes, RenderCleanlyForAMinuteAndLoop) {
    for (const soundbuilder::TuneRecipe& recipe : soundbuilder::TuneRecipes) {
        const std::string file(soundbuilder::TuneFile(recipe));
        SCOPED_TRACE(file);
        const Rendering r = Render(kSounds + file, 60.0);
        ASSERT_GT(r.Pcm.size(), 0u);
        EXPECT_GE(r.FirstPassSeconds, 60.0) << "one pass of the order list is too short";
        // The writer's idea of the length and the player's agree to within a few frames.
        EXPECT_NEAR(r.FirstPassSeconds, PlayingTime(recipe.Compose()), 0.1);
        EXPECT_EQ(r.PositionAfterLoop, r.Restart);
        EXPECT_GT(r.Restart, 0) << "the introduction should not be repeated";

        // The game's player does not honour the restart position: it starts the tune over from
        // the top, cutting off whatever still sounds. So the last moments must be near silent.
        const size_t end = static_cast<size_t>(r.FirstPassSeconds * kRate) * 2;
        const size_t tail = kRate / 50 * 2;  // 20 ms
        double last = 0;
        for (size_t i = end - tail; i < end; ++i) last += static_cast<double>(r.Pcm[i]) * r.Pcm[i];
        EXPECT_LT(Db(std::sqrt(last / tail) / 32768), -45.0) << "the loop would click";

        double sum = 0;
        size_t clipped = 0;
        for (int16_t s : r.Pcm) {
            sum += static_cast<double>(s) * s;
            clipped += s >= 32767 || s <= -32768;
        }
        const double rmsDb = Db(std::sqrt(sum / r.Pcm.size()) / 32768);
        EXPECT_GT(rmsDb, -30.0);
        EXPECT_LT(rmsDb, -8.0);
        EXPECT_LT(clipped, r.Pcm.size() / 10000) << "clips heavily";

        // No stretch of the tune falls silent: every two seconds carry sound.
        const size_t window = 2 * 2 * kRate;
        for (size_t start = 0; start + window <= r.Pcm.size(); start += window) {
            double w = 0;
            for (size_t i = start; i < start + window; ++i)
                w += static_cast<double>(r.Pcm[i]) * r.Pcm[i];
            EXPECT_GT(Db(std::sqrt(w / window) / 32768), -40.0)
                << "quiet at " << start / 2 / kRate << " s";
        }
    }
}

}  // namespace
