// The command-line tools, run as a player or a maintainer runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "../support/command.h"
#include "../support/game_dir.h"
#include "records/settings.h"
#include "rules/houses.h"

namespace {

using testsupport::Execute;
using testsupport::Outcome;

std::string Tool(const char* name) { return testsupport::Built(name); }

std::vector<uint8_t> SmallData() {
    std::vector<engine::OilImage> images = {
        testsupport::SolidImage("glyphs", 16, 24, 109),
        testsupport::SolidImage("back_first", 800, 600, 1, 0xFF203040),
        testsupport::SolidImage("mainback", 800, 600),
        testsupport::SolidImage("cursor", 40, 40),
    };
    return engine::WriteImageLibrary(images);
}

TEST(QuorvelData, ListsOneLinePerImageAndRefusesAFileThatIsNotOne) {
    testsupport::GameDir dir(false);
    dir.Write("small.oil", SmallData());
    Outcome list = Execute(Tool("quorvel-data") + " list small.oil");
    EXPECT_EQ(list.Status, 0) << list.Out;
    EXPECT_NE(list.Out.find("back_first\tTPNGObject\t800x600\t800x600\t1"), std::string::npos)
        << list.Out;
    EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 1 + 4);  // heading + images

    dir.Write("bad.oil", std::string("\xFF\x0B\x00 not a data file", 20));
    Outcome bad = Execute(Tool("quorvel-data") + " list bad.oil");
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Out.find("The stream could not be loaded, either it is corrupt or encrypted!"),
              std::string::npos)
        << bad.Out;
}

// Names are Windows-1251 in the file; the listing shows them in UTF-8, and a control character
// in one can neither split its line nor reach the terminal.
TEST(QuorvelData, ListsNamesInUtf8WithControlCharactersEscaped) {
    testsupport::GameDir dir(false);
    const std::vector<engine::OilImage> named = {
        testsupport::SolidImage("\xC2\xEE\xF0\t\x1B[2J\\", 2, 2)};
    dir.Write("names.oil", engine::WriteImageLibrary(named));
    Outcome list = Execute(Tool("quorvel-data") + " list names.oil");
    EXPECT_EQ(list.Status, 0) << list.Out;
    EXPECT_NE(list.Out.find("0\t\u0412\u043e\u0440\\x09\\x1B[2J\\\\\tTPNGObject"),
              std::string::npos)
        << list.Out;
    EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 1 + 1);
}

TEST(QuorvelRun, APressOnTheTitleLeadsToTheMainMenuAndAShotIsTheFrame) {
    testsupport::GameDir dir(false);
    dir.Write("Data/data.oil", SmallData());
    dir.Write("script.txt", std::string("at 3 shot title.png\nat 5 press Space\nrun 12\n"));
    Outcome run = Execute(Tool("quorvel-run") + " --seed 7 --dir " + dir.Path + " script.txt");
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_NE(run.Out.find("0 ssTitle level=1 score=0 lives=0"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("7 ssMainMenu level=1 score=0 lives=3"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("end frame=12 state=ssMainMenu level=1 score=0 lives=3"),
              std::string::npos)
        << run.Out;

    std::ifstream file(dir.Path + "/title.png", std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), {});
    platform::Picture shot;
    std::string error;
    ASSERT_TRUE(platform::DecodePng(png.data(), png.size(), shot, error)) << error;
    ASSERT_EQ(shot.Width, 800);
    ASSERT_EQ(shot.Height, 600);
    EXPECT_EQ(shot.Pixels[300 * 800 + 400] & 0xFFFFFF, 0x203040u);  // the title picture
}

platform::Picture ReadPng(const std::string& path);

// The whole game by the built-in player over a table with no room for its score, which ends it
// on the main menu; then a script from there: Escape asks to quit. On the way it shoots the rooms
// it stands in.
TEST(QuorvelRun, AScriptAfterTheAutoplayGoesOnFromWhereTheGameEnded) {
    testsupport::GameDir dir;  // the built game
    records::Records best;
    for (records::HighScore& entry : best.HighScores) entry = {"Best", "99999999"};
    ASSERT_EQ(records::SaveSettings(dir.Path + "/Config.cfg", best).Status,
              records::FileStatus::Ok);
    dir.Write("script.txt", std::string("at 10 press Escape\nrun 20\n"));
    Outcome run = Execute(Tool("quorvel-run") + " --autoplay --dir " + dir.Path + " --rooms " +
                          dir.Path + " script.txt");
    ASSERT_EQ(run.Status, 0) << run.Out;
    // Every house's start room, and a laser's room as the beam sweeps, full-size frames.
    for (const rules::LevelInfo& level : rules::kLevels) {
        const std::string start = dir.Path + "/h" + std::to_string(level.Level) + "-" +
                                  std::to_string(level.StartRow) +
                                  std::to_string(level.StartColumn) + ".png";
        EXPECT_EQ(ReadPng(start).Width, 800) << start;
    }
    int sweeps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) {
        sweeps +=
            std::regex_match(entry.path().filename().string(), std::regex(R"(h\d-\d\d-\d+\.png)"));
    }
    EXPECT_GT(sweeps, 0);
    const size_t played = run.Out.find("end frame=");
    ASSERT_NE(played, std::string::npos) << run.Out;
    const long long end = std::stoll(run.Out.substr(played + 10));
    EXPECT_EQ(run.Out.find("state=ssMainMenu", played), run.Out.find(" state=", played) + 1);
    EXPECT_NE(run.Out.find(" ssQuitConfirm ", played), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("end frame=" + std::to_string(end + 20) + " state=ssQuitConfirm"),
              std::string::npos)
        << run.Out;
}

platform::Picture ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), {});
    platform::Picture picture;
    std::string error;
    EXPECT_TRUE(platform::DecodePng(png.data(), png.size(), picture, error)) << path << error;
    return picture;
}

// Pixels of two pictures of one size that differ by more than a rounding step in any channel.
int Differing(const platform::Picture& a, const platform::Picture& b) {
    if (a.Width != b.Width || a.Height != b.Height) return -1;
    int count = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int(a.Pixels[i] >> shift & 0xFF) - int(b.Pixels[i] >> shift & 0xFF)) > 2) {
                ++count;
                break;
            }
    return count;
}

// The whole game lost as a player loses it, the clock run out three times: the "lose" picture
// then stands whole and alone for 300 frames (2.5 s) before the score card comes over it.
TEST(QuorvelRun, ThreeLivesLostShowTheLosePictureAloneForItsMomentBeforeTheCard) {
    testsupport::GameDir dir;  // the built game
    std::string keys = "at 5 press Space\nat 20 press Enter\nat 40 press Enter\n";
    // Any key now and then: it lets the quick help and each time-up picture go.
    for (int frame = 1000; frame < 111000; frame += 100)
        keys += "at " + std::to_string(frame) + " press 65\n";
    dir.Write("lose.txt", keys + "run 111000\n");
    const std::string run = Tool("quorvel-run") + " --seed 3 --dir " + dir.Path + " ";
    Outcome first = Execute(run + "lose.txt");
    ASSERT_EQ(first.Status, 0) << first.Out;
    const size_t at = first.Out.find(" ssScoreEntry level=1 score=0 lives=0");
    ASSERT_NE(at, std::string::npos) << first.Out;
    const int entered = std::stoi(first.Out.substr(first.Out.rfind('\n', at) + 1));

    std::string shots = keys;
    // The frame that entered the score entry is the first of the moment's 300.
    for (int after : {0, 150, 299, 300})
        shots +=
            "at " + std::to_string(entered + after) + " shot " + std::to_string(after) + ".png\n";
    dir.Write("shots.txt", shots + "run " + std::to_string(entered + 301) + "\n");
    Outcome second = Execute(run + "shots.txt");
    ASSERT_EQ(second.Status, 0) << second.Out;

    ASSERT_EQ(Execute(Tool("quorvel-data") + " extract " + dir.Path + "/Data/data.oil " + dir.Path +
                      "/pictures")
                  .Status,
              0);
    std::string lose;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path + "/pictures"))
        if (entry.path().filename().string().ends_with("_lose.png")) lose = entry.path();
    ASSERT_FALSE(lose.empty());
    const platform::Picture picture = ReadPng(lose);
    for (int after : {0, 150, 299})
        EXPECT_EQ(Differing(ReadPng(dir.Path + "/" + std::to_string(after) + ".png"), picture), 0)
            << after << " frames after the game was lost";
    // Then the card: a good part of the screen changes.
    EXPECT_GT(Differing(ReadPng(dir.Path + "/300.png"), picture), 340 * 540 / 2);
}

TEST(QuorvelRun, ABadScriptIsNamedByItsLine) {
    testsupport::GameDir dir(false);
    dir.Write("script.txt", std::string("run 5\nat 3 press NoSuchKey\n"));
    Outcome run = Execute(Tool("quorvel-run") + " --dir " + dir.Path + " script.txt");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("line 2: unknown key"), std::string::npos) << run.Out;
}

// The level checker measures what shows of each object on the pictures of a data file: it checks
// the six houses on the built one, and refuses a file it cannot read by its name, or no file.
TEST(QuorvelLevelc, MeasuresTheHousesOnTheBuiltPicturesAndRefusesOnesItCannotRead) {
    const std::string levelc = Tool("tools/levelc/quorvel-levelc") + " --check --data ";
    std::string houses;
    for (int n = 1; n <= 6; ++n)
        houses +=
            " " + std::string(QUORVEL_SOURCE_DIR) + "/levels/house" + std::to_string(n) + ".txt";
    const Outcome built = Execute(levelc + QUORVEL_GAME_DIR + "/Data/data.oil" + houses);
    ASSERT_EQ(built.Status, 0) << built.Out;
    for (const char* field : {"house=6 ", " laser_safe=", " entries_per_room=", " full_loot=",
                              " fastest=", " visible="}) {
        EXPECT_NE(built.Out.find(field), std::string::npos) << field << "\n" << built.Out;
    }
    EXPECT_EQ(built.Out.find("no pictures"), std::string::npos) << built.Out;

    const std::string garbage = testing::TempDir() + "/garbage.oil";
    std::ofstream(garbage) << "not a picture library";
    struct Bad {
        std::string Data;
        int Status;
        std::string Said;
    };
    for (const Bad& bad : {Bad{garbage, 1, garbage + ": "},
                           Bad{testing::TempDir() + "/missing.oil", 1, "missing.oil: "}}) {
        const Outcome run = Execute(levelc + bad.Data + houses);
        EXPECT_EQ(run.Status, bad.Status) << run.Out;
        EXPECT_NE(run.Out.find(bad.Said), std::string::npos) << run.Out;
        EXPECT_EQ(run.Out.find("house="), std::string::npos) << "no house is checked";
    }
    EXPECT_EQ(Execute(levelc).Status, 2) << "--data without a file";
}

// A house that breaks a rule: --check prints the failure and fails; --figures only says it would.
TEST(QuorvelLevelc, FailsWheneverItPrintsAFailure) {
    const std::string house = testing::TempDir() + "/errands.txt";
    // Every pile up two flights from the corridor, and back down the same stairs.
    std::ofstream(house) << "level 1\nmap\n"
                            "  [ v ] | [ v ] | [ v ] | [ v ]\n"
                            "  [^v ] | [^v ] | [^v ] | [^v ]\n"
                            "  [^  ] - [^  ] - [^  ] - [^  ]\nend\n"
                            "room (0,1): money 2\nroom (0,2): money 2\nroom (0,3): money 2\n"
                            "room (0,4): money 2\nroom (2,1): lit\nroom (2,4): safe\n";
    const std::string levelc = Tool("tools/levelc/quorvel-levelc");
    const Outcome check = Execute(levelc + " --check " + house);
    EXPECT_EQ(check.Status, 1) << check.Out;
    EXPECT_NE(check.Out.find("FAILS Routes that flow"), std::string::npos) << check.Out;
    const Outcome figures = Execute(levelc + " --figures " + house);
    EXPECT_EQ(figures.Status, 0) << figures.Out;
    EXPECT_NE(figures.Out.find("would fail Routes that flow"), std::string::npos) << figures.Out;
}

}  // namespace
