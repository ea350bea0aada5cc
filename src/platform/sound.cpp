/*
 * Plays sound effects and looping tunes through SDL_mixer, whose calls are bound from a
 * late-loaded library on the first Ready(). Ready opens the device once and hooks MixEffects as
 * the mixer's post-mix step, so the audio thread adds each effect to the buffer with MixMono after
 * the tune is mixed. The audio thread shares effects_ with the game under effectsLock_, and each
 * effect's Next and Volume are atomics. Tunes are SDL_mixer music objects kept by name in tunes_,
 * and playing_ names the one last started.
 */
#include "platform/sound.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace platform {

// Mixes the fewer of the stream's frames and the effect's remaining samples: with 2048 stereo
// samples (1024 frames) and 500 samples left, 500 frames are mixed and from + 500 is returned.
size_t MixMono(std::span<int16_t> stream, int channels, std::span<const int16_t> effect,
               size_t from, int volume) {
    if (channels < 1) return from;
    const size_t frames =
        std::min(stream.size() / size_t(channels), from < effect.size() ? effect.size() - from : 0);
    for (size_t f = 0; f < frames; ++f) {
        // As SDL mixes: the sample scaled by the volume, then added and clipped.
        const int sample = effect[from + f] * volume / MIX_MAX_VOLUME;
        for (int c = 0; c < channels; ++c) {
            int16_t& out = stream[f * size_t(channels) + size_t(c)];
            // Example: a sample of 20000 at volume 64 adds 10000; on top of 30000 already in the
            // buffer that gives 40000, which is clipped to 32767.
            out = static_cast<int16_t>(std::clamp(out + sample, -32768, 32767));
        }
    }
    return from + frames;
}

// Runs on the audio thread after the mixer has mixed the tune.
void SDLCALL Mixer::MixEffects(void* mixer, Uint8* stream, int bytes) {
    auto& self = *static_cast<Mixer*>(mixer);
    std::lock_guard lock(self.effectsLock_);
    const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 2);
    for (auto& [name, effect] : self.effects_) {
        int64_t next = effect->Next.load();
        if (next < 0) continue;
        // An effect that reaches its last sample goes back to -1, so IsEffectPlaying then reports
        // it finished.
        const size_t end =
            MixMono(out, self.channels_, effect->Samples, size_t(next), effect->Volume.load());
        // Played again or stopped meanwhile: that wins.
        effect->Next.compare_exchange_strong(
            next, end < effect->Samples.size() ? int64_t(end) : int64_t{-1});
    }
}

// Only an opened device has anything to undo. The post-mix hook is removed first, so the audio
// thread stops calling MixEffects on this object, and the music is halted before the tunes are
// freed.
Mixer::~Mixer() {
    if (device_ != Device::Open) return;
    mix_.SetPostMix(nullptr, nullptr);
    mix_.HaltMusic();
    for (auto& [name, tune] : tunes_) mix_.FreeMusic(tune);
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Logs a line only the first time its cause is seen, so repeated failures stay quiet.
void Mixer::Report(const std::string& cause, const std::string& line) {
    if (reported_.insert(cause).second) Log(line);
}

bool Mixer::BindMixer() {
    return library_.Bind(mix_.Init, "Mix_Init") && library_.Bind(mix_.Quit, "Mix_Quit") &&
           library_.Bind(mix_.OpenAudio, "Mix_OpenAudio") &&
           library_.Bind(mix_.QuerySpec, "Mix_QuerySpec") &&
           library_.Bind(mix_.CloseAudio, "Mix_CloseAudio") &&
           library_.Bind(mix_.SetPostMix, "Mix_SetPostMix") &&
           library_.Bind(mix_.LoadMUS, "Mix_LoadMUS") &&
           library_.Bind(mix_.FreeMusic, "Mix_FreeMusic") &&
           library_.Bind(mix_.VolumeMusic, "Mix_VolumeMusic") &&
           library_.Bind(mix_.PlayMusic, "Mix_PlayMusic") &&
           library_.Bind(mix_.HaltMusic, "Mix_HaltMusic");
}

// Only the Closed state tries the device. After a failure (Missing), later calls return false at
// once without retrying, and each failure path undoes what was set up before it.
bool Mixer::Ready() {
    if (device_ == Device::Closed) {
        if (!BindMixer()) {
            Report("device", "no sound: " + library_.Error());
            device_ = Device::Missing;
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Report("device", std::string("no sound: ") + SDL_GetError());
            device_ = Device::Missing;
            return false;
        }
        mix_.Init(MIX_INIT_MOD);  // tracker tunes; without it only they stay silent
        if (mix_.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Report("device", std::string("no sound: ") + Mix_GetError());
            mix_.Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device_ = Device::Missing;
            return false;
        }
        Uint16 format = 0;
        // QuerySpec returns 0 on failure. MixEffects reads the buffer as native 16-bit samples, so
        // any other format closes the device; rate_ and channels_ are what effects are converted
        // to and mixed at.
        if (mix_.QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS) {
            Report("device", "no sound: the device does not take 16-bit samples");
            mix_.CloseAudio();
            mix_.Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device_ = Device::Missing;
            return false;
        }
        mix_.SetPostMix(MixEffects, this);
        device_ = Device::Open;
    }
    return device_ == Device::Open;
}

namespace {

// A wave file as mono 16-bit samples at `rate`; false when it is not a wave SDL can read.
bool LoadMono(SDL_RWops* data, int rate, std::vector<int16_t>& samples) {
    SDL_AudioSpec spec;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(data, 1, &spec, &bytes, &length)) return false;
    SDL_AudioCVT convert;
    const int needed =
        SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, rate);
    bool ok = needed >= 0;
    // 0 means the wave is already mono 16-bit at the device's rate and is copied as it is; a
    // positive value means it must be converted.
    if (ok && needed == 0) {
        samples.assign(length / 2, 0);
        std::memcpy(samples.data(), bytes, samples.size() * 2);
    } else if (ok) {
        std::vector<Uint8> work(size_t(length) * size_t(convert.len_mult));
        std::memcpy(work.data(), bytes, length);
        convert.buf = work.data();
        convert.len = int(length);
        ok = SDL_ConvertAudio(&convert) == 0;
        if (ok) {
            samples.assign(size_t(convert.len_cvt) / 2, 0);
            std::memcpy(samples.data(), work.data(), samples.size() * 2);
        }
    }
    SDL_FreeWAV(bytes);
    return ok;
}

// Maps 0..100 to 0..MIX_MAX_VOLUME, rounding to nearest: 50 percent gives (6400 + 50) / 100 = 64.
int MixerVolume(int percent) { return (percent * MIX_MAX_VOLUME + 50) / 100; }

}  // namespace

// A missing or unreadable file still leaves an effect under the name with no samples, which
// PlayEffect ignores. The file is read before the lock is taken, so the audio thread waits only
// for the swap.
void Mixer::LoadEffect(const std::string& name, const std::string& path) {
    if (!Ready()) return;
    std::vector<int16_t> samples;
    const std::string file = GamePath(path);
    SDL_RWops* data = SDL_RWFromFile(file.c_str(), "rb");
    if (!data) {
        Report("file " + file, "sound " + file + " is missing: " + SDL_GetError());
    } else if (!LoadMono(data, rate_, samples)) {
        Report("file " + file, "sound " + file + " cannot be played: " + SDL_GetError());
    }
    std::lock_guard lock(effectsLock_);
    std::unique_ptr<Effect>& effect = effects_[name];
    if (!effect) effect = std::make_unique<Effect>();
    effect->Next = -1;
    effect->Samples = std::move(samples);
}

void Mixer::SetEffectVolume(const std::string& name, int volume) {
    auto it = effects_.find(name);
    if (it != effects_.end()) it->second->Volume = MixerVolume(std::clamp(volume, 0, 100));
}

void Mixer::PlayEffect(const std::string& name) {
    auto it = effects_.find(name);
    // An effect that is still sounding starts again from the beginning.
    if (it != effects_.end() && !it->second->Samples.empty()) it->second->Next = 0;
}

void Mixer::StopEffect(const std::string& name) {
    auto it = effects_.find(name);
    if (it != effects_.end()) it->second->Next = -1;
}

bool Mixer::IsEffectPlaying(const std::string& name) const {
    auto it = effects_.find(name);
    return it != effects_.end() && it->second->Next.load() >= 0;
}

void Mixer::PlayTune(const std::string& name, const std::string& path) {
    if (!Ready()) return;
    // operator[] inserts a null entry for a new name. It is erased after a failed load, so the
    // next call tries the file again while Report keeps the log to one line.
    Mix_Music*& tune = tunes_[name];
    if (!tune) {
        const std::string file = GamePath(path);
        tune = mix_.LoadMUS(file.c_str());
        if (!tune) {
            Report("file " + file, "tune " + file + " cannot be played: " + Mix_GetError());
            tunes_.erase(name);
            return;
        }
    }
    mix_.VolumeMusic(MIX_MAX_VOLUME);
    if (mix_.PlayMusic(tune, -1) != 0) {
        Report("play " + name, "tune " + name + " cannot be played: " + Mix_GetError());
        return;
    }
    playing_ = name;
}

void Mixer::StopTune(const std::string& name) {
    // Halts only the tune started last; any other name, or an empty name when nothing plays,
    // changes nothing.
    if (playing_ != name || playing_.empty()) return;
    mix_.HaltMusic();
    playing_.clear();
}

void Mixer::ReleaseTune(const std::string& name) {
    StopTune(name);
    if (auto it = tunes_.find(name); it != tunes_.end()) {
        mix_.FreeMusic(it->second);
        tunes_.erase(it);
    }
}

}  // namespace platform
