// The game's one door to sound: background music and effects, forwarded to the back end the host installed.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace lume {

// Effects play at the default pitch, pan and gain. Until a host installs another back end, calls are
// recorded as "[audio] ..." trace lines (RecordingAudioBackend), which is what headless runs and tests want.
class AudioEngine {
public:
    static AudioEngine& getInstance();
    // Replaces the back end (a null pointer restores the recording one). Effect ids keep counting.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // Back to a fresh recording back end with effect ids from 1, for tests; also releases a sound device.
    static void reset();

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Clamped to 0..1. Volume 0 keeps the music running silently.
    void setBackgroundMusicVolume(float volume);
    bool isBackgroundMusicPlaying() const;

    // Returns the effect's id: 1 for the first effect, then one more each time, also when the file is missing.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();

    AudioBackend& getBackend() const { return *backend_; }

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    unsigned nextEffectId_ = 1;
};

}  // namespace lume
