/*
 * Loads the game's effects and plays, stops and releases its tunes through the platform. Each file
 * path is built from the sounds folder and the file named in the table entry.
 */
#include "app/sounds.h"

#include <string_view>

#include "app/form.h"
#include "rules/sounds.h"

namespace app {

namespace {

// Set on every effect just after it is loaded.
constexpr int EffectVolume = 20;

// The game names its files with Windows separators; the platform turns them into paths.
std::string SoundPath(std::string_view file) {
    return platform::GamePath(std::string(rules::SoundsFolder) + "\\" + std::string(file));
}

std::string TuneFile(std::string_view name) {
    for (const rules::SoundFile& tune : rules::Tunes)
        if (tune.Name == name) return SoundPath(tune.File);
    // A name missing from the tune table gives an empty path, and the platform is handed that path
    // unchanged.
    return {};
}

}  // namespace

void LoadEffects(TForm1& form) {
    for (const rules::SoundFile& effect : rules::Effects) {
        std::string name(effect.Name);
        form.Platform.LoadEffect(name, SoundPath(effect.File));
        form.Platform.SetEffectVolume(name, EffectVolume);
    }
}

void PlayTune(TForm1& form, const std::string& name) {
    form.Platform.PlayTune(name, TuneFile(name));
}

void StopTune(TForm1& form, const std::string& name) { form.Platform.StopTune(name); }

void ReleaseTune(TForm1& form, const std::string& name) { form.Platform.ReleaseTune(name); }

}  // namespace app
