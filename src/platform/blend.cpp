/*
 * Maps the game's numbered blend modes to a source and destination factor and keeps the mode in
 * force, so that BlendState::Select recomputes the factors only when a different mode is asked
 * for.
 */
#include "platform/blend.h"

namespace platform {

BlendFactors FactorsOfMode(int mode) {
    using F = BlendFactor;
    static constexpr BlendFactors kModes[] = {
        {F::SrcAlpha, F::InvSrcAlpha},       // 0: ordinary alpha blending
        {F::One, F::One},                    // 1
        {F::SrcAlpha, F::One},               // 2
        {F::SrcColor, F::InvSrcColor},       // 3
        {F::SrcColor, F::One},               // 4
        {F::Zero, F::SrcColor},              // 5
        {F::Zero, F::SrcAlpha},              // 6
        {F::Zero, F::InvSrcColor},           // 7
        {F::Zero, F::InvSrcAlpha},           // 8
        {F::InvDestColor, F::Zero},          // 9
        {F::SrcColor, F::SrcColor},          // 10
        {F::DestColor, F::DestColor},        // 11
        {F::InvSrcColor, F::InvSrcColor},    // 12
        {F::InvDestColor, F::InvDestColor},  // 13
    };
    // A negative number, or one of 14 and above, falls back to mode 0's alpha blending instead of
    // reading past the table.
    return mode >= 0 && mode < 14 ? kModes[mode] : kModes[0];
}

void BlendState::Select(int mode) {
    if (mode == -1 || mode == Mode) return;
    Mode = mode;
    // Both factors are replaced here, which drops any destination set by SetDest; that is why a
    // repeated mode returns before this point.
    Factors = FactorsOfMode(mode);
}

}  // namespace platform
