// SDL2_mixer back end: music streamed with Mix_LoadMUS, effects decoded once per file with Mix_LoadWAV.
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_files.h"
#include "engine/base/log.h"

namespace lume {

namespace {

// The rate every sound of the game is made at, held fixed so that SDL_mixer never resamples a sound: its
// resampler (through SDL 2.26's audio stream) drops the last 512 frames of an effect it decodes whole, a
// hole at every repeat of a loop. SDL converts the finished mix to the device's own rate as it plays.
constexpr int kSampleRateHz = 22050;
constexpr int kOutputChannels = 2;
// About 23 ms: short enough that a tap and its click feel simultaneous.
constexpr int kChunkSamples = 512;
// Enough mixing channels for the game's busiest moment (a looping tool sound over several clicks).
constexpr int kEffectChannels = 32;
// A sound cut mid-wave clicks; a few milliseconds of fade-out does not.
constexpr int kStopFadeMs = 15;

// The one decoding path of effects. SDL_mixer hands MP3 to libmpg123, whose gapless mode (on by default)
// drops the encoder's delay and padding that the file's LAME tag records, so a tap sounds at once and a
// loop's end meets its start; files without that tag keep them, which the asset tests catch.
Mix_Chunk* loadEffectChunk(const std::string& path) { return Mix_LoadWAV(path.c_str()); }

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(kSampleRateHz, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples, nullptr,
                            SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() : channelOwner_(static_cast<std::size_t>(Mix_AllocateChannels(kEffectChannels)), 0) {}
    ~SdlMixerBackend() override;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override {
        Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

    void playEffect(unsigned id, const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override { Mix_FadeOutChannel(-1, kStopFadeMs); }
    bool isEffectPlaying(unsigned id) const override { return channelOf(id) >= 0; }

private:
    Mix_Chunk* effectChunk(const std::string& file);
    // The channel that still plays effect `id`, or -1: channels are reused once an effect ends.
    int channelOf(unsigned id) const;

    SoundFiles files_;
    std::string musicFile_;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // a null entry: the file is missing or does not decode
    std::vector<unsigned> channelOwner_;        // effect id last started on each channel
};

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::playMusic(const std::string& file, bool loop) {
    if (file != musicFile_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_ = file;
        const std::string path = files_.find(file, kMaxMusicFileBytes);
        if (path.empty()) return;
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            files_.reportBroken(file, Mix_GetError());
            return;
        }
    }
    // -1 loops inside the decoder, with no gap between the end and the start.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) files_.reportBroken(file, Mix_GetError());
}

Mix_Chunk* SdlMixerBackend::effectChunk(const std::string& file) {
    const auto found = chunks_.find(file);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    const std::string path = files_.find(file, kMaxEffectFileBytes);
    if (!path.empty()) {
        chunk = loadEffectChunk(path);
        if (!chunk) files_.reportBroken(file, Mix_GetError());
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

void SdlMixerBackend::playEffect(unsigned id, const std::string& file, bool loop) {
    Mix_Chunk* chunk = effectChunk(file);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // All channels busy: dropping one click is better than cutting a sound that plays.
        logError("audio: no free channel for \"%s\": %s", file.c_str(), Mix_GetError());
        return;
    }
    channelOwner_[static_cast<std::size_t>(channel)] = id;
}

int SdlMixerBackend::channelOf(unsigned id) const {
    for (std::size_t c = 0; c < channelOwner_.size(); ++c) {
        const int channel = static_cast<int>(c);
        if (channelOwner_[c] == id && Mix_Playing(channel) && Mix_FadingChannel(channel) != MIX_FADING_OUT)
            return channel;
    }
    return -1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_FadeOutChannel(channel, kStopFadeMs);
}

}  // namespace

std::unique_ptr<AudioBackend> createSdlMixerBackend(const char* fallbackDriver) {
    Mix_Init(MIX_INIT_MP3);
    if (openMixer()) return std::make_unique<SdlMixerBackend>();
    const std::string reason = SDL_GetError();
    // SDL does not fall back by itself; an override beats an SDL_AUDIODRIVER naming the failed driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, fallbackDriver, SDL_HINT_OVERRIDE);
    const bool opened = openMixer();
    // The open device keeps its driver; the hint goes so that nothing else in the process inherits it.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        logError("audio: no sound device (%s); continuing without sound", reason.c_str());
        return std::make_unique<SdlMixerBackend>();
    }
    logError("audio: no sound device (%s) and no silent driver \"%s\" (%s); continuing without sound",
             reason.c_str(), fallbackDriver, SDL_GetError());
    Mix_Quit();
    return std::make_unique<SilentAudioBackend>();
}

MixedSound decodeEffectAsMixed(const std::string& path) {
    MixedSound out;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        out.error = "the mixer is not open";
        return out;
    }
    if (format != AUDIO_S16SYS) {
        out.error = "the mixer does not mix 16-bit samples";
        return out;
    }
    Mix_Chunk* chunk = loadEffectChunk(path);
    if (!chunk) {
        out.error = Mix_GetError();
        return out;
    }
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    out.samples.assign(first, first + chunk->alen / sizeof(std::int16_t));
    out.rateHz = rate;
    out.channels = channels;
    Mix_FreeChunk(chunk);
    return out;
}

}  // namespace lume
