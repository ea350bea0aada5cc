#include "app/form.h"

#include "game/game_state.h"
#include "promo/share_screen.h"

namespace app {

TForm1::TForm1(platform::Platform& platform)
    : Platform(platform),
      OmegaImageList1(&platform),
      ShareList(&platform),
      OmegaSprite1(platform),
      OmegaBitmapFont1(platform, &OmegaImageList1),
      OmegaGUI1(OmegaImageList1, OmegaBitmapFont1),
      OmegaFont1(platform),
      OmegaFont3(platform),
      OmegaFader1(platform, ScreenWidth, ScreenHeight) {}

// Out of line: the game state and the exit page are complete types here.
TForm1::~TForm1() = default;

void TForm1::PlayEffect(const std::string& name) {
    if (Records.SoundOn == 1) Platform.PlayEffect(name);
}

}  // namespace app
