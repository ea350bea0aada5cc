// What the menu screens keep between their frames beyond the shell's own menu state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "app/screen_sprites.h"

namespace engine {
class TOmegaEdit;
}

namespace menus {

// Where the key cursor stands while its item is selected: its top-left corner, its scale and
// whether it is mirrored. On the yes/no dialogs it also lights the selected button. No default
// place: an item built without saying where its cursor goes does not compile.
struct CursorPlace {
    constexpr CursorPlace(float x, float y, float scale = 1.0f, bool mirror = false,
                          bool lights = false)
        : X(x), Y(y), Scale(scale), Mirror(mirror), Lights(lights) {}
    float X, Y, Scale;
    bool Mirror, Lights;
};

struct MenuState {
    // The options' text field while the options screen is shown; the screen's GuiList owns it.
    engine::TOmegaEdit* OptionsEdit = nullptr;
    // The text field takes the typed characters.
    bool OptionsEditing = false;
    // The help page shown, 1 to 3.
    int32_t HelpPage = 1;
    // The cursor's place for each item of the menu shown, set as its items are built; an item
    // without one leaves the cursor where it is.
    std::array<std::optional<CursorPlace>, 6> CursorPlaces{};
    // The pictures and key cursors the menus shown now have made, freed when they are left.
    app::ScreenSprites Sprites;
};

}  // namespace menus
