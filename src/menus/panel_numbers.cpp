#include "menus/panel_numbers.h"

#include <string>

#include "app/form.h"

namespace menus {

int32_t LevelMoney(const app::TForm1&) {
    // The thief carries the level's money; the game state does not hold a thief yet.
    return 0;
}

void DrawPanelNumbers(app::TForm1& form) {
    engine::TOmegaFont& font = form.OmegaFont1;
    font.SetColor(255, 255, 255);  // the face and size stay those of play
    auto centred = [&font](int32_t value, int y) {
        const std::string text = std::to_string(value);
        font.DrawString(720 - font.TextWidth(text) / 2, y, text);
    };
    centred(form.Lives, 180);
    centred(LevelMoney(form), 264);
    centred(form.Level, 350);
}

}  // namespace menus
