// Level files (Data/level<n>.vmap): the reader with its validation, and the house built from what
// it accepts. A file the reader takes must build a house that can be lit room by room, moved,
// drawn, scrolled and cleared again without one sprite left behind; anything else must be
// refused with a message and the house map left as it was.
#include "world/level_file.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/image_list.h"
#include "engine/sprite.h"
#include "platform/headless.h"
#include "scratch.h"
#include "world/construction.h"
#include "world/level_table.h"
#include "world/random.h"
#include "world/view.h"

namespace {

int32_t HeaderInt(const uint8_t* data, size_t size, size_t at) {
    if (size < at + 4) return 0;
    return static_cast<int32_t>(uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 |
                                uint32_t{data[at + 2]} << 16 | uint32_t{data[at + 3]} << 24);
}

// The level whose grid the header names, or 0.
int LevelOfGrid(int64_t lastRow, int64_t lastCol) {
    for (const world::LevelInfo& level : world::kLevels)
        if (level.LastRow == lastRow && level.LastCol == lastCol) return level.Level;
    return 0;
}

auto FileFields(const world::TRoom& r) {
    return std::tuple(r.InteriorType, r.HasDoor, r.HasStairsUp, r.HasStairsDown, r.HasLift,
                      r.LiftDestColumn, r.LiftDestFloor, r.DoorOpen, r.DoorKey, r.Lit,
                      r.WallVariant, r.KeyPresent[0], r.KeyPresent[1], r.KeyPresent[2],
                      r.KeyPresent[3], r.HasKeysBoard, r.HasGuard, r.HasCat, r.MoneyPresent[0],
                      r.MoneyPresent[1], r.MoneyPresent[2], r.HasSafe, r.HasTimePrize,
                      r.HasLifePrize, r.HasLaser);
}

bool SameFileFields(const world::THouse& a, const world::THouse& b) {
    for (int row = 0; row < world::kGridRows; ++row)
        for (int column = 0; column < world::kGridColumns; ++column)
            if (FileFields(a.Room(row, column)) != FileFields(b.Room(row, column))) return false;
    return true;
}

struct Game {
    platform::HeadlessPlatform Screen;
    engine::TOmegaImageList Pictures{&Screen};
    world::Random Rng{7};

    Game() {
        const std::string data = std::string(QUORVEL_GAME_DIR) + "/Data/data.oil";
        FUZZ_CHECK(!Pictures.ImageList.LoadFromFile(data));
        FUZZ_CHECK(!Pictures.CreateTextures());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    static const std::string directory = fuzzing::Scratch().Path;
    const int64_t lastRow = HeaderInt(data, size, 4);
    const int64_t lastCol = int64_t{HeaderInt(data, size, 0)} + 1;
    const int level = LevelOfGrid(lastRow, lastCol);

    auto house = std::make_unique<world::THouse>();
    house->Rooms[0][0].InteriorType = 99;  // a mark that no reading may touch
    std::string error;
    if (level == 0) {
        // No house of the game has this grid: the reader is asked for the header's own.
        const std::string path = fuzzing::Scratch().File("level.vmap");
        fuzzing::WriteFile(path, data, size);
        auto before = std::make_unique<world::THouse>(*house);
        const auto grid = [](int64_t last) { return int(std::clamp<int64_t>(last, -1, 99)); };
        if (!world::LoadLevelFile(*house, path, grid(lastRow), grid(lastCol), error)) {
            FUZZ_CHECK(!error.empty());
            FUZZ_CHECK(SameFileFields(*house, *before));
        }
        FUZZ_CHECK(house->Rooms[0][0].InteriorType == 99);
        return 0;
    }

    fuzzing::WriteFile(directory + "/" + world::LevelTable(level).File, data, size);
    engine::TOmegaSprite sprites(game.Screen);
    const world::WorldContext context{sprites, {game.Pictures.ImageList, level}, game.Rng};
    if (!world::SetupLevel(*house, context, error, directory)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(sprites.Count() == 0);
        return 0;
    }
    FUZZ_CHECK(house->Rooms[0][0].InteriorType == 99);

    // Walk through every room the way the thief changes rooms: the one he leaves is darkened
    // before the next is lit. He starts in the level's start room.
    const world::LevelInfo& info = world::LevelTable(level);
    int row = info.StartRow, column = info.StartColumn;
    game.Screen.BeginScene();
    for (int nextRow = 0; nextRow <= house->LastRow; ++nextRow) {
        for (int nextColumn = 1; nextColumn <= house->LastCol; ++nextColumn) {
            world::HideRoom(*house, sprites, column, row);
            world::ShowRoom(*house, context, nextColumn, nextRow, 400.0f);
            row = nextRow;
            column = nextColumn;
            sprites.MoveAll(1.0f);
            sprites.CheckAllCollisions();
            sprites.DrawAll();
            world::ScrollWorld(*house, 3, -2);
        }
    }
    game.Screen.EndScene();

    world::ClearHouse(*house, sprites);
    FUZZ_CHECK(house->BackDoorSprite != nullptr);
    house->BackDoorSprite->Kill();
    sprites.RemoveDead();
    FUZZ_CHECK(sprites.Count() == 0);  // nothing of the house outlives it
    return 0;
}
