// The door clues as the player sees them: the real game on the built pictures, in a house of the
// test's own, drawn by the software raster. A locked door shows its key's colour on its plate
// and in the thief's thought; a guard's door shows light under it with a shadow that moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "app/states.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game_fixture.h"
#include "rules/clues.h"
#include "world/level_file.h"

namespace gametest {
namespace {

struct Rgb {
    int R, G, B;
};
Rgb At(const platform::Picture& shot, int x, int y) {
    const uint32_t p = shot.Pixels[size_t(y) * shot.Width + x];
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

// The keys' colours as the pictures paint them: gold, red, blue, green.
constexpr std::array<Rgb, 4> kKeyColors = {Rgb{0xF2, 0xC9, 0x4C}, Rgb{0xE5, 0x48, 0x4D},
                                           Rgb{0x4C, 0x8D, 0xF2}, Rgb{0x45, 0xC2, 0x7A}};

// Which key's colour a pixel is nearest to in hue, or -1 for a pixel without much colour.
int KeyHue(Rgb c) {
    const int hi = std::max({c.R, c.G, c.B}), lo = std::min({c.R, c.G, c.B});
    if (hi - lo < 40) return -1;
    int best = -1;
    double bestDistance = 1e9;
    for (int k = 0; k < 4; ++k) {
        const Rgb& key = kKeyColors[k];
        const double sum = c.R + c.G + c.B, keySum = key.R + key.G + key.B;
        const double dr = c.R / sum - key.R / keySum, dg = c.G / sum - key.G / keySum,
                     db = c.B / sum - key.B / keySum;
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
}

class CluesLook : public ::testing::Test {
protected:
    // House 1 as `house` describes it, on the built pictures, the thief in its start room.
    void Play(const world::THouse& house) {
        dir.Write("Data/level1.vmap", world::EncodeLevel(house));
        game = std::make_unique<app::HeadlessGame>(1);
        ASSERT_TRUE(game->Start());
        app::TForm1& form = game->Form;
        form.Level = 1;
        form.Lives = 3;
        form.QuickHelpPending = false;
        form.Timers.Disable(form.Timers.OmegaTimer1);
        form.Timers.Enable(form.Timers.GameTimer);
        app::EnterState(form, app::ssPlaying);
        game->Platform.SetRaster(true);
        game->Frame();
    }
    game::TPlayer& Thief() { return *game->Form.Game->Player; }
    engine::TSprite* Sprite(const char* name) {
        for (int i = 0; i < game->Form.OmegaSprite1.Count(); ++i) {
            engine::TSprite* s = game->Form.OmegaSprite1.Items(i);
            if (s->Name() == name && s->Visible && !s->Dead()) return s;
        }
        return nullptr;
    }

    testsupport::GameDir dir;  // the built game's pictures
    std::unique_ptr<app::HeadlessGame> game;
};

TEST_F(CluesLook, ALockedDoorAndTheThoughtShowItsKeysColour) {
    std::array<std::array<int, 4>, 4> hues{};  // by the door's key, the hues of the thought
    for (int key = 0; key < 4; ++key) {
        SCOPED_TRACE(key);
        world::THouse house = EmptyHouse(1);
        Door(house.Room(2, 1), false, key);
        Play(house);
        // The plate's face, between the bow's shape and the keyhole, seen across the room (at
        // the door he stands in front of it).
        engine::TSprite* plate = Sprite("lockplate");
        ASSERT_TRUE(plate);
        const Rgb face = At(game->Platform.LastFrame(), int(plate->X()) + 3, int(plate->Y()) + 10);
        EXPECT_NEAR(face.R, kKeyColors[key].R, 8);
        EXPECT_NEAR(face.G, kKeyColors[key].G, 8);
        EXPECT_NEAR(face.B, kKeyColors[key].B, 8);

        game->KeyDown(vk::Right);
        while (Thief().RoomOffset < 150) game->Frame();
        game->KeyUp(vk::Right);
        game->Frame();
        game->Press(vk::Control);
        for (int i = 0; i < 200; ++i) game->Frame();
        ASSERT_TRUE(game->Form.ThinkShown);
        const platform::Picture& shot = game->Platform.LastFrame();

        // The key in the bubble (the bubble stands at (192, 192), its key lies across its left
        // half), by the hues of its pixels; the room behind is the same in every shot.
        for (int y = 219; y < 247; ++y)
            for (int x = 214; x < 266; ++x)
                if (const int hue = KeyHue(At(shot, x, y)); hue >= 0) ++hues[key][hue];
    }
    // Each shot shows its own key's colour where the others show far less of it.
    for (int key = 0; key < 4; ++key)
        for (int other = 0; other < 4; ++other)
            if (other != key) {
                EXPECT_GT(hues[key][key], hues[other][key] + 60)
                    << "key " << key << " in the thought of key " << other;
            }
}

TEST_F(CluesLook, AGuardsDoorShowsLightAndAShadowThatMoves) {
    world::THouse house = EmptyHouse(1);
    Door(house.Room(2, 1), false);
    house.Room(2, 2).HasGuard = 1;
    Play(house);
    engine::TSprite* light = Sprite("guardlight");
    ASSERT_TRUE(light);
    // The sliver under the door, from the room in front of it: lit, but for the guard's feet.
    struct Sliver {
        int Lit = 0, Dark = 0, DarkX = 0;
    };
    auto sliver = [&] {
        const platform::Picture& shot = game->Platform.LastFrame();
        Sliver s;
        const int y = int(light->Y()) + rules::GuardLightDoorBottom - 2;
        constexpr int doorW = 46, from = (rules::GuardLightW - doorW) / 2 + 4;
        for (int x = int(light->X()) + from; x < int(light->X()) + from + doorW - 8; ++x) {
            const Rgb c = At(shot, x, y);
            if (c.R > 230 && c.G > 190) ++s.Lit;
            if (c.R < 90 && c.G < 90) ++s.Dark, s.DarkX += x;
        }
        if (s.Dark) s.DarkX /= s.Dark;
        return s;
    };
    const Sliver first = sliver();
    for (int i = 0; i < 50; ++i) game->Frame();
    const Sliver later = sliver();
    for (const Sliver& s : {first, later}) {
        EXPECT_GT(s.Lit, 20);
        EXPECT_GE(s.Dark, 4);
    }
    EXPECT_GE(std::abs(later.DarkX - first.DarkX), 3) << "the shadow stood still";
}

}  // namespace
}  // namespace gametest
