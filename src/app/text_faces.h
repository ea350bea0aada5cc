// The system faces the game writes in. Start-up opens each behind the title, one in each rest
// between frames, so that no screen's first frame waits for fontconfig and FreeType to find one.
#pragma once

namespace app {

struct TextFace {
    const char* Face;
    int Points;
};

inline constexpr TextFace IntroFace{"DS Zombie Cyr", 20};  // a house's introduction, the name entry
inline constexpr TextFace ClockFace{"DS Zombie Cyr", 50};  // the introduction's big count
inline constexpr TextFace ScreenFace{"DS Zombie Cyr", 26};  // play, the high scores, the options
inline constexpr TextFace SmallFace{"verdana", 10};         // the form's own small text

inline constexpr TextFace TextFaces[] = {SmallFace, IntroFace, ClockFace, ScreenFace};

}  // namespace app
