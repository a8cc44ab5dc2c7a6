// Forwards each audio call twice: once to be printed, once to be heard.
#include "hosts/desktop/traced_audio_backend.h"

#include <utility>

namespace lume {

// A null back end is replaced by a SilentAudioBackend, so playing_ is never null after
// construction and the methods below call it without a check.
TracedAudioBackend::TracedAudioBackend(std::unique_ptr<AudioBackend> playing)
    : playing_(playing ? std::move(playing) : std::make_unique<SilentAudioBackend>()) {}

// The recorder is called first and its result is not consulted, so the request is passed to it
// even if the device then plays nothing.
void TracedAudioBackend::playMusic(const std::string& file, bool loop) {
    lines_.playMusic(file, loop);
    playing_->playMusic(file, loop);
}

void TracedAudioBackend::pauseMusic() {
    lines_.pauseMusic();
    playing_->pauseMusic();
}

void TracedAudioBackend::resumeMusic() {
    lines_.resumeMusic();
    playing_->resumeMusic();
}

void TracedAudioBackend::setMusicVolume(float volume) {
    lines_.setMusicVolume(volume);
    playing_->setMusicVolume(volume);
}

// Both sides get the caller's id unchanged, so a later stopEffect(id) refers to the same sound in
// each.
void TracedAudioBackend::playEffect(unsigned id, const std::string& file, bool loop) {
    lines_.playEffect(id, file, loop);
    playing_->playEffect(id, file, loop);
}

void TracedAudioBackend::stopEffect(unsigned id) {
    lines_.stopEffect(id);
    playing_->stopEffect(id);
}

void TracedAudioBackend::stopAllEffects() {
    lines_.stopAllEffects();
    playing_->stopAllEffects();
}

}  // namespace lume
