/*
 * Makes plain picture sprites and kills chosen sprites: by name, or the ones a screen kept through
 * ScreenSprites. Every kill goes through KillWhere, which clears the form's key cursor pointer
 * before the sprite it points to is killed, and sweeps the dead out of the engine once, after all
 * the chosen sprites are marked.
 */
#include "app/screen_sprites.h"

#include <algorithm>

#include "app/form.h"

namespace app {

engine::TSprite* AddPicture(TForm1& form, const std::string& image, int x, int y, int z,
                            const std::string& name) {
    auto* sprite = form.OmegaSprite1.Add<TPictureSprite>();
    // An image name that is not found leaves the sprite without a picture, but its place, name and
    // depth are still set.
    if (engine::TImageListItem* picture = form.OmegaImageList1.FindImage(image))
        sprite->SetImage(picture);
    sprite->SetX(x);
    sprite->SetY(y);
    sprite->SetName(name);
    sprite->SetZ(z);
    return sprite;
}

namespace {

// The key cursor may be among them: the form stops pointing at it before it goes.
template <class Chosen>
void KillWhere(TForm1& form, Chosen chosen) {
    for (int i = 0; i < form.OmegaSprite1.Count(); ++i) {
        engine::TSprite* sprite = form.OmegaSprite1.Items(i);
        if (!chosen(sprite)) continue;
        if (sprite == form.KeyCursor) form.KeyCursor = nullptr;
        sprite->Kill();
    }
    // This one sweep follows every kill made in the loop above.
    form.OmegaSprite1.RemoveDead();
}

}  // namespace

void KillByName(TForm1& form, const std::string& name) {
    KillWhere(form, [&name](const engine::TSprite* sprite) { return sprite->Name() == name; });
}

void ScreenSprites::Free(TForm1& form) {
    KillWhere(form, [this](const engine::TSprite* sprite) {
        return std::find(kept_.begin(), kept_.end(), sprite) != kept_.end();
    });
    // Cleared even when some kept sprites were already gone, so a second Free kills nothing.
    kept_.clear();
}

}  // namespace app
