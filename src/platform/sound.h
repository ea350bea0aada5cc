// Effects and tunes on SDL_mixer. Without an audio device, or without a sound file, the game
// goes on silent; each cause is logged once.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <set>
#include <string>

namespace platform {

class Mixer {
public:
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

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
    void Report(const std::string& cause, const std::string& line);

    struct Effect {
        Mix_Chunk* Chunk = nullptr;
        int Channel = 0;
        int Volume = 100;
    };
    enum class Device : uint8_t { Closed, Open, Missing };
    Device device_ = Device::Closed;
    std::map<std::string, Effect> effects_;
    std::map<std::string, Mix_Music*> tunes_;
    std::string playing_;
    std::set<std::string> reported_;
};

}  // namespace platform
