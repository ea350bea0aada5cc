/*
 * Runs the help screen, a picture page with Back, Next and Prev buttons. EnterHelp builds the
 * buttons, each bound to a handler, then the page sprite and the key cursor, and starts on page 1
 * with Back selected. Each HelpFrame moves the selection by the arrow keys, lets ActivateSelection
 * run the chosen handler, and draws only while the state is still ssHelp. Form.Menus.HelpPage
 * holds the page shown; ShowPage changes it and swaps the picture of the sprite named PageName.
 */
#include "menus/help.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "app/form.h"
#include "app/frame.h"
#include "app/states.h"
#include "menus/menu.h"

namespace menus {

using app::TForm1;
namespace vk = platform::vk;

namespace {

// Each index is used three times: as the slot in Items, as the button's number and as the
// MenuIndex value that selects it.
constexpr int BackItem = 0, NextItem = 1, PrevItem = 2;
// The cursor points at Back and Prev from their right, mirrored, and at Next from its left.
constexpr std::array<MenuItem, 3> Items = {{
    {"b_back", 0, 57, 510, false, {240, 505, 0.7f, true}},
    {"b_next", 0, 570, 420, false, {430, 410, 0.7f}},
    {"b_prev", 0, 57, 420, false, {340, 410, 0.7f, true}},
}};
constexpr std::array<const char*, 3> Pages = {"scr_help", "scr_help2", "scr_help3"};
// The first page teaches the controls: the pad's while one is plugged in.
constexpr const char* PadControlsPage = "scr_help_pad";
constexpr int PageX = 52, PageY = 0;
constexpr const char* PageName = "scrHelp";

// Pages are numbered 1 to 3, so page 1 maps to Pages[0]; only page 1 has the pad version.
const char* PagePicture(TForm1& form, int page) {
    return page == 1 && form.Platform.PadConnected() ? PadControlsPage : Pages[size_t(page - 1)];
}

// Every sprite named PageName is moved back to the page's place; its picture changes only if the
// image list has it, and HelpPage is set even when no sprite matched.
void ShowPage(TForm1& form, int page) {
    for (int i = 0; i < form.OmegaSprite1.Count(); ++i) {
        engine::TSprite* sprite = form.OmegaSprite1.Items(i);
        if (sprite->Name() != PageName) continue;
        sprite->SetX(PageX);
        sprite->SetY(PageY);
        if (engine::TImageListItem* image = form.OmegaImageList1.FindImage(PagePicture(form, page)))
            sprite->SetImage(image);
    }
    form.Menus.HelpPage = page;
}

void Back(TForm1& form) {
    app::LeaveState(form, app::ssHelp);
    form.PlayEffect("check");
    app::EnterState(form, app::ssMainMenu);
    form.Keys.Clear();
}

void Next(TForm1& form) {
    form.Keys.Clear();
    form.PlayEffect("check");
    // Stops at page 3, but the click still sounds; Prev likewise stops at page 1.
    if (form.Menus.HelpPage < 3) ShowPage(form, form.Menus.HelpPage + 1);
}

void Prev(TForm1& form) {
    if (form.Menus.HelpPage > 1) ShowPage(form, form.Menus.HelpPage - 1);
    form.PlayEffect("check");
}

// The first of `keys` that is set selects `target`; the others stay set for a later frame.
void FirstKeySelects(TForm1& form, std::initializer_list<std::pair<int, int>> keys) {
    for (auto [key, target] : keys) {
        if (form.Keys.Take(key)) {
            form.PlayEffect("menumove");
            form.MenuIndex = target;
            return;
        }
    }
}

// No wrap here: each button names its neighbours.
void MoveSelection(TForm1& form) {
    if (form.MenuIndex == BackItem) {
        // Up and Down are both taken here, so pressing either or both ends on Prev and neither
        // stays set.
        for (int key : {vk::Up, vk::Down}) {
            if (form.Keys.Take(key)) {
                form.PlayEffect("menumove");
                form.MenuIndex = PrevItem;
            }
        }
        // Next stands to the right of Back.
        if (form.MenuIndex == BackItem) FirstKeySelects(form, {{vk::Right, NextItem}});
    }
    // The blocks run in order, so one frame can move twice. For example, Right goes from Back to
    // Next, then a Left that is also set goes on to Prev.
    if (form.MenuIndex == NextItem)
        FirstKeySelects(form, {{vk::Down, BackItem},
                               {vk::Up, BackItem},
                               {vk::Left, PrevItem},
                               {vk::Right, PrevItem}});
    if (form.MenuIndex == PrevItem)
        FirstKeySelects(form, {{vk::Down, BackItem},
                               {vk::Up, BackItem},
                               {vk::Right, NextItem},
                               {vk::Left, NextItem}});
}

}  // namespace

void EnterHelp(TForm1& form) {
    form.Menus.HelpPage = 1;
    form.ScreenState = app::ssHelp;
    form.GuiList = form.OmegaGUI1.AddList("GUI2");
    AddMenuButton(form, BackItem, Items[BackItem], [&form] { Back(form); });
    AddMenuButton(form, NextItem, Items[NextItem], [&form] { Next(form); });
    AddMenuButton(form, PrevItem, Items[PrevItem], [&form] { Prev(form); });
    form.MenuItemCount = int(Items.size());
    AddMenuPicture(form, PagePicture(form, 1), PageX, PageY, 0, PageName);
    AddKeyCursor(form);
    form.MenuIndex = BackItem;
    form.OmegaSprite1.MoveAll(0.00001f);
}

void LeaveHelp(TForm1& form) { CloseMenu(form); }

void HelpFrame(TForm1& form) {
    // A pad plugged in or out while the page shows.
    if (form.Menus.HelpPage == 1) ShowPage(form, 1);
    MoveSelection(form);
    ActivateSelection(form);
    if (form.ScreenState != app::ssHelp) return;  // Back has left
    // Escape goes to the main menu like Back, but without the click.
    if (form.Keys.Take(vk::Escape)) {
        app::LeaveState(form, app::ssHelp);
        app::EnterState(form, app::ssMainMenu);
        return;
    }
    BeginMenuFrame(form);
    app::EndFrame(form);
}

}  // namespace menus
