/*
 * Enters the last screen and passes its frames and clicks to the share page; with no page, or a
 * disabled one, the window is asked to close at once.
 */
#include "promo/exit_screen.h"

#include "app/form.h"
#include "app/startup.h"
#include "promo/share_screen.h"

namespace promo {

void EnterExitScreen(app::TForm1& form) {
    form.ScreenState = app::ssExitScreen;
    form.OmegaGUI1.Active = false;
    if (!form.Share) {
        form.Share = std::make_unique<TShareScreen>();
        form.Share->Enabled = false;
    }
    if (form.Share->Enabled) return;
    // Nothing to show: the window closes now, which writes Config.cfg.
    form.Share->Countdown = 0;
    app::RequestClose(form);
}

void ExitScreenFrame(app::TForm1& form) {
    if (form.Share) form.Share->Frame(form);
}

void ExitScreenMouseDown(app::TForm1& form) {
    if (form.Share) form.Share->MouseDown(form);
}

}  // namespace promo
