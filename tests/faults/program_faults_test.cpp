// The real program on a machine that lacks something: no display, no sound device, no sound
// files, no data file or a damaged one. Each time the player is told (the message also goes to
// standard error, where these tests read it) and the program either runs on or ends with
// status 1; it never crashes.
#include <gtest/gtest.h>

#include "fault_support.h"

namespace faults {
namespace {

using namespace std::chrono_literals;

// SDL falls back on its offscreen driver when nothing names a display: the game refuses it, or it
// would run for ever where no one sees it.
TEST(ProgramFaults, WithoutADisplayItSaysSoAndEndsWithStatusOneWritingNothing) {
    for (const std::optional<std::string>& driver :
         {std::optional<std::string>("no-such-display"), std::optional<std::string>()}) {
        SCOPED_TRACE(driver.value_or("no driver named"));
        FaultDir dir;
        Child child = Quorvel(dir.Path);
        child.Env["SDL_VIDEODRIVER"] = driver;
        child.Env["DISPLAY"] = std::nullopt;
        child.Env["WAYLAND_DISPLAY"] = std::nullopt;
        const Ended run = RunChild(child);
        EXPECT_EQ(run.ExitStatus, 1) << run.Output;
        EXPECT_NE(run.Output.find("Cannot open the game's window"), std::string::npos)
            << run.Output;
        for (const char* file : {"Config.cfg", "window.cfg", "keys.cfg"})
            EXPECT_FALSE(fs::exists(fs::path(dir.Path) / file)) << file;
    }
}

std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

TEST(ProgramFaults, AMissingOrDamagedDataFileIsShownAndEndsWithStatusOne) {
    const std::string data = BuiltFile("Data/data.oil");
    ASSERT_GT(data.size(), 1000u);
    const std::string streamError =
        "The stream could not be loaded, either it is corrupt or encrypted!";
    const std::string fileError = "Cannot be loaded - file error or file crypted!";
    enum Kind { Missing, Folder, Bytes };
    const struct {
        const char* Case;
        Kind What;
        std::string Bytes;
        std::string Message;
    } cases[] = {
        {"missing", Missing, "", fileError},
        {"a folder in its place", Folder, "", fileError},
        {"empty", Bytes, "", streamError},
        {"cut in half", Bytes, data.substr(0, data.size() / 2), streamError},
        {"cut in its header", Bytes, data.substr(0, 20), streamError},
        {"not an image library", Bytes, std::string(4096, 'x'), streamError},
        // Inside a picture: its bytes are checked before the first frame, though it is decoded
        // only behind the title. A compressed one's, past the middle: a plain bitmap's pixels
        // carry no check, so a changed one is only a changed colour.
        {"one byte changed in its middle", Bytes,
         Flipped(data, data.find("IDAT", data.size() / 2) + 8), streamError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FaultDir dir({"Data/data.oil"});
        if (c.What == Folder) fs::create_directories(fs::path(dir.Path) / "Data/data.oil");
        if (c.What == Bytes) dir.Write("Data/data.oil", c.Bytes);
        const Ended run = RunChild(Quorvel(dir.Path));
        EXPECT_EQ(run.ExitStatus, 1) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
    }
}

// Started, left in its title for a moment, ended by SIGTERM the way a desktop session ends it:
// the program must have run and closed cleanly, writing Config.cfg.
Ended RunBriefly(FaultDir& dir, const std::map<std::string, std::optional<std::string>>& env) {
    Child child = Quorvel(dir.Path);
    for (const auto& [name, value] : env) child.Env[name] = value;
    child.StopAfter = 3s;
    return RunChild(child);
}

TEST(ProgramFaults, WithoutASoundDeviceTheGameRunsSilently) {
    FaultDir dir;
    const Ended run = RunBriefly(dir, {{"SDL_AUDIODRIVER", "no-such-sound"}});
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_TRUE(fs::exists(fs::path(dir.Path) / "Config.cfg")) << run.Output;
}

TEST(ProgramFaults, WithoutItsSoundFilesTheGameRunsSilently) {
    FaultDir dir({"Sounds"});
    const Ended run = RunBriefly(dir, {});
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_TRUE(fs::exists(fs::path(dir.Path) / "Config.cfg")) << run.Output;
    EXPECT_NE(run.Output.find("Sounds"), std::string::npos) << run.Output;  // the player may look
}

}  // namespace
}  // namespace faults
