// The action sequences as the rest of the game counts them: the frame (from 0) of each sequence's
// last cue, and the frames at which the thief passes into the next room or floor. The game's
// timetables are checked against these when they compile, and the level checker times its routes
// with them, so the route it predicts is the route the game plays.
#pragma once

namespace rules {

inline constexpr int WalkThroughDoorLastFrame = 259;
inline constexpr int WalkThroughDoorRoomFrame = 129;  // the next room becomes his
inline constexpr int OpenDoorLastFrame = 233;
inline constexpr int UnlockDoorLastFrame = 473;
inline constexpr int LiftRideLastFrame = 520;    // the lift carries him off
inline constexpr int LiftArriveLastFrame = 300;  // the arrival counts its frames from 1
inline constexpr int StairsLastFrame = 358;
inline constexpr int StairsUpFloorFrame = 198;  // the floor above becomes his
inline constexpr int StairsDownFloorFrame = 158;
inline constexpr int TakeKeyLastFrame = 333;
inline constexpr int TakeLastFrame = 122;  // money and both prizes
inline constexpr int CrackSafeLastFrame = 550;

// How many frames a sequence runs, from its first frame to its last cue.
constexpr int Frames(int lastFrame) { return lastFrame + 1; }

}  // namespace rules
