// keys.cfg: the defaults it is written with, a player's own keys, and damaged lines.
#include "platform/key_map.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace platform {
namespace {

// The default text parses with no problems into as many bindings as DefaultKeyMap. Keypad Enter
// and right Ctrl share the Return and Control actions, an unbound letter maps to its own code, and
// an unknown key maps to 0.
TEST(KeyMap, TheWrittenDefaultsReadBackAsTheGamesOwnKeys) {
    std::vector<std::string> problems;
    const KeyMap map = ParseKeyMap(DefaultKeyMapText(), problems);
    // problems[0] is streamed only when the expectation fails, that is, when a problem exists.
    EXPECT_TRUE(problems.empty()) << problems[0];
    ASSERT_EQ(map.Bindings.size(), DefaultKeyMap().Bindings.size());
    struct Case {
        SDL_Keycode Keycode;
        int Key;
    } cases[] = {{SDLK_LEFT, vk::Left},
                 {SDLK_KP_ENTER, vk::Return},
                 {SDLK_RCTRL, vk::Control},
                 {SDLK_p, vk::P},
                 {SDLK_F1, vk::F1},
                 {SDLK_BACKSPACE, vk::Back},
                 {SDLK_a, 'A'},
                 {SDLK_UNKNOWN, 0}};
    for (const Case& c : cases) EXPECT_EQ(MappedKey(map, c.Keycode, 0), c.Key) << c.Keycode;
}

// Comment lines, CRLF endings and spaces around names and "=" are all accepted. A comma list binds
// several keys to one action. Binding an action replaces all of its default keys, while untouched
// actions such as Up keep theirs.
TEST(KeyMap, APlayersKeysTakeOverAndTheOldKeysFallSilent) {
    std::vector<std::string> problems;
    const KeyMap map = ParseKeyMap(
        "# walking on the left hand\n"
        "Left = A\r\n"
        "  Right =D  \n"
        "Ctrl = Left Ctrl, S\n",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(MappedKey(map, SDLK_a, 0), vk::Left);
    EXPECT_EQ(MappedKey(map, SDLK_d, 0), vk::Right);
    EXPECT_EQ(MappedKey(map, SDLK_s, 0), vk::Control);
    EXPECT_EQ(MappedKey(map, SDLK_LCTRL, 0), vk::Control);
    EXPECT_EQ(MappedKey(map, SDLK_LEFT, 0), 0);   // its action lives on A now
    EXPECT_EQ(MappedKey(map, SDLK_RCTRL, 0), 0);  // no longer named
    EXPECT_EQ(MappedKey(map, SDLK_UP, 0), vk::Up);
}

// Problems carry 1-based line numbers and the good lines around them still apply. One unknown key
// name rejects its whole line: Right stays on the arrow key and D remains a plain letter.
TEST(KeyMap, ADamagedLineKeepsThatKeysDefaultAndSaysOneLine) {
    std::vector<std::string> problems;
    const KeyMap map = ParseKeyMap(
        "Left = A\n"
        "Jump = Space\n"          // no such game key
        "Right = NoSuchKey, D\n"  // one bad name spoils the line
        "Space Bar\n"             // no "="
        "Up = W\n",
        problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "keys.cfg line 2: no game key is called \"Jump\"");
    EXPECT_EQ(problems[1],
              "keys.cfg line 3: no key is called \"NoSuchKey\"; Right keeps its default");
    EXPECT_EQ(problems[2], "keys.cfg line 4: no \"=\"; the line is skipped");
    EXPECT_EQ(MappedKey(map, SDLK_a, 0), vk::Left);
    EXPECT_EQ(MappedKey(map, SDLK_RIGHT, 0), vk::Right);
    EXPECT_EQ(MappedKey(map, SDLK_d, 0), 'D');
    EXPECT_EQ(MappedKey(map, SDLK_w, 0), vk::Up);
    EXPECT_EQ(MappedKey(map, SDLK_SPACE, 0), vk::Space);
}

}  // namespace
}  // namespace platform
