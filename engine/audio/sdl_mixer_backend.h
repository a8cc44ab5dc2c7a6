// The desktop's sound: SDL2_mixer playing MP3 music and effects. Kept out of the game's headers.
#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"

namespace lume {

// Opens the sound device. When it cannot, logs one warning and retries on `fallbackDriver` (SDL's
// "dummy" driver mixes without a device); when that fails too, returns a SilentAudioBackend.
// Install the result before SDL_Quit and release it (AudioEngine::reset) before SDL_Quit as well.
std::unique_ptr<AudioBackend> createSdlMixerBackend(const char* fallbackDriver = "dummy");

}  // namespace lume
