/*
 * Checks the online score path. A version request must get an answer starting with OK, and its
 * fifth "|" field is passed on. The score message is built from "|"-separated key=value fields,
 * padded with '0' and base32-encoded. The server settings file names the host, port and message
 * key. SubmitScore runs against HeadlessPlatform, whose HttpHandler supplies the answers and whose
 * lists record each request and message box.
 */
#include "records/online_scores.h"

#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "platform/headless.h"
#include "records/score_message.h"
#include "records/text_codec.h"

namespace records {
namespace {

TEST(OnlineScores, VersionValueIsTheFifthField) {
    struct Case {
        const char* answer;
        const char* value;
    };
    // Counting "OK" as the first field, "d" is the fifth. A value is taken only when a "|" follows
    // it, which is why "OK|a|b|c|d" gives "".
    for (const Case& c : std::initializer_list<Case>{{"OK|a|b|c|d|e|f", "d"},
                                                     {"OK|a|b|c|d|", "d"},
                                                     {"OK|a|b|c|d", ""},
                                                     {"OK||||", ""},
                                                     {"OK", ""},
                                                     {"", ""}})
        EXPECT_EQ(VersionValueOf(c.answer), c.value) << c.answer;
}

TEST(ScoreMessages, PaddedWithZerosToAMultipleOfFive) {
    ScoreMessage m{"Ann", 1234, "Q", "tok", ""};
    // "type=0|name=Ann|score=1234|key=Q|p=tok|add=|z=" is 46 bytes: four zeros.
    EXPECT_EQ(ScoreMessageText(m), "type=0|name=Ann|score=1234|key=Q|p=tok|add=|z=0000");
    m.Name = "Anna";  // 47 + 3
    EXPECT_EQ(ScoreMessageText(m), "type=0|name=Anna|score=1234|key=Q|p=tok|add=|z=000");
    m.Name = "Annabel";  // exactly 50: nothing appended
    EXPECT_EQ(ScoreMessageText(m), "type=0|name=Annabel|score=1234|key=Q|p=tok|add=|z=");
    m.Name = "";
    // An empty name still writes "name=", so every later field keeps its place.
    EXPECT_NE(ScoreMessageText(m).find("|name=|score="), std::string::npos);
}

TEST(ScoreMessages, EncodedMessageReadsBack) {
    // The name holds bytes above 127 and the characters < & >, and the added text holds a space,
    // so the round trip covers more than plain letters.
    const ScoreMessage sent{"\xC8\xE2\xE0\xED <&>", 239110, "Q", "0123abcd", "hi there"};
    const std::string inf = EncodeScoreMessage(sent);
    EXPECT_TRUE(IsBase32Text(inf));
    ScoreMessage read;
    std::string error;
    ASSERT_TRUE(DecodeScoreMessage(inf, read, error)) << error;
    EXPECT_EQ(read.Name, sent.Name);
    EXPECT_EQ(read.Score, sent.Score);
    EXPECT_EQ(read.Key, sent.Key);
    EXPECT_EQ(read.Version, sent.Version);
    EXPECT_EQ(read.AddText, sent.AddText);
}

TEST(ScoreMessages, AnythingTheGameCannotSendIsRefused) {
    // Pads with '0' the way ScoreMessageText does, so only the field under test differs from a
    // message the game itself would build.
    auto encodedText = [](std::string text) {
        while (text.size() % 5) text += '0';
        return EncodeText(text);
    };
    const std::string good = EncodeScoreMessage({"Ann", 5, "Q", "t", ""});
    // Fields are counted from 1. In "A|nn" the third field is "nn" where "score=" belongs, and in
    // "A|score=1" the fourth is "score=5" where "key=" belongs. Bad scores include a sign, a
    // leading zero and an exponent, and the padding may hold zeros only.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not an encoded"},
        {good + "!", "not an encoded"},
        {good.substr(1), "not an encoded"},
        // A "|" inside a name or text shifts every field after it.
        {EncodeScoreMessage({"A|nn", 5, "Q", "t", ""}), "field 3"},
        {EncodeScoreMessage({"A|score=1", 5, "Q", "t", ""}), "field 4"},
        {EncodeScoreMessage({"Ann", 5, "Q", "t", "x|z="}), "too many fields"},
        {encodedText("type=0|name=A|score=1|key=Q|p=t|z="), "too few fields"},
        {encodedText("type=0|score=1|name=A|key=Q|p=t|add=|z="), "field 2"},
        {encodedText("type=1|name=A|score=1|key=Q|p=t|add=|z="), "type"},
        {encodedText("type=0|name=A|score=-1|key=Q|p=t|add=|z="), "score"},
        {encodedText("type=0|name=A|score=01|key=Q|p=t|add=|z="), "score"},
        {encodedText("type=0|name=A|score=1e3|key=Q|p=t|add=|z="), "score"},
        {encodedText("type=0|name=A|score=1|key=Q|p=t|add=|z=00001"), "padding"},
    };
    for (const auto& [inf, why] : cases) {
        ScoreMessage m;
        std::string error;
        EXPECT_FALSE(DecodeScoreMessage(inf, m, error)) << inf;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

class SubmitScoreTest : public ::testing::Test {
protected:
    platform::HeadlessPlatform platform;
    // Port 8080 and key 'K' appear in the requests, so each check shows that this server, not a
    // default, was used.
    ScoreServer server{"scores.test", 8080, 'K'};

    // Installs the answer for every request: status 200 when ok, otherwise status 0 with the error
    // "refused", with the body passed through either way.
    void Answer(bool ok, const std::string& body) {
        platform.HttpHandler = [ok, body](const std::string&) {
            return platform::HttpAnswer{ok, ok ? 200 : 0, body, ok ? "" : "refused"};
        };
    }
};

TEST_F(SubmitScoreTest, SendsTheScoreWithTheServicesValue) {
    // The fifth field, tok123, comes back as p= in the message. The decoded text is 54 bytes
    // before padding, so a single "0" ends it.
    Answer(true, "OK|Quorvel|1|600|tok123|");
    EXPECT_EQ(SubmitScore(platform, server, "Ann", 4321, "hello"), SubmitOutcome::Sent);
    // The first request asks for the version; the second carries the encoded message after inf=.
    ASSERT_EQ(platform.HttpRequests.size(), 2u);
    EXPECT_EQ(platform.HttpRequests[0],
              "http://scores.test:8080/cgi/version.pl?version&prg=Quorvel");
    const std::string prefix = "http://scores.test:8080/cgi/version.pl?hs&prg=Quorvel&inf=";
    ASSERT_TRUE(platform.HttpRequests[1].starts_with(prefix));
    EXPECT_EQ(DecodeText(platform.HttpRequests[1].substr(prefix.size())),
              "type=0|name=Ann|score=4321|key=K|p=tok123|add=hello|z=0");
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(SubmitScoreTest, NoOkMeansNoSubmissionAndOneMessage) {
    // A lower-case ok, an empty or cut-short body, and a failed request whose body starts with OK
    // must each stop after the version request and show one information box.
    const std::pair<bool, std::string> answers[] = {
        {true, "ok|a|b|c|d|"}, {true, ""}, {true, "O"}, {false, "OK|from an error page||||"}};
    for (const auto& [ok, body] : answers) {
        platform.HttpRequests.clear();
        platform.Messages.clear();
        Answer(ok, body);
        EXPECT_EQ(SubmitScore(platform, server, "Ann", 1, ""), SubmitOutcome::NoConnection);
        EXPECT_EQ(platform.HttpRequests.size(), 1u) << body;
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, "Can't connect to server!");
        EXPECT_EQ(platform.Messages[0].Icon, platform::MessageIcon::Information);
    }
}

TEST_F(SubmitScoreTest, WebPageUsesTheSameHost) {
    // The score page address is built on the same host and port as the submission requests.
    OpenWebScores(platform, server);
    ASSERT_EQ(platform.OpenedUrls.size(), 1u);
    EXPECT_EQ(platform.OpenedUrls[0],
              "http://scores.test:8080/cgi/version.pl?prg=Quorvel&show&type=0");
}

TEST(ScoreServerFile, DefaultsWithoutAFile) {
    TempDir dir;
    std::string warning;
    // With no file, the built-in host, port and key apply and no warning is given.
    const ScoreServer server = LoadScoreServer(dir / "server.cfg", warning);
    EXPECT_EQ(server.Host, "127.0.0.1");
    EXPECT_EQ(server.Port, 8765);
    EXPECT_EQ(server.MessageKey, DefaultMessageKey);
    EXPECT_EQ(warning, "");
}

TEST(ScoreServerFile, ReadsItsSettingsAndSkipsWhatItCannotUse) {
    TempDir dir;
    // A "#" line is skipped, spaces around "=" are trimmed, CRLF endings are accepted, and the key
    // is a single character.
    WriteFile(dir / "server.cfg",
              "# scores\r\nhost = scores.example.org\r\nport=9000\r\nkey=7\r\n");
    std::string warning;
    ScoreServer server = LoadScoreServer(dir / "server.cfg", warning);
    EXPECT_EQ(server.Host, "scores.example.org");
    EXPECT_EQ(server.Port, 9000);
    EXPECT_EQ(server.MessageKey, '7');
    EXPECT_EQ(warning, "");
    EXPECT_EQ(ScriptUrl(server, "x"), "http://scores.example.org:9000/cgi/version.pl?x");

    for (const char* bad : {"host=evil.org/x?y", "host=a b", "port=0", "port=70000", "port=80x",
                            "key=|", "key=ab", "colour=red", "just text"}) {
        WriteFile(dir / "server.cfg", std::string("port=9001\n") + bad + "\n");
        server = LoadScoreServer(dir / "server.cfg", warning);
        EXPECT_EQ(server.Host, "127.0.0.1") << bad;
        EXPECT_EQ(server.Port, 9001) << bad;
        EXPECT_EQ(server.MessageKey, DefaultMessageKey) << bad;
        EXPECT_NE(warning.find("line 2"), std::string::npos) << bad << ": " << warning;
    }
    // A bracketed IPv6 host is kept as written, brackets included.
    WriteFile(dir / "server.cfg", "host=[::1]\n");
    EXPECT_EQ(LoadScoreServer(dir / "server.cfg", warning).Host, "[::1]");
}

}  // namespace
}  // namespace records
