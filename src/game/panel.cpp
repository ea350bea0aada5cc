/*
 * Draws the right-hand status panel. CreatePanel stores the panel picture and four key-icon
 * sprites in the game state. Each frame, PanelText draws lives, LevelMoney and the level, centred
 * on column 720 in white, then the countdown at (690, 510). Other screens reuse DrawPanelNumbers
 * and DrawCentred after setting their own font colour.
 */
#include "game/panel.h"

#include "app/form.h"
#include "app/screen_sprites.h"
#include "game/game_state.h"
#include "game/player.h"

namespace game {

namespace {
constexpr int kPanelX = 720;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kCountdownRed = 0xFFFF1414;   // (255, 20, 20)
constexpr uint32_t kCountdownGrey = 0xFF323232;  // (50, 50, 50)
}  // namespace

void CreatePanel(app::TForm1& form) {
    GameState& game = Game(form);
    game.Panel = app::AddPicture(form, "panel", 650, 0, 700, "panel");
    const world::Pictures pictures{form.OmegaImageList1.ImageList, form.Level};
    // Icons sit 32 pixels apart from x = 664, at 664, 696, 728 and 760, all at y = 390.
    for (int i = 0; i < 4; ++i)
        game.PlayerKeyIcons[i] = form.OmegaSprite1.Add<world::TPlayerKeys>(
            pictures, i, static_cast<float>(664 + 32 * i), 390.0f);
}

int32_t LevelMoney(const app::TForm1& form) {
    return form.Game && form.Game->Player ? form.Game->Player->LevelMoney : 0;
}

std::string TimeText(int32_t minutes, int32_t seconds) {
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void DrawCentred(app::TForm1& form, int x, int y, const std::string& text) {
    form.OmegaFont1.DrawString(x - form.OmegaFont1.TextWidth(text) / 2, y, text);
}

void DrawPanelNumbers(app::TForm1& form) {
    DrawCentred(form, kPanelX, 180, std::to_string(form.Lives));
    DrawCentred(form, kPanelX, 264, std::to_string(LevelMoney(form)));
    DrawCentred(form, kPanelX, 350, std::to_string(form.Level));
}

// Red only in the final minute's last ten seconds: 0:10 down to 0:00 is red, while 1:05 or 0:11
// stays grey.
bool CountdownRed(const app::TForm1& form) { return form.Minutes == 0 && form.Seconds <= 10; }

void PanelText(app::TForm1& form) {
    form.OmegaFont1.SetColor(kWhite);
    DrawPanelNumbers(form);
    form.OmegaFont1.SetColor(CountdownRed(form) ? kCountdownRed : kCountdownGrey);
    form.OmegaFont1.DrawString(690, 510, TimeText(form.Minutes, form.Seconds));
}

}  // namespace game
