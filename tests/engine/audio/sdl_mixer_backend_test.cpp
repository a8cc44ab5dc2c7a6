// The desktop mixer on SDL's dummy driver, which mixes for real: music state, effect ids, bad files, no device.
#include "engine/audio/sdl_mixer_backend.h"

#include <chrono>
#include <thread>

#include "tests/engine/audio/audio_fixture.h"

namespace lume::testing {
namespace {

TEST_F(SdlMixerAudio, MusicPlaysPausesResumesAndKeepsRunningAtVolumeZero) {
    AudioEngine& audio = installMixer();
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("tone.wav", true);  // asked again on every home-screen visit
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(traces.empty());  // the desktop prints no trace lines
}

TEST_F(SdlMixerAudio, StoppingAnEffectLeavesTheOthersPlaying) {
    AudioEngine& audio = installMixer();
    const unsigned first = audio.playEffect("tone.wav", true);
    const unsigned second = audio.playEffect("tone.wav", true);
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(audio.getBackend().isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(first));
    EXPECT_TRUE(audio.getBackend().isEffectPlaying(second));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(second));
}

TEST_F(SdlMixerAudio, AReusedChannelIsNotStoppedThroughTheOldId) {
    AudioEngine& audio = installMixer();
    // SDL hands out the lowest free channel, so the second effect takes the first one's channel.
    const unsigned old = audio.playEffect("tone.wav");
    audio.stopEffect(old);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));  // the stop fade ends and frees the channel
    const unsigned fresh = audio.playEffect("tone.wav", true);
    audio.stopEffect(old);
    EXPECT_TRUE(audio.getBackend().isEffectPlaying(fresh));
}

TEST_F(SdlMixerAudio, MissingOrUndecodableFilesLogOnceAndNothingPlays) {
    AudioEngine& audio = installMixer();
    const unsigned id = audio.playEffect("nowhere.mp3");
    audio.playEffect("nowhere.mp3");
    audio.playEffect("broken.mp3");
    audio.playBackgroundMusic("broken.mp3", true);
    audio.playBackgroundMusic("nomusic.mp3");
    EXPECT_EQ(id, 1u);
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(id));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // broken.mp3 fails as an effect first; as music it is the same file, already reported.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"nowhere.mp3\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"broken.mp3\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("\"nomusic.mp3\""), std::string::npos) << errors[2];
}

TEST_F(SdlMixerAudio, AFailingDriverFallsBackWithOneWarning) {
    useDriver("no-such-driver");
    AudioEngine::setBackend(createSdlMixerBackend("dummy"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no sound device"), std::string::npos) << errors[0];
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // the dummy driver really mixes
}

TEST_F(SdlMixerAudio, NoDriverAtAllGivesSilenceWithOneWarning) {
    useDriver("no-such-driver");
    AudioEngine::setBackend(createSdlMixerBackend("no-such-fallback"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no-such-fallback"), std::string::npos) << errors[0];
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_EQ(audio.playEffect("tone.wav"), 1u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace lume::testing
