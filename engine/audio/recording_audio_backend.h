// The headless back end: prints each audio call as an "[audio] ..." trace line and keeps the music state.
#pragma once
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_files.h"

namespace lume {

// Nothing is decoded; a sound file the search paths do not hold is still reported once, as on the desktop.
// Effects never end by themselves here: one counts as playing until it is stopped.
class RecordingAudioBackend final : public AudioBackend {
public:
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return hasMusic_ && !paused_; }

    void playEffect(unsigned id, const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override { return playing_.count(id) != 0; }

private:
    SoundFiles files_;
    bool hasMusic_ = false;
    bool paused_ = false;
    std::set<unsigned> playing_;
};

}  // namespace lume
