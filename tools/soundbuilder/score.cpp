/*
 * Turns text lines of notes, chords and beats into pattern cells. Tokens splits a line, Parse
 * turns each token into a Step of notes, length and volume, and Write walks the steps row by row,
 * writing notes and key-offs while checking bar lines and pattern bounds; WriteLine and
 * WriteChords both go through Write, with one voice or several. WriteBeat maps one character a row
 * to fixed volumes, and Echo copies one channel's cells onto another later and quieter. Every
 * error throws std::invalid_argument naming the token or line, and cells written before it stay in
 * the pattern.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundbuilder {
namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " \"" + std::string(token) + "\"");
}

// Splits at spaces; a bar line is a token of its own even when written against a note.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
        } else if (line[i] == '|') {
            out.push_back(line.substr(i++, 1));
        } else {
            // find_first_of gives npos at the end, clamped to the size: "E-5:4|F-5" yields
            // "E-5:4", "|" and "F-5".
            const size_t end = std::min(line.find_first_of(" |", i), line.size());
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

int Number(std::string_view digits, std::string_view token) {
    // At most three digits, so a value never exceeds 999 and cannot overflow.
    if (digits.empty() || digits.size() > 3) Fail("bad number in", token);
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) Fail("bad number in", token);
        n = n * 10 + (c - '0');
    }
    return n;
}

// One token taken apart: the notes (empty for a rest or a hold), its length and volume.
struct Step {
    enum class Kind { Notes, Rest, Hold } What = Kind::Notes;
    std::vector<uint8_t> Notes;
    int Length = 0;  // 0: the previous token's
    int Volume = -1;
};

Step Parse(std::string_view token, int transpose) {
    Step s;
    std::string_view body = token;
    // The volume is cut off before the length, so the order must be note:length@volume; "E-5@40:4"
    // fails because ":4" lands among the volume digits.
    if (const size_t at = body.find('@'); at != std::string_view::npos) {
        s.Volume = Number(body.substr(at + 1), token);
        if (s.Volume > kMaxVolume) Fail("volume above 64 in", token);
        body = body.substr(0, at);
    }
    if (const size_t colon = body.find(':'); colon != std::string_view::npos) {
        s.Length = Number(body.substr(colon + 1), token);
        // Zero is refused because a Length of 0 means "the previous token's".
        if (s.Length == 0) Fail("zero length in", token);
        body = body.substr(0, colon);
    }
    if (body == "r") {
        s.What = Step::Kind::Rest;
    } else if (body == ".") {
        s.What = Step::Kind::Hold;
    } else {
        // One note, or the notes of a chord joined by '+'.
        for (;;) {
            const size_t plus = body.find('+');
            // Each part between '+' is read as a note name, then transposed and range-checked:
            // "F-3+A-3" transposed by 12 gives F-4 and A-4.
            const int note = NoteNumber(body.substr(0, plus)) + transpose;
            if (note < kFirstNote || note > kLastNote)
                Fail("note out of range after transposing", token);
            s.Notes.push_back(static_cast<uint8_t>(note));
            if (plus == std::string_view::npos) break;
            body.remove_prefix(plus + 1);
        }
    }
    return s;
}

void Write(XmPattern& p, int firstChannel, int voices, int instrument, std::string_view line,
           int row, int transpose) {
    if (firstChannel < 0 || firstChannel + voices > p.Channels) Fail("no such channel for", line);
    // A first token without a length takes one row; later ones inherit the last length given,
    // across rests and holds too: "r:2 A-4" holds A-4 for two rows.
    int length = 1;
    const int start = row;
    for (std::string_view token : Tokens(line)) {
        if (token == "|") {
            // A bar line after 12 rows fails; after 16 or 32 it passes.
            if ((row - start) % kRowsPerBar)
                Fail("bar line off the beat: a miscounted bar in", line);
            continue;
        }
        const Step s = Parse(token, transpose);
        if (s.Length) length = s.Length;
        if (static_cast<int>(s.Notes.size()) > voices) Fail("more notes than voices in", token);
        if (row >= p.Rows) Fail("music runs past the end of the pattern at", token);
        // A hold writes nothing and only moves the row on; a rest has no notes, so every voice
        // gets a key-off. A volume is written only when the token gives one.
        for (int v = 0; v < voices && s.What != Step::Kind::Hold; ++v) {
            XmCell& cell = p.At(row, firstChannel + v);
            if (v < static_cast<int>(s.Notes.size())) {
                cell.Note = s.Notes[v];
                cell.Instrument = static_cast<uint8_t>(instrument);
                if (s.Volume >= 0) cell.Volume = SetVolume(s.Volume);
            } else {
                cell.Note = kKeyOff;  // a rest, or a chord with fewer notes than voices
            }
        }
        row += length;
    }
    // Music that ends exactly at the last row fits; one row more fails.
    if (row > p.Rows) Fail("music runs past the end of the pattern in", line);
}

}  // namespace

uint8_t NoteNumber(std::string_view name) {
    // Semitones above C for the letters A to G, in that order.
    static constexpr int kSemitone[]{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() != 3 || name[0] < 'A' || name[0] > 'G' ||
        !std::isdigit(static_cast<unsigned char>(name[2])))
        Fail("not a note:", name);
    int semitone = kSemitone[name[0] - 'A'];
    switch (name[1]) {
        case '-':
            break;
        case '#':
            ++semitone;
            break;
        case 'b':
            --semitone;
            break;
        default:
            Fail("not a note:", name);
    }
    // C-4 gives 4·12 + 0 + 1 = 49; Cb4 gives 48, the same as B-3, and B#3 gives 49.
    const int note = (name[2] - '0') * 12 + semitone + 1;
    if (note < kFirstNote || note > kLastNote) Fail("note out of range:", name);
    return static_cast<uint8_t>(note);
}

void WriteLine(XmPattern& p, int channel, int instrument, std::string_view line, int row,
               int transpose) {
    Write(p, channel, 1, instrument, line, row, transpose);
}

void WriteChords(XmPattern& p, int firstChannel, int voices, int instrument, std::string_view line,
                 int row, int transpose) {
    Write(p, firstChannel, voices, instrument, line, row, transpose);
}

void WriteBeat(XmPattern& p, int channel, int instrument, int note, std::string_view beat, int row,
               int rows) {
    std::string hits;
    for (char c : beat)
        if (c != ' ' && c != '|') hits += c;
    // Spaces and bar lines are removed first, so they do not count toward the 16 rows of a bar.
    if (hits.empty() || hits.size() % kRowsPerBar) Fail("a beat must fill whole bars:", beat);
    if (channel < 0 || channel >= p.Channels) Fail("no such channel for", beat);
    // A negative row count fills to the pattern's end. The index wraps, so a 16-character beat
    // plays four times over 64 rows.
    const int end = rows < 0 ? p.Rows : std::min(p.Rows, row + rows);
    for (int r = row, i = 0; r < end; ++r, i = (i + 1) % static_cast<int>(hits.size())) {
        int volume;
        switch (hits[i]) {
            case 'X':
                volume = 64;
                break;
            case 'x':
                volume = 48;
                break;
            case 'o':
                volume = 32;
                break;
            case 'g':
                volume = 18;
                break;
            case '.':
                // continue still runs the loop's increments, so the row and the index both
                // advance.
                continue;
            default:
                Fail("not a beat:", beat);
        }
        XmCell& cell = p.At(r, channel);
        cell.Note = static_cast<uint8_t>(note);
        cell.Instrument = static_cast<uint8_t>(instrument);
        cell.Volume = SetVolume(volume);
    }
}

void Echo(XmPattern& p, int from, int to, int delay, int percent) {
    // Starting at Rows - 1 - delay keeps r + delay inside the pattern. Going from the bottom up,
    // each source row is read before any echo is written over it, even when `from` and `to` are
    // the same channel.
    for (int r = p.Rows - 1 - delay; r >= 0; --r) {
        const XmCell& source = p.At(r, from);
        // A note of 0 marks an empty cell; a key-off is copied unchanged, so the echo is released
        // too.
        if (!source.Note) continue;
        XmCell& echo = p.At(r + delay, to);
        echo = source;
        if (source.Note != kKeyOff) {
            // Volume bytes 0x10 to 0x50 are read as levels 0 to 64: 0x40 is 48, which becomes 19
            // at 40 percent, and a cell without one counts as 64, which becomes 25.
            const bool hasLevel = source.Volume >= 0x10 && source.Volume <= 0x50;
            const int level = hasLevel ? source.Volume - 0x10 : kMaxVolume;
            echo.Volume = SetVolume(level * percent / 100);
        }
    }
}

}  // namespace soundbuilder
