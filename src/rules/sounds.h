// The game's sound table: every effect and tune by the name the game plays it under and the file
// under Sounds/ it comes from. The game loads from it, the sound builder writes from it, and the
// tests check the built folder against it, so a name changed here changes everywhere at once.
#pragma once

#include <array>
#include <string_view>

namespace rules {

struct SoundFile {
    std::string_view Name;  // what the game asks the mixer for
    std::string_view File;  // the file's name in the Sounds folder
};

inline constexpr std::string_view SoundsFolder = "Sounds";

inline constexpr std::array<SoundFile, 13> Effects{{
    {"check", "CLICK4.wav"},
    {"menumove", "SOUND2.wav"},
    {"opendoor", "SWITCH-2.wav"},
    {"openwithkey", "BRFCSOPN.wav"},
    {"takemoney", "CLICK22.wav"},
    {"takekey", "MYSTERY.wav"},
    {"shot", "MUS_6.wav"},
    {"timesup", "DOWNER.wav"},
    {"sirena", "POLICE_S.wav"},
    {"tic", "CUT.wav"},
    {"findseif", "TUTFILL.wav"},
    {"ahhh", "AHHH.wav"},
    {"argh", "WIP_RW.wav"},
}};

inline constexpr std::array<SoundFile, 2> Tunes{{
    {"menumusic", "whatever.xm"},
    {"gamemusic", "retroctober.xm"},
}};

// The table's entry for a sound's name; an empty entry for a name the table does not hold.
constexpr SoundFile FindSound(std::string_view name) {
    for (const SoundFile& s : Effects)
        if (s.Name == name) return s;
    for (const SoundFile& s : Tunes)
        if (s.Name == name) return s;
    return {};
}

}  // namespace rules
