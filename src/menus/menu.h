// What every menu screen shares: the full-screen pictures, the buttons of its GUI list, the key
// cursor that points at the selected item, and the selection model.
#pragma once

#include <functional>
#include <string>

#include "engine/gui.h"
#include "engine/sprite.h"
#include "menus/menu_state.h"

namespace app {
class TForm1;
}

namespace menus {

// One item of a menu: its button's image and frame, its place, whether frame 1 of the image
// highlights it, and where the key cursor stands while it is selected.
struct MenuItem {
    const char* Image;
    int Frame;
    int X, Y;
    bool Highlight;
    CursorPlace Cursor;
};

// The yes (item 0) and no (item 1) of every dialog: quit, the in-game menu, clearing the scores
// and sending the final score.
inline constexpr MenuItem YesButton{"b_yes", 0, 320, 500, true, {455, 515, 0.4f, true, true}};
inline constexpr MenuItem NoButton{"b_no", 0, 410, 390, true, {320, 395, 0.4f, false, true}};

// The selection cursor of the menu screens; it stands where the selected item says.
class TKeyCurs : public engine::TSprite {
public:
    TKeyCurs(engine::TOmegaSprite& engine, app::TForm1& form);
    void Move(float step) override;

private:
    app::TForm1& form_;
};

// The start of a menu screen's frame: sprites moved, the frame begun, the menu background, the
// sprites and the buttons drawn. The screen draws what is its own and ends the frame.
void BeginMenuFrame(app::TForm1& form);

// Menu button `index` of the current GuiList: its image's frame, its place and size, no mouse.
// With `Highlight`, frame 1 of the same image shows while the item is selected. Its cursor place
// is the menu's from now on.
engine::TOmegaButton* AddMenuButton(app::TForm1& form, int index, const MenuItem& item,
                                    std::function<void()> onClick);

// A new key cursor, the form's from now on, and a picture, both the menu's to free.
void AddKeyCursor(app::TForm1& form);
void AddMenuPicture(app::TForm1& form, const std::string& image, int x, int y, int z,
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

// Frees the screen's GuiList with its buttons, and forgets their cursor places.
void FreeMenu(app::TForm1& form);
// Frees the pictures and key cursors the menus shown have made, and nothing else.
void FreeMenuSprites(app::TForm1& form);
// Both: what leaving a menu screen frees.
void CloseMenu(app::TForm1& form);

}  // namespace menus
