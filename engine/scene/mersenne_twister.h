// The 32-bit Mersenne Twister (the numbers of std::mt19937 for every seed), refilling its state four words at a
// time: a particle system draws a few hundred numbers a frame, and the standard library's refill was most of that.
#pragma once
#include <cstdint>

namespace lume {

class MersenneTwister {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;  // as std::mt19937's
    explicit MersenneTwister(std::uint32_t seed = kDefaultSeed) { this->seed(seed); }
    void seed(std::uint32_t seed);
    std::uint32_t operator()() {
        if (next_ >= kStateWords) refill();
        std::uint32_t z = state_[next_++];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        return z ^ (z >> 18);
    }

private:
    static constexpr int kStateWords = 624;
    static constexpr int kShift = 397;  // the far word each new one mixes in
    void refill();
    std::uint32_t state_[kStateWords];
    int next_ = kStateWords;
};

}  // namespace lume
