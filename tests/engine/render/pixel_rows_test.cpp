// The row kernels, every set this machine runs (AVX2, SSE2, plain), against pixman's own operators: over with and
// without an opacity, add and out-reverse, at widths that leave every kind of tail, over pixels that mix clear,
// opaque and see-through runs. A tint is checked against tinting pixel by pixel and then pixman's operator.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/pixel_rows.h"

using namespace lume;

namespace {

// Draws the same random pixels once through pixman and once through the row kernels, and requires
// equal results to the bit. The blend test switches through the kernel sets by name, skips those
// that are refused, and puts the first choice back at the end, because the choice outlives the
// test. The halving test runs with whichever set is then in use. Seeds are fixed, so a failure
// comes back on the next run.
constexpr int kRows = 3;
// A 256-bit register holds 8 pixels and a 128-bit one 4. As 37 is 4 * 8 + 5, the widths pass
// through every remainder from 0 to 7 several times, with and without full registers before it.
constexpr int kMaxWidth = 37;

// Premultiplied pixels in runs: clear, opaque, and see-through, so the kernels' shortcuts are all taken.
std::vector<std::uint32_t> randomPixels(std::mt19937& rng, std::size_t count) {
    std::vector<std::uint32_t> px(count);
    // Only the inner loop advances i; a run is at least 1 long, so the outer loop always ends.
    for (std::size_t i = 0; i < count;) {
        const int kind = static_cast<int>(rng() % 3);
        for (std::size_t run = 1 + rng() % 10; run > 0 && i < count; --run, ++i) {
            const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
            // A channel never exceeds its alpha, which keeps the pixel premultiplied: alpha 100
            // allows 0 to 100.
            auto channel = [&] { return a == 0 ? 0u : rng() % (a + 1); };
            px[i] = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
        }
    }
    return px;
}

// The image draws straight into the vector's storage, so the vector must outlive it and must not
// be resized meanwhile. The last argument is the row stride in bytes, hence the 4.
pixman_image_t* wrap(std::vector<std::uint32_t>& px, int width) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, kRows, px.data(), width * 4);
}

// Each product is v * m / 255 rounded to nearest without a division: 200 * 100 gives 20128 with
// the 128 added, then (20128 + 78) >> 8 = 78. A factor of 255 returns the value unchanged.
std::uint32_t tinted(std::uint32_t p, const rows::Factors& f) {
    auto mul = [](std::uint32_t v, std::uint32_t m) {
        const std::uint32_t t = v * m + 128;
        return (t + (t >> 8)) >> 8;
    };
    return (mul(p >> 24, f.a) << 24) | (mul((p >> 16) & 0xff, f.r) << 16) | (mul((p >> 8) & 0xff, f.g) << 8) |
           mul(p & 0xff, f.b);
}

struct Case {
    const char* name;
    rows::Blend blend;
    pixman_op_t op;
};

}  // namespace

TEST(PixelRows, EveryKernelSetDrawsWhatPixmanDraws) {
    const Case cases[] = {{"over", rows::Blend::Over, PIXMAN_OP_OVER},
                          {"add", rows::Blend::Add, PIXMAN_OP_ADD},
                          {"out-reverse", rows::Blend::OutReverse, PIXMAN_OP_OUT_REVERSE}};
    const std::string chosen = rows::kernelName();
    int sets = 0;
    for (const char* set : {"avx2", "sse2", "plain"}) {
        if (!rows::useKernels(set)) continue;
        ++sets;
        // Seeded anew for each set, so all sets are given the same pictures.
        std::mt19937 rng(7);
        for (int width = 1; width <= kMaxWidth; ++width) {
            for (const Case& c : cases) {
                for (const std::uint8_t alpha : {255, 0, 1, 128, 254, 77}) {
                    std::vector<std::uint32_t> src = randomPixels(rng, width * kRows);
                    std::vector<std::uint32_t> dst = randomPixels(rng, width * kRows), expected = dst;
                    // Opacity as pixman has it: a solid mask.
                    pixman_image_t* s = wrap(src, width);
                    pixman_image_t* e = wrap(expected, width);
                    // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 128
                    // becomes 0x8080. Only the mask's alpha counts here, so its colour stays 0.
                    const pixman_color_t grey{0, 0, 0, static_cast<std::uint16_t>(alpha * 257)};
                    pixman_image_t* mask = alpha == 255 ? nullptr : pixman_image_create_solid_fill(&grey);
                    pixman_image_composite32(c.op, s, mask, e, 0, 0, 0, 0, 0, 0, width, kRows);
                    std::vector<std::uint32_t> got = dst;
                    const rows::Block d{got.data(), static_cast<std::size_t>(width)};
                    const rows::ConstBlock from{src.data(), static_cast<std::size_t>(width)};
                    rows::blend(d, from, width, kRows, rows::Factors{alpha, alpha, alpha, alpha}, c.blend);
                    EXPECT_EQ(got, expected) << set << " " << c.name << " width " << width << " alpha " << +alpha;
                    // This call takes neither factors nor a blend, so it has a counterpart only at
                    // full opacity with over. The destination is restored first because the
                    // previous call drew into it.
                    if (alpha == 255 && c.blend == rows::Blend::Over) {
                        got = dst;
                        rows::over(d, from, width, kRows);
                        EXPECT_EQ(got, expected) << set << " plain over, width " << width;
                    }
                    // A tint per channel: each pixel tinted, then pixman's operator.
                    const rows::Factors tint{static_cast<std::uint16_t>(rng() % 256),
                                             static_cast<std::uint16_t>(rng() % 256),
                                             static_cast<std::uint16_t>(rng() % 256), alpha};
                    // The tint scales colour and alpha separately, so a colour may end up above
                    // its alpha and sums may pass 255; the kernels must treat that excess as
                    // pixman does.
                    std::vector<std::uint32_t> tintedSrc = src, tintedExpected = dst;
                    for (std::uint32_t& p : tintedSrc) p = tinted(p, tint);
                    pixman_image_t* ts = wrap(tintedSrc, width);
                    pixman_image_t* te = wrap(tintedExpected, width);
                    pixman_image_composite32(c.op, ts, nullptr, te, 0, 0, 0, 0, 0, 0, width, kRows);
                    got = dst;
                    rows::blend(d, from, width, kRows, tint, c.blend);
                    EXPECT_EQ(got, tintedExpected) << set << " tinted " << c.name << " width " << width;
                    for (pixman_image_t* image : {s, e, mask, ts, te}) {
                        if (image) pixman_image_unref(image);
                    }
                }
            }
        }
    }
    // Without this, a run in which every set was refused would pass having compared nothing.
    EXPECT_GE(sets, 1);
    rows::useKernels(chosen.c_str());
}

// Halving at exactly half the size is pixman's bilinear filter there, to the bit, in every kernel set and at
// widths that leave every tail (the resampled copies of a phone at half the design size are made with it).
TEST(PixelRows, HalvingIsTheBilinearFilterAtHalfTheSize) {
    const std::string chosen = rows::kernelName();
    for (const char* set : {"avx2", "sse2", "plain"}) {
        if (!rows::useKernels(set)) continue;
        std::mt19937 rng(11);
        for (const int width : {2, 6, 8, 10, 14, 34, 64}) {
            const int height = width / 2 + 2;
            std::vector<std::uint32_t> src = randomPixels(rng, static_cast<std::size_t>(width) * height);
            pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, src.data(), width * 4);
            pixman_f_transform_t f;
            pixman_f_transform_init_scale(&f, 2, 2);
            pixman_transform_t t;
            pixman_transform_from_pixman_f_transform(&t, &f);
            pixman_image_set_transform(s, &t);
            pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
            const int w = width / 2, h = height / 2;
            std::vector<std::uint32_t> expected(static_cast<std::size_t>(w) * h), got(expected.size());
            pixman_image_t* e = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, expected.data(), w * 4);
            pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, e, 0, 0, 0, 0, 0, 0, w, h);
            rows::halveTruncating(rows::Block{got.data(), static_cast<std::size_t>(w)},
                                  rows::ConstBlock{src.data(), static_cast<std::size_t>(width)}, w, h);
            EXPECT_EQ(got, expected) << set << ": " << width << " x " << height;
            pixman_image_unref(s);
            pixman_image_unref(e);
        }
    }
    rows::useKernels(chosen.c_str());
}
