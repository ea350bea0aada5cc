// The real game on the headless back-end, driven frame by frame: quorvel-run and the scenario
// tests play through it. The working directory must be a game directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/form.h"
#include "platform/headless.h"

namespace app {

class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed);
    ~HeadlessGame();

    // The start-up sequence, the first showing and activation. False when the game could not
    // start; the reason is in Platform.Messages.
    bool Start();
    // Before Start: the run is the tape's, fed from it frame by frame; queued input is not used.
    void Play(records::Tape tape);
    // Runs the loop until the next frame handler has run, delivering what was queued first.
    // False when the program has ended (the window closed) or the tape that plays has ended.
    bool Frame();
    // Frames until `frames` have run in all, or the program ends.
    void RunUntil(int64_t frames);

    // Input, queued for the next frame.
    void KeyDown(int key);
    void KeyUp(int key);
    void Press(int key) {  // down and up between two frames: one release
        KeyDown(key);
        KeyUp(key);
    }
    void Type(const std::string& utf8);

    // Called after each frame whose ScreenState differs from the frame before.
    std::function<void(const TForm1&, int64_t frame)> OnStateChange;

    platform::HeadlessPlatform Platform;
    TForm1 Form;
    int64_t FrameNumber = 0;  // frame handler calls so far
    bool Ended = false;

private:
    ScreenState lastState_;
};

// "ssMainMenu level=1 score=0 lives=3"
std::string DescribeState(const TForm1& form);

}  // namespace app
