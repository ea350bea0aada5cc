#include "platform/late_library.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace platform {
namespace {

TEST(LateLibrary, TakesTheFirstNameFoundAndSaysWhatIsMissing) {
    LateLibrary none{"libquorvel-nowhere.so.9"};
    decltype(&zlibVersion) version = nullptr;
    EXPECT_FALSE(none.Open());
    EXPECT_FALSE(none.Bind(version, "zlibVersion"));
    EXPECT_NE(none.Error().find("libquorvel-nowhere.so.9"), std::string::npos) << none.Error();

    // Opened behind, as the sound is, then used: the second name stands in for the first.
    LateLibrary zlib{"libquorvel-nowhere.so.9", "libz.so.1"};
    zlib.OpenBehind();
    ASSERT_TRUE(zlib.Bind(version, "zlibVersion")) << zlib.Error();
    EXPECT_STREQ(version(), zlibVersion());

    decltype(&zlibVersion) missing = nullptr;
    EXPECT_FALSE(zlib.Bind(missing, "quorvelNoSuchCall"));
    EXPECT_NE(zlib.Error().find("quorvelNoSuchCall"), std::string::npos) << zlib.Error();
}

}  // namespace
}  // namespace platform
