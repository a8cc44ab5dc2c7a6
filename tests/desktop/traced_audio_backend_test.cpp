// The desktop's traced sound: each call prints the headless "[audio]" line and still reaches the back end that
// plays it, and only that back end says what is playing.
#include "hosts/desktop/traced_audio_backend.h"

#include "tests/engine/audio/audio_fixture.h"

namespace lume::testing {
namespace {

// Stands in for the mixer: notes each call; an effect plays only when the test says it does.
class SpyBackend final : public AudioBackend {
public:
    SpyBackend(std::vector<std::string>& calls, unsigned playingId) : calls_(calls), playingId_(playingId) {}
    void playMusic(const std::string& file, bool loop) override { note("music " + file + flag(loop)); }
    void pauseMusic() override { note("pause"); }
    void resumeMusic() override { note("resume"); }
    void setMusicVolume(float volume) override { note("volume " + std::to_string(volume)); }
    bool isMusicPlaying() const override { return false; }
    void playEffect(unsigned id, const std::string& file, bool loop) override {
        note("effect " + std::to_string(id) + " " + file + flag(loop));
    }
    void stopEffect(unsigned id) override { note("stop " + std::to_string(id)); }
    void stopAllEffects() override { note("stopall"); }
    bool isEffectPlaying(unsigned id) const override { return id == playingId_; }

private:
    static std::string flag(bool loop) { return loop ? " loop" : ""; }
    void note(const std::string& call) { calls_.push_back(call); }
    std::vector<std::string>& calls_;
    unsigned playingId_;
};

using TracedAudio = AudioFixture;

TEST_F(TracedAudio, EveryCallIsPrintedAndPlayedAndThePlayingBackEndSaysWhatPlays) {
    std::vector<std::string> calls;
    AudioEngine::setBackend(std::make_unique<TracedAudioBackend>(std::make_unique<SpyBackend>(calls, 2)));
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic("tone.wav", true);
    audio.setBackgroundMusicVolume(0.5f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.playEffect("tone.wav");
    audio.playEffect("tone.wav", true);
    // The recorder counts both effects as playing; the spy's answer is the one given.
    EXPECT_FALSE(audio.getBackend().isEffectPlaying(1));
    EXPECT_TRUE(audio.getBackend().isEffectPlaying(2));
    audio.stopEffect(1);
    audio.stopAllEffects();

    const std::vector<std::string> printed = {
        "[audio] music play tone.wav loop", "[audio] music volume 0.5", "[audio] music pause",
        "[audio] music resume", "[audio] effect play tone.wav -> 1", "[audio] effect play tone.wav loop -> 2",
        "[audio] effect stop 1", "[audio] effect stopall",
    };
    const std::vector<std::string> played = {
        "music tone.wav loop", "volume 0.500000", "pause", "resume", "effect 1 tone.wav", "effect 2 tone.wav loop",
        "stop 1", "stopall",
    };
    EXPECT_EQ(traces, printed);
    EXPECT_EQ(calls, played);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace lume::testing
