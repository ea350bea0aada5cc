// Single frames of the real game: the title screen, and the largest house (house 6) while the
// thief walks and while an action sequence plays.
//   Frames/*_logic   the frame as the game runs it on the recording display: collision pass,
//                    input, MoveAll, the draw list.
//   Frames/*_raster  the same with the software raster on: SDL's software renderer draws it into
//                    an 800x600 picture, as the real game draws without a GPU, and the headless
//                    back-end copies the finished picture out. A frame the same as the last is
//                    not drawn again (the title's).
//   Raster/*         the raster alone: the pictures of recorded frames (their text aside) drawn
//                    again in full through the game's renderer.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/form.h"
#include "cpu_clock.h"
#include "engine/image_list.h"
#include "platform/renderer.h"
#include "played_game.h"

namespace bench {
namespace {

constexpr int kLargestHouse = 6;

int HouseOf(FrameKind kind) { return kind == FrameKind::Title ? 0 : kLargestHouse; }

void Frames(benchmark::State& state, FrameKind kind, bool raster) {
    PlayedGame played(HouseOf(kind), raster);
    for (auto _ : state) state.SetIterationTime(played.TimeNext(kind));
    state.counters["sprites"] = played.Game().Form.OmegaSprite1.Count();
}

BENCHMARK_CAPTURE(Frames, title_logic, FrameKind::Title, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, title_raster, FrameKind::Title, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, walking_logic, FrameKind::Walking, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, walking_raster, FrameKind::Walking, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, sequence_logic, FrameKind::Sequence, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, sequence_raster, FrameKind::Sequence, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The game's renderer on an 800x600 software surface, holding the textures of the game's images
// under the ids the recorded quads name.
class SoftwareScreen {
public:
    explicit SoftwareScreen(const engine::TImageListCollection& images)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        for (int i = 0; i < images.Count(); ++i) {
            const engine::TImageListItem& image = *images.Items(i);
            if (image.Texture == 0) continue;
            // The texture as the image library makes it: the picture decoded again from its
            // bytes, keyed, in the corner of a power-of-two texture.
            engine::TPicture picture = image.Picture;
            if (!engine::DecodePicture(picture)) throw std::runtime_error("a picture went bad");
            if (image.Transparent) {
                const uint32_t key = 0xFF000000 | engine::ColorToRgb(image.TransparentColor);
                std::replace(picture.Pixels.Pixels.begin(), picture.Pixels.Pixels.end(), key,
                             uint32_t{0});
            }
            renderer_.Upload(image.Texture, picture.Pixels, image.TextureWidth,
                             image.TextureHeight);
        }
    }
    ~SoftwareScreen() { SDL_FreeSurface(surface_); }

    // Drawn in full, even when the frame is the one on the screen already.
    void Draw(const std::vector<platform::DrawnQuad>& quads) {
        renderer_.Invalidate();
        renderer_.Clear(0xFF000000);
        for (const platform::DrawnQuad& quad : quads)
            if (quad.Label.rfind("text:", 0) != 0)
                renderer_.DrawQuad(quad.Texture, quad.Corners, {quad.Src, quad.Dst});
        renderer_.Present();
    }

private:
    SDL_Surface* surface_;
    platform::Renderer renderer_;
};

void Raster(benchmark::State& state, FrameKind kind) {
    constexpr int kRecorded = 50;
    PlayedGame played(HouseOf(kind), false);
    std::vector<std::vector<platform::DrawnQuad>> frames;
    for (int i = 0; i < kRecorded; ++i) {
        played.TimeNext(kind);
        frames.push_back(played.Game().Platform.LastQuads());
    }
    SoftwareScreen screen(played.Game().Form.OmegaImageList1.ImageList);
    size_t next = 0, quads = 0;
    for (auto _ : state) {
        const std::vector<platform::DrawnQuad>& frame = frames[next++ % frames.size()];
        const double start = ThreadSeconds();
        screen.Draw(frame);
        state.SetIterationTime(ThreadSeconds() - start);
        quads += frame.size();
    }
    state.counters["quads"] = double(quads) / double(state.iterations());
}

BENCHMARK_CAPTURE(Raster, title, FrameKind::Title)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Raster, walking, FrameKind::Walking)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Raster, sequence, FrameKind::Sequence)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
