// What a player hears wrong in a decoded sound: a late start, samples the encoder never had, a gap or a click where
// a loop wraps. One home for the desktop's sound tests and the browser's sound probe, which decode alike.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer_backend.h"

namespace lume::testing {

// A player hears a tap's sound as late beyond this.
constexpr double kMaxOnsetMs = 5.0;
// A loop may pass through near-silence this long at its seam (a quiet instant of its own, not a gap).
constexpr double kMaxSeamGapMs = 2.0;
// How far on each side of the seam a gap is looked for: the encoder's delay and padding were 50 to 76 ms.
constexpr double kSeamWindowMs = 100.0;
// A click is a jump between two neighbouring samples far beyond the loop's own: its RMS step times this.
constexpr double kMaxSeamStepInSteps = 5.0;

// The sounds the game plays looping: the spa's four tools and the home screen's music. The music streams
// through Mix_LoadMUS; decoded as an effect it goes through the same decoder, with the same gapless trimming.
const std::set<std::string>& loopingSounds();

// The samples an MP3 holds without the encoder's delay and padding, from lame's tag in its first frame.
struct EncodedLength {
    long samples = 0;
    int rateHz = 0;
};
std::optional<EncodedLength> encodedLength(const std::filesystem::path& path);

struct Decoded {
    std::filesystem::path path;
    std::string name;
    MixedSound sound;
    std::size_t frames() const { return sound.samples.size() / static_cast<std::size_t>(sound.channels); }
    double ms(std::size_t frameCount) const { return 1000.0 * static_cast<double>(frameCount) / sound.rateHz; }
    // The loudest channel of frame `i`, with the frame index taken around the loop.
    double level(long i) const;
    // The first channel of frame `i`, around the loop.
    double sample(long i) const;
};

// Every .mp3 in `folder`, by name, decoded as playEffect decodes it (the mixer must be open).
std::vector<Decoded> decodeSoundsIn(const std::filesystem::path& folder);

// Each says what is wrong, or returns "" for a sound that plays as it was made.
std::string onsetProblem(const Decoded& d);   // audible only after kMaxOnsetMs
std::string lengthProblem(const Decoded& d);  // not the encoded samples (or no LAME tag to tell)
std::string seamProblem(const Decoded& d);    // a gap or a click where the loop wraps

}  // namespace lume::testing
