// The sprites a screen adds over whatever lies beneath it (menu pages, dialog pictures, the
// game's banners and panel), shared by the menus and the game: a plain picture, killing by
// name, and the list of what one screen made, so that leaving frees exactly those.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite.h"

namespace app {

class TForm1;

// A picture with no behaviour of its own: placed, given its image's tile size, a name and a
// depth, found again by name.
class TPictureSprite : public engine::TSprite {
public:
    using engine::TSprite::TSprite;
};

// A plain picture sprite with its image's size.
engine::TSprite* AddPicture(TForm1& form, const std::string& image, int x, int y, int z,
                            const std::string& name);

// Kills every sprite with this name and frees it.
void KillByName(TForm1& form, const std::string& name);

// What one screen made. Freeing kills those still in the engine and no other, whatever their
// depth and whatever else lies in the engine: a level under the in-game menu, a second key
// cursor under a dialog.
class ScreenSprites {
public:
    template <class T>
    T* Keep(T* sprite) {
        kept_.push_back(sprite);
        return sprite;
    }
    void Free(TForm1& form);
    bool Empty() const { return kept_.empty(); }

private:
    // Compared, never followed: a sprite freed by another hand is simply not found.
    std::vector<const engine::TSprite*> kept_;
};

}  // namespace app
