// The measures behind gapless_sound.h: onset, length against lame's tag, and the loop's seam.
#include "tests/support/gapless_sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lume::testing {
namespace {

// Near-silence: below -40 dBFS.
const double kSilence = 32768.0 * std::pow(10.0, -40.0 / 20.0);

// C++ gives a negative remainder for a negative `i`, so `n` is added before the second remainder:
// with n = 1000, -1 becomes 999, the last frame. `n` must not be zero.
std::size_t aroundTheLoop(long i, long n) { return static_cast<std::size_t>(((i % n) + n) % n); }

}  // namespace

const std::set<std::string>& loopingSounds() {
    static const std::set<std::string> names = {"Scrubber.mp3", "Shower.mp3", "towel rub.mp3", "wash1.mp3",
                                                "BG_Sound.mp3"};
    return names;
}

// Works only on a file whose very first bytes are an MPEG frame header; one that opens with an ID3
// tag gives nullopt. Nothing is decoded: the length comes from the tag's frame count, less the
// delay and padding it records.
std::optional<EncodedLength> encodedLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (b[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const bool mono = (b[3] >> 6) == 3;
    static const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const int rateIndex = (b[2] >> 2) & 3;  // 3 is reserved
    // The reserved version's row is all zeros, so it ends up like the reserved rate index: rate 0,
    // turned away below before anything divides by it.
    const int rate = rateIndex == 3 ? 0 : kRates[version][rateIndex];
    const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    std::size_t at = 4 + sideInfo;
    auto u32 = [&](std::size_t i) { return long(b[i]) << 24 | long(b[i + 1]) << 16 | long(b[i + 2]) << 8 | b[i + 3]; };
    // This one size check covers every read below. With all optional fields present the last byte
    // read is at + 143.
    if (rate == 0 || b.size() < at + 200) return std::nullopt;
    const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    if (tag != "Info" && tag != "Xing") return std::nullopt;
    const long flags = u32(at + 4);
    at += 8;
    if (!(flags & 1)) return std::nullopt;  // no frame count
    const long frames = u32(at);
    // The flags say which fields the tag carries, and an absent one takes no room: frame count,
    // byte count (4 bytes), seek table (100) and quality (4).
    at += 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    // The LAME extension: 9 bytes of version, 12 more, then 12 bits of delay and 12 of padding.
    const std::size_t delays = at + 21;
    // The two 12-bit numbers share the middle byte. Bytes 24 04 50 (hex) give a delay of 0x240 =
    // 576 and a padding of 0x450 = 1104.
    const long delay = long(b[delays]) << 4 | b[delays + 1] >> 4;
    const long padding = long(b[delays + 1] & 0x0F) << 8 | b[delays + 2];
    const long perFrame = version == 3 ? 1152 : 576;
    return EncodedLength{frames * perFrame - delay - padding, rate};
}

// Samples are interleaved, so the wrapped frame index is multiplied by the channel count. Needs at
// least one frame, as the wrap divides by their number.
double Decoded::level(long i) const {
    const auto at = aroundTheLoop(i, static_cast<long>(frames())) * static_cast<std::size_t>(sound.channels);
    double loudest = 0;
    for (int c = 0; c < sound.channels; ++c) loudest = std::max(loudest, std::abs(double(sound.samples[at + c])));
    return loudest;
}

double Decoded::sample(long i) const {
    return sound.samples[aroundTheLoop(i, static_cast<long>(frames())) * static_cast<std::size_t>(sound.channels)];
}

// A folder that can't be opened gives an empty list. A file that fails to decode stays in the list
// with its message in `sound.error`, so callers look there before measuring.
std::vector<Decoded> decodeSoundsIn(const std::filesystem::path& folder) {
    std::vector<Decoded> all;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".mp3")
            all.push_back(Decoded{entry.path(), entry.path().filename().string(),
                                  decodeEffectAsMixed(entry.path().string())});
    // Directory order is unspecified; sorting keeps reports the same from run to run.
    std::sort(all.begin(), all.end(), [](const Decoded& a, const Decoded& b) { return a.name < b.name; });
    return all;
}

// A sound that is near-silent throughout runs `onset` up to the frame count, so its whole length
// is reported as the delay.
std::string onsetProblem(const Decoded& d) {
    std::size_t onset = 0;
    while (onset < d.frames() && d.level(static_cast<long>(onset)) < kSilence) ++onset;
    if (d.ms(onset) <= kMaxOnsetMs) return "";
    std::ostringstream out;
    out << "first sample above -40 dBFS at " << d.ms(onset) << " ms";
    return out.str();
}

std::string lengthProblem(const Decoded& d) {
    const std::optional<EncodedLength> encoded = encodedLength(d.path);
    if (!encoded) return "no LAME tag with the encoder's delay and padding in its first frame";
    // The tag counts samples at the file's rate, the decoder at the mixer's: 1000 samples at 22050
    // Hz are expected as 2000 frames at 44100. One frame either way is allowed for rounding.
    const double expected = double(encoded->samples) * d.sound.rateHz / encoded->rateHz;
    if (std::abs(double(d.frames()) - expected) <= 1.0) return "";
    std::ostringstream out;
    out << d.frames() << " frames decoded, " << std::lround(expected) << " encoded (at the mixer's rate)";
    return out.str();
}

std::string seamProblem(const Decoded& d) {
    const long n = static_cast<long>(d.frames());
    if (n < 2) return "fewer than two frames";
    // Half the loop at most, so the scan below never meets a frame twice; a short loop would
    // otherwise have its quiet parts counted again.
    const long window = std::min(n / 2, static_cast<long>(kSeamWindowMs * d.sound.rateHz / 1000.0));
    std::size_t run = 0, longest = 0;
    // Negative indices wrap to the loop's end, so the scan crosses the seam as playback does. At
    // 44100 Hz, 60 quiet frames at the end and 60 at the start make one run of 120, or 2.7 ms: too
    // long, though neither half is alone.
    for (long i = -window; i < window; ++i) {
        run = d.level(i) < kSilence ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    std::ostringstream out;
    if (d.ms(longest) > kMaxSeamGapMs) out << d.ms(longest) << " ms of near-silence at the seam";

    double stepsSquared = 0;
    // Starts at 1 to leave the seam's own step out of the average it is judged against. Only the
    // first channel is compared.
    for (long i = 1; i < n; ++i) stepsSquared += std::pow(d.sample(i) - d.sample(i - 1), 2);
    const double rmsStep = std::sqrt(stepsSquared / static_cast<double>(n - 1));
    const double seamStep = std::abs(d.sample(0) - d.sample(-1));
    // Strictly greater, so a loop of constant samples, with both steps 0, passes. With an RMS step
    // of 200, a seam jump has to exceed 1000 to count.
    if (seamStep > kMaxSeamStepInSteps * rmsStep)
        out << (out.tellp() > 0 ? "; " : "") << "the seam jumps " << seamStep << " where the loop's steps are "
            << rmsStep << " (RMS)";
    return out.str();
}

}  // namespace lume::testing
