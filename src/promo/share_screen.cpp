#include "promo/share_screen.h"

#include "app/form.h"

namespace promo {

void CreateShareScreen(app::TForm1& form) {
    form.Share = std::make_unique<TShareScreen>();
    form.Share->Enabled = false;  // the page comes with its description reader
}

}  // namespace promo
