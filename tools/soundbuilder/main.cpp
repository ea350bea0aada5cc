// quorvel-soundbuilder: makes every sound and tune the game plays and writes them to a folder.
//
//   quorvel-soundbuilder OUTDIR [--report]
//
// With --report it also prints the length and levels of each file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "effects.h"
#include "levels.h"
#include "tunes.h"
#include "wav.h"

namespace fs = std::filesystem;
using namespace soundbuilder;

namespace {

// Writes beside the target and renames, so an interrupted build never leaves half a file.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The temporary name extends the full path, so it sits in the same folder and the rename stays
    // on one filesystem.
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The state is checked after close, so a failure while flushing counts too. The removal's own
    // error is ignored, so the write error is the one reported.
    if (!out) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("cannot write " + temporary.string());
    }
    // An existing file of that name is replaced; a failed rename throws
    // std::filesystem::filesystem_error, which main catches.
    fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
    // Usage mistakes exit with 2; failures while building exit with 1.
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--report")) {
        std::fprintf(stderr, "usage: quorvel-soundbuilder OUTDIR [--report]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    const bool report = argc == 3;
    try {
        // Effects are written first, then tunes; the first exception stops the run, and files
        // already written stay in place.
        fs::create_directories(dir);
        for (const EffectRecipe& recipe : EffectRecipes) {
            const Signal s = FinishEffect(recipe);
            WriteFile(dir / EffectFile(recipe), EncodeWav(s));
            if (report) {
                const Levels l = Measure(s);
                // The length in milliseconds comes from the sample count at kEffectRate.
                std::printf("%-14s %-12s %5.0f ms  peak %6.1f dB  rms %6.1f dB  loudest %6.1f dB\n",
                            std::string(EffectFile(recipe)).c_str(),
                            std::string(recipe.Sound).c_str(), 1000.0 * s.size() / kEffectRate,
                            l.PeakDb, l.RmsDb, l.LoudestDb);
            }
        }
        for (const TuneRecipe& tune : TuneRecipes) {
            // The byte count in the report is the size of the encoded module.
            const XmModule module = tune.Compose();
            const std::vector<uint8_t> bytes = EncodeXm(module);
            WriteFile(dir / TuneFile(tune), bytes);
            if (report)
                std::printf(
                    "%-14s %zu orders, %zu patterns, %zu instruments, %.1f s a pass, %zu bytes\n",
                    std::string(TuneFile(tune)).c_str(), module.Orders.size(),
                    module.Patterns.size(), module.Instruments.size(), PlayingTime(module),
                    bytes.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-soundbuilder: %s\n", e.what());
        return 1;
    }
    return 0;
}
