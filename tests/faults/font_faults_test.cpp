// Fonts that are not there: the game directory's font file missing (the system's fonts stand in
// for the game's faces), or no font at all on the machine (text is left out). Either way the
// game plays on: the options with their edit field, a house's intro, its quick help, play with
// the panel's countdown, the pause and the in-game menu.
#include <gtest/gtest.h>

#include "fault_support.h"

namespace faults {
namespace {

// A player's first minute, through every screen that draws text, for quorvel-run.
constexpr const char* kScript =
    "at 5 press Space\n"                     // the title
    "at 20 press Down\nat 30 press Enter\n"  // the options
    "at 60 text Ann\nat 90 press Escape\n"   // typed into the edit field
    "at 120 press Up\nat 130 press Enter\n"  // a new game: the first house's intro
    "at 400 press Enter\nat 700 press Enter\nat 1000 press Enter\nat 1300 press Enter\n"
    "at 1600 down Right\nat 1800 up Right\n"  // a few steps into the house
    "at 1850 press P\nat 1900 press P\n"      // pause and back
    "at 2000 press Escape\n"                  // the in-game menu
    "run 2200\n";

Ended PlayAMinute(const FaultDir& dir,
                  const std::map<std::string, std::optional<std::string>>& env) {
    dir.Write("script.txt", kScript);
    Child child;
    child.Args = {std::string(QUORVEL_BINARY_DIR) + "/quorvel-run", "--dir", dir.Path,
                  dir.Path + "/script.txt"};
    child.Directory = dir.Path;
    child.Env = env;
    child.Env["SDL_VIDEODRIVER"] = "dummy";
    child.Env["SDL_AUDIODRIVER"] = "dummy";
    return RunChild(child);
}

void ExpectPlayedThrough(const Ended& run) {
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    for (const char* state : {"ssOptions", "ssLevelIntro", "ssPlaying", "ssGameMenu"})
        EXPECT_NE(run.Output.find(state), std::string::npos) << state << "\n" << run.Output;
}

TEST(FontFaults, WithoutTheGamesFontFileTheSystemsFontsStandIn) {
    FaultDir dir({"fonts.conf"});
    ExpectPlayedThrough(PlayAMinute(dir, {}));
}

TEST(FontFaults, WithNoFontAtAllTheGamePlaysWithoutText) {
    FaultDir dir({"fonts.conf"});
    // A font configuration that knows one empty folder.
    fs::create_directories(fs::path(dir.Path) / "no-fonts");
    dir.Write("empty-fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir.Path +
                                      "/no-fonts</dir><cachedir>" + dir.Path +
                                      "/font-cache</cachedir></fontconfig>\n");
    ExpectPlayedThrough(PlayAMinute(dir, {{"FONTCONFIG_FILE", dir.Path + "/empty-fonts.conf"}}));
}

}  // namespace
}  // namespace faults
