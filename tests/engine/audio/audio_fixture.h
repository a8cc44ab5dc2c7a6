// Shared by the audio tests: captured trace and error lines, a search path holding a short real WAV tone,
// and the desktop mixer opened on the dummy driver.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace lume::testing {

// Writes a mono 16-bit PCM sine, enough for SDL_mixer to load as music or as an effect.
inline void writeToneWav(const std::filesystem::path& path, double seconds) {
    constexpr int kRate = 22050;
    constexpr double kPi = 3.14159265358979323846;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * kPi * 440 * i / kRate));
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVEfmt ", 8);
    u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    out.write("data", 4); u32(dataBytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("lume-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        writeToneWav(dir_ / "tone.wav", 0.5);
        std::ofstream(dir_ / "broken.mp3") << "this is not audio";
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir_.string() + "/"});
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
        setErrorSink([this](const std::string& line) { errors.push_back(line); });
        AudioEngine::reset();
    }
    void TearDown() override {
        AudioEngine::reset();
        setTraceSink(nullptr);
        setErrorSink(nullptr);
        FileUtils::getInstance().setSearchPaths(savedPaths_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::vector<std::string> traces, errors;
    std::filesystem::path dir_;

private:
    std::vector<std::string> savedPaths_;
};

// The desktop mixer on SDL's dummy driver, which mixes for real.
class SdlMixerAudio : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        useDriver("dummy");
    }
    void TearDown() override {
        AudioFixture::TearDown();  // releases the device
        useDriver("dummy");
    }
    // SDL reads the variable each time the audio subsystem starts.
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    AudioEngine& installMixer() {
        AudioEngine::setBackend(createSdlMixerBackend());
        return AudioEngine::getInstance();
    }
};

}  // namespace lume::testing
