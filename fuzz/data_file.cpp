// The image-library reader (Data/data.oil), and what the game does next with what it read: the
// textures are made and every frame is drawn once, so odd tile sizes, colour keys and pictures
// that made it through the reader meet the code that trusts them.
#include <unistd.h>

#include "engine/image_list.h"
#include "platform/headless.h"
#include "scratch.h"

namespace {

// Frames drawn per image: enough to reach the clamped last frame of any real picture.
constexpr int kFramesDrawn = 40;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // An image's Filepath is read relative to the working directory: keep that in the scratch.
    // (So the corpus folders and the artifact prefix must be given as absolute paths.)
    if (chdir(fuzzing::Scratch().Path.c_str()) != 0) return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessPlatform screen;
    engine::TOmegaImageList library(&screen);
    library.ImageList.LoadFromStream({data, size});
    library.CreateTextures();

    screen.BeginScene();
    for (int i = 0; i < library.ImageList.Count(); ++i) {
        const engine::TImageListItem* image = library.ImageList.Items(i);
        FUZZ_CHECK(image != nullptr);
        for (int frame = -1; frame < kFramesDrawn; ++frame) {
            const engine::FrameRect rect = image->Frame(frame);
            if (image->Texture != 0 && frame >= 0 && image->FrameCount() > 0) {
                // A frame lies inside its picture.
                FUZZ_CHECK(rect.Left >= 0 && rect.Top >= 0);
                FUZZ_CHECK(rect.Left + rect.Width <= image->PictureWidth);
                FUZZ_CHECK(rect.Top + rect.Height <= image->PictureHeight);
            }
            library.DrawFrame(image, 0, 0, frame);
            library.DrawFull(image, 10, 10, 45.0f, 0.5f, 0.5f, -1.0f, 0.0f, 0xFFFFFFFF, 0,
                             0x80808080, 0xFF0000FF, true, true, frame, frame & 15);
        }
        image->Solid(0, 0);
        image->Solid(image->PictureWidth - 1, image->PictureHeight - 1);
        image->Solid(-1, image->PictureHeight);
    }
    screen.EndScene();
    return 0;
}
