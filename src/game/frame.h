// The shape every game frame shares: a black screen, the scene, the picture batch.
#pragma once

#include "app/form.h"

namespace game {

inline void BeginFrame(app::TForm1& form) {
    form.Platform.ClearScreen(0);
    form.Platform.BeginScene();
    form.OmegaImageList1.BeginBatch();
}

inline void EndFrame(app::TForm1& form) {
    form.OmegaImageList1.EndBatch();
    form.Platform.EndScene();
}

// Kills every sprite of that name and frees them.
void KillNamed(app::TForm1& form, const char* name);

// The frame timers hand over: the running one off first, or no frames would run at all.
void SwitchFrameTimer(app::TForm1& form, app::TOmegaTimer& from, app::TOmegaTimer& to);

// The level countdown.
void StartCountdown(app::TForm1& form);
void StopCountdown(app::TForm1& form);

}  // namespace game
