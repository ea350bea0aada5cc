/*
 * Fades a full-screen quad one percent per DrawFader call. StartFade goes from transparent white
 * to opaque white, starting at 0 percent. ResetFader parks the fader, finished, at transparent
 * black. CurrentColor blends each byte of the two colours.
 */
#include "engine/fader.h"

namespace engine {

void TOmegaFader::ResetFader() {
    from_ = to_ = 0x00000000;
    percent_ = 100;
    finished_ = true;
}

void TOmegaFader::StartFade() {
    from_ = 0x00FFFFFF;
    to_ = 0xFFFFFFFF;
    percent_ = 0;
    finished_ = false;
}

uint32_t TOmegaFader::CurrentColor() const {
    uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (from_ >> shift) & 0xFF, b = (to_ >> shift) & 0xFF;
        // This rounds to the nearest value in both directions: alpha from 0 to 255 at 50 percent
        // gives (12750+50)/100 = 128.
        int channel = a + ((b - a) * percent_ + (b >= a ? 50 : -50)) / 100;
        color |= uint32_t(channel) << shift;
    }
    return color;
}

void TOmegaFader::DrawFader() {
    if (!finished_ && ++percent_ >= 100) {
        percent_ = 100;
        finished_ = true;  // and stays at the end colour
    }
    uint32_t color = CurrentColor();
    if ((color >> 24) == 0) return;  // fully transparent: nothing to lay over the frame
    const float w = float(width_), h = float(height_);
    const platform::Vertex corners[4] = {
        {0, 0, color, 0, 0}, {w, 0, color, 0, 0}, {w, h, color, 0, 0}, {0, h, color, 0, 0}};
    screen_.SetBlendMode(0);
    screen_.DrawQuad(0, corners, "fader", 0);
}

}  // namespace engine
