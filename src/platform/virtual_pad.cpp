/*
 * Plugs a software game controller into SDL and drives its buttons and sticks. The constructor
 * attaches a virtual joystick with every standard button and axis and opens it; each Set turns the
 * pad's own enums into SDL's numbers and passes on the state; Unplug closes and detaches it. After
 * a failed plug or an Unplug, joystick_ is null and device_ is -1, so every later call does
 * nothing.
 */
#include "platform/virtual_pad.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

namespace {

// A value outside the listed buttons maps to SDL's invalid button.
int SdlButton(PadButton button) {
    switch (button) {
        case PadButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case PadButton::DPadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::DPadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::DPadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::DPadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

int SdlAxis(PadAxis axis) {
    switch (axis) {
        case PadAxis::LeftX:
            return SDL_CONTROLLER_AXIS_LEFTX;
        case PadAxis::LeftY:
            return SDL_CONTROLLER_AXIS_LEFTY;
        case PadAxis::RightX:
            return SDL_CONTROLLER_AXIS_RIGHTX;
        case PadAxis::RightY:
            return SDL_CONTROLLER_AXIS_RIGHTY;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}

}  // namespace

VirtualPad::VirtualPad() {
    // Every button and axis of a standard pad, so SDL knows it as a game controller.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Each axis and each button gets one mask bit, all set: with n axes, (1 << n) - 1 sets bits 0
    // to n-1.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Quorvel virtual pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = device_ >= 0 ? SDL_JoystickOpen(device_) : nullptr;
    // On failure the error is kept for Error(), a device that was attached but not opened is
    // detached, and device_ of -1 makes Plugged() false.
    if (!joystick) {
        error_ = SDL_GetError();
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        device_ = -1;
        return;
    }
    joystick_ = joystick;
    // A real pad reports its sticks at rest when plugged in; SDL takes the first report of an
    // axis for that and passes on only the moves after it.
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
        SDL_JoystickSetVirtualAxis(joystick, axis, 0);
}

VirtualPad::~VirtualPad() { Unplug(); }

void VirtualPad::Set(PadButton button, bool down) {
    if (joystick_)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), SdlButton(button),
                                     down ? 1 : 0);
}

// Out-of-range values are clamped: 40000 becomes 32767.
void VirtualPad::Set(PadAxis axis, int value) {
    if (joystick_)
        SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), SdlAxis(axis),
                                   static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

// Closes the opened joystick before detaching its device; calling it again does nothing.
void VirtualPad::Unplug() {
    if (joystick_) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    joystick_ = nullptr;
    device_ = -1;
}

}  // namespace platform
