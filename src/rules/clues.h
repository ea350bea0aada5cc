// The two clues the game draws over a closed door, as the game places them and the data builder
// draws them: a locked door's lock plate in its key's colour, and the light under a door with a
// guard pacing behind it. Both are placed by the door's picture, so they fit every house's doors.
#pragma once

namespace rules {

// "lockplate", one frame per key: centred on the door, half way up it.
inline constexpr int LockPlateW = 14, LockPlateH = 22;

// "guardlight": the light from under the door and the shadow of the guard's feet crossing it,
// one frame per place of the shadow, to and fro. Centred on the door; the door's bottom edge
// falls on the tile's row GuardLightDoorBottom, the strip of light just above it and the light
// it throws on the floor below.
inline constexpr int GuardLightW = 100, GuardLightH = 24;
inline constexpr int GuardLightDoorBottom = 8;
inline constexpr int GuardLightFrames = 24;
// One pacing, there and back, in about three seconds of play.
inline constexpr float GuardLightSpeed = 0.066f;

}  // namespace rules
