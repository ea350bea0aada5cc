// quorvel-data config FILE: the settings file decoded, one value a line, names in UTF-8.
#include <iostream>

#include "commands.h"
#include "platform/platform.h"
#include "records/settings.h"

namespace quorveldata {

int PrintConfig(Arguments args) {
    // A wrong argument count is the only case that returns 2, before any file is touched.
    if (args.size() != 1) {
        std::cerr << "usage: quorvel-data config FILE\n";
        return 2;
    }
    records::Records records;
    const records::FileResult result = records::LoadSettings(args[0], records);
    // Only Missing and Failed stop here; a Damaged result falls through, so its values are still
    // printed and the message and status 1 come only after them.
    if (result.Status == records::FileStatus::Missing ||
        result.Status == records::FileStatus::Failed) {
        std::cerr << "quorvel-data: "
                  << (result.Message.empty() ? "cannot read " + args[0] : result.Message) << "\n";
        return 1;
    }
    // Only a stored 1 reads as on; any other byte, 2 or 255 as well as 0, prints off.
    auto flag = [](uint8_t value) { return value == 1 ? "on" : "off"; };
    std::cout << "full screen: " << flag(records.FullScreen) << "\n"
              << "music: " << flag(records.MusicOn) << "\n"
              << "sound: " << flag(records.SoundOn) << "\n"
              << "text: " << Printable(records.AddText) << "\n"
              << "name: " << Printable(records.PlayerName) << "\n";
    for (size_t i = 0; i < records.HighScores.size(); ++i)
        std::cout << i + 1 << ". " << Printable(records.HighScores[i].Name) << " "
                  << Printable(records.HighScores[i].Score) << "\n";
    // Reached after printing, so a damaged file's values are still shown before its message.
    if (result.Status == records::FileStatus::Damaged) {
        std::cerr << "quorvel-data: " << result.Message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quorveldata
