// The exit page's description (wdata/config.ini) with the pictures and links it names: a page
// that comes out enabled is one the game can draw and leave; anything else switches it off.
#include <unistd.h>

#include "engine/image_list.h"
#include "engine/oil_writer.h"
#include "platform/headless.h"
#include "promo/share_screen.h"
#include "scratch.h"

namespace {

// Small stand-ins under the names the shipped description uses, and a few odd files.
void WritePageFiles() {
    platform::Picture picture;
    picture.Width = 3;
    picture.Height = 2;
    picture.Pixels.assign(6, 0xFF336699);
    const std::vector<uint8_t> png = platform::EncodePng(picture);
    for (const char* name : {"back", "scores", "scores_hover", "more", "more_hover", "exit",
                             "exit_hover", "exit_wait"})
        fuzzing::WriteFile(std::string("wdata/") + name + ".png", png.data(), png.size());
    const std::vector<uint8_t> bmp = engine::EncodeBmp24(3, 2, picture.Pixels);
    fuzzing::WriteFile("wdata/picture.bmp", bmp.data(), bmp.size());
    fuzzing::WriteFile("wdata/scores.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n");
    fuzzing::WriteFile("wdata/more.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n");
    fuzzing::WriteFile("wdata/text.png", "not a picture");
    fuzzing::WriteFile("wdata/text.bmp", "BM not a picture either");
    fuzzing::WriteFile("wdata/empty.png", "");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The description and every path in it are read relative to the working directory.
    // (So the corpus folders and the artifact prefix must be given as absolute paths.)
    if (chdir(fuzzing::Scratch().Path.c_str()) != 0) return 1;
    WritePageFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessPlatform screen;
    fuzzing::WriteFile("wdata/config.ini", data, size);

    engine::TOmegaImageList pictures(&screen);
    promo::TShareScreen page;
    std::string error = page.Load();
    while (error.empty() && page.LoadNextPicture(pictures, error)) {
    }
    if (!page.Enabled) return 0;

    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(page.ButtonCount >= 1);
    FUZZ_CHECK(page.Buttons.size() == size_t(page.ButtonCount));
    FUZZ_CHECK(page.Countdown >= 0);
    auto drawable = [&pictures](int index) {
        const engine::TImageListItem* image = pictures.ImageList.Items(index);
        return image != nullptr && image->Texture != 0;
    };
    FUZZ_CHECK(drawable(page.BackgroundImage));
    for (size_t i = 0; i < page.Buttons.size(); ++i) {
        const promo::TButton& button = page.Buttons[i];
        // Exactly the last button leaves the page, and it waits for the countdown.
        FUZZ_CHECK(button.IsExit() == (i + 1 == page.Buttons.size()));
        FUZZ_CHECK(button.Active == !button.IsExit());
        FUZZ_CHECK(drawable(button.NormalImage));
        FUZZ_CHECK(drawable(button.HoverImage));
        FUZZ_CHECK(drawable(button.InactiveImage));
    }
    return 0;
}
