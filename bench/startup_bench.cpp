// Start-up: the data file read and every picture decoded by our reader, side by side in the same
// run with the same pictures decoded by plain libpng (SDL's loader for the two bitmaps); every
// picture made a texture of SDL's software renderer; and the whole start-up up to the first
// title frame drawn by the software raster.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "app/form.h"
#include "app/headless_game.h"
#include "cpu_clock.h"
#include "engine/image_list.h"
#include "platform/headless.h"
#include "platform/renderer.h"

namespace bench {
namespace {

double Since(double start) { return ThreadSeconds() - start; }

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

// Ours: the file read, its stream parsed, every picture decoded. Manual time is ours; the plain
// decoders run in the same iteration, on the file read afresh.
void DataFileReaderVsLibpng(benchmark::State& state) {
    double plain = 0, ours = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        engine::TImageListCollection list;
        if (auto error = list.LoadFromFile(app::DataFile)) throw std::runtime_error(error->Text);
        const double reader = Since(start);
        state.SetIterationTime(reader);
        ours += reader;

        start = ThreadSeconds();
        const std::vector<uint8_t> file = ReadDataFile();
        const Pictures found = FindPictures(file);
        for (auto png : found.Png) DecodePlainPng(png);
        for (auto bmp : found.Bmp) DecodePlainBmp(bmp);
        plain += Since(start);
        pictures = found.Png.size() + found.Bmp.size();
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

    platform::TextureId CreateTexture(const platform::Picture& picture) override {
        const platform::TextureId id = next_++;
        return renderer_.Upload(id, picture) ? id : 0;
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

// From nothing to the first title frame drawn: the data file, the textures, the fonts, the
// settings and the exit page, then one frame through the software raster.
void StartupToFirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        const double start = ThreadSeconds();
        auto game = std::make_unique<app::HeadlessGame>(1);
        game->Platform.SetRaster(true);
        if (!game->Start() || !game->Frame()) throw std::runtime_error("the game did not start");
        state.SetIterationTime(Since(start));
    }
}

BENCHMARK(StartupToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
