// The screen's blend state: the remembered mode and the two factors in force.
#pragma once

#include "platform/platform.h"

namespace platform {

struct BlendFactors {
    BlendFactor Src = BlendFactor::SrcAlpha;
    BlendFactor Dst = BlendFactor::InvSrcAlpha;
    bool operator==(const BlendFactors&) const = default;
};

// The factors of the game's blend modes 0..13; any other number is mode 0 (alpha blending).
BlendFactors FactorsOfMode(int mode);

struct BlendState {
    int Mode = 0;
    BlendFactors Factors;

    // Asking for the remembered mode or for -1 changes nothing, so a destination factor set
    // with SetDest survives a draw that names the same mode.
    void Select(int mode);
    void SetDest(BlendFactor factor) { Factors.Dst = factor; }
};

}  // namespace platform
