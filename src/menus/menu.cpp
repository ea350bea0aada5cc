/*
 * Shared machinery of the menu screens. AddMenuButton puts each button in the current GuiList and
 * files it by index in form.MenuButtons, with its cursor place in form.Menus.CursorPlaces.
 * TKeyCurs reads that place on each Move to follow form.MenuIndex. A screen's frame usually calls
 * MoveSelectionUpDown, then WrapSelection to bring the index back into range, then
 * ActivateSelection to click the selected button. CloseMenu undoes a screen: it frees the GuiList,
 * empties both index arrays, then frees the kept sprites. A GuiList must exist before any
 * AddMenuButton, because it is dereferenced there.
 */
#include "menus/menu.h"

#include "app/form.h"
#include "app/frame.h"
#include "app/screen_sprites.h"
#include "platform/platform.h"

namespace menus {

using app::TForm1;

TKeyCurs::TKeyCurs(engine::TOmegaSprite& engine, TForm1& form) : TSprite(engine), form_(form) {
    if (engine::TImageListItem* image = form.OmegaImageList1.FindImage("cursor")) SetImage(image);
    SetName("keycurs");
    SetAnimPos(0);
    Collidable = true;
    PixelCheck = true;
    SetZ(2300);
}

// One index addresses both arrays, so their sizes must agree.
static_assert(std::tuple_size_v<decltype(MenuState::CursorPlaces)> ==
                  std::tuple_size_v<decltype(TForm1::MenuButtons)>,
              "a cursor place for each menu button");

// The step is ignored. An index out of range, or an item with no place, leaves the cursor where it
// was.
void TKeyCurs::Move(float) {
    const int i = form_.MenuIndex;
    const auto& places = form_.Menus.CursorPlaces;
    if (i < 0 || i >= int(places.size()) || !places[i]) return;
    const CursorPlace& at = *places[i];
    SetX(at.X);
    SetY(at.Y);
    ScaleX = ScaleY = at.Scale;
    MirrorX = at.Mirror;
    // With Lights, only the selected button is highlighted, and every other one is switched off.
    if (at.Lights)
        for (int b = 0; b < int(form_.MenuButtons.size()); ++b)
            if (form_.MenuButtons[b]) form_.MenuButtons[b]->Highlighted = (b == i);
}

void BeginMenuFrame(TForm1& form) {
    // A near-zero step runs each sprite's Move, so the cursor follows the selection, while
    // time-step animations stand almost still.
    form.OmegaSprite1.MoveAll(0.00001f);
    app::BeginFrame(form);
    // The background goes first so that sprites and buttons are drawn over it.
    app::DrawPicture(form, "mainback", 0, 0);
    form.OmegaSprite1.DrawAll();
    form.OmegaGUI1.Draw();
}

engine::TOmegaButton* AddMenuButton(TForm1& form, int index, const MenuItem& item,
                                    std::function<void()> onClick) {
    auto* button = form.GuiList->Add<engine::TOmegaButton>(std::to_string(index));
    engine::TImageListItem* picture = form.OmegaImageList1.FindImage(item.Image);
    button->SetImage(picture, item.Frame);
    button->X = item.X;
    button->Y = item.Y;
    // The buttons answer keys only.
    button->MouseEnabled = false;
    if (item.Highlight) {
        button->HighlightImage = picture;
        button->HighlightFrame = 1;
    }
    button->OnClick = std::move(onClick);
    // `index` must lie in 0..5, the size of both arrays; it is not checked.
    form.MenuButtons[index] = button;
    form.Menus.CursorPlaces[index] = item.Cursor;
    return button;
}

void AddKeyCursor(TForm1& form) {
    form.KeyCursor = form.Menus.Sprites.Keep(form.OmegaSprite1.Add<TKeyCurs>(form));
}

void AddMenuPicture(TForm1& form, const std::string& image, int x, int y, int z,
                    const std::string& name) {
    form.Menus.Sprites.Keep(app::AddPicture(form, image, x, y, z, name));
}

void MoveSelectionUpDown(TForm1& form) {
    if (form.Keys.Take(platform::vk::Down)) {
        form.PlayEffect("menumove");
        form.MenuIndex += 1;
    }
    if (form.Keys.Take(platform::vk::Up)) {
        form.PlayEffect("menumove");
        form.MenuIndex -= 1;
    }
}

void WrapSelection(TForm1& form) {
    // With six items, 6 becomes 0 and -1 becomes 5.
    if (form.MenuIndex > form.MenuItemCount - 1) form.MenuIndex = 0;
    if (form.MenuIndex < 0) form.MenuIndex = form.MenuItemCount - 1;
}

bool ActivateSelection(TForm1& form) {
    if (!form.KeyDown(platform::vk::Return)) return false;
    if (form.MenuIndex >= 0 && form.MenuIndex < int(form.MenuButtons.size()) &&
        form.MenuButtons[form.MenuIndex])
        form.MenuButtons[form.MenuIndex]->Click();
    // The flag is cleared so that one press clicks once and does not carry into the next frame or
    // screen. The result is true even when no button sits at the index.
    form.KeyDown(platform::vk::Return) = false;
    return true;
}

void TakeFieldKeys(TForm1& form) {
    namespace vk = platform::vk;
    for (int key : {vk::Back, vk::Delete, vk::Home, vk::End, vk::Left, vk::Right})
        form.Keys.Take(key);
}

void FocusField(engine::TOmegaEdit& edit) {
    edit.Focus();
    edit.Caret = static_cast<int>(edit.Text.size());
}

void FreeMenu(TForm1& form) {
    form.OmegaGUI1.FreeList(form.GuiList);
    form.GuiList = nullptr;
    // Forgets pointers to the freed buttons, so that ActivateSelection and TKeyCurs::Move skip
    // them.
    form.MenuButtons.fill(nullptr);
    form.Menus.CursorPlaces.fill(std::nullopt);
}

void FreeMenuSprites(TForm1& form) { form.Menus.Sprites.Free(form); }

void CloseMenu(TForm1& form) {
    FreeMenu(form);
    FreeMenuSprites(form);
}

}  // namespace menus
