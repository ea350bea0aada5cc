// Long play: the real game on the headless back-end left running with random keys (seeded), in
// the menus and in the houses, keeps its memory flat and its sprites bounded. CI runs a short
// stretch; for the long one set QUORVEL_LONG_PLAY_FRAMES (200000 is the release check):
//   QUORVEL_LONG_PLAY_FRAMES=200000 build/tests/test_faults --gtest_filter=LongPlay.*
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/gui_characters.h"
#include "fault_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ASAN 1
#endif
#endif
#ifdef QUORVEL_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace faults {
namespace {

namespace vk = platform::vk;

// Bytes the program holds on its heap now (under AddressSanitizer, what its allocator counts as
// live, which leaves out the freed blocks it keeps in quarantine).
size_t HeapInUse() {
#ifdef QUORVEL_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks live outside the heap proper, in their own mappings.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

size_t ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

double Megabytes(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

bool InAHouse(uint8_t state) {
    return state == app::ssPlaying || state == app::ssLevelIntro || state == app::ssLevelComplete ||
           state == app::ssScared || state == app::ssPaused || state == app::ssTimeUp ||
           state == app::ssQuickHelp || state == app::ssAlarm;
}

// A player who presses anything: mostly walking and acting, now and then the menu keys, now and
// then a character. Arrow keys are held for a while, the others tapped.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    void Play(app::HeadlessGame& game) {
        // The exit page is left by closing the window once its countdown is over.
        if (game.Form.ScreenState == app::ssExitScreen && Pick(100) == 0) {
            platform::Event close;
            close.Kind = platform::Event::Type::CloseRequest;
            game.Platform.Inject(close);
        }
        if (held_ && --holdFor_ <= 0) {
            game.KeyUp(held_);
            held_ = 0;
        }
        if (Chance(20)) return;  // most frames nobody touches anything
        static constexpr int kArrows[] = {vk::Left, vk::Right, vk::Right, vk::Up, vk::Down};
        static constexpr int kActions[] = {vk::Control, vk::Space, vk::Return, vk::Return};
        static constexpr int kRare[] = {vk::Escape, vk::P, vk::F1, vk::Back, vk::Tab};
        const int roll = Pick(100);
        if (roll < 45) {
            if (held_) game.KeyUp(held_);
            held_ = kArrows[Pick(5)];
            holdFor_ = 1 + Pick(240);
            game.KeyDown(held_);
        } else if (roll < 85) {
            game.Press(kActions[Pick(4)]);
        } else if (roll < 92) {
            game.Press(kRare[Pick(5)]);
        } else {
            // One of the characters the edit fields take (digits, signs, Cyrillic letters).
            const char typed =
                engine::GuiCharacters[size_t(Pick(int(engine::GuiCharacters.size())))];
            game.Type(platform::Cp1251ToUtf8(std::string(1, typed)));
        }
    }

private:
    int Pick(int n) { return int(random_() % uint32_t(n)); }
    bool Chance(int oneIn) { return Pick(oneIn) != 0; }

    std::mt19937 random_;
    int held_ = 0;
    int holdFor_ = 0;
};

struct Sample {
    int64_t Frame;
    size_t Heap, Resident;
};

TEST(LongPlay, MemoryStaysFlatAndSpritesStayBounded) {
    const char* asked = std::getenv("QUORVEL_LONG_PLAY_FRAMES");
#ifdef QUORVEL_ASAN
    constexpr int64_t kShortRun = 20000;  // the sanitizers make each frame far slower
#else
    constexpr int64_t kShortRun = 60000;
#endif
    const int64_t frames = asked ? std::atoll(asked) : kShortRun;
    ASSERT_GE(frames, 10000);
    constexpr uint32_t kSeed = 1234;

    FaultDir dir;
    RandomPlayer player(kSeed);
    auto game = std::make_unique<app::HeadlessGame>(kSeed);
    ASSERT_TRUE(game->Start());
    int restarts = 0, mostSprites = 0;
    int64_t framesInHouses = 0;
    std::map<std::string, int64_t> framesIn;
    std::vector<Sample> samples;
    bool sampleDue = false;
    for (int64_t frame = 1; frame <= frames; ++frame) {
        player.Play(*game);
        if (!game->Frame()) {
            // The random player quit the game: a new one starts in the same process.
            game.reset();
            game = std::make_unique<app::HeadlessGame>(kSeed + uint32_t(++restarts));
            ASSERT_TRUE(game->Start());
            continue;
        }
        // What the headless machine records for tests is not the game's memory: let it go.
        game->Platform.Sounds.clear();
        game->Platform.Messages.clear();
        game->Platform.HttpRequests.clear();
        game->Platform.OpenedUrls.clear();
        mostSprites = std::max(mostSprites, game->Form.OmegaSprite1.Count());
        framesInHouses += InAHouse(game->Form.ScreenState);
        ++framesIn[app::ScreenStateName(game->Form.ScreenState)];
        // Sampled in play only: each screen holds its own pictures, so the heap on a menu and in
        // a house differ by what they hold, not by what the game kept.
        sampleDue = sampleDue || frame % 1000 == 0;
        if (sampleDue && game->Form.ScreenState == app::ssPlaying) {
            samples.push_back({frame, HeapInUse(), ResidentBytes()});
            sampleDue = false;
        }
    }
    game.reset();

    // Flat: the second half of the run never needs more than the first half did, give or take
    // what one house more or less holds.
    size_t firstPeak = 0, secondPeak = 0;
    const Sample* start = nullptr;
    for (const Sample& s : samples) {
        if (s.Frame <= frames / 10) continue;  // warming up: fonts, glyphs, the first house
        if (!start) start = &s;
        size_t& peak = s.Frame <= frames / 2 ? firstPeak : secondPeak;
        peak = std::max(peak, s.Heap);
    }
    ASSERT_TRUE(start != nullptr);
    const Sample& end = samples.back();
    std::printf(
        "long play: %lld frames (%lld in houses), %d restarts; heap %.1f MB at frame %lld, %.1f "
        "MB at the end (peaks %.1f / %.1f MB); resident %.1f MB -> %.1f MB; at most %d sprites\n",
        static_cast<long long>(frames), static_cast<long long>(framesInHouses), restarts,
        Megabytes(start->Heap), static_cast<long long>(start->Frame), Megabytes(end.Heap),
        Megabytes(firstPeak), Megabytes(secondPeak), Megabytes(start->Resident),
        Megabytes(end.Resident), mostSprites);
    for (const auto& [state, count] : framesIn)
        std::printf("  %-16s %lld frames\n", state.c_str(), static_cast<long long>(count));
    EXPECT_GT(framesInHouses, frames / 10);  // the player did get into the houses
    EXPECT_LE(secondPeak, firstPeak + 2 * 1024 * 1024);
    // The largest house: 81 wall tiles, 61 cells around it, one lit room's objects, the thief,
    // the panel and its icons.
    EXPECT_LE(mostSprites, 200);
}

}  // namespace
}  // namespace faults
