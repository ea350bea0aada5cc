/*
 * Wraps the outside-file reader and the atomic writer for the player's small text files, read up
 * to MostPlayerFileBytes. Failures become one log line each, and the read's result goes back to
 * the caller unchanged.
 */
#include "platform/player_text.h"

#include "platform/atomic_file.h"
#include "platform/platform.h"
#include "platform/player_folder.h"

namespace platform {

FileRead ReadPlayerText(const std::string& path, std::string& text) {
    std::string why;
    const FileRead read = ReadOutsideFile(path, MostPlayerFileBytes, text, why);
    switch (read) {
        case FileRead::Ok:
        case FileRead::Missing:
            break;
        // A missing file stays silent; only a file that exists but cannot be read is logged.
        case FileRead::NotAFile:
        case FileRead::TooLarge:
        case FileRead::Failed:
            Log("cannot read " + path + " (" + why + "); it is left as it is");
            break;
    }
    return read;
}

void WritePlayerText(const std::string& path, const std::string& text) {
    std::string error;
    if (!WriteFileAtomically(path, text, error)) Log(error);
}

}  // namespace platform
