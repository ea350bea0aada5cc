// What the menu screens keep between their frames beyond the shell's own menu state.
#pragma once

#include <cstdint>

namespace engine {
class TOmegaEdit;
}

namespace menus {

struct MenuState {
    // The options' text field while the options screen is shown; the screen's GuiList owns it.
    engine::TOmegaEdit* OptionsEdit = nullptr;
    // The text field takes the typed characters.
    bool OptionsEditing = false;
    // The help page shown, 1 to 3.
    int32_t HelpPage = 1;
};

}  // namespace menus
