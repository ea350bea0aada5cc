// Tapes: what goes in comes out, a damaged or hostile file is refused with its reason, and the
// tape folder keeps the newest and the best.
#include "records/tape.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "../support/temp_dir.h"

namespace {

using records::DecodeTape;
using records::EncodeTape;
using records::Tape;
using records::TapeEvent;
using records::TapeProblem;
using Kind = TapeEvent::Kind;
using namespace std::string_literals;

// Builds one event; X and Y keep what a default-constructed TapeEvent holds unless the caller sets
// them.
TapeEvent Event(int64_t frame, Kind kind, int key = 0, std::string text = {}) {
    TapeEvent event;
    event.Frame = frame;
    event.What = kind;
    event.Key = key;
    event.Text = std::move(text);
    return event;
}

// A short run with one event of every kind.
Tape SampleTape() {
    Tape tape;
    tape.Version = "quorvel test";
    // Both 64-bit values use all eight bytes, so a field cut short on the tape would not read back
    // equal.
    tape.DataHash = 0x0123456789ABCDEFull;
    tape.Seed = 0xFEDCBA9876543210ull;
    tape.StartRecords.MusicOn = 0;
    tape.StartRecords.AddText = "hello";
    tape.StartRecords.PlayerName = "\xC2\xEE\xF0";  // Cyrillic, as the game keeps it
    tape.StartRecords.HighScores[3] = {"Ann", "12345"};
    // Two pairs of events share a frame (3 and 201), so events on one frame must keep their order
    // through the tape.
    tape.Events = {Event(0, Kind::Activate),        Event(3, Kind::KeyDown, 32),
                   Event(3, Kind::KeyUp, 32),       Event(130, Kind::Tick),
                   Event(200, Kind::Text, 0, "Bo"), Event(201, Kind::Close),
                   Event(201, Kind::Terminate)};
    TapeEvent mouse = Event(250, Kind::MouseDown, 1);
    // Y is negative, so the coordinates must keep their sign.
    mouse.X = 799;
    mouse.Y = -3;
    tape.Events.push_back(mouse);
    tape.GameStart = 40;
    tape.Frames = 300;
    tape.Score = 4210;
    tape.Name = "Bo";
    return tape;
}

// Checks field by field and tags each event check with its index, so a failure points to the
// event.
void ExpectSame(const Tape& a, const Tape& b) {
    EXPECT_EQ(a.Version, b.Version);
    EXPECT_EQ(a.DataHash, b.DataHash);
    EXPECT_EQ(a.Seed, b.Seed);
    EXPECT_EQ(a.StartRecords.FullScreen, b.StartRecords.FullScreen);
    EXPECT_EQ(a.StartRecords.MusicOn, b.StartRecords.MusicOn);
    EXPECT_EQ(a.StartRecords.SoundOn, b.StartRecords.SoundOn);
    EXPECT_EQ(a.StartRecords.AddText, b.StartRecords.AddText);
    EXPECT_EQ(a.StartRecords.PlayerName, b.StartRecords.PlayerName);
    for (int i = 0; i < records::HighScoreCount; ++i) {
        EXPECT_EQ(a.StartRecords.HighScores[i].Name, b.StartRecords.HighScores[i].Name);
        EXPECT_EQ(a.StartRecords.HighScores[i].Score, b.StartRecords.HighScores[i].Score);
    }
    ASSERT_EQ(a.Events.size(), b.Events.size());
    for (size_t i = 0; i < a.Events.size(); ++i) {
        EXPECT_EQ(a.Events[i].Frame, b.Events[i].Frame) << i;
        EXPECT_EQ(a.Events[i].What, b.Events[i].What) << i;
        EXPECT_EQ(a.Events[i].Key, b.Events[i].Key) << i;
        EXPECT_EQ(a.Events[i].X, b.Events[i].X) << i;
        EXPECT_EQ(a.Events[i].Y, b.Events[i].Y) << i;
        EXPECT_EQ(a.Events[i].Text, b.Events[i].Text) << i;
    }
    EXPECT_EQ(a.GameStart, b.GameStart);
    EXPECT_EQ(a.Frames, b.Frames);
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.Name, b.Name);
}

TEST(Tape, ReadsBackWhatWasWritten) {
    const Tape tape = SampleTape();
    Tape read;
    // Encodes and decodes in memory only; ReadTapeFile is checked in its own test.
    const records::TapeReading reading = DecodeTape(EncodeTape(tape), read);
    ASSERT_EQ(reading.Problem, TapeProblem::None) << reading.Message;
    ExpectSame(tape, read);
}

// Thirty minutes of a player who holds a key down most of the time (the window repeats it some
// 30 times a second) and presses another every second, with the countdown ticking.
TEST(Tape, ThirtyMinutesOfKeyboardStayUnderOneHundredKilobytes) {
    Tape tape = SampleTape();
    tape.Events.clear();
    // 216000 frames: thirty minutes at the 120 frames a second that the one Tick per 120 frames
    // implies.
    tape.Frames = 30 * 60 * 120;
    uint32_t jitter = 12345;  // a fixed sequence: the repeats' spacing wanders by a frame
    // Stopping one frame short keeps the KeyUp at frame + 1 inside the run.
    for (int64_t frame = 0; frame < tape.Frames - 1;) {
        // Frames advance 3 to 5 at a time, so frame % 120 reaches 0 or 60 only in some seconds.
        if (frame % 120 == 0) tape.Events.push_back(Event(frame, Kind::Tick));
        if (frame % 120 == 60) {
            tape.Events.push_back(Event(frame, Kind::KeyDown, 17));
            tape.Events.push_back(Event(frame + 1, Kind::KeyUp, 17));
        }
        // The held key switches between two key codes every 1200 frames, which is ten seconds.
        tape.Events.push_back(Event(frame, Kind::KeyDown, frame % 2400 < 1200 ? 39 : 37));
        jitter = jitter * 1103515245 + 12345;
        // The step is 3 plus 0, 1 or 2, taken from the high bits of the sequence.
        frame += 3 + (jitter >> 16) % 3;
    }
    // Each KeyUp at frame + 1 is pushed before the held key's event at a later loop frame, so
    // sorting by frame puts the events back in time order.
    std::sort(tape.Events.begin(), tape.Events.end(),
              [](const TapeEvent& a, const TapeEvent& b) { return a.Frame < b.Frame; });
    const std::string bytes = EncodeTape(tape);
    // The message prints the event count, so a failure shows how much the tape had to hold.
    EXPECT_LT(bytes.size(), 100u * 1024) << tape.Events.size() << " events";
    Tape read;
    EXPECT_EQ(DecodeTape(bytes, read).Problem, TapeProblem::None);
    EXPECT_EQ(read.Events.size(), tape.Events.size());
}

TEST(Tape, EveryFlippedByteAndEveryCutIsRefusedAsDamaged) {
    const std::string bytes = EncodeTape(SampleTape());
    // Each byte in turn gets one bit changed, and every changed copy must be refused with a
    // message.
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        Tape read;
        const records::TapeReading reading = DecodeTape(flipped, read);
        EXPECT_NE(reading.Problem, TapeProblem::None) << "byte " << at;
        EXPECT_NE(reading.Message, "") << "byte " << at;
    }
    // Every cut, from the empty file up to one byte short, must be called damaged, with a message
    // that says so.
    for (size_t size = 0; size < bytes.size(); ++size) {
        Tape read;
        const records::TapeReading reading = DecodeTape(bytes.substr(0, size), read);
        EXPECT_EQ(reading.Problem, TapeProblem::Damaged) << size << " bytes";
        EXPECT_NE(reading.Message.find("damaged tape"), std::string::npos) << reading.Message;
    }
    Tape read;
    // Even a single byte after a whole tape counts as damage.
    EXPECT_EQ(DecodeTape(bytes + "x", read).Problem, TapeProblem::Damaged);
}

// Contents that a writer of this game never makes, wrapped in a header and a checksum that are
// right, as a forger would send them.
std::string Wrapped(const std::string& payload, uint16_t format = records::TapeFormat,
                    uint32_t claimedSize = 0) {
    // Compresses with zlib, then writes a 16-byte header: "QVTP", the format in two bytes, two
    // zero bytes, the claimed payload size in four bytes and the compressed size in four, all
    // little-endian. A CRC-32 of everything before it closes the file.
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(payload.data()), static_cast<uLong>(payload.size()));
    packed.resize(packedSize);
    auto le = [](std::string& out, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    };
    std::string out = "QVTP";
    le(out, format, 2);
    le(out, 0, 2);
    // A claimedSize of 0 stands for the real size, so only the bomb case passes a size of its own.
    le(out, claimedSize ? claimedSize : payload.size(), 4);
    le(out, packed.size(), 4);
    out += packed;
    le(out, crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())), 4);
    return out;
}

// The payload of SampleTape with no events, to which a case appends its own event bytes.
std::string PayloadBeforeEvents(uint64_t frames = 100) {
    std::string payload;
    auto text = [&payload](const std::string& t) {
        // Each text is written as one length byte followed by its bytes; every text here is short.
        payload.push_back(static_cast<char>(t.size()));
        payload += t;
    };
    text("v");
    payload += std::string(16, '\0');           // data hash, seed
    payload += std::string("\x00\x01\x01", 3);  // full screen, music, sound
    // Two texts come first, then a name text and a score text for each table entry, all empty.
    for (int i = 0; i < 2 + 2 * records::HighScoreCount; ++i) text("");
    payload.push_back(0);  // game start
    // Frames are written seven bits at a time, low bits first, with the top bit set while more
    // bytes follow. 100 takes one byte, and 300 would take 0xAC then 0x02.
    for (; frames >= 0x80; frames >>= 7) payload.push_back(static_cast<char>(frames | 0x80));
    payload.push_back(static_cast<char>(frames));
    payload.push_back(2);  // score 1
    text("");              // name
    return payload;
}

TEST(Tape, HostileContentsAreRefusedWithTheirReason) {
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    };
    // The payload stops just before the event count, so each case appends the count and then its
    // event bytes.
    const std::string head = PayloadBeforeEvents();
    // The bomb claims 30 MiB for a 48-byte payload, and the last case uses the largest frame count
    // a tape allows, so its count must be refused on memory alone.
    const Case cases[] = {
        {"empty file", "", "empty"},
        {"not a tape", "PNG\x89 and more bytes than a header", "not a tape"},
        {"inflation bomb", Wrapped(head + '\0', records::TapeFormat, 30u << 20), "claim"},
        {"event after the last frame", Wrapped(head + "\x01\x64\x04"s), "after the last frame"},
        {"unknown event kind", Wrapped(head + "\x01\x00\x09"s), "no known kind"},
        {"key event with no key", Wrapped(head + "\x01\x00\x00\x00"s), "no key"},
        {"more events than given", Wrapped(head + "\x05\x00\x04"s), "end too soon"},
        {"bytes after the events", Wrapped(head + "\x00zz"s), "follow the last event"},
        {"number that never ends", Wrapped(head + std::string(12, '\xFF')), "too long"},
        {"name longer than any", Wrapped("\xFF\x7F" + head), "out of bounds"},
        // 256 + 4 a frame: 657 events in 100 frames are one too many.
        {"more events than the frames allow", Wrapped(head + "\x91\x05"s),
         "the number of events for its frames is out of bounds"},
        // A million events in twelve hours of frames would take some 56 MB decoded.
        {"events past the memory a tape may take",
         Wrapped(PayloadBeforeEvents(records::MaxTapeFrames) + "\xC0\x84\x3D"s),
         "1000000 events would take more memory than a tape may"},
    };
    for (const Case& c : cases) {
        Tape read;
        const records::TapeReading reading = DecodeTape(c.Bytes, read);
        EXPECT_EQ(reading.Problem, TapeProblem::Damaged) << c.Name;
        EXPECT_NE(reading.Message.find(c.Reason), std::string::npos)
            << c.Name << ": " << reading.Message;
    }
    Tape read;
    // The same payload with zero events and no false claim is a valid tape, so each case above
    // fails only on what it adds. Layout 2 is reported as another format, not as damage.
    EXPECT_EQ(DecodeTape(Wrapped(head + '\0'), read).Problem, TapeProblem::None);
    const records::TapeReading other = DecodeTape(Wrapped(head + '\0', 2), read);
    EXPECT_EQ(other.Problem, TapeProblem::OtherFormat);
    EXPECT_NE(other.Message.find("layout 2"), std::string::npos) << other.Message;
}

TEST(Tape, AFileThatIsNoTapeFileIsNamedInTheMessage) {
    TempDir dir;
    Tape read;
    // A missing file counts as damaged, and its name appears in the message.
    const records::TapeReading missing = records::ReadTapeFile(dir / "none.tape", read);
    EXPECT_EQ(missing.Problem, TapeProblem::Damaged);
    EXPECT_NE(missing.Message.find("none.tape"), std::string::npos) << missing.Message;
    EXPECT_NE(records::ReadTapeFile(dir.Path.string(), read).Message.find("not a regular file"),
              std::string::npos);
    // A file one byte over MaxTapeBytes is refused as damaged.
    WriteFile(dir / "big.tape", std::string(records::MaxTapeBytes + 1, 'Q'));
    EXPECT_EQ(records::ReadTapeFile(dir / "big.tape", read).Problem, TapeProblem::Damaged);
    WriteFile(dir / "good.tape", EncodeTape(SampleTape()));
    EXPECT_EQ(records::ReadTapeFile(dir / "good.tape", read).Problem, TapeProblem::None);
}

TEST(Tape, TheFolderKeepsTheTenNewestAndTheTenBest) {
    TempDir dir;
    const std::string folder = dir / "Replays";
    // Scores that rise and fall, so the best are neither the first nor the last.
    std::vector<int> scores;
    // (i * 7919) % 31 equals 14 * i mod 31, which differs for every i below 31. So the scores
    // never tie and run from 0 to 3000 in steps of 100.
    for (int i = 0; i < 30; ++i) scores.push_back((i * 7919) % 31 * 100);
    std::string error;
    // The folder does not exist before the first call, and every call must succeed.
    for (int score : scores) ASSERT_TRUE(records::KeepTape(folder, "tape", score, error)) << error;
    WriteFile(folder + "/notes.txt", "the player's own");

    std::set<std::string> expected = {"notes.txt"};
    // Calls 21 to 30 are the newest ten.
    for (int i = 20; i < 30; ++i) {
        char name[32];
        // Names give the 1-based call number in six digits and then the score: call 21 scored 14 *
        // 20 mod 31 = 1, so it is "000021-100.tape".
        std::snprintf(name, sizeof name, "%06d-%d.tape", i + 1, scores[i]);
        expected.insert(name);
    }
    std::vector<int> order(30);
    for (int i = 0; i < 30; ++i) order[i] = i;
    // Best first, with a later call ahead of an earlier one on equal scores, though these scores
    // never tie.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return scores[a] != scores[b] ? scores[a] > scores[b] : a > b;
    });
    for (int i = 0; i < 10; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%06d-%d.tape", order[i] + 1, scores[order[i]]);
        expected.insert(name);
    }
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    // A newest tape can also be among the best, so the two sets may overlap and fewer than 21
    // files can remain.
    EXPECT_EQ(found, expected);
}

TEST(Tape, TheDataHashFollowsEveryByteAndTheOrderOfTheFiles) {
    TempDir dir;
    WriteFile(dir / "a", "pictures");
    WriteFile(dir / "b", "houses");
    // The same files in the same order hash alike twice, while swapping them or changing one byte
    // gives another value.
    const uint64_t hash = records::HashGameData({dir / "a", dir / "b"});
    EXPECT_EQ(hash, records::HashGameData({dir / "a", dir / "b"}));
    EXPECT_NE(hash, records::HashGameData({dir / "b", dir / "a"}));
    WriteFile(dir / "b", "housez");
    EXPECT_NE(hash, records::HashGameData({dir / "a", dir / "b"}));
}

}  // namespace
