// The command-line tools, run as a player or a maintainer runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>

#include "../support/game_dir.h"

namespace {

struct Outcome {
    int Status = -1;
    std::string Out;  // standard output and standard error together
};

Outcome Execute(const std::string& command) {
    Outcome run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Tool(const char* name) { return std::string(QUORVEL_BINARY_DIR) + "/" + name; }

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

TEST(QuorvelRun, ABadScriptIsNamedByItsLine) {
    testsupport::GameDir dir(false);
    dir.Write("script.txt", std::string("run 5\nat 3 press NoSuchKey\n"));
    Outcome run = Execute(Tool("quorvel-run") + " --dir " + dir.Path + " script.txt");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("line 2: unknown key"), std::string::npos) << run.Out;
}

}  // namespace
