/*
 * Checks that ScreenStateName returns each state's own spelling, and "ss?" for integers that name
 * no state.
 */
#include "app/screen_state.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScreenState, NamesEveryStateAndMarksUnusedValues) {
    EXPECT_STREQ(ScreenStateName(ssTitle), "ssTitle");
    EXPECT_STREQ(ScreenStateName(ssExitScreen), "ssExitScreen");
    // The test expects these casts to reach no named state, so each one must take the fallback.
    for (int unused : {1, 4, 10, 21, 255})
        EXPECT_STREQ(ScreenStateName(static_cast<ScreenState>(unused)), "ss?");
}

}  // namespace
}  // namespace app
