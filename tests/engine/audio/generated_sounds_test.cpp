// The generated MP3s as the desktop mixer plays them: every effect sounds at once and holds exactly the
// samples that were encoded, and every loop wraps from its last sample into its first with no gap or click.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/harness.h"

namespace lume::testing {
namespace {

// A player hears a tap's sound as late beyond this.
constexpr double kMaxOnsetMs = 5.0;
// A loop may pass through near-silence this long at its seam (a quiet instant of its own, not a gap).
constexpr double kMaxSeamGapMs = 2.0;
// How far on each side of the seam a gap is looked for: the encoder's delay and padding were about 50 ms.
constexpr double kSeamWindowMs = 100.0;
// Near-silence: below -40 dBFS.
const double kSilence = 32768.0 * std::pow(10.0, -40.0 / 20.0);
// A click is a jump between two neighbouring samples far beyond the loop's own: its RMS step times this.
constexpr double kMaxSeamStepInSteps = 5.0;
// The sounds the game plays looping: the spa's four tools and the home screen's music. The music streams
// through Mix_LoadMUS; decoded here as an effect it goes through the same libmpg123 gapless decoding.
const std::set<std::string> kLoops = {"Scrubber.mp3", "Shower.mp3", "towel rub.mp3", "wash1.mp3", "BG_Sound.mp3"};

// The samples an MP3 holds without the encoder's delay and padding, from lame's tag in its first frame.
struct EncodedLength {
    long samples = 0;
    int rateHz = 0;
};

std::optional<EncodedLength> encodedLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (b[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const bool mono = (b[3] >> 6) == 3;
    static const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const int rateIndex = (b[2] >> 2) & 3;  // 3 is reserved
    const int rate = rateIndex == 3 ? 0 : kRates[version][rateIndex];
    const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    std::size_t at = 4 + sideInfo;
    auto u32 = [&](std::size_t i) { return long(b[i]) << 24 | long(b[i + 1]) << 16 | long(b[i + 2]) << 8 | b[i + 3]; };
    if (rate == 0 || b.size() < at + 200) return std::nullopt;
    const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    if (tag != "Info" && tag != "Xing") return std::nullopt;
    const long flags = u32(at + 4);
    at += 8;
    if (!(flags & 1)) return std::nullopt;  // no frame count
    const long frames = u32(at);
    at += 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    // The LAME extension: 9 bytes of version, 12 more, then 12 bits of delay and 12 of padding.
    const std::size_t delays = at + 21;
    const long delay = long(b[delays]) << 4 | b[delays + 1] >> 4;
    const long padding = long(b[delays + 1] & 0x0F) << 8 | b[delays + 2];
    const long perFrame = version == 3 ? 1152 : 576;
    return EncodedLength{frames * perFrame - delay - padding, rate};
}

struct Decoded {
    std::filesystem::path path;
    std::string name;
    MixedSound sound;
    std::size_t frames() const { return sound.samples.size() / static_cast<std::size_t>(sound.channels); }
    double ms(std::size_t frameCount) const { return 1000.0 * static_cast<double>(frameCount) / sound.rateHz; }
    // The loudest channel of frame `i`, with the frame index taken around the loop.
    double level(long i) const {
        const long n = static_cast<long>(frames());
        const auto at = static_cast<std::size_t>(((i % n) + n) % n) * static_cast<std::size_t>(sound.channels);
        double loudest = 0;
        for (int c = 0; c < sound.channels; ++c) loudest = std::max(loudest, std::abs(double(sound.samples[at + c])));
        return loudest;
    }
    double sample(long i) const {
        const long n = static_cast<long>(frames());
        return sound.samples[static_cast<std::size_t>(((i % n) + n) % n) * static_cast<std::size_t>(sound.channels)];
    }
};

class GeneratedSounds : public SdlMixerAudio {
protected:
    std::vector<Decoded> decodeAll() {
        installMixer();
        std::vector<Decoded> all;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(test::Harness::assetsDir(), ignored))
            if (entry.path().extension() == ".mp3")
                all.push_back(Decoded{entry.path(), entry.path().filename().string(),
                                      decodeEffectAsMixed(entry.path().string())});
        std::sort(all.begin(), all.end(), [](const Decoded& a, const Decoded& b) { return a.name < b.name; });
        return all;
    }
};

TEST_F(GeneratedSounds, EverySoundIsAudibleWithinFiveMillisecondsOfItsStart) {
    const std::vector<Decoded> all = decodeAll();
    ASSERT_FALSE(all.empty()) << "no MP3 files in " << test::Harness::assetsDir();
    for (const Decoded& d : all) {
        ASSERT_TRUE(d.sound.error.empty()) << d.name << ": " << d.sound.error;
        ASSERT_GT(d.frames(), 0u) << d.name;
        std::size_t onset = 0;
        while (onset < d.frames() && d.level(static_cast<long>(onset)) < kSilence) ++onset;
        EXPECT_LE(d.ms(onset), kMaxOnsetMs) << d.name << ": first sample above -40 dBFS at " << d.ms(onset) << " ms";
    }
}

TEST_F(GeneratedSounds, EverySoundPlaysTheEncodedSamplesAndNothingElse) {
    for (const Decoded& d : decodeAll()) {
        ASSERT_TRUE(d.sound.error.empty()) << d.name << ": " << d.sound.error;
        const std::optional<EncodedLength> encoded = encodedLength(d.path);
        ASSERT_TRUE(encoded) << d.name << ": no LAME tag with the encoder's delay and padding in its first frame";
        const double expected = double(encoded->samples) * d.sound.rateHz / encoded->rateHz;
        EXPECT_NEAR(double(d.frames()), expected, 1.0)
            << d.name << ": " << d.frames() << " frames decoded, " << expected << " encoded (at the mixer's rate)";
    }
}

TEST_F(GeneratedSounds, LoopsPlayedTwiceHaveNoGapAndNoClickAtTheSeam) {
    std::set<std::string> found;
    for (const Decoded& d : decodeAll()) {
        if (!kLoops.count(d.name)) continue;
        found.insert(d.name);
        ASSERT_TRUE(d.sound.error.empty()) << d.name << ": " << d.sound.error;
        const long n = static_cast<long>(d.frames());
        const long window = std::min(n / 2, static_cast<long>(kSeamWindowMs * d.sound.rateHz / 1000.0));
        std::size_t run = 0, longest = 0;
        for (long i = -window; i < window; ++i) {
            run = d.level(i) < kSilence ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(d.ms(longest), kMaxSeamGapMs) << d.name << ": " << d.ms(longest) << " ms of near-silence at the seam";

        double stepsSquared = 0;
        for (long i = 1; i < n; ++i) stepsSquared += std::pow(d.sample(i) - d.sample(i - 1), 2);
        const double rmsStep = std::sqrt(stepsSquared / static_cast<double>(n - 1));
        const double seamStep = std::abs(d.sample(0) - d.sample(-1));
        EXPECT_LE(seamStep, kMaxSeamStepInSteps * rmsStep)
            << d.name << ": the seam jumps " << seamStep << " where the loop's steps are " << rmsStep << " (RMS)";
    }
    EXPECT_EQ(found, kLoops) << "a looping sound is missing from " << test::Harness::assetsDir();
}

TEST_F(GeneratedSounds, AFileThatDoesNotDecodeSaysWhy) {
    installMixer();
    EXPECT_FALSE(decodeEffectAsMixed((dir_ / "broken.mp3").string()).error.empty());
    AudioEngine::reset();  // no mixer open any more
    EXPECT_EQ(decodeEffectAsMixed((dir_ / "tone.wav").string()).error, "the mixer is not open");
}

}  // namespace
}  // namespace lume::testing
