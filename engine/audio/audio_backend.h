// What a sound back end must do for the audio engine: the desktop mixer, the headless recorder, silence.
#pragma once
#include <string>

namespace lume {

// The audio engine has already clamped volumes to 0..1 and chosen the effect ids; a back end only plays.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the file from its beginning, replacing any music that plays.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Music is loaded, not paused and (unless it loops) not yet over.
    virtual bool isMusicPlaying() const = 0;

    virtual void playEffect(unsigned id, const std::string& file, bool loop) = 0;
    // An id that is unknown or already over is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned id) const = 0;
};

// Where there is no sound device at all: every call is accepted and nothing sounds.
class SilentAudioBackend final : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return false; }
    void playEffect(unsigned, const std::string&, bool) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    bool isEffectPlaying(unsigned) const override { return false; }
};

}  // namespace lume
