#include "app/sounds.h"

#include <string_view>

#include "app/form.h"

namespace app {

namespace {

struct SoundFile {
    std::string_view Name;
    std::string_view File;
};

constexpr SoundFile Effects[] = {
    {"check", "Sounds\\CLICK4.wav"},      {"menumove", "Sounds\\SOUND2.wav"},
    {"opendoor", "Sounds\\SWITCH-2.wav"}, {"openwithkey", "Sounds\\BRFCSOPN.wav"},
    {"takemoney", "Sounds\\CLICK22.wav"}, {"takekey", "Sounds\\MYSTERY.wav"},
    {"shot", "Sounds\\MUS_6.wav"},        {"timesup", "Sounds\\DOWNER.wav"},
    {"sirena", "Sounds\\POLICE_S.wav"},   {"tic", "Sounds\\CUT.wav"},
    {"findseif", "Sounds\\TUTFILL.wav"},  {"ahhh", "Sounds\\AHHH.wav"},
    {"argh", "Sounds\\WIP_RW.wav"},
};

constexpr SoundFile Tunes[] = {
    {"menumusic", "Sounds\\whatever.xm"},
    {"gamemusic", "Sounds\\retroctober.xm"},
};

constexpr int EffectVolume = 20;

std::string TuneFile(std::string_view name) {
    for (const SoundFile& tune : Tunes)
        if (tune.Name == name) return platform::GamePath(tune.File);
    return {};
}

}  // namespace

void LoadEffects(TForm1& form) {
    for (const SoundFile& effect : Effects) {
        std::string name(effect.Name);
        form.Platform.LoadEffect(name, platform::GamePath(effect.File));
        form.Platform.SetEffectVolume(name, EffectVolume);
    }
}

void PlayTune(TForm1& form, const std::string& name) {
    form.Platform.PlayTune(name, TuneFile(name));
}

void StopTune(TForm1& form, const std::string& name) { form.Platform.StopTune(name); }

void ReleaseTune(TForm1& form, const std::string& name) { form.Platform.ReleaseTune(name); }

}  // namespace app
