// The shape every frame shares: a black screen, the scene and the picture batch around what the
// screen draws, and the full-screen pictures drawn in it.
#pragma once

#include <string>

#include "app/form.h"

namespace app {

inline void BeginFrame(TForm1& form) {
    form.Platform.ClearScreen(0);
    form.Platform.BeginScene();
    form.OmegaImageList1.BeginBatch();
}

// A full-screen picture with the tinted draw's full-screen arguments.
inline void DrawPicture(TForm1& form, const std::string& name, int x, int y) {
    form.OmegaImageList1.DrawTinted(form.OmegaImageList1.FindImage(name), x, y, 0, 0, 0, 1, 1, 255,
                                    255, 255, 255, false, 1, 0);
}

inline void EndFrame(TForm1& form) {
    form.OmegaImageList1.EndBatch();
    form.Platform.EndScene();
}

}  // namespace app
