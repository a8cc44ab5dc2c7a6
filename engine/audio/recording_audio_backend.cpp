// The "[audio]" trace lines of the headless runner's contract, in the order the game makes the calls.
#include "engine/audio/recording_audio_backend.h"

#include "engine/base/log.h"

namespace lume {

namespace {
const char* loopSuffix(bool loop) { return loop ? " loop" : ""; }
}  // namespace

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    trace("[audio] music play %s%s", file.c_str(), loopSuffix(loop));
    // An empty path means the file cannot be used; the earlier music still counts as replaced, so
    // isMusicPlaying turns false.
    hasMusic_ = !files_.find(file, kMaxMusicFileBytes).empty();
    // Without this, music started after a pause would report as not playing.
    paused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    trace("[audio] music pause");
    paused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    trace("[audio] music resume");
    paused_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    // Six significant digits hide the float's rounding: 0.1f prints as 0.1, not 0.100000001.
    trace("[audio] music volume %g", static_cast<double>(volume));
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& file, bool loop) {
    trace("[audio] effect play %s%s -> %u", file.c_str(), loopSuffix(loop), id);
    // A missing file leaves its id out of the set, though the trace line already shows that id.
    if (!files_.find(file, kMaxEffectFileBytes).empty()) playing_.insert(id);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    trace("[audio] effect stop %u", id);
    // Erasing an unknown id does nothing.
    playing_.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    trace("[audio] effect stopall");
    playing_.clear();
}

}  // namespace lume
