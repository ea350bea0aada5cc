// Watching a tape in the game's window: `quorvel --replay TAPE`. The run before the taped game
// (the title, the menus, earlier games) is played unseen and unheard at full speed; the game
// itself plays at 1x, 2x, 4x or 8x. Keys 1 to 4 choose the speed, Left and Right halve and
// double it, Escape or closing the window leaves. Nothing is written, sent or opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace app {

class TForm1;

// A tape shown in the window one turn at a time: the desktop program loops on it, the browser
// calls it at each animation frame.
class ReplayViewer {
public:
    explicit ReplayViewer(platform::Platform& platform);
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Reads and checks the tape at `path` and starts its run at `speed` (1, 2, 4 or 8 times);
    // false when it cannot be played here (the reason is shown in a message box).
    bool Start(const std::string& path, int speed);
    // Handles the viewer's keys and plays what is due; false once the viewer leaves. `wake` is
    // when the next turn has something to do (now while the run before the game is skipped).
    bool Turn(uint64_t& wake);
    // The replayed game, for what the page shows of it.
    const TForm1& Form() const;

private:
    struct Run;
    platform::Platform& platform_;
    std::unique_ptr<Run> run_;
};

// Plays the tape at `path` on `platform` (the real window). Exit status 0, or 1 when the tape
// cannot be played here (the reason is shown in a message box).
int ReplayInWindow(platform::Platform& platform, const std::string& path);

}  // namespace app
