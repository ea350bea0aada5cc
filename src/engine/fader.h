// The screen fader: a full-screen quad of plain colour laid over the frame, fading from
// transparent white to opaque white one percent per drawn frame.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace engine {

class TOmegaFader {
public:
    explicit TOmegaFader(platform::Platform& screen, int width = 800, int height = 600)
        : screen_(screen), width_(width), height_(height) {}

    // Start and end transparent black, finished: draws nothing.
    void ResetFader();
    // From transparent white to opaque white, over 100 drawn frames.
    void StartFade();
    // One step on, then the quad over everything drawn before it in the frame.
    void DrawFader();

    int Percent() const { return percent_; }
    bool Finished() const { return finished_; }
    // The quad's colour at the current step.
    uint32_t CurrentColor() const;

private:
    platform::Platform& screen_;
    int width_, height_;
    uint32_t from_ = 0, to_ = 0;
    int percent_ = 0;
    bool finished_ = true;
};

}  // namespace engine
