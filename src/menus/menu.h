// What every menu screen shares: the full-screen pictures, the buttons of its GUI list, the key
// cursor that points at the selected item, and the selection model.
#pragma once

#include <functional>
#include <string>

#include "engine/gui.h"
#include "engine/sprite.h"

namespace app {
class TForm1;
}

namespace menus {

// The selection cursor of the menu screens; it places itself for the current screen and item.
class TKeyCurs : public engine::TSprite {
public:
    TKeyCurs(engine::TOmegaSprite& engine, app::TForm1& form);
    void Move(float step) override;

private:
    app::TForm1& form_;
};

// A picture with no behaviour of its own (menu pages, dialog pictures): created, placed, given
// its image's tile size, a name and a depth, found again by name to be killed.
class TPictureSprite : public engine::TSprite {
public:
    using engine::TSprite::TSprite;
};

// A full-screen picture with the tinted draw's full-screen arguments.
void DrawPicture(app::TForm1& form, const std::string& name, int x, int y);

// The start of a menu screen's frame: sprites moved, the frame begun, the menu background, the
// sprites and the buttons drawn. The screen draws what is its own and ends the frame.
void BeginMenuFrame(app::TForm1& form);

// Menu button `index` of the current GuiList: its image's frame, its place and size, no mouse.
// With `highlight`, frame 1 of the same image shows while the item is selected.
engine::TOmegaButton* AddMenuButton(app::TForm1& form, int index, const std::string& image,
                                    int frame, int x, int y, bool highlight,
                                    std::function<void()> onClick);

// A plain picture sprite with its image's size.
engine::TSprite* AddPicture(app::TForm1& form, const std::string& image, int x, int y, int z,
                            const std::string& name);

// Down adds one, Up takes one, each with "menumove"; then the wrap around MenuItemCount.
void MoveSelectionUpDown(app::TForm1& form);
void WrapSelection(app::TForm1& form);
// Enter clicks the selected button. True when it did.
bool ActivateSelection(app::TForm1& form);

// While a text field takes typing it has already acted on Backspace, Delete and the caret keys:
// their flags are cleared so that no menu moves on them later.
void TakeFieldKeys(app::TForm1& form);
// Gives the field the typing, its caret behind the last character.
void FocusField(engine::TOmegaEdit& edit);

// Frees the screen's GuiList with its buttons.
void FreeMenu(app::TForm1& form);
// Frees the sprite at index 0 of the engine (a screen's picture or its key cursor).
void FreeFirstSprite(app::TForm1& form);
// Kills every sprite with this name and frees it.
void KillByName(app::TForm1& form, const std::string& name);

}  // namespace menus
