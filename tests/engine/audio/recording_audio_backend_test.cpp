// The headless audio lines: exactly the runner's "[audio]" contract, ids from 1, one error per missing file.
#include "engine/audio/recording_audio_backend.h"

#include "tests/engine/audio/audio_fixture.h"

namespace lume::testing {
namespace {

using RecordingAudio = AudioFixture;

// One expected line per call, in call order. The cases pin the optional parts of a line: " loop"
// shows only when looping was asked for, and an effect line ends with the id that the caller got
// back.
TEST_F(RecordingAudio, EveryCallPrintsItsContractLineInOrder) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic("tone.wav", true);
    audio.playBackgroundMusic("tone.wav");
    // The three volumes fix the number format, which has no trailing zeros: 0 prints "0", 1.0f
    // prints "1" and 0.25f prints "0.25".
    audio.setBackgroundMusicVolume(0);
    audio.setBackgroundMusicVolume(1.0f);
    audio.setBackgroundMusicVolume(0.25f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.playEffect("tone.wav"), 1u);
    EXPECT_EQ(audio.playEffect("tone.wav", true), 2u);
    audio.stopEffect(2);
    audio.stopAllEffects();
    const std::vector<std::string> expected = {
        "[audio] music play tone.wav loop", "[audio] music play tone.wav",
        "[audio] music volume 0",           "[audio] music volume 1",
        "[audio] music volume 0.25",        "[audio] music pause",
        "[audio] music resume",             "[audio] effect play tone.wav -> 1",
        "[audio] effect play tone.wav loop -> 2", "[audio] effect stop 2",
        "[audio] effect stopall",
    };
    // Comparing the whole vector also catches an extra, missing or misplaced line, which checks on
    // single lines would let through.
    EXPECT_EQ(traces, expected);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordingAudio, VolumeIsClampedToTheUnitRange) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(-0.5f);
    audio.setBackgroundMusicVolume(7.0f);
    // NaN fails every comparison, so std::clamp alone would hand it back unchanged. The expected
    // result is 0, the same as for a volume below the range.
    audio.setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(traces, (std::vector<std::string>{"[audio] music volume 0", "[audio] music volume 1",
                                                "[audio] music volume 0"}));
}

TEST_F(RecordingAudio, MusicStateFollowsPlayPauseResume) {
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0);  // sound off is silence, not a pause
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(RecordingAudio, MissingFileLogsOneErrorNamingItAndStillGetsAnId) {
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(audio.playEffect("nowhere.mp3"), 1u);
    // A repeated request gets a fresh id but no second error. The three failing requests in this
    // test therefore leave two errors, one per file name.
    EXPECT_EQ(audio.playEffect("nowhere.mp3"), 2u);
    audio.playBackgroundMusic("nomusic.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Id 1 was handed out, yet nothing plays under it: having an id does not mean that the effect
    // started.
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(1));
    // Fatal on purpose, since the next checks index errors[0] and errors[1].
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"nowhere.mp3\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"nomusic.mp3\""), std::string::npos) << errors[1];
    // The lines are printed all the same: a script sees what the game asked for.
    EXPECT_EQ(traces[1], "[audio] effect play nowhere.mp3 -> 2");
}

TEST_F(RecordingAudio, StopEndsOnlyThatEffectAndUnknownIdsAreHarmless) {
    AudioEngine& audio = AudioEngine::getInstance();
    // Both effects loop so that neither can end by itself and blur what stopEffect did.
    const unsigned a = audio.playEffect("tone.wav", true);
    const unsigned b = audio.playEffect("tone.wav", true);
    audio.stopEffect(a);
    // An id that was never handed out must leave b playing.
    audio.stopEffect(999);
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(a));
    EXPECT_TRUE(audio.getBackend().isEffectPlaying(b));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(b));
}

// The id count outlives a backend swap, so the new backend's first effect gets 2 and an id from
// before the swap is not given out twice. Only reset() takes the count back to 1.
TEST_F(RecordingAudio, ResetStartsIdsAgainButANewBackendDoesNot) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playEffect("tone.wav");
    AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_EQ(audio.playEffect("tone.wav"), 2u);
    AudioEngine::reset();
    EXPECT_EQ(audio.playEffect("tone.wav"), 1u);
}

}  // namespace
}  // namespace lume::testing
