// Windows-1251 <-> UTF-8 and the game's file names.
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/platform.h"

namespace platform {
namespace {

// glibc's own converter is the reference for every byte of the code page.
std::string ReferenceUtf8(uint8_t byte) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return result == static_cast<size_t>(-1) ? std::string() : std::string(out, outPtr);
}

TEST(Cp1251, EveryByteMatchesTheReferenceAndRoundTrips) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = Cp1251ToUtf8(one);
        if (byte != 0x98) {  // a hole in the code page, carried through as U+0098
            EXPECT_EQ(utf8, ReferenceUtf8(static_cast<uint8_t>(byte))) << byte;
        }
        EXPECT_EQ(Utf8ToCp1251(utf8), one) << byte;
    }
}

TEST(Cp1251, ConvertsTypedText) {
    struct Case {
        std::string utf8, cp1251;
    } cases[] = {
        {"Hello", "Hello"},
        {"\xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA", "\xA8\xE6\xE8\xEA"},  // Ёжик
        {"\xE2\x84\x96 5", "\xB9 5"},                              // № 5
        {"a\xE4\xB8\xAD"
         "b",
         "ab"},                      // a CJK character is dropped
        {"\xF0\x9F\x98\x80!", "!"},  // so is an emoji
        {"x\xC3\xA9y", "xy"},        // é has no code in 1251
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
}

TEST(Cp1251, SkipsMalformedUtf8) {
    struct Case {
        std::string utf8, cp1251;
    } cases[] = {
        {"a\x80"
         "b",
         "ab"},                  // stray continuation byte
        {"a\xD0", "a"},          // cut off at the end
        {"a\xD0z", "az"},        // lead byte without its continuation
        {"\xC0\x80x", "x"},      // overlong NUL
        {"\xE0\x80\xAFx", "x"},  // overlong slash
        {"\xFF\xFEq", "q"},      // bytes that never occur in UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
}

TEST(GamePath, TurnsBackslashesIntoSlashesAndKeepsCase) {
    EXPECT_EQ(GamePath("Sounds\\CLICK4.wav"), "Sounds/CLICK4.wav");
    EXPECT_EQ(GamePath("Data\\level1.vmap"), "Data/level1.vmap");
    EXPECT_EQ(GamePath("wdata/Pic.PNG"), "wdata/Pic.PNG");
    EXPECT_EQ(GamePath(""), "");
}

}  // namespace
}  // namespace platform
