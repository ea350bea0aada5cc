// Every file the game opens by name is in the built game folder: the sounds and tunes of the
// game's sound table, the data file and the houses. A name changed on one side only fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/sounds.h"
#include "platform/headless.h"
#include "rules/sounds.h"
#include "world/level_table.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = QUORVEL_GAME_DIR;

// The headless back-end forgets where a tune comes from; this one remembers.
struct TunePaths : platform::HeadlessPlatform {
    std::vector<std::string> Paths;
    void PlayTune(const std::string& name, const std::string& path) override {
        Paths.push_back(path);
        HeadlessPlatform::PlayTune(name, path);
    }
};

TEST(GameFiles, EverySoundTheGameLoadsIsBuilt) {
    TunePaths machine;
    app::TForm1 form(machine);
    app::LoadEffects(form);
    for (const rules::SoundFile& tune : rules::Tunes) app::PlayTune(form, std::string(tune.Name));

    ASSERT_EQ(machine.Effects.size(), rules::Effects.size());
    for (const auto& [name, effect] : machine.Effects)
        EXPECT_TRUE(fs::is_regular_file(kGame / effect.Path)) << name << ": " << effect.Path;
    ASSERT_EQ(machine.Paths.size(), rules::Tunes.size());
    for (const std::string& path : machine.Paths)
        EXPECT_TRUE(fs::is_regular_file(kGame / path)) << path;
}

TEST(GameFiles, TheDataFileAndEveryHouseAreBuilt) {
    EXPECT_TRUE(fs::is_regular_file(kGame / platform::GamePath(app::DataFile)));
    for (const world::LevelInfo& level : world::kLevels)
        EXPECT_TRUE(fs::is_regular_file(kGame / level.File)) << level.File;
}

}  // namespace
