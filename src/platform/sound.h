// Effects and tunes on SDL_mixer. Without an audio device, or without a sound file, the game
// goes on silent; each cause is logged once.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/late_library.h"

namespace platform {

// Adds a mono effect from sample `from` to `frames` frames of 16-bit sound with `channels`
// interleaved channels, the same sample in each, at `volume` (0..128) and clipped as the mixer
// clips; returns the sample after the last one added.
size_t MixMono(std::span<int16_t> stream, int channels, std::span<const int16_t> effect,
               size_t from, int volume);

class Mixer {
public:
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts opening SDL_mixer on a thread of its own, so the first sound does not wait for it.
    void OpenBehind() { library_.OpenBehind(); }

    // Each effect has a channel of its own, so stopping it stops exactly it.
    void LoadEffect(const std::string& name, const std::string& path);
    void SetEffectVolume(const std::string& name, int volume);  // 0..100
    void PlayEffect(const std::string& name);                   // from its start
    void StopEffect(const std::string& name);
    bool IsEffectPlaying(const std::string& name) const;

    // A tune is loaded on first use and loops until stopped.
    void PlayTune(const std::string& name, const std::string& path);
    void StopTune(const std::string& name);
    void ReleaseTune(const std::string& name);
    const std::string& PlayingTune() const { return playing_; }

private:
    bool Ready();  // opens the audio device on first use
    bool BindMixer();
    void Report(const std::string& cause, const std::string& line);

    // An effect is kept as it is stored, mono, and mixed in by the mixer's last step: the
    // mixer's own channels would hold it as a stereo copy.
    struct Effect {
        std::vector<int16_t> Samples;  // mono, at the device's rate; empty: silent
        std::atomic<int> Volume{MIX_MAX_VOLUME};
        std::atomic<int64_t> Next{-1};  // the sample to play next, -1 while silent
    };
    static void SDLCALL MixEffects(void* mixer, Uint8* stream, int bytes);
    // SDL_mixer's calls, taken from the library when the device is first opened.
    struct MixerCalls {
        decltype(&Mix_Init) Init = nullptr;
        decltype(&Mix_Quit) Quit = nullptr;
        decltype(&Mix_OpenAudio) OpenAudio = nullptr;
        decltype(&Mix_QuerySpec) QuerySpec = nullptr;
        decltype(&Mix_CloseAudio) CloseAudio = nullptr;
        decltype(&Mix_SetPostMix) SetPostMix = nullptr;
        decltype(&Mix_LoadMUS) LoadMUS = nullptr;
        decltype(&Mix_FreeMusic) FreeMusic = nullptr;
        decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
        decltype(&Mix_PlayMusic) PlayMusic = nullptr;
        decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    };
    LateLibrary library_{"libSDL2_mixer-2.0.so.0"};
    MixerCalls mix_;
    enum class Device : uint8_t { Closed, Open, Missing };
    Device device_ = Device::Closed;
    int rate_ = 0, channels_ = 0;  // the device's
    // The audio thread reads the effects while the game may load one.
    std::mutex effectsLock_;
    std::map<std::string, std::unique_ptr<Effect>> effects_;
    std::map<std::string, Mix_Music*> tunes_;
    std::string playing_;
    std::set<std::string> reported_;
};

}  // namespace platform
