// The row kernels three ways: plain C++ everywhere, SSE2 four pixels at a time, AVX2 eight at a time where the
// processor has it (chosen once, at first use). All three share one arithmetic: a channel times a factor is
// (v * m + 128 + ((v * m + 128) >> 8)) >> 8, sums saturate at 255, as in pixman.
#include "engine/render/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LUME_ROWS_AVX2 1
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lume::rows {

namespace {

// Gives v * m / 255 rounded to nearest, without a division, for v and m from 0 to 255. For 128 and
// 128, t is 16512, and (16512 + 64) >> 8 is 64, where the true quotient is about 64.25. A factor
// of 255 returns v unchanged and a factor of 0 returns 0; the shortcuts for empty and opaque
// pixels rest on both.
inline std::uint32_t mulDiv255(std::uint32_t v, std::uint32_t m) {
    const std::uint32_t t = v * m + 128;
    return (t + (t >> 8)) >> 8;
}

// Scales alpha by its own factor just like the colours, so fading a premultiplied pixel evenly
// takes the same factor in all four.
inline std::uint32_t tintPixel(std::uint32_t p, const Factors& f) {
    return (mulDiv255(p >> 24, f.a) << 24) | (mulDiv255((p >> 16) & 0xff, f.r) << 16) |
           (mulDiv255((p >> 8) & 0xff, f.g) << 8) | mulDiv255(p & 0xff, f.b);
}

template <Blend Op>
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t tinted) {
    std::uint32_t out = 0;
    // The share of the destination that stays, taken from the alpha after tinting. With a tinted
    // alpha of 128 keep is 127, so under Over a destination channel of 200 and a tinted one of 100
    // give 100 + 100 = 200.
    const std::uint32_t keep = 255 - (tinted >> 24);
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t d = (dst >> shift) & 0xff, t = (tinted >> shift) & 0xff;
        std::uint32_t v = 0;
        if constexpr (Op == Blend::Add) {
            // Without the clamp a sum above 255 would carry into the next channel when the bytes
            // are put together.
            v = std::min<std::uint32_t>(d + t, 255);
        } else if constexpr (Op == Blend::OutReverse) {
            v = mulDiv255(d, keep);
        } else {
            v = std::min<std::uint32_t>(t + mulDiv255(d, keep), 255);  // a tint may leave a colour above its alpha
        }
        out |= v << shift;
    }
    return out;
}

// One row of a halving: each dst pixel the 2 x 2 pixels of the two source rows under it, averaged and rounded down.
inline void halvePlain(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom, std::size_t width) {
    constexpr std::uint32_t kLanes = 0x00ff00ffu;
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t p = top[2 * x], q = top[2 * x + 1], r = bottom[2 * x], t = bottom[2 * x + 1];
        const std::uint32_t lo = (p & kLanes) + (q & kLanes) + (r & kLanes) + (t & kLanes);
        const std::uint32_t hi =
            ((p >> 8) & kLanes) + ((q >> 8) & kLanes) + ((r >> 8) & kLanes) + ((t >> 8) & kLanes);
        out[x] = ((lo >> 2) & kLanes) | (((hi >> 2) & kLanes) << 8);
    }
}

template <Blend Op>
inline void blendPlain(std::uint32_t* dst, const std::uint32_t* src, std::size_t count, const Factors& f) {
    for (std::size_t i = 0; i < count; ++i) {
        // Skipping an empty source pixel only saves work: it tints to zero, and all three
        // operators then return the destination as it was.
        if (src[i] != 0) dst[i] = blendPixel<Op>(dst[i], tintPixel(src[i], f));
    }
}

inline void overPlain(std::uint32_t* dst, const std::uint32_t* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        if (s >= 0xff000000u) {
            dst[i] = s;
        } else if (s != 0) {
            dst[i] = blendPixel<Blend::Over>(dst[i], s);
        }
    }
}

#if defined(__SSE2__)
// In shifts and adds, which stay within 16 bits for every t this can make (at most 65153 + 254): the browser build
// runs this path on WebAssembly SIMD, which has no high-half multiply (emulated, it costs two widening multiplies
// and a shuffle), and the same code runs in the native tests.
inline __m128i mulDiv255(__m128i v, __m128i m) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, m), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels widened to 16-bit lanes: dst op src (already tinted).
template <Blend Op>
inline __m128i blendTwo(__m128i dst, __m128i tinted) {
    if constexpr (Op == Blend::Add) {
        return _mm_add_epi16(dst, tinted);  // saturates when packed back to bytes
    } else {
        // Copies word 3 of each pixel, its alpha, into all four of its words; the bytes lie in
        // memory as blue, green, red, alpha.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
        const __m128i kept = mulDiv255(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha));
        if constexpr (Op == Blend::OutReverse) return kept;
        // The sum is at most 510, so it cannot overflow the lane, and the packing in blendFour
        // clamps it to 255 as the plain code does with min.
        return _mm_add_epi16(kept, tinted);
    }
}

// Four pixels: dst op (src x factor), or dst op src when Tint is false.
template <Blend Op, bool Tint>
inline __m128i blendFour(__m128i d, __m128i s, __m128i factor) {
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zero widens each byte to 16 bits: lo holds the first two pixels and hi the
    // last two, and the final pack joins them in the same order.
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if constexpr (Tint) {
        lo = mulDiv255(lo, factor);
        hi = mulDiv255(hi, factor);
    }
    return _mm_packus_epi16(blendTwo<Op>(_mm_unpacklo_epi8(d, zero), lo), blendTwo<Op>(_mm_unpackhi_epi8(d, zero), hi));
}

inline bool allZero(__m128i s) { return _mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_setzero_si128())) == 0xffff; }

inline bool allOpaque(__m128i s) {
    // Fills in the colour bits so that only alpha decides: a pixel becomes all ones just when its
    // alpha is 255.
    const __m128i full = _mm_or_si128(s, _mm_set1_epi32(0x00ffffff));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(full, _mm_set1_epi32(-1))) == 0xffff;
}

template <Blend Op>
inline void blendSse2(std::uint32_t* dst, const std::uint32_t* src, std::size_t count, const Factors& f) {
    // Listed blue first to match the byte order of the widened pixels, and given twice because a
    // register holds two of them.
    const __m128i factor = _mm_setr_epi16(static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r),
                                          static_cast<short>(f.a), static_cast<short>(f.b), static_cast<short>(f.g),
                                          static_cast<short>(f.r), static_cast<short>(f.a));
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (allZero(s)) continue;  // nothing drawn here, whatever the operator
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blendFour<Op, true>(d, s, factor));
    }
    // Takes the 0 to 3 pixels left over. They come out as they would in a group of four, so a
    // row's width does not change its look.
    blendPlain<Op>(dst + i, src + i, count - i, f);
}

inline void overSse2(std::uint32_t* dst, const std::uint32_t* src, std::size_t count) {
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (allZero(s)) continue;
        if (allOpaque(s)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         blendFour<Blend::Over, false>(d, s, _mm_setzero_si128()));
    }
    overPlain(dst + i, src + i, count - i);
}
// Two pixels out of four across two rows: the rows added in 16-bit lanes, then the neighbours.
inline void halveSse2(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom, std::size_t width) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t x = 0;
    for (; x + 2 <= width; x += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * x));
        const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        const __m128i first = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_si128(lo, 8)), 2);
        const __m128i second = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_si128(hi, 8)), 2);
        const __m128i both = _mm_packus_epi16(_mm_unpacklo_epi64(first, second), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), both);
    }
    halvePlain(out + x, top + 2 * x, bottom + 2 * x, width - x);
}
#endif

#if defined(LUME_ROWS_AVX2)
#define LUME_AVX2 __attribute__((target("avx2")))

LUME_AVX2 inline __m256i mulDiv255x16(__m256i v, __m256i m) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(v, m), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

template <Blend Op>
LUME_AVX2 inline __m256i blendFourWide(__m256i dst, __m256i tinted) {
    // As in blendTwo, sums up to 510 are left for the pack in blendEight to clamp.
    if constexpr (Op == Blend::Add) {
        return _mm256_add_epi16(dst, tinted);
    } else {
        // Each pixel's alpha word into all four of its words (within each 128-bit half).
        const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                                6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
        const __m256i alpha = _mm256_shuffle_epi8(tinted, spread);
        const __m256i kept = mulDiv255x16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
        if constexpr (Op == Blend::OutReverse) return kept;
        return _mm256_add_epi16(kept, tinted);
    }
}

// Eight pixels. Unpacking and packing work within each 128-bit half, so the pixels come back in their order.
template <Blend Op, bool Tint>
LUME_AVX2 inline __m256i blendEight(__m256i d, __m256i s, __m256i factor) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (Tint) {
        lo = mulDiv255x16(lo, factor);
        hi = mulDiv255x16(hi, factor);
    }
    return _mm256_packus_epi16(blendFourWide<Op>(_mm256_unpacklo_epi8(d, zero), lo),
                               blendFourWide<Op>(_mm256_unpackhi_epi8(d, zero), hi));
}

LUME_AVX2 inline bool allOpaqueWide(__m256i s) {
    const __m256i full = _mm256_or_si256(s, _mm256_set1_epi32(0x00ffffff));
    // The mask has one bit for each of the 32 bytes, so all of them set reads as -1 in a signed
    // int.
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(full, _mm256_set1_epi32(-1))) == -1;
}

// The lanes below count, for the last pixels of a row: masked loads read nothing past the row's end.
LUME_AVX2 inline __m256i firstLanes(std::size_t count) {
    // For a count of 3, lanes 0, 1 and 2 become all ones and the other five zero, the form the
    // masked loads and stores expect.
    const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count)), index);
}

LUME_AVX2 inline __m256i load(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight pixels at dst given their values d and the source's s: untouched where the source is clear.
template <Blend Op, bool Tint>
LUME_AVX2 inline void blendBlockAvx2(std::uint32_t* dst, __m256i d, __m256i s, __m256i factor) {
    if (_mm256_testz_si256(s, s)) return;
    if (!Tint && allOpaqueWide(s)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
        return;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), blendEight<Op, Tint>(d, s, factor));
}

template <Blend Op, bool Tint>
LUME_AVX2 inline void blendRowAvx2(std::uint32_t* dst, const std::uint32_t* src, std::size_t count, __m256i factor) {
    if (count > 8 && count % 8 != 0) {
        // A ragged row of more than eight pixels ends in the last eight, which overlap the last whole block: both
        // are read before either is written, so each overlapping pixel is blended from its first value, twice to
        // the same result. A masked store in its place is microcoded and slow on some processors, and the tail is
        // most of a small particle's row.
        const std::size_t lastBlock = (count / 8 - 1) * 8, tail = count - 8;
        const __m256i dLast = load(dst + lastBlock), dTail = load(dst + tail);
        blendBlockAvx2<Op, Tint>(dst + tail, dTail, load(src + tail), factor);
        for (std::size_t i = 0; i < lastBlock; i += 8)
            blendBlockAvx2<Op, Tint>(dst + i, load(dst + i), load(src + i), factor);
        blendBlockAvx2<Op, Tint>(dst + lastBlock, dLast, load(src + lastBlock), factor);
        return;
    }
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = load(src + i);
        if (_mm256_testz_si256(s, s)) continue;
        blendBlockAvx2<Op, Tint>(dst + i, load(dst + i), s, factor);
    }
    if (i == count) return;
    const __m256i lanes = firstLanes(count - i);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
    if (_mm256_testz_si256(s, s)) return;
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, blendEight<Op, Tint>(d, s, factor));
}

template <Blend Op>
LUME_AVX2 void blendAvx2(Block dst, ConstBlock src, std::size_t width, std::size_t height, const Factors& f) {
    // One blue, green, red, alpha group for each of the four pixels in a widened register, built
    // once for the whole block.
    const __m256i factor = _mm256_setr_epi16(
        static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r), static_cast<short>(f.a),
        static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r), static_cast<short>(f.a),
        static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r), static_cast<short>(f.a),
        static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r), static_cast<short>(f.a));
    for (std::size_t y = 0; y < height; ++y)
        blendRowAvx2<Op, true>(dst.pixels + y * dst.stride, src.pixels + y * src.stride, width, factor);
}

LUME_AVX2 void overAvx2(Block dst, ConstBlock src, std::size_t width, std::size_t height) {
    for (std::size_t y = 0; y < height; ++y) {
        blendRowAvx2<Blend::Over, false>(dst.pixels + y * dst.stride, src.pixels + y * src.stride, width,
                                         _mm256_setzero_si256());
    }
}
// Four pixels out of eight across two rows, as the SSE2 row does two, in each 128-bit half; the halves' results
// gathered into one 128-bit store.
LUME_AVX2 void halveAvx2(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom, std::size_t width) {
    const __m256i zero = _mm256_setzero_si256();
    std::size_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m256i a = load(top + 2 * x), b = load(bottom + 2 * x);
        const __m256i lo = _mm256_add_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero));
        const __m256i hi = _mm256_add_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero));
        const __m256i first = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_si256(lo, 8)), 2);
        const __m256i second = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_si256(hi, 8)), 2);
        const __m256i packed = _mm256_packus_epi16(_mm256_unpacklo_epi64(first, second), zero);
        const __m256i gathered = _mm256_permute4x64_epi64(packed, 0x08);  // each half's low eight bytes
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(gathered));
    }
    halvePlain(out + x, top + 2 * x, bottom + 2 * x, width - x);
}
#endif

// The row functions as kernels over blocks, one call a block.
template <void (*Row)(std::uint32_t*, const std::uint32_t*, std::size_t, const Factors&)>
void blendBlock(Block dst, ConstBlock src, std::size_t width, std::size_t height, const Factors& f) {
    // Strides count pixels, not bytes, since they are added to pixel pointers. Row is a template
    // argument, so the function called is fixed at compile time and the choice of kernel is made
    // once a block, not once a row.
    for (std::size_t y = 0; y < height; ++y) Row(dst.pixels + y * dst.stride, src.pixels + y * src.stride, width, f);
}

template <void (*Row)(std::uint32_t*, const std::uint32_t*, std::size_t)>
void overBlock(Block dst, ConstBlock src, std::size_t width, std::size_t height) {
    for (std::size_t y = 0; y < height; ++y) Row(dst.pixels + y * dst.stride, src.pixels + y * src.stride, width);
}

using BlendRow = void (*)(Block, ConstBlock, std::size_t, std::size_t, const Factors&);
using OverRow = void (*)(Block, ConstBlock, std::size_t, std::size_t);
using HalveRow = void (*)(std::uint32_t*, const std::uint32_t*, const std::uint32_t*, std::size_t);

struct Kernels {
    BlendRow blend[3];  // by Blend
    OverRow over;
    HalveRow halve;
    const char* name;
};

// Every kernel set this build has, fastest first; the first the processor runs is taken.
std::vector<Kernels> builtKernels() {
    std::vector<Kernels> sets;
#if defined(LUME_ROWS_AVX2)
    if (__builtin_cpu_supports("avx2")) {
        sets.push_back(Kernels{{blendAvx2<Blend::Over>, blendAvx2<Blend::Add>, blendAvx2<Blend::OutReverse>},
                               overAvx2, halveAvx2, "avx2"});
    }
#endif
#if defined(__SSE2__)
    sets.push_back(Kernels{{blendBlock<blendSse2<Blend::Over>>, blendBlock<blendSse2<Blend::Add>>,
                            blendBlock<blendSse2<Blend::OutReverse>>},
                           overBlock<overSse2>, halveSse2, "sse2"});
#endif
    sets.push_back(Kernels{{blendBlock<blendPlain<Blend::Over>>, blendBlock<blendPlain<Blend::Add>>,
                            blendBlock<blendPlain<Blend::OutReverse>>},
                           overBlock<overPlain>, halvePlain, "plain"});
    return sets;
}

const std::vector<Kernels>& available() {
    static const std::vector<Kernels> sets = builtKernels();
    return sets;
}

// The fastest set, or the one STARLUME_ROW_KERNELS names ("plain" leaves the blending to pixman's own paths), so
// a build's pictures can be held to pixman's outside the tests too (the browser build's are).
Kernels firstChoice() {
    if (const char* name = std::getenv("STARLUME_ROW_KERNELS")) {
        for (const Kernels& k : available())
            if (std::strcmp(k.name, name) == 0) return k;
    }
    return available().front();
}

Kernels& kernels() {
    static Kernels chosen = firstChoice();
    return chosen;
}

}  // namespace

void blend(Block dst, ConstBlock src, std::size_t width, std::size_t height, const Factors& factors, Blend op) {
    kernels().blend[static_cast<int>(op)](dst, src, width, height, factors);
}

void over(Block dst, ConstBlock src, std::size_t width, std::size_t height) {
    kernels().over(dst, src, width, height);
}

void halveTruncating(Block dst, ConstBlock src, std::size_t width, std::size_t height) {
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint32_t* top = src.pixels + 2 * y * src.stride;
        kernels().halve(dst.pixels + y * dst.stride, top, top + src.stride, width);
    }
}

// Tints in place with no blending, always through the plain code whatever set is chosen.
void multiply(std::uint32_t* pixels, std::size_t count, const Factors& factors) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = tintPixel(pixels[i], factors);
}

const char* kernelName() { return kernels().name; }

// Also false after useKernels has picked the plain set, or when it is the only one listed.
bool vectorised() { return kernels().blend[0] != available().back().blend[0]; }  // the plain set comes last

// Switches later blend and over calls to the set with exactly this name. A name not in the list,
// such as avx2 on a processor without it, returns false and leaves the current choice alone.
bool useKernels(const char* name) {
    for (const Kernels& k : available()) {
        if (std::strcmp(k.name, name) == 0) {
            kernels() = k;
            return true;
        }
    }
    return false;
}

}  // namespace lume::rows
