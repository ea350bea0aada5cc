// Links opened with the desktop's browser, and HTTP requests to the score service.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../support/loopback.h"
#include "platform/platform.h"
#include "platform/shell.h"

namespace platform {
namespace {

// Only http and https pass, in any letter case. A scheme with nothing after it, anything in front
// of the scheme, a blank, a space or a line break inside the address is refused, and so is the
// empty string.
TEST(IsWebAddress, OnlyHttpAndHttps) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://example.com/cgi/version.pl?prg=Quorvel&show&type=0", true},
        {"https://example.com/", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"moregames.url", false},
        {"http://", false},
        {"-http://example.com/", false},
        {" http://example.com/", false},
        {"http://exa mple.com/", false},
        {"http://example.com/\n--help", false},
        {"ftp://example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
}

// Points PATH at a folder of our own for the length of a test.
class FakePath : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the test and the process id, so that tests
    // running side by side never share one.
    void SetUp() override {
        // A folder per test and process: ctest runs these tests side by side.
        dir = std::filesystem::path(QUORVEL_BINARY_DIR) /
              ("platform-test-bin-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        // Clears anything left in the folder by an earlier run that stopped before its TearDown.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // An unset PATH is saved as an empty string, because std::string cannot be built from a
        // null pointer.
        saved = std::getenv("PATH") ? std::getenv("PATH") : "";
        // PATH now names only this folder, so any xdg-open looked up through PATH is the script
        // the test writes there, or none at all.
        setenv("PATH", dir.c_str(), 1);
    }
    // Puts PATH back before the folder is removed. A folder that cannot be removed is ignored, so
    // TearDown never throws.
    void TearDown() override {
        setenv("PATH", saved.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    std::string saved;
};

TEST_F(FakePath, TheAddressReachesXdgOpenAsOneArgumentAndTheChildIsReaped) {
    const auto record = dir / "opened";
    {
        // The script writes its own process id and its first argument to a .tmp file and then
        // renames it, so the record appears only when it is complete.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$$\" \"$1\" > '" << record.string() << ".tmp'\n"
               << "/bin/mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    // Without the execute bit the script could not be run.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // Semicolons, ${IFS}, a pipe, $(…) and quotes must all reach the script unchanged, as one
    // argument.
    const std::string url = "http://example.com/a;touch${IFS}pwned|$(id)&b='c'";
    OpenInBrowser(url);

    std::string line;
    // Polls for up to 500 × 10 ms = 5 s, because the browser is started without waiting for it to
    // finish.
    for (int i = 0; i < 500 && line.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(record) >> std::noskipws >> line;
    }
    // The record has the form pid|address. The address itself may contain '|', so only the first
    // bar splits it.
    const size_t bar = line.find('|');
    ASSERT_NE(bar, std::string::npos) << "xdg-open never ran";
    EXPECT_EQ(line.substr(bar + 1), url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    // Reaped: once it has ended, no zombie of it is left.
    const pid_t child = std::stoi(line.substr(0, bar));
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        // kill with signal 0 still succeeds on a zombie, so it fails only once the child has been
        // waited for.
        gone = kill(child, 0) != 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

// With an empty PATH folder, a refused address must log "refused" and leave the folder empty. An
// accepted address must log that xdg-open could not be run.
TEST_F(FakePath, RefusedAddressesAndAMissingXdgOpenAreLogged) {
    testing::internal::CaptureStderr();
    OpenInBrowser("file:///etc/passwd");
    const std::string refused = testing::internal::GetCapturedStderr();
    EXPECT_NE(refused.find("refused"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    testing::internal::CaptureStderr();
    OpenInBrowser("http://example.com/");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("xdg-open"), std::string::npos);
}

// A loopback server that gives one canned answer to one request.
class OneAnswer {
public:
    // The server thread serves a single connection. The request it read is stored in Request for
    // the test to check.
    explicit OneAnswer(std::string answer) {
        listener_ = testsupport::ListenOnLoopback(1, port_);
        server_ = std::thread([this, answer = std::move(answer)] {
            // Once the destructor shuts the listener down, accept fails and the thread returns
            // without having served anyone.
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            // A single recv is taken as the whole request. That is enough for the short GET that
            // HttpGetUrl sends.
            const ssize_t got = recv(client, request, sizeof request, 0);
            if (got > 0) Request.assign(request, static_cast<size_t>(got));
            // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE in the
            // test process.
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        });
    }
    // shutdown wakes an accept that is still blocked, so join cannot hang when no request ever
    // came.
    ~OneAnswer() {
        shutdown(listener_, SHUT_RDWR);
        server_.join();
        close(listener_);
    }
    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/cgi/version.pl?version";
    }
    std::string Request;

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread server_;
};

// Content-Length is the body's length in bytes. Each extra header line must end in \r\n itself.
std::string Reply(const std::string& status, const std::string& body,
                  const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

TEST(HttpGetUrl, ReturnsTheBodyOfAGoodAnswer) {
    OneAnswer server(Reply("200 OK", "OK|a|b|c|d|e"));
    const HttpAnswer answer = HttpGetUrl(server.Url());
    EXPECT_TRUE(answer.Ok) << answer.Error;
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.Body, "OK|a|b|c|d|e");
    EXPECT_NE(server.Request.find("GET /cgi/version.pl?version HTTP/1.1"), std::string::npos);
}

// None of these may count as success. A 500 whose body starts with OK, a redirect, a 70 KiB body
// and text that is not HTTP all fail with an error and an empty body.
TEST(HttpGetUrl, ErrorsRedirectsAndHugeAnswersFail) {
    const std::string huge(70 * 1024, 'x');
    const std::string answers[] = {
        Reply("404 Not Found", "no"),
        Reply("500 Internal Server Error", "OK|but failing"),
        Reply("302 Found", "", "Location: http://127.0.0.1:1/elsewhere\r\n"),
        Reply("200 OK", huge),
        "garbage that is not HTTP\r\n\r\n",
    };
    for (const std::string& reply : answers) {
        OneAnswer server(reply);
        const HttpAnswer answer = HttpGetUrl(server.Url());
        EXPECT_FALSE(answer.Ok) << reply.substr(0, 40);
        EXPECT_FALSE(answer.Error.empty());
        EXPECT_TRUE(answer.Body.empty());
    }
}

TEST(HttpGetUrl, ARefusedConnectionFailsAtOnce) {
    // A port that was just free on loopback: nobody listens there.
    int port = 0;
    // Takes a free port and closes it at once, so connecting to it is refused.
    close(testsupport::ListenOnLoopback(1, port));

    const HttpAnswer answer = HttpGetUrl("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_FALSE(answer.Ok);
    // Status stays 0 when no answer arrived at all.
    EXPECT_EQ(answer.Status, 0);
    EXPECT_FALSE(answer.Error.empty());

    EXPECT_FALSE(HttpGetUrl("file:///etc/hostname").Ok);  // only the web
}

}  // namespace
}  // namespace platform
