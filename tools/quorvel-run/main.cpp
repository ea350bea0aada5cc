// quorvel-run: the real game on the headless back-end, driven by a script (see script.h), or by
// the built-in player that plays the whole game.
//   quorvel-run [--seed N] [--dir DIR] [SCRIPT]     (no SCRIPT: read it from standard input)
//   quorvel-run --autoplay [--seed N] [--dir DIR] [SCRIPT]
//   quorvel-run --replay TAPE [--dir DIR]      plays a tape as the live run played
//   quorvel-run --verify TAPE [--dir DIR] [--states]
//                                              status 0 when the tape ends as it claims; with
//                                              --states, the replay's lines before the verdict
// --record TAPE after a live run or the autoplay writes the tape of its last finished game.
// --jitter MS wakes the virtual clock late by up to MS milliseconds at each wait, drawn from the
// seed, as a real clock on a busy machine would: the countdown ticks between frames anywhere.
// Prints one line per change of ScreenState and a last "end ..." line. The autoplay also prints
// what each house earned and the score the routes predict; it fails (status 1) unless it ends on
// the high-score table with that score, or on the main menu when the table has no room for it.
// A SCRIPT given with --autoplay runs once the whole game is played, its frames counted from
// there, so that a check can go on into the menus. --rooms DIR has the autoplay shoot every room
// the first time it stands in it (DIR/hN-RC.png, house N, row R, column C), and a laser's room
// every 40 frames after that (DIR/hN-RC-F.png), to look at every room a player meets.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/headless_game.h"
#include "game/autoplay.h"
#include "game/game_state.h"
#include "game/player.h"
#include "platform/player_folder.h"
#include "script.h"
#include "tapes.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: quorvel-run [--seed N] [--dir DIR] [--record TAPE] [--jitter MS] [SCRIPT]\n"
        "       quorvel-run --autoplay [--seed N] [--dir DIR] [--record TAPE] "
        "[--rooms DIR] [SCRIPT]\n"
        "       quorvel-run --replay TAPE [--dir DIR]\n"
        "       quorvel-run --verify TAPE [--dir DIR] [--states]\n");
    return 2;
}

void PrintState(const app::TForm1& form, int64_t frame) {
    std::printf("%lld %s\n", static_cast<long long>(frame), app::DescribeState(form).c_str());
}

void PrintEnd(const app::HeadlessGame& game) {
    std::printf("end frame=%lld state=%s\n", static_cast<long long>(game.FrameNumber),
                app::DescribeState(game.Form).c_str());
}

// A whole game takes some 60000 frames; a run that goes on far longer is stuck.
constexpr int64_t kAutoplayFrames = 400000;

// The shots of `--rooms`: which room the thief stands in, and for how many playing frames.
class RoomShots {
public:
    explicit RoomShots(std::string dir) : dir_(std::move(dir)) {}

    // The name of the shot the coming frame should give, or none.
    std::string Before(const app::TForm1& form) {
        const game::TPlayer* thief = form.Game ? form.Game->Player : nullptr;
        if (dir_.empty() || thief == nullptr || form.ScreenState != app::ssPlaying) return {};
        const std::string room = "h" + std::to_string(form.Level) + "-" +
                                 std::to_string(thief->Floor) + std::to_string(thief->Column);
        if (room != room_) {
            room_ = room;
            frames_ = 0;
        } else {
            ++frames_;
        }
        // He comes in during a sequence; by then he stands in the room.
        const int settled = 170;
        const bool laser = form.Game->House.Room(thief->Floor, thief->Column).HasLaser;
        if (frames_ == settled && shot_.insert(room).second) return dir_ + "/" + room + ".png";
        if (laser && frames_ > settled && frames_ <= settled + 160 && frames_ % 40 == 10 &&
            shot_.insert(room + std::to_string(frames_)).second) {
            return dir_ + "/" + room + "-" + std::to_string(frames_) + ".png";
        }
        return {};
    }

private:
    std::string dir_, room_;
    int frames_ = 0;
    std::set<std::string> shot_;
};

int RunAutoplay(app::HeadlessGame& game, const std::string& roomsDir) {
    game::Autoplay player(game);
    RoomShots rooms(roomsDir);
    while (game.FrameNumber < kAutoplayFrames && !game.Ended && player.BeforeFrame()) {
        const std::string shot = rooms.Before(game.Form);
        game.Platform.SetRaster(!shot.empty());
        game.Frame();
        std::string error;
        if (!shot.empty() && !game.Platform.SavePng(game.Platform.LastFrame(), shot, error))
            std::fprintf(stderr, "quorvel-run: %s\n", error.c_str());
    }
    for (const std::string& line : player.Report()) std::printf("autoplay: %s\n", line.c_str());
    if (player.Done()) {
        std::printf("autoplay: predicted score %d\n", player.PredictedScore());
    } else {
        const std::string why =
            player.Problem().empty() ? "the game did not end in time" : player.Problem();
        std::fprintf(stderr, "quorvel-run: autoplay failed: %s\n", why.c_str());
    }
    PrintEnd(game);
    return player.Done() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    // Installed, it plays the installed data; in the build, the build's game folder.
    std::string dir = QUORVEL_GAME_DIR;
    if (const std::string program = platform::ProgramFolder(); !program.empty()) {
        const platform::GameFolders installed = platform::LocateGame("", program, "");
        if (std::ifstream(installed.Data + "/Data/data.oil")) dir = installed.Data;
    }
    std::string scriptPath;
    bool autoplay = false, states = false;
    std::string record, replay, verify, rooms;
    uint64_t jitterMs = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--autoplay"))
            autoplay = true;
        else if (!std::strcmp(argv[i], "--record") && i + 1 < argc)
            record = argv[++i];
        else if (!std::strcmp(argv[i], "--rooms") && i + 1 < argc)
            rooms = argv[++i];
        else if (!std::strcmp(argv[i], "--replay") && i + 1 < argc)
            replay = argv[++i];
        else if (!std::strcmp(argv[i], "--verify") && i + 1 < argc)
            verify = argv[++i];
        else if (!std::strcmp(argv[i], "--jitter") && i + 1 < argc)
            jitterMs = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--states"))
            states = true;
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc)
            dir = argv[++i];
        else if (argv[i][0] == '-')
            return Usage();
        else
            scriptPath = argv[i];
    }

    if (!replay.empty() || !verify.empty()) {
        if (autoplay || !scriptPath.empty() || !record.empty() ||
            (!replay.empty() && !verify.empty()) || (states && verify.empty()) || jitterMs > 0)
            return Usage();
        if (!replay.empty()) return quorvelrun::ReplayTape(replay, dir, {});
        return quorvelrun::ReplayTape(verify, dir, {.States = states, .Verdict = true});
    }
    if (states) return Usage();
    quorvelrun::Script script;
    std::string error;
    if (!autoplay || !scriptPath.empty()) {
        std::stringstream text;
        if (scriptPath.empty()) {
            text << std::cin.rdbuf();
        } else {
            std::ifstream file(scriptPath);
            if (!file) {
                std::fprintf(stderr, "quorvel-run: cannot read %s\n", scriptPath.c_str());
                return 1;
            }
            text << file.rdbuf();
        }
        if (!quorvelrun::ParseScript(text.str(), script, error)) {
            std::fprintf(stderr, "quorvel-run: %s\n", error.c_str());
            return 1;
        }
    }
    // Screenshots are written where the script was started, not in the game directory.
    char cwd[4096];
    std::string here = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "quorvel-run: cannot enter %s\n", dir.c_str());
        return 1;
    }

    app::HeadlessGame game(seed);
    game.OnStateChange = PrintState;
    if (jitterMs > 0) game.Platform.SetClockJitter(seed, jitterMs * 1000000);
    if (!game.Start()) {
        for (const auto& message : game.Platform.Messages)
            std::fprintf(stderr, "quorvel-run: %s\n", message.Text.c_str());
        return 1;
    }
    PrintState(game.Form, 0);
    const std::string tapePath = record.empty() || record[0] == '/' ? record : here + "/" + record;
    int64_t start = 0;  // the frame the script's frame 0 is
    if (autoplay) {
        const int status =
            RunAutoplay(game, rooms.empty() || rooms[0] == '/' ? rooms : here + "/" + rooms);
        if (status != 0 || scriptPath.empty())
            return status != 0 || record.empty() ? status : quorvelrun::WriteTape(game, tapePath);
        start = game.FrameNumber;
    }
    while (game.FrameNumber - start < script.Frames && !game.Ended) {
        std::vector<std::string> shots;
        if (auto it = script.At.find(game.FrameNumber - start); it != script.At.end()) {
            for (const quorvelrun::Action& action : it->second) {
                switch (action.What) {
                    case quorvelrun::Action::Kind::Down:
                        game.KeyDown(action.Key);
                        break;
                    case quorvelrun::Action::Kind::Up:
                        game.KeyUp(action.Key);
                        break;
                    case quorvelrun::Action::Kind::Text:
                        game.Type(action.Text);
                        break;
                    case quorvelrun::Action::Kind::Shot:
                        shots.push_back(action.Text);
                        break;
                }
            }
        }
        game.Platform.SetRaster(!shots.empty());
        game.Frame();
        for (const std::string& shot : shots) {
            std::string path = shot[0] == '/' ? shot : here + "/" + shot;
            if (!game.Platform.SavePng(game.Platform.LastFrame(), path, error))
                std::fprintf(stderr, "quorvel-run: %s\n", error.c_str());
        }
    }
    PrintEnd(game);
    return record.empty() ? 0 : quorvelrun::WriteTape(game, tapePath);
}
