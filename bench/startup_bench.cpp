// Start-up, each figure beside plain libpng decoding the same pictures in the same run (SDL's
// loader for the two bitmaps):
//   DataFileReaderVsLibpng    our reader: the data file read, its pictures checked and every one
//                             decoded and let go, as a texture takes it (CPU time, one thread)
//   UploadPictures            every picture decoded again and made a texture of SDL's software
//                             renderer
//   StartupToFirstTitleFrame  the headless game from nothing to its first title frame drawn by
//                             the software raster, in wall time, the pictures the title does not
//                             show being decoded on another thread meanwhile
//   TitleFirstSeconds         the headless game on a real clock for its first seconds after the
//                             title appears: the longest the loop worked without a rest (CPU
//                             time), that is the longest a frame could have been kept waiting
//   PlainLibpngWholeFile      plain libpng alone, in wall time (scripts/measure-cpu.sh sets the
//                             real program's start-up beside it)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/form.h"
#include "app/headless_game.h"
#include "app/loop.h"
#include "app/startup.h"
#include "app/states.h"
#include "cpu_clock.h"
#include "engine/image_list.h"
#include "platform/headless.h"
#include "platform/renderer.h"

namespace bench {
namespace {

double Since(double start) { return ThreadSeconds() - start; }

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<uint8_t> ReadDataFile() {
    std::ifstream file(platform::GamePath(app::DataFile), std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    if (bytes.empty()) throw std::runtime_error("no data file: build the game first");
    return bytes;
}

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The pictures' own bytes inside the data file: every PNG from its signature to the end of its
// IEND chunk, every bitmap after its class name and byte count.
struct Pictures {
    std::vector<std::span<const uint8_t>> Png, Bmp;
};

Pictures FindPictures(std::span<const uint8_t> file) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr char kBitmap[] = "\x07TBitmap";
    Pictures found;
    for (size_t at = 0; at + 8 <= file.size(); ++at) {
        if (std::memcmp(&file[at], kSignature, 8) == 0) {
            size_t end = at + 8;
            while (end + 12 <= file.size()) {
                const size_t length = BigEndian32(&file[end]);
                const bool last = std::memcmp(&file[end + 4], "IEND", 4) == 0;
                end += 12 + length;
                if (last) break;
            }
            if (end > file.size()) throw std::runtime_error("a PNG runs past the data file");
            found.Png.push_back(file.subspan(at, end - at));
            at = end - 1;
        } else if (std::memcmp(&file[at], kBitmap, sizeof kBitmap - 1) == 0 &&
                   at + sizeof kBitmap + 3 <= file.size()) {
            const uint8_t* count = &file[at + sizeof kBitmap - 1];
            const size_t length =
                count[0] | count[1] << 8 | count[2] << 16 | size_t(count[3]) << 24;
            const size_t start = at + sizeof kBitmap + 3;
            if (start + length > file.size())
                throw std::runtime_error("a bitmap runs past the file");
            found.Bmp.push_back(file.subspan(start, length));
        }
    }
    return found;
}

// Plain libpng, read straight from memory into 8-bit B, G, R, A rows (the game's 0xAARRGGBB):
// the least any decoder of these pictures has to do.
struct MemoryReader {
    std::span<const uint8_t> Bytes;
    size_t At = 0;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->Bytes.size() - reader->At) png_error(png, "short PNG");
    std::memcpy(into, reader->Bytes.data() + reader->At, count);
    reader->At += count;
}

// The decoder's own state lives outside the function that calls setjmp, so that libpng's
// longjmp skips no destructor.
struct PlainPng {
    MemoryReader Reader;
    std::unique_ptr<uint8_t[]> Pixels;
    std::unique_ptr<png_bytep[]> Rows;
};

bool ReadPlainPng(PlainPng& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &job.Reader, ReadFromMemory);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    job.Pixels.reset(new uint8_t[stride * height]);
    job.Rows.reset(new png_bytep[height]);
    for (png_uint_32 y = 0; y < height; ++y) job.Rows[y] = job.Pixels.get() + y * stride;
    png_read_image(png, job.Rows.get());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void DecodePlainPng(std::span<const uint8_t> bytes) {
    PlainPng job;
    job.Reader.Bytes = bytes;
    if (!ReadPlainPng(job)) throw std::runtime_error("libpng refused a picture of the data file");
    benchmark::DoNotOptimize(job.Pixels.get());
}

void DecodePlainBmp(std::span<const uint8_t> bmp) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), int(bmp.size())), 1);
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error(SDL_GetError());
    SDL_FreeSurface(argb);
}

// Plain libpng (and SDL) decoding every picture of the data file, read afresh; returns how many.
size_t DecodeWholeFilePlainly() {
    const std::vector<uint8_t> file = ReadDataFile();
    const Pictures found = FindPictures(file);
    for (auto png : found.Png) DecodePlainPng(png);
    for (auto bmp : found.Bmp) DecodePlainBmp(bmp);
    return found.Png.size() + found.Bmp.size();
}

// Ours: the file read, its stream parsed and its pictures checked, every picture decoded and its
// pixels let go as a texture would take them. Manual time is ours; the plain decoders run in the
// same iteration.
void DataFileReaderVsLibpng(benchmark::State& state) {
    double plain = 0, ours = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        engine::TImageListCollection list;
        if (auto error = list.LoadFromFile(app::DataFile, engine::Decoding::Behind))
            throw std::runtime_error(error->Text);
        for (int i = 0; i < list.Count(); ++i) {
            engine::TPicture& picture = list.Items(i)->Picture;
            if (!engine::DecodePicture(picture)) throw std::runtime_error("a picture went bad");
            picture.Pixels.Pixels = {};
        }
        const double reader = Since(start);
        state.SetIterationTime(reader);
        ours += reader;

        start = ThreadSeconds();
        pictures = DecodeWholeFilePlainly();
        plain += Since(start);
        if (pictures != size_t(list.Count())) throw std::runtime_error("pictures went missing");
    }
    state.counters["pictures"] = double(pictures);
    state.counters["libpng_ms"] = plain * 1000 / double(state.iterations());
    state.counters["ratio"] = ours / plain;
}

BENCHMARK(DataFileReaderVsLibpng)->UseManualTime()->Unit(benchmark::kMillisecond);

// Textures made as the real game makes them without a GPU: by SDL's software renderer.
class UploadingPlatform : public platform::HeadlessPlatform {
public:
    UploadingPlatform()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~UploadingPlatform() override { SDL_FreeSurface(surface_); }

    using platform::HeadlessPlatform::CreateTexture;
    platform::TextureId CreateTexture(platform::Picture&& picture, int width, int height) override {
        const platform::TextureId id = next_++;
        return renderer_.Upload(id, picture, width, height) ? id : 0;
    }
    void DestroyTexture(platform::TextureId texture) override { renderer_.Destroy(texture); }

private:
    SDL_Surface* surface_;
    platform::Renderer renderer_;
    platform::TextureId next_ = 1;
};

void UploadPictures(benchmark::State& state) {
    UploadingPlatform screen;
    engine::TOmegaImageList images(&screen);
    if (auto error = images.ImageList.LoadFromFile(app::DataFile))
        throw std::runtime_error(error->Text);
    for (auto _ : state) {
        images.ReleaseTextures(true);
        const double start = ThreadSeconds();
        if (auto error = images.CreateTextures()) throw std::runtime_error(error->Text);
        state.SetIterationTime(Since(start));
    }
    state.counters["pictures"] = images.ImageList.Count();
}

BENCHMARK(UploadPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first title frame drawn: the data file, the first frame's pictures and
// textures, the fonts, the settings and the exit page, then one frame through the software
// raster. Wall time, as the player waits it, beside plain libpng's in the same iteration.
void StartupToFirstTitleFrame(benchmark::State& state) {
    double plain = 0, ours = 0, cpu = 0, plainCpu = 0;
    for (auto _ : state) {
        double start = WallSeconds();
        const double cpuStart = ProcessSeconds();
        auto game = std::make_unique<app::HeadlessGame>(1);
        game->Platform.SetRaster(true);
        if (!game->Start() || !game->Frame()) throw std::runtime_error("the game did not start");
        const double startup = WallSeconds() - start;
        const double startupCpu = ProcessSeconds() - cpuStart;
        cpu += startupCpu;
        state.SetIterationTime(startup);
        ours += startup;
        game.reset();  // stops the decoding behind the title

        start = WallSeconds();
        const double plainCpuStart = ProcessSeconds();
        DecodeWholeFilePlainly();
        plain += WallSeconds() - start;
        plainCpu += ProcessSeconds() - plainCpuStart;
    }
    state.counters["cpu_ms"] = cpu * 1000 / double(state.iterations());
    state.counters["libpng_ms"] = plain * 1000 / double(state.iterations());
    state.counters["ratio"] = ours / plain;
    // The same in CPU time, what a busy machine does not change: all the game's threads (the data
    // file is read beside the window's opening, and the work behind the title has begun by the
    // first frame), against libpng's one.
    state.counters["cpu_ratio"] = cpu / plainCpu;
}

BENCHMARK(StartupToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The headless back-end on the machine's clock: frames come when they are due and the loop
// sleeps between them, as in the real program. It notes the longest stretch of work between two
// rests, in CPU time of the loop's thread, so that other programs do not lengthen it.
class RealClockPlatform : public platform::HeadlessPlatform {
public:
    uint64_t Now() override {
        return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - start_)
                            .count());
    }
    void WaitUntil(uint64_t until) override {
        Longest = std::max(Longest, ThreadSeconds() - awake_);
        const uint64_t now = Now();
        if (until > now) std::this_thread::sleep_for(std::chrono::nanoseconds(until - now));
        awake_ = ThreadSeconds();
    }
    // From here on: the first title frame has been shown.
    void StartWatching() {
        awake_ = ThreadSeconds();
        Longest = 0;
    }
    double Longest = 0;  // seconds

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double awake_ = 0;
};

// The game started on the machine's clock, drawn by the software raster, up to its first title
// frame shown.
void ShowTheTitle(RealClockPlatform& screen, app::TForm1& form) {
    form.Random.Seed(1);
    screen.SetRaster(true);
    if (!app::FormCreate(form)) throw std::runtime_error("the game did not start");
    app::FormShow(form);
    app::FormActivate(form);
    while (screen.FramesPresented == 0) app::Step(form);
}

// The first seconds of the title: frames drawn by the software raster while the pictures are
// decoded behind it and made textures between frames. Manual time is the longest busy stretch.
void TitleFirstSeconds(benchmark::State& state) {
    constexpr double kSeconds = 3;
    uint64_t frames = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<RealClockPlatform>();
        app::TForm1 form(*screen);
        ShowTheTitle(*screen, form);
        screen->StartWatching();
        const int presented = screen->FramesPresented;
        const double until = WallSeconds() + kSeconds;
        while (WallSeconds() < until) app::Step(form);
        frames += uint64_t(screen->FramesPresented - presented);
        const engine::TImageListCollection& images = form.OmegaImageList1.ImageList;
        for (int i = 0; i < images.Count(); ++i)
            if (images.Items(i)->Texture == 0 && !images.Items(i)->Released())
                throw std::runtime_error("a picture had no texture after the first seconds");
        state.SetIterationTime(screen->Longest);
        app::FormDestroy(form);
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
}

BENCHMARK(TitleFirstSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Screen changes as a player makes them, a second and a half apart: title to main menu, to the
// help, back to the main menu, into house 6's introduction and into the house past the quick
// help, while the big pictures of the screens left are let go and those of the screens near are
// made ahead. Manual time is the longest busy stretch; `late` counts the pictures a draw had to
// make itself.
void ScreenChanges(benchmark::State& state) {
    constexpr double kSeconds = 1.5;
    int late = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<RealClockPlatform>();
        app::TForm1 form(*screen);
        ShowTheTitle(*screen, form);
        auto play = [&](double seconds) {
            const double until = WallSeconds() + seconds;
            while (WallSeconds() < until) app::Step(form);
        };
        auto press = [&](int key) {
            platform::Event event;
            event.Key = key;
            event.Kind = platform::Event::Type::KeyDown;
            screen->Inject(event);
            event.Kind = platform::Event::Type::KeyUp;
            screen->Inject(event);
        };
        // The main menu's items by number: 0 play, 3 help.
        auto choose = [&](int item) {
            for (int moves = 0; form.MenuIndex != item && moves < 6; ++moves) {
                press(platform::vk::Down);
                play(0.2);
            }
            press(platform::vk::Return);
            play(kSeconds);
        };
        play(kSeconds);  // the title's own pictures are made
        screen->StartWatching();
        press(platform::vk::Space);
        play(kSeconds);
        choose(3);
        press(platform::vk::Escape);
        play(kSeconds);
        form.Level = 6;  // as a player who has played the five houses before it
        choose(0);
        // The introduction, then the quick help before the first house.
        for (int tries = 0; form.ScreenState != app::ssPlaying && tries < 10; ++tries) {
            press(form.ScreenState == app::ssQuickHelp ? platform::vk::Space
                                                       : platform::vk::Return);
            play(kSeconds);
        }
        if (form.ScreenState != app::ssPlaying) throw std::runtime_error("not in house 6");
        late += form.OmegaImageList1.LateTextures();
        state.SetIterationTime(screen->Longest);
        app::FormDestroy(form);
    }
    state.counters["late"] = late;
}

BENCHMARK(ScreenChanges)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Plain libpng alone on the whole data file, in wall time: the yardstick the real program's
// start-up is held to (scripts/measure-cpu.sh).
void PlainLibpngWholeFile(benchmark::State& state) {
    for (auto _ : state) {
        const double start = WallSeconds();
        DecodeWholeFilePlainly();
        state.SetIterationTime(WallSeconds() - start);
    }
}

BENCHMARK(PlainLibpngWholeFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
