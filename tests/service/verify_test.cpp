// Verified scores: the tape a real game posts after its score replays in the verifier worker and
// the page shows the score verified and first; a score sent alone stays unverified; a tape of
// another game, an altered one or garbage is rejected; a tape that would play for hours is
// stopped at the worker's time-out; and the replay's sandbox refuses the network.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "app/states.h"
#include "app/tape_deck.h"
#include "game/autoplay.h"
#include "game/game_state.h"
#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"
#include "records/tape.h"
#include "score_limits.h"
#include "verifier.h"
#include "worker_process.h"

namespace {

namespace vk = platform::vk;
using scores::Verified;

class Verification : public LiveServiceTest {
protected:
    std::string Token() {
        return records::VersionValueOf(
            platform::HttpGetUrl(service->Url("version&prg=Quorvel")).Body);
    }
    // A score sent as the game sends it; returns its token.
    std::string SendScore(const std::string& name, int64_t score) {
        const std::string token = Token();
        const records::ScoreMessage message{name, score, "Q", token, ""};
        EXPECT_TRUE(platform::HttpGetUrl(
                        service->Url("hs&prg=Quorvel&inf=" + records::EncodeScoreMessage(message)))
                        .Ok);
        return token;
    }
    // Status and body, refusals too (the game's client keeps no body of a refusal).
    std::pair<int, std::string> PostTape(const std::string& token, const std::string& tape) {
        httplib::Client client("127.0.0.1", service->Port());
        const httplib::Result answer =
            client.Post("/cgi/replay?token=" + token, tape, "application/octet-stream");
        return answer ? std::pair(answer->status, answer->body) : std::pair(0, std::string());
    }
    std::string Page(const std::string& extra = "") {
        return platform::HttpGetUrl(service->Url("prg=Quorvel&show&type=0" + extra)).Body;
    }
    scores::StoredScore Stored(const std::string& token) {
        const std::optional<scores::StoredScore> score = service->Store->FindByToken(token);
        EXPECT_TRUE(score);
        return score.value_or(scores::StoredScore{});
    }
};

// The built-in player plays the whole game, then, unlike its usual self, answers "yes" to
// sending the score: the game sends it and posts its tape.
std::string PlayAndSend(LiveService& service) {
    testsupport::GameDir dir;
    dir.Write("server.cfg",
              "host=127.0.0.1\nport=" + std::to_string(service.Address().Port) + "\nkey=Q\n");
    app::HeadlessGame game(1);
    UseRealHttp(game.Platform);
    EXPECT_TRUE(game.Start());
    app::TForm1& form = game.Form;
    game::Autoplay player(game);
    bool named = false;
    for (int frame = 0; frame < 400000 && form.ScreenState != app::ssHighScores; ++frame) {
        const auto* state = form.Game.get();
        if (form.ScreenState == app::ssScoreEntry && state && state->ResultHold <= 0 && named &&
            !state->NameEntryActive) {
            game.Press(form.MenuIndex == 0 ? vk::Return : vk::Up);
        } else {
            named |= state && state->NameEntryActive;
            if (!player.BeforeFrame()) break;
        }
        game.Frame();
    }
    EXPECT_EQ(form.ScreenState, app::ssHighScores) << player.Problem();
    EXPECT_EQ(game.Platform.HttpPosts.size(), 1u) << "the tape, once";
    return form.Tapes.Finished;
}

TEST_P(Verification, ARealGamesTapeVerifiesAndOnlyItsReplayMakesAScoreVerified) {
    const std::string played = PlayAndSend(*service);
    std::vector<scores::StoredScore> best = service->Store->Best(10, scores::Listing::All);
    ASSERT_EQ(best.size(), 1u);
    const scores::StoredScore real = best[0];
    EXPECT_EQ(real.State, Verified::Pending) << "the game posted its tape";
    EXPECT_NE(Page().find("<tr data-verified=\"pending\">"), std::string::npos);
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(played, tape).Problem, records::TapeProblem::None);
    ASSERT_EQ(tape.Score, real.Score);

    // The highest score there is, sent with a good token and no tape.
    const std::string forged = SendScore("Forger", scores::MaxScore);
    // A score with the tape of another game.
    const std::string other = SendScore("Other", 5000);
    EXPECT_EQ(PostTape(other, AutoplayTape(2)).first, 200);
    // The real game's claim, with a tape whose game differs: the replay ends elsewhere.
    records::Tape altered = tape;
    altered.Seed ^= 0x5A5A;
    const std::string copied = SendScore(tape.Name, tape.Score);
    EXPECT_EQ(PostTape(copied, records::EncodeTape(altered)).first, 200);
    // Bytes that are no tape at all.
    const std::string garbage = SendScore("Noise", 700);
    EXPECT_EQ(PostTape(garbage, std::string(3000, '\x5A')).first, 200);

    // Refused at the door, with nothing queued twice.
    const struct {
        std::string Token, Tape;
        int Status;
    } refused[] = {
        {copied, played, 409},                                       // a second tape for a score
        {"0123456789abcdef0123456789abcdef", played, 403},           // a token that brought none
        {Token(), played, 403},                                      // a token not yet used
        {"../etc", played, 403},                                     // not a token
        {garbage, std::string(scores::MaxTapeBytes + 1, 'x'), 413},  // larger than a tape may be
        {forged, "", 400},                                           // no tape
    };
    for (const auto& r : refused) {
        const auto [status, body] = PostTape(r.Token, r.Tape);
        EXPECT_EQ(status, r.Status) << r.Token;
        EXPECT_TRUE(body.starts_with("ERROR|")) << body;
    }
    EXPECT_EQ(Stored(forged).State, Verified::No);

    {
        Worker worker(database, 300, 300);
        ASSERT_TRUE(NonePending(*service->Store, 600)) << worker.Log();
        EXPECT_EQ(service->Store->Find(real.Id)->State, Verified::Yes) << worker.Log();
        EXPECT_EQ(Stored(forged).State, Verified::No);
        EXPECT_EQ(Stored(other).State, Verified::Rejected);
        EXPECT_EQ(Stored(copied).State, Verified::Rejected);
        EXPECT_EQ(Stored(garbage).State, Verified::Rejected);
        // Each tape was replayed or refused once.
        const std::string log = worker.Log();
        EXPECT_NE(log.find("verified: verified: " + std::to_string(real.Score)), log.npos) << log;
        EXPECT_NE(log.find("the tape claims"), log.npos) << log;
    }

    // The page shows the verified score alone; the view of all scores adds the forged highest
    // score below it, saying it is unverified; rejected scores are in neither.
    const std::string realRow =
        "<tr data-verified=\"yes\"><td class=\"rank\">1</td><td class=\"name\">" + real.Name +
        "</td><td class=\"score\">" + std::to_string(real.Score) + "</td>";
    const std::string page = Page();
    EXPECT_NE(page.find(realRow), std::string::npos) << page;
    EXPECT_EQ(page.find("Forger"), std::string::npos) << page;
    EXPECT_NE(page.find("&amp;all\">"), std::string::npos) << "the link to the view of all";
    const std::string all = Page("&all");
    EXPECT_NE(all.find(realRow), std::string::npos) << all;
    EXPECT_NE(
        all.find("<tr data-verified=\"no\"><td class=\"rank\">2</td><td class=\"name\">Forger"),
        std::string::npos)
        << all;
    for (const std::string* view : {&page, &all})
        EXPECT_EQ(view->find("<tr data-verified=\"rejected\""), std::string::npos) << *view;
}

INSTANTIATE_TEST_SUITE_P(Backends, Verification,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// A tape of this game and data that claims twelve hours in a house: the first minute of a real
// game, then nothing until its last frame. It is refused unplayed, before it holds a worker.
TEST(VerifierLimits, ATapeLongerThanTheLongestGameIsRefusedUnplayed) {
    LiveService service;
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(AutoplayTape(1), tape).Problem, records::TapeProblem::None);
    const int64_t cut = tape.GameStart + 120 * 60;
    std::erase_if(tape.Events, [&](const records::TapeEvent& e) { return e.Frame >= cut; });
    tape.Frames = records::MaxTapeFrames;
    records::TapeEvent late;
    late.Frame = records::MaxTapeFrames - 1;
    late.What = records::TapeEvent::Kind::Activate;
    tape.Events.push_back(late);
    tape.Score = 100;
    tape.Name = "Sleeper";
    const std::string token =
        records::VersionValueOf(platform::HttpGetUrl(service.Url("version&prg=Quorvel")).Body);
    ASSERT_TRUE(platform::HttpGetUrl(
                    service.Url("hs&prg=Quorvel&inf=" +
                                records::EncodeScoreMessage({"Sleeper", 100, "Q", token, ""})))
                    .Ok);
    ASSERT_TRUE(platform::HttpPostUrl(records::ReplayUrl(service.Address(), token),
                                      records::EncodeTape(tape))
                    .Ok);

    const auto start = std::chrono::steady_clock::now();
    Worker worker(service.Settings.Database, 60, 60);
    ASSERT_TRUE(NonePending(*service.Store, 120)) << worker.Log();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(service.Store->FindByToken(token)->State, Verified::Rejected);
    EXPECT_NE(worker.Log().find("5184000 frames, more than the longest game replayed here"),
              std::string::npos)
        << worker.Log();
}

TEST(VerifierLimits, AJobThatKeepsEndingItsWorkersIsRejectedUnplayed) {
    TempDir dir;
    std::string error;
    auto store = scores::OpenStore(dir / "scores.db", error);
    ASSERT_TRUE(store) << error;
    scores::VerifierSettings settings;
    settings.Program = "/nonexistent";  // never started
    const scores::JobVerdict verdict = scores::VerifyJob(*store, {1, 1, "tape", 4}, settings);
    EXPECT_EQ(verdict.State, scores::JobState::Rejected);
    EXPECT_NE(verdict.Reason.find("taken 4 times"), std::string::npos) << verdict.Reason;
}

// A real program run as the worker runs the replay: what it may not do ends it or fails.
TEST(Sandbox, HoldsARunningProgramToItsLimits) {
    // A listener this test can reach, and the sandboxed program cannot.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof where;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size);
    const std::string connect =
        "exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(ntohs(where.sin_port)) + " && echo open";
    ASSERT_EQ(std::system(("bash -c '" + connect + "' >/dev/null").c_str()), 0)
        << "unconfined, it connects";

    const struct {
        std::string Script;
        int WallSeconds;
        scores::SandboxEnd End;
        int Status;
        std::string Output;
    } cases[] = {
        {"echo said; exit 3", 30, scores::SandboxEnd::Exited, 3, "said\n"},
        {connect, 30, scores::SandboxEnd::Exited, 1, "Permission denied"},
        {"/usr/bin/true; echo forked", 30, scores::SandboxEnd::Exited, -1,
         "fork: Operation not permitted"},
        {"exec sleep 30", 1, scores::SandboxEnd::TimedOut, -1, ""},
        {"exec 1>&- 2>&-; exec sleep 30", 1, scores::SandboxEnd::TimedOut, -1, ""},
        {"exec yes", 30, scores::SandboxEnd::TooMuchOutput, -1, ""},
        {"while :; do :; done", 30, scores::SandboxEnd::Signalled, SIGXCPU, ""},
    };
    for (const auto& c : cases) {
        scores::SandboxLimits limits;
        limits.WallSeconds = c.WallSeconds;
        limits.CpuSeconds = 1;
        limits.OutputBytes = 4096;
        if (Sanitized) limits.MemoryBytes = 0;
        const scores::SandboxRun run =
            scores::RunSandboxed({"/bin/bash", "-c", c.Script}, {}, limits);
        EXPECT_EQ(run.End, c.End) << c.Script << ": " << run.Output;
        if (c.Status >= 0) {
            EXPECT_EQ(run.Status, c.Status) << c.Script << ": " << run.Output;
        }
        EXPECT_NE(run.Output.find(c.Output), std::string::npos) << c.Script << ": " << run.Output;
        EXPECT_LE(run.Output.size(), limits.OutputBytes);
    }
    close(listener);
}

}  // namespace
