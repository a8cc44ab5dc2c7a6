// The desktop's sound: SDL2_mixer playing MP3 music and effects. Kept out of the game's headers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace lume {

// Opens the sound device. When it cannot, logs one warning and retries on `fallbackDriver` (SDL's
// "dummy" driver mixes without a device); when that fails too, returns a SilentAudioBackend.
// Install the result before SDL_Quit and release it (AudioEngine::reset) before SDL_Quit as well.
std::unique_ptr<AudioBackend> createSdlMixerBackend(const char* fallbackDriver = "dummy");

// A sound file decoded exactly as playEffect decodes it: interleaved signed 16-bit frames at the open
// device's rate and channel count. A looping effect replays these samples end to end.
struct MixedSound {
    int rateHz = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    std::string error;  // why `samples` is empty
};
// Needs the device that createSdlMixerBackend opened (a mixer back end, not the silent one, installed).
MixedSound decodeEffectAsMixed(const std::string& path);

}  // namespace lume
