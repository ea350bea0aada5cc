// The shape every frame shares: a black screen, the scene and the picture batch around what the
// screen draws.
#pragma once

#include "app/form.h"

namespace app {

inline void BeginFrame(TForm1& form) {
    form.Platform.ClearScreen(0);
    form.Platform.BeginScene();
    form.OmegaImageList1.BeginBatch();
}

inline void EndFrame(TForm1& form) {
    form.OmegaImageList1.EndBatch();
    form.Platform.EndScene();
}

}  // namespace app
