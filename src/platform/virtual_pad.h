// A gamepad made of software, plugged into the real back-end as a player plugs one in: the
// tests play the game with it, and anyone can try the pad controls without owning one.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class PadButton : uint8_t { A, B, X, Y, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight };
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY };

class VirtualPad {
public:
    // Plugs it in (the SDL back-end must be running); Plugged() says whether that worked.
    VirtualPad();
    ~VirtualPad();  // unplugs it
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return device_ >= 0; }
    const std::string& Error() const { return error_; }
    void Set(PadButton button, bool down);
    void Set(PadAxis axis, int value);  // -32768..32767
    // Unplugs it now, with whatever is held.
    void Unplug();

private:
    int device_ = -1;
    void* joystick_ = nullptr;
    std::string error_;
};

}  // namespace platform
