// The BMP decoder (the data file's "TBitmap" pictures and .bmp files on the exit page).
#include "platform/platform.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Picture picture;
    std::string error;
    if (platform::DecodeBmp(data, size, picture, error)) {
        FUZZ_CHECK(picture.Width > 0 && picture.Width <= platform::kMaxPictureSide);
        FUZZ_CHECK(picture.Height > 0 && picture.Height <= platform::kMaxPictureSide);
        FUZZ_CHECK(picture.Pixels.size() == size_t(picture.Width) * size_t(picture.Height));
        for (uint32_t pixel : picture.Pixels)
            FUZZ_CHECK(pixel >> 24 == 0xFF);  // bitmaps are opaque
    } else {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(picture.Pixels.empty());
    }
    return 0;
}
