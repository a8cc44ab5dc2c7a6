// The audio engine singleton: volume clamping and effect ids live here so every back end agrees on them.
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/recording_audio_backend.h"

namespace lume {

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioEngine& self = getInstance();
    // The old back end goes first, so a sound device it holds is closed before another one opens.
    self.backend_.reset();
    self.backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

void AudioEngine::reset() {
    setBackend(nullptr);
    getInstance().nextEffectId_ = 1;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) { backend_->playMusic(file, loop); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // A NaN would reach the mixer as an arbitrary integer; treat it as silence.
    const float clamped = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    backend_->setMusicVolume(clamped);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextEffectId_++;
    backend_->playEffect(id, file, loop);
    return id;
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

}  // namespace lume
