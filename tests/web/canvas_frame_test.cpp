// The canvas's copy of the frame: only the changed rectangles are converted and put, rounded out to whole pixels
// and kept inside the frame; a new size or a cleared canvas puts the whole frame; nothing changed, nothing put.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/web/canvas_frame.h"

using namespace lume;

namespace {

constexpr int kW = 8, kH = 6;

// A frame whose every pixel differs, with red and blue apart so a missed swap shows.
std::vector<std::uint32_t> frame(std::uint32_t seed) {
    std::vector<std::uint32_t> px(kW * kH);
    for (std::uint32_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | ((seed + i) << 16) | (i << 8) | (seed ^ 0x5a);
    return px;
}

std::uint32_t rgbaOf(std::uint32_t argb) {
    return (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

}  // namespace

TEST(CanvasFrame, PutsTheWholeFrameFirstThenOnlyWhatChanged) {
    CanvasFrame canvas;
    const std::vector<std::uint32_t> first = frame(1), second = frame(2);
    EXPECT_EQ(canvas.update(first.data(), kW, kH, {}), (std::vector<CanvasRect>{{0, 0, kW, kH}}));
    for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(canvas.rgba()[i], rgbaOf(first[i])) << i;

    EXPECT_TRUE(canvas.update(second.data(), kW, kH, {}).empty());
    EXPECT_EQ(canvas.rgba()[0], rgbaOf(first[0]));  // nothing changed: nothing converted either

    EXPECT_EQ(canvas.update(second.data(), kW, kH, {Rect(2, 1, 3, 2)}), (std::vector<CanvasRect>{{2, 1, 3, 2}}));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            const int i = y * kW + x;
            EXPECT_EQ(canvas.rgba()[i], rgbaOf(inside ? second[i] : first[i])) << x << ", " << y;
        }
    }
}

TEST(CanvasFrame, RoundsRectanglesOutToWholePixelsInsideTheFrame) {
    struct Case {
        Rect changed;
        std::vector<CanvasRect> put;
    };
    const Case cases[] = {
        {Rect(1.5f, 0.25f, 2.0f, 1.5f), {{1, 0, 3, 2}}},   // fractions: every pixel touched
        {Rect(-3, -2, 5, 4), {{0, 0, 2, 2}}},              // hanging over the top-left corner
        {Rect(6, 4, 10, 10), {{6, 4, 2, 2}}},              // hanging over the bottom-right corner
        {Rect(20, 1, 3, 3), {}},                           // wholly outside
        {Rect(3, 3, 0, 0), {}},                            // empty
    };
    const std::vector<std::uint32_t> px = frame(3);
    for (const Case& c : cases) {
        CanvasFrame canvas;
        canvas.update(px.data(), kW, kH, {});
        EXPECT_EQ(canvas.update(px.data(), kW, kH, {c.changed}), c.put)
            << c.changed.getMinX() << ", " << c.changed.getMinY() << " " << c.changed.size.width << " x "
            << c.changed.size.height;
    }
}

TEST(CanvasFrame, ANewSizeOrAClearedCanvasPutsTheWholeFrame) {
    CanvasFrame canvas;
    const std::vector<std::uint32_t> px = frame(4);
    canvas.update(px.data(), kW, kH, {});
    canvas.invalidate();
    EXPECT_EQ(canvas.update(px.data(), kW, kH, {Rect(1, 1, 1, 1)}), (std::vector<CanvasRect>{{0, 0, kW, kH}}));
    EXPECT_EQ(canvas.update(px.data(), kW - 2, kH, {}), (std::vector<CanvasRect>{{0, 0, kW - 2, kH}}));
    EXPECT_EQ(canvas.rgba()[(kW - 2) * 1], rgbaOf(px[kW - 2]));  // rows laid out at the new width
    EXPECT_TRUE(canvas.update(nullptr, kW, kH, {}).empty());
}
