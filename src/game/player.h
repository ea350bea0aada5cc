// The thief: the one sprite the player steers. He stands still at (300, 260) and the house
// scrolls past him; he knows where he is in the house from his own bookkeeping, and what he
// touches from the flags his Collide raises, which live for one playing frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/sprite.h"

namespace app {
class TForm1;
}

namespace game {

inline constexpr float kThiefX = 300.0f;
inline constexpr float kThiefY = 260.0f;

enum class Direction : uint8_t { Right, Left };

class TPlayer : public engine::TSimpleAnimSprite {
public:
    // Standing at the left edge of the start room of the form's Level, facing right.
    TPlayer(engine::TOmegaSprite& engine, app::TForm1& form);

    // Raises the touch flags; a low laser beam across him raises the alarm.
    void Collide(engine::TSprite& other, int x, int y) override;

    // One pixel of walking: the house moves, he does not. Turning happens even against a wall.
    void WalkStep(Direction direction);

    // Every touch flag down again: they describe one frame's contacts.
    void ClearTouches();

    // Set picture: the image by name, on its first frame.
    void SetPicture(const char* name);

    std::array<bool, 6> KeysHeld{};  // key n taken; only 0..3 occur
    int32_t LevelMoney = 0;          // money and the safe's reward of this attempt
    bool AtDoor = false;             // in front of the room's right-hand door
    bool AtBackDoor = false;         // at the room's left-wall door
    bool AtStairsUp = false;
    bool AtStairsDown = false;
    bool AtKey = false;
    bool AtMoney = false;
    bool AtTimePrize = false;
    bool AtLifePrize = false;
    int32_t TouchedKey = 0;    // number of the key last touched
    int32_t TouchedMoney = 0;  // kind of the money pile last touched
    bool AtSafe = false;
    bool FacingRight = true;
    bool FacingLeft = false;
    bool AtLift = false;
    int32_t RoomOffset = 0;  // pixels walked from the room's left edge, 0..151
    int32_t Column = 0;
    int32_t Floor = 0;  // 0 is the top floor

private:
    app::TForm1& form_;
};

// The thought bubble goes when he walks or acts.
void RemoveThought(app::TForm1& form);

}  // namespace game
