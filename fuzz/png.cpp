// The PNG decoder, the way every picture of the data file and of the exit page reaches the game.
#include "platform/platform.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Picture picture;
    std::string error;
    if (platform::DecodePng(data, size, picture, error)) {
        FUZZ_CHECK(picture.Width > 0 && picture.Width <= platform::kMaxPictureSide);
        FUZZ_CHECK(picture.Height > 0 && picture.Height <= platform::kMaxPictureSide);
        FUZZ_CHECK(picture.Pixels.size() == size_t(picture.Width) * size_t(picture.Height));
    } else {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(picture.Pixels.empty());  // a refused picture leaves the output untouched
    }
    return 0;
}
