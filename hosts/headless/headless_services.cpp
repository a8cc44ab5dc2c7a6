// Headless back ends: every audio and service call becomes a trace line.
#include "hosts/headless/headless_services.h"

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/platform/services.h"

namespace lume {

void installHeadlessServices() {
    AudioEngine::reset();  // effect ids count from 1 again in every run
    AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
    AdsShare::setBackend(std::make_unique<AdsShareLines>());
    HostActivity::setBackend(std::make_unique<HostActivityLines>());
}

}  // namespace lume
