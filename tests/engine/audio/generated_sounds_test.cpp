// The generated MP3s as the desktop mixer plays them: every effect sounds at once and holds exactly the
// samples that were encoded, and every loop wraps from its last sample into its first with no gap or click.
// The browser decodes them with its own build of the same libraries: tests/web/sound_probe checks it the same way.
#include <set>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/gapless_sound.h"
#include "tests/support/harness.h"

namespace lume::testing {
namespace {

class GeneratedSounds : public SdlMixerAudio {
protected:
    std::vector<Decoded> decodeAll() {
        installMixer();
        std::vector<Decoded> all = decodeSoundsIn(test::Harness::assetsDir());
        for (const Decoded& d : all) EXPECT_TRUE(d.sound.error.empty()) << d.name << ": " << d.sound.error;
        return all;
    }
};

TEST_F(GeneratedSounds, EverySoundIsAudibleWithinFiveMillisecondsOfItsStart) {
    const std::vector<Decoded> all = decodeAll();
    ASSERT_FALSE(all.empty()) << "no MP3 files in " << test::Harness::assetsDir();
    for (const Decoded& d : all) EXPECT_EQ(onsetProblem(d), "") << d.name;
}

TEST_F(GeneratedSounds, EverySoundPlaysTheEncodedSamplesAndNothingElse) {
    for (const Decoded& d : decodeAll()) EXPECT_EQ(lengthProblem(d), "") << d.name;
}

TEST_F(GeneratedSounds, LoopsPlayedTwiceHaveNoGapAndNoClickAtTheSeam) {
    std::set<std::string> found;
    for (const Decoded& d : decodeAll()) {
        if (!loopingSounds().count(d.name)) continue;
        found.insert(d.name);
        EXPECT_EQ(seamProblem(d), "") << d.name;
    }
    EXPECT_EQ(found, loopingSounds()) << "a looping sound is missing from " << test::Harness::assetsDir();
}

TEST_F(GeneratedSounds, AFileThatDoesNotDecodeSaysWhy) {
    installMixer();
    EXPECT_FALSE(decodeEffectAsMixed((dir_ / "broken.mp3").string()).error.empty());
    AudioEngine::reset();  // no mixer open any more
    EXPECT_EQ(decodeEffectAsMixed((dir_ / "tone.wav").string()).error, "the mixer is not open");
}

}  // namespace
}  // namespace lume::testing
