/*
 * Turns a Tape into file bytes and back: a 16-byte header, a zlib stream of the payload and a
 * CRC-32 of everything before it. Writer and Reader hold the byte encoding: little-endian varints,
 * zigzag for signed values, and length-prefixed texts. Payload and ReadPayload must list the
 * fields in the same order, as must WriteEvent and ReadEvent. Decoding checks every size and count
 * before it allocates. ReadTapeFile feeds a bounded read into DecodeTape, HashGameData
 * fingerprints the data files, and KeepTape stores an encoded tape under a numbered name and
 * prunes the folder.
 */
#include "records/tape.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/outside_file.h"

namespace records {
namespace {

constexpr char kMagic[4] = {'Q', 'V', 'T', 'P'};
// The header is the magic at 0, the layout at 4 (2 bytes), the flags at 6 (2), the inflated size
// at 8 (4) and the packed size at 12 (4).
constexpr size_t kHeaderSize = 16;
// The trailer is a CRC-32 over the header and the packed bytes together.
constexpr size_t kTrailerSize = 4;
// zlib cannot inflate more than about a thousand times what it was given: anything claiming more
// is not a tape, and is refused before its buffer is allocated.
constexpr uint64_t kMostInflation = 1100;
constexpr int kKept = 10;  // the newest and the best, each
constexpr const char* kTapeSuffix = ".tape";

using Kind = TapeEvent::Kind;

// Appends the low `bytes` bytes of value, lowest first, and drops any higher bytes; PutLe(out,
// 0x0102, 2) appends 0x02 then 0x01.
void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// No bounds check: callers must already know that `at + bytes` lies inside `in`, as Fixed64 and
// DecodeTape check before calling.
uint64_t GetLe(std::string_view in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint64_t{static_cast<uint8_t>(in[at + static_cast<size_t>(i)])} << (8 * i);
    return value;
}

// zlib's CRC-32 started from 0, over the whole view.
uint32_t Crc(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct Writer {
    std::string Out;

    void Byte(uint8_t value) { Out.push_back(static_cast<char>(value)); }
    // Seven bits per byte, lowest group first, with the high bit set on every byte but the last;
    // 300 becomes 0xAC 0x02.
    void Varint(uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<uint8_t>(value));
    }
    void Signed(int64_t value) {
        // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so small values of either sign stay one byte.
        Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    void Text(std::string_view text) {
        // The length comes first, with no terminator, so texts may hold zero bytes.
        Varint(text.size());
        Out.append(text);
    }
};

// Every read checks the bounds; the first failure sticks, with the place it happened.
struct Reader {
    std::string_view In;
    size_t At = 0;
    std::string Failure;

    bool Ok() const { return Failure.empty(); }
    void Fail(const std::string& why) {
        // Only the first failure is kept, with the offset reached by then; later reads still run,
        // and callers test Ok before trusting what they return.
        if (Ok()) Failure = why + " (at byte " + std::to_string(At) + " of the contents)";
    }
    uint8_t Byte() {
        if (At >= In.size()) {
            Fail("the contents end too soon");
            return 0;
        }
        return static_cast<uint8_t>(In[At++]);
    }
    uint64_t Varint() {
        uint64_t value = 0;
        // At most ten bytes are read (shifts 0 to 63); a tenth byte that still asks for more is
        // refused.
        for (int shift = 0; shift < 64 && Ok(); shift += 7) {
            const uint8_t byte = Byte();
            value |= uint64_t{byte & 0x7Fu} << shift;
            if (!(byte & 0x80)) return value;
        }
        Fail("a number runs on too long");
        return 0;
    }
    int64_t Signed() {
        const uint64_t raw = Varint();
        // Undoes Writer::Signed: raw 3 gives 1 ^ -1, which is -2.
        return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    }
    uint64_t Fixed64() {
        // The std::min keeps the remaining-bytes count from wrapping even if At were past the end.
        if (In.size() - std::min(At, In.size()) < 8) {
            Fail("the contents end too soon");
            return 0;
        }
        const uint64_t value = GetLe(In, At, 8);
        At += 8;
        return value;
    }
    // A count or frame number no larger than `most`.
    int64_t Bounded(int64_t most, const char* what) {
        const uint64_t value = Varint();
        if (value > static_cast<uint64_t>(most)) Fail(std::string(what) + " is out of bounds");
        // Yields 0 once anything has failed, so callers can go on without checking each value.
        return Ok() ? static_cast<int64_t>(value) : 0;
    }
    int64_t SignedBounded(int64_t least, int64_t most, const char* what) {
        const int64_t value = Signed();
        if (value < least || value > most) Fail(std::string(what) + " is out of bounds");
        return Ok() ? value : 0;
    }
    std::string Text(const char* what) {
        // The length is bounded by MaxTapeText before it is compared with what remains.
        const size_t size = static_cast<size_t>(Bounded(MaxTapeText, what));
        if (In.size() - std::min(At, In.size()) < size) Fail("the contents end too soon");
        if (!Ok()) return {};
        std::string text(In.substr(At, size));
        At += size;
        return text;
    }
};

// The number of high scores is not stored: both sides walk the HighScores of the Records they are
// given, so writer and reader agree only while that count is the same.
void WriteRecords(Writer& w, const Records& records) {
    w.Byte(records.FullScreen);
    w.Byte(records.MusicOn);
    w.Byte(records.SoundOn);
    w.Text(records.AddText);
    w.Text(records.PlayerName);
    for (const HighScore& entry : records.HighScores) {
        w.Text(entry.Name);
        w.Text(entry.Score);
    }
}

void ReadRecords(Reader& r, Records& records) {
    records.FullScreen = r.Byte();
    records.MusicOn = r.Byte();
    records.SoundOn = r.Byte();
    records.AddText = r.Text("the options text");
    records.PlayerName = r.Text("the player's name");
    for (HighScore& entry : records.HighScores) {
        entry.Name = r.Text("a high-score name");
        entry.Score = r.Text("a high score");
    }
}

// A kind byte followed by that kind's fields, exactly as ReadEvent expects them.
void WriteEvent(Writer& w, const TapeEvent& event) {
    w.Byte(static_cast<uint8_t>(event.What));
    switch (event.What) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            w.Byte(static_cast<uint8_t>(event.Key));
            break;
        case Kind::Text:
            w.Text(event.Text);
            break;
        case Kind::MouseDown:
            w.Byte(static_cast<uint8_t>(event.Key));
            w.Signed(event.X);
            w.Signed(event.Y);
            break;
        case Kind::Tick:
        case Kind::Close:
        case Kind::Terminate:
        case Kind::Activate:
            break;
    }
}

// False when the kind byte names no event.
bool ReadEvent(Reader& r, TapeEvent& event) {
    constexpr int kPlace = 1 << 20;  // far beyond any window's picture
    const uint8_t kind = r.Byte();
    // Activate is the last kind, so any larger byte names no event.
    if (kind > static_cast<uint8_t>(Kind::Activate)) return false;
    event.What = static_cast<Kind>(kind);
    switch (event.What) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            event.Key = r.Byte();
            // A key code of 0 is refused; the mouse button is not checked.
            if (event.Key == 0) r.Fail("a key event names no key");
            break;
        case Kind::Text:
            event.Text = r.Text("typed text");
            break;
        case Kind::MouseDown:
            event.Key = r.Byte();
            event.X = static_cast<int>(r.SignedBounded(-kPlace, kPlace, "a mouse position"));
            event.Y = static_cast<int>(r.SignedBounded(-kPlace, kPlace, "a mouse position"));
            break;
        case Kind::Tick:
        case Kind::Close:
        case Kind::Terminate:
        case Kind::Activate:
            break;
    }
    return true;
}

// The version, then the hash and seed as fixed 8 bytes each, then the records, the frame counts,
// the zigzag score, the name and the event count.
std::string Payload(const Tape& tape) {
    Writer w;
    w.Text(tape.Version);
    PutLe(w.Out, tape.DataHash, 8);
    PutLe(w.Out, tape.Seed, 8);
    WriteRecords(w, tape.StartRecords);
    w.Varint(static_cast<uint64_t>(tape.GameStart));
    w.Varint(static_cast<uint64_t>(tape.Frames));
    w.Signed(tape.Score);
    w.Text(tape.Name);
    w.Varint(tape.Events.size());
    int64_t frame = 0;
    for (const TapeEvent& event : tape.Events) {
        // Frames are stored as the difference from the previous event: events at frames 3, 3 and
        // 10 are written 3, 0, 7.
        w.Varint(static_cast<uint64_t>(event.Frame - frame));
        frame = event.Frame;
        WriteEvent(w, event);
    }
    return std::move(w.Out);
}

// Returns an empty string on success, or else the first failure with its offset.
std::string ReadPayload(std::string_view payload, Tape& tape) {
    Reader r{payload, 0, {}};
    tape.Version = r.Text("the version");
    tape.DataHash = r.Fixed64();
    tape.Seed = r.Fixed64();
    ReadRecords(r, tape.StartRecords);
    tape.GameStart = r.Bounded(MaxTapeFrames, "the game's first frame");
    tape.Frames = r.Bounded(MaxTapeFrames, "the number of frames");
    if (tape.GameStart > tape.Frames) r.Fail("the game starts after the tape ends");
    tape.Score = static_cast<int32_t>(r.SignedBounded(
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "the score"));
    tape.Name = r.Text("the name");
    // Counted and sized before any is decoded: a small file can claim millions of events.
    const size_t count = static_cast<size_t>(
        r.Bounded(MaxTapeEvents(tape.Frames), "the number of events for its frames"));
    // Memory is charged for the payload and every event's fixed size up front, and then for each
    // text as it is read. Frames of 1000 allow 256 + 4 * 1000 = 4256 events.
    size_t memory = payload.size() + count * sizeof(TapeEvent);
    if (r.Ok() && memory > MaxTapeMemory)
        r.Fail(std::to_string(count) + " events would take more memory than a tape may");
    tape.Events.clear();
    if (r.Ok()) tape.Events.reserve(count);
    int64_t frame = 0;
    for (size_t i = 0; i < count && r.Ok(); ++i) {
        TapeEvent event;
        // Each step is at most MaxTapeFrames and frame stays below Frames, so the sum cannot
        // overflow.
        frame += r.Bounded(MaxTapeFrames, "an event's frame");
        // Every event comes before one of the tape's frames.
        if (r.Ok() && frame >= tape.Frames) r.Fail("an event comes after the last frame");
        event.Frame = frame;
        // ReadEvent returns false only for an unknown kind; its own bound failures are already
        // recorded in r.
        if (r.Ok() && !ReadEvent(r, event)) r.Fail("an event of no known kind");
        memory += event.Text.size();
        if (r.Ok() && memory > MaxTapeMemory) r.Fail("its texts take more memory than a tape may");
        if (r.Ok()) tape.Events.push_back(std::move(event));
    }
    // Trailing bytes are refused, so a file has only one reading.
    if (r.Ok() && r.At != payload.size()) r.Fail("bytes follow the last event");
    return r.Failure;
}

TapeReading Damaged(const std::string& why) {
    return {TapeProblem::Damaged, "damaged tape: " + why};
}

// errno must still belong to the failed call, so this is built before anything else runs.
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// NNNNNN-SCORE.tape: its number and score, or nothing for any other name.
struct KeptTape {
    std::filesystem::path Path;
    uint64_t Number = 0;
    int64_t Score = 0;
};

// "000042-1200.tape" gives Number 42 and Score 1200. "000042--5.tape" gives Score -5, because find
// stops at the first dash.
std::optional<KeptTape> ParseTapeName(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (!name.ends_with(kTapeSuffix)) return std::nullopt;
    const std::string stem = name.substr(0, name.size() - std::strlen(kTapeSuffix));
    const size_t dash = stem.find('-');
    // At most 18 digits, so the number cannot overflow uint64; the score's 10-digit limit keeps it
    // well inside int64.
    if (dash == 0 || dash == std::string::npos || dash > 18) return std::nullopt;
    KeptTape kept{path};
    for (size_t i = 0; i < dash; ++i) {
        if (stem[i] < '0' || stem[i] > '9') return std::nullopt;
        kept.Number = kept.Number * 10 + static_cast<uint64_t>(stem[i] - '0');
    }
    std::string score = stem.substr(dash + 1);
    const bool negative = !score.empty() && score[0] == '-';
    if (negative) score.erase(0, 1);
    if (score.empty() || score.size() > 10) return std::nullopt;
    for (char c : score) {
        if (c < '0' || c > '9') return std::nullopt;
        kept.Score = kept.Score * 10 + (c - '0');
    }
    if (negative) kept.Score = -kept.Score;
    return kept;
}

}  // namespace

std::string EncodeTape(const Tape& tape) {
    const std::string payload = Payload(tape);
    // compressBound sizes the buffer for the worst case, and packedSize is then cut to what
    // compress2 used.
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(payload.data()), static_cast<uLong>(payload.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::string out(kMagic, sizeof kMagic);
    PutLe(out, TapeFormat, 2);
    // The flags field is always written as 0, and DecodeTape refuses any other value.
    PutLe(out, 0, 2);
    PutLe(out, payload.size(), 4);
    PutLe(out, packed.size(), 4);
    out += packed;
    // The checksum covers the header and the packed bytes together.
    PutLe(out, Crc(out), 4);
    return out;
}

TapeReading DecodeTape(std::string_view bytes, Tape& tape) {
    // The checks run from cheapest to most costly: magic, then total length, then checksum, then
    // layout, and inflation last.
    if (bytes.empty()) return Damaged("the file is empty");
    if (bytes.size() < kHeaderSize + kTrailerSize ||
        bytes.substr(0, 4) != std::string_view(kMagic, 4))
        return Damaged("not a tape of this game");
    if (bytes.size() > MaxTapeBytes)
        return Damaged("larger than " + std::to_string(MaxTapeBytes) + " bytes");
    const uint64_t format = GetLe(bytes, 4, 2);
    const uint64_t payloadSize = GetLe(bytes, 8, 4);
    const uint64_t packedSize = GetLe(bytes, 12, 4);
    // packedSize has at most 32 bits, so this sum cannot overflow in 64 bits.
    if (kHeaderSize + packedSize + kTrailerSize != bytes.size())
        return Damaged("cut short or lengthened: " + std::to_string(bytes.size()) +
                       " bytes where the header makes " +
                       std::to_string(kHeaderSize + packedSize + kTrailerSize));
    const std::string_view body = bytes.substr(0, bytes.size() - kTrailerSize);
    if (Crc(body) != GetLe(bytes, body.size(), 4)) return Damaged("its checksum does not match");
    // A layout mismatch is reported as OtherFormat only once the length and checksum show the file
    // is intact.
    if (format != TapeFormat)
        return {TapeProblem::OtherFormat, "a tape of layout " + std::to_string(format) +
                                              "; this program reads layout " +
                                              std::to_string(TapeFormat)};
    if (GetLe(bytes, 6, 2) != 0) return Damaged("unknown header flags");
    // A 100-byte stream may claim at most 110,000 bytes; a larger claim is refused before the
    // buffer is made.
    if (payloadSize > MaxTapePayload || payloadSize > packedSize * kMostInflation)
        return Damaged("its contents claim " + std::to_string(payloadSize) + " bytes");

    std::string payload(payloadSize, '\0');
    uLongf inflated = static_cast<uLongf>(payloadSize);
    uLong consumed = static_cast<uLong>(packedSize);
    const int status =
        uncompress2(reinterpret_cast<Bytef*>(payload.data()), &inflated,
                    reinterpret_cast<const Bytef*>(bytes.data() + kHeaderSize), &consumed);
    // uncompress2 reports how much input it used, so requiring all of packedSize refuses junk
    // after the stream.
    if (status != Z_OK || inflated != payloadSize || consumed != packedSize)
        return Damaged("its compressed contents do not inflate to the size the header gives");
    const std::string failure = ReadPayload(payload, tape);
    if (!failure.empty()) return Damaged(failure);
    return {};
}

TapeReading ReadTapeFile(const std::string& path, Tape& tape) {
    // O_NONBLOCK keeps the open of a FIFO from hanging, and fstat then refuses anything that is
    // not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {TapeProblem::Damaged, Reason("cannot open " + path)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {TapeProblem::Damaged, path + " is not a regular file"};
    }
    // The buffer is one byte larger than the limit, so an oversized file fills it and DecodeTape
    // refuses it without the rest being read.
    std::string bytes(MaxTapeBytes + 1, '\0');
    size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before close, which may change errno.
            const TapeReading failed{TapeProblem::Damaged, Reason("cannot read " + path)};
            ::close(fd);
            return failed;
        }
        if (n == 0) break;
        size += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(size);
    TapeReading reading = DecodeTape(bytes, tape);
    // Success carries no message, so only problems get the path prefix.
    if (reading.Problem != TapeProblem::None) reading.Message = path + ": " + reading.Message;
    return reading;
}

uint64_t HashGameData(const std::vector<std::string>& files) {
    // These are the standard 64-bit FNV-1a offset basis and prime.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            hash ^= static_cast<uint8_t>(data[i]);
            hash *= 1099511628211ull;
        }
    };
    for (const std::string& name : files) {
        // The zero keeps the names "ab" then "c" from hashing like "a" then "bc".
        mix(name.data(), name.size() + 1);  // with its terminating zero
        uint64_t length = 0;
        std::string unused;
        // Any read error is dropped: an unreadable file adds only what was read of it, possibly
        // nothing.
        platform::ReadOutsideFileInPieces(
            name, MostHashedBytes,
            [&](std::string_view piece) {
                mix(piece.data(), piece.size());
                length += piece.size();
            },
            unused);
        std::string size;
        // Mixing the length as 8 fixed bytes separates files whose contents run together alike.
        PutLe(size, length, 8);
        mix(size.data(), size.size());
    }
    return hash;
}

bool KeepTape(const std::string& folder, const std::string& bytes, int32_t score,
              std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
        error = "cannot make " + folder + ": " + failed.message();
        return false;
    }
    std::vector<KeptTape> kept;
    uint64_t newest = 0;
    // An error while listing ends the loop quietly; tapes that were not listed are never removed.
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        if (auto tape = ParseTapeName(it->path())) {
            newest = std::max(newest, tape->Number);
            kept.push_back(*tape);
        }
    }
    std::string number = std::to_string(newest + 1);
    // The number is padded to six digits, so newest 41 gives "000042-1200.tape"; past 999999 it
    // simply grows.
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    const fs::path path = fs::path(folder) / (number + "-" + std::to_string(score) + kTapeSuffix);
    // The new tape is written before anything is removed, so a failed write leaves the folder as
    // it was.
    if (!platform::WriteFileAtomically(path.string(), bytes, error)) return false;
    // Its number is larger than any listed, so it always ranks first among the newest and stays.
    kept.push_back({path, newest + 1, score});

    // The ten newest and the ten best (the newer first among equal scores) stay.
    std::vector<bool> stays(kept.size(), false);
    std::vector<size_t> order(kept.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return kept[a].Number > kept[b].Number; });
    for (size_t i = 0; i < order.size() && i < size_t{kKept}; ++i) stays[order[i]] = true;
    // The stable sort keeps the newest-first order among equal scores, so a tie keeps the newer
    // tape.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return kept[a].Score > kept[b].Score; });
    for (size_t i = 0; i < order.size() && i < size_t{kKept}; ++i) stays[order[i]] = true;
    for (size_t i = 0; i < kept.size(); ++i)
        if (!stays[i]) fs::remove(kept[i].Path, failed);
    return true;
}

}  // namespace records
