// The exit promotion screen: one last page of picture buttons, described by wdata/config.ini,
// shown when the player quits. Without a complete description the game closes at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {
class TForm1;
}

namespace promo {

class TShareScreen {
public:
    bool Enabled = true;
    int32_t Countdown = 0;  // frames left before the exit button becomes active
};

// Makes the page and reads its description (the end of start-up).
void CreateShareScreen(app::TForm1& form);

}  // namespace promo
