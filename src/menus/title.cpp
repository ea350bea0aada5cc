#include "menus/title.h"

#include "app/form.h"
#include "app/frame.h"
#include "app/states.h"
#include "menus/menu.h"

namespace menus {

void TitleFrame(app::TForm1& form) {
    app::BeginFrame(form);
    app::DrawPicture(form, "back_first", 0, 0);
    form.OmegaSprite1.DrawAll();
    app::EndFrame(form);
    // The title has no leave handler, and the keys are cleared by the main menu it enters.
    if (form.Keys.AnySet()) app::EnterState(form, app::ssMainMenu);
}

}  // namespace menus
