#include "platform/sound.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/platform.h"

namespace platform {

Mixer::~Mixer() {
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, effect] : effects_) Mix_FreeChunk(effect.Chunk);
    for (auto& [name, tune] : tunes_) Mix_FreeMusic(tune);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Report(const std::string& cause, const std::string& line) {
    if (reported_.insert(cause).second) Log(line);
}

bool Mixer::Ready() {
    if (device_ == Device::Closed) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Report("device", std::string("no sound: ") + SDL_GetError());
            device_ = Device::Missing;
            return false;
        }
        Mix_Init(MIX_INIT_MOD);  // tracker tunes; without it only they stay silent
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Report("device", std::string("no sound: ") + Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device_ = Device::Missing;
            return false;
        }
        device_ = Device::Open;
    }
    return device_ == Device::Open;
}

void Mixer::LoadEffect(const std::string& name, const std::string& path) {
    if (!Ready()) return;
    auto [it, added] = effects_.try_emplace(name);
    Effect& effect = it->second;
    if (added) {
        effect.Channel = static_cast<int>(effects_.size()) - 1;
        Mix_AllocateChannels(static_cast<int>(effects_.size()));
    } else if (effect.Chunk) {
        Mix_HaltChannel(effect.Channel);
        Mix_FreeChunk(effect.Chunk);
    }
    const std::string file = GamePath(path);
    SDL_RWops* data = SDL_RWFromFile(file.c_str(), "rb");
    if (!data) {
        Report("file " + file, "sound " + file + " is missing: " + SDL_GetError());
        effect.Chunk = nullptr;
        return;
    }
    effect.Chunk = Mix_LoadWAV_RW(data, 1);
    if (!effect.Chunk) {
        Report("file " + file, "sound " + file + " cannot be played: " + Mix_GetError());
        return;
    }
    Mix_VolumeChunk(effect.Chunk, (effect.Volume * MIX_MAX_VOLUME + 50) / 100);
}

void Mixer::SetEffectVolume(const std::string& name, int volume) {
    auto it = effects_.find(name);
    if (it == effects_.end()) return;
    it->second.Volume = std::clamp(volume, 0, 100);
    if (it->second.Chunk)
        Mix_VolumeChunk(it->second.Chunk, (it->second.Volume * MIX_MAX_VOLUME + 50) / 100);
}

void Mixer::PlayEffect(const std::string& name) {
    auto it = effects_.find(name);
    if (it == effects_.end() || !it->second.Chunk) return;
    // On its own channel an effect that is still sounding starts again from the beginning.
    Mix_PlayChannel(it->second.Channel, it->second.Chunk, 0);
}

void Mixer::StopEffect(const std::string& name) {
    auto it = effects_.find(name);
    if (it != effects_.end() && it->second.Chunk) Mix_HaltChannel(it->second.Channel);
}

bool Mixer::IsEffectPlaying(const std::string& name) const {
    auto it = effects_.find(name);
    return it != effects_.end() && it->second.Chunk && Mix_Playing(it->second.Channel);
}

void Mixer::PlayTune(const std::string& name, const std::string& path) {
    if (!Ready()) return;
    Mix_Music*& tune = tunes_[name];
    if (!tune) {
        const std::string file = GamePath(path);
        tune = Mix_LoadMUS(file.c_str());
        if (!tune) {
            Report("file " + file, "tune " + file + " cannot be played: " + Mix_GetError());
            tunes_.erase(name);
            return;
        }
    }
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    if (Mix_PlayMusic(tune, -1) != 0) {
        Report("play " + name, "tune " + name + " cannot be played: " + Mix_GetError());
        return;
    }
    playing_ = name;
}

void Mixer::StopTune(const std::string& name) {
    if (playing_ != name || playing_.empty()) return;
    Mix_HaltMusic();
    playing_.clear();
}

void Mixer::ReleaseTune(const std::string& name) {
    StopTune(name);
    if (auto it = tunes_.find(name); it != tunes_.end()) {
        Mix_FreeMusic(it->second);
        tunes_.erase(it);
    }
}

}  // namespace platform
