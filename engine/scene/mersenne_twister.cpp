// The Mersenne Twister's seeding and refill; the refill runs four words at once where no word depends on another
// of the same four.
#include "engine/scene/mersenne_twister.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lume {

namespace {

constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7fffffffu;
constexpr std::uint32_t kTwist = 0x9908b0dfu;
constexpr std::uint32_t kSeedFactor = 1812433253u;

std::uint32_t mixed(std::uint32_t word, std::uint32_t nextWord, std::uint32_t far) {
    const std::uint32_t y = (word & kUpper) | (nextWord & kLower);
    return far ^ (y >> 1) ^ ((y & 1u) ? kTwist : 0u);
}

#if defined(__SSE2__)
// Words k..k+3 from themselves, the words after them and the four from far on, as mixed does each.
void mixedFour(std::uint32_t* s, int k, int far) {
    const auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i y = _mm_or_si128(_mm_and_si128(load(s + k), _mm_set1_epi32(static_cast<int>(kUpper))),
                                   _mm_and_si128(load(s + k + 1), _mm_set1_epi32(static_cast<int>(kLower))));
    const __m128i odd = _mm_sub_epi32(_mm_setzero_si128(), _mm_and_si128(y, _mm_set1_epi32(1)));  // all ones or 0
    const __m128i twist = _mm_and_si128(odd, _mm_set1_epi32(static_cast<int>(kTwist)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + k),
                     _mm_xor_si128(_mm_xor_si128(load(s + far), _mm_srli_epi32(y, 1)), twist));
}
#else
void mixedFour(std::uint32_t* s, int k, int far) {
    for (int i = 0; i < 4; ++i) s[k + i] = mixed(s[k + i], s[k + i + 1], s[far + i]);
}
#endif
constexpr int kAtOnce = 4;

}  // namespace

void MersenneTwister::seed(std::uint32_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kStateWords; ++i)
        state_[i] = kSeedFactor * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    next_ = kStateWords;
}

// Word k takes words k and k + 1 as they were and word k + kShift (wrapping round): below kStateWords - kShift
// that one is still old, beyond it already new, and four words in a row never read one another's new value.
void MersenneTwister::refill() {
    std::uint32_t* s = state_;
    constexpr int kOldFar = kStateWords - kShift;
    int k = 0;
    for (; k + kAtOnce <= kOldFar; k += kAtOnce) mixedFour(s, k, k + kShift);
    for (; k < kOldFar; ++k) s[k] = mixed(s[k], s[k + 1], s[k + kShift]);
    for (; k + kAtOnce <= kStateWords - 1; k += kAtOnce) mixedFour(s, k, k - kOldFar);
    for (; k < kStateWords - 1; ++k) s[k] = mixed(s[k], s[k + 1], s[k - kOldFar]);
    s[kStateWords - 1] = mixed(s[kStateWords - 1], s[0], s[kShift - 1]);
    next_ = 0;
}

}  // namespace lume
