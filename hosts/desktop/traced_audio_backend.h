// The desktop's sound with --trace: heard through the device's back end and printed as the headless "[audio]" lines.
#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"

namespace lume {

// Every call goes to the recorder (which owns the trace lines) and then to the back end that plays it;
// whether something is playing is the playing back end's answer, since only it knows when a sound ends.
class TracedAudioBackend final : public AudioBackend {
public:
    explicit TracedAudioBackend(std::unique_ptr<AudioBackend> playing);

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return playing_->isMusicPlaying(); }

    void playEffect(unsigned id, const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override { return playing_->isEffectPlaying(id); }

private:
    RecordingAudioBackend lines_;
    std::unique_ptr<AudioBackend> playing_;
};

}  // namespace lume
