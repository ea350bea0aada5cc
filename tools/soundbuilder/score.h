// Writing music into patterns as text, the way a musician would jot it down.
//
// A line is a list of tokens separated by spaces, each taking some rows of the pattern:
//   E-5:4     the note E-5 (sharps "F#5", flats "Bb4") struck and held for 4 rows
//   E-5:4@40  the same at volume 40 (0..64; without it the instrument's own volume)
//   E-5       without a length, the length of the token before
//   r:2       rest: the sounding note is released, then 2 rows of silence
//   .:2       nothing new for 2 rows: the note rings on
//   |         a bar line: it must fall a whole number of bars (16 rows) from the line's start
// Chord lines are the same with the notes of a chord joined by '+': "F-3+A-3+D-4:16".
// Beats are one character a row: 'X' accent, 'x' hit, 'o' soft, 'g' ghost, '.' nothing; bar
// lines and spaces are skipped. A beat is whole bars long, and repeats to fill its rows.
#pragma once

#include <string_view>

#include "xm.h"

namespace soundbuilder {

constexpr int kRowsPerBar = 16;  // four beats of four rows

// The note's number in the file (C-4 is 49). Throws std::invalid_argument on a bad name.
uint8_t NoteNumber(std::string_view name);

// Each writer starts at `row`, writes into `channel` with the 1-based `instrument`, moves every
// note by `transpose` semitones, and throws std::invalid_argument when the music does not fit.
void WriteLine(XmPattern& p, int channel, int instrument, std::string_view line, int row = 0,
               int transpose = 0);
void WriteChords(XmPattern& p, int firstChannel, int voices, int instrument, std::string_view line,
                 int row = 0, int transpose = 0);
void WriteBeat(XmPattern& p, int channel, int instrument, int note, std::string_view beat,
               int row = 0, int rows = -1);

// Copies what `from` plays onto `to`, `delay` rows later and at `percent` of its volume (a note
// without a volume counts as full): the tracker's way of giving a line an echo. Notes pushed
// past the pattern's end are dropped.
void Echo(XmPattern& p, int from, int to, int delay, int percent);

}  // namespace soundbuilder
