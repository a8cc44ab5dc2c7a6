// The frame record on its own: which rectangles a frame redraws against the last one. The seeded damage runs
// prove what is redrawn is enough; these hold it to little more than what changed.
#include "engine/render/frame_record.h"

#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace lume;

namespace {

const PixelRect kAll{0, 0, 400, 300};

PixelRect noChange(const Texture2D&, std::uint64_t) { return PixelRect{}; }

// A fill of the rectangle (x, y, w, h) of target pixels (world = pixels), recorded with the colour given.
void fill(FrameRecord& frame, float x, float y, float w, float h, std::uint8_t red = 255) {
    DrawRecord* r = frame.add(DrawPlacing{.kind = DrawKind::Fill,
                                          .flippedX = false,
                                          .nodeToWorld = AffineTransform::identity(),
                                          .worldToPixels = AffineTransform::identity(),
                                          .clip = kAll,
                                          .rect = Rect(x, y, w, h),
                                          .contentWidth = 0,
                                          .contentHeight = 0,
                                          .dataWidth = 0,
                                          .dataHeight = 0});
    if (r) r->color = Color4B{red, 0, 0, 255};
}

// One frame recorded into target by draw, its changed rectangles returned.
template <typename Draw>
std::vector<PixelRect> frameOf(FrameRecord& frame, RenderTarget* target, Draw draw, bool whole = false,
                               ChangedSince changed = noChange) {
    frame.begin(target, whole);
    draw(frame);
    RenderTarget* recorded = frame.stop();
    std::vector<PixelRect> rects = frame.changedRects(recorded, kAll, changed);
    frame.finish(recorded);
    return rects;
}

long long areaOfAll(const std::vector<PixelRect>& rects) {
    long long sum = 0;
    for (const PixelRect& r : rects) sum += areaOf(r);
    return sum;
}

}  // namespace

TEST(FrameRecord, ANewTargetOrAWholeFrameRedrawsAllAndAnUnchangedFrameNothing) {
    FrameRecord frame;
    RenderTarget* a = reinterpret_cast<RenderTarget*>(0x10);
    RenderTarget* b = reinterpret_cast<RenderTarget*>(0x20);
    auto scene = [](FrameRecord& f) { fill(f, 10, 10, 50, 50); };
    EXPECT_EQ(frameOf(frame, a, scene), std::vector<PixelRect>{kAll});
    EXPECT_TRUE(frameOf(frame, a, scene).empty());
    EXPECT_EQ(frameOf(frame, a, scene, true), std::vector<PixelRect>{kAll});
    EXPECT_EQ(frameOf(frame, b, scene), std::vector<PixelRect>{kAll});
}

// A fill far from the others that moves, one added between others, one taken away, one recoloured: each
// redraws its own boxes (grown by the draw's reach), never the draws after it in the list.
TEST(FrameRecord, EachChangeRedrawsItsOwnBoxesOnly) {
    RenderTarget* target = reinterpret_cast<RenderTarget*>(0x10);
    struct Case {
        const char* name;
        std::vector<Rect> before, after;
        std::uint8_t recolourLast;
        PixelRect expected;
    };
    const std::vector<Rect> base{Rect(0, 0, 40, 40), Rect(300, 200, 40, 40), Rect(200, 0, 20, 20)};
    const std::vector<Case> cases{
        {"moved", base, {base[0], base[1], Rect(210, 0, 20, 20)}, 255, PixelRect{198, 0, 232, 22}},
        {"added", base, {base[0], Rect(100, 100, 10, 10), base[1], base[2]}, 255, PixelRect{98, 98, 112, 112}},
        {"removed", base, {base[0], base[2]}, 255, PixelRect{298, 198, 342, 242}},
        {"recoloured", base, base, 128, PixelRect{198, 0, 222, 22}},
    };
    for (const Case& c : cases) {
        FrameRecord frame;
        frameOf(frame, target, [&](FrameRecord& f) {
            for (const Rect& r : c.before) fill(f, r.origin.x, r.origin.y, r.size.width, r.size.height);
        });
        const auto rects = frameOf(frame, target, [&](FrameRecord& f) {
            for (std::size_t i = 0; i < c.after.size(); ++i) {
                const Rect& r = c.after[i];
                fill(f, r.origin.x, r.origin.y, r.size.width, r.size.height,
                     i + 1 == c.after.size() ? c.recolourLast : 255);
            }
        });
        EXPECT_EQ(rects, std::vector<PixelRect>{c.expected}) << c.name;
    }
}

// A texture drawn again after a change inside it redraws where the changed texels land (with the filter's
// reach), not the whole draw; an unchanged version asks nothing of the texture.
TEST(FrameRecord, AChangedTextureRedrawsWhereItsChangeLands) {
    RenderTarget* target = reinterpret_cast<RenderTarget*>(0x10);
    Texture2D* texture = Texture2D::createBlank(200, 100);
    texture->retain();
    std::uint64_t version = 1;
    auto scene = [&](FrameRecord& f) {
        DrawRecord* r = f.add(DrawPlacing{.kind = DrawKind::Texture,
                                          .flippedX = false,
                                          .nodeToWorld = AffineTransform{1, 0, 0, 1, 100, 100},
                                          .worldToPixels = AffineTransform::identity(),
                                          .clip = kAll,
                                          .rect = Rect(),
                                          .contentWidth = 200,
                                          .contentHeight = 100,
                                          .dataWidth = 200,
                                          .dataHeight = 100});
        ASSERT_NE(r, nullptr);
        r->texture.reset(texture);
        r->serial = 7;
        r->version = version;
    };
    // Texels (10, 0)-(20, 10), the top rows, land at pixels (110, 190)-(120, 200) with y up.
    const ChangedSince topRows = [](const Texture2D&, std::uint64_t since) {
        EXPECT_EQ(since, 1u);
        return PixelRect{10, 0, 20, 10};
    };
    FrameRecord frame;
    frameOf(frame, target, scene);
    EXPECT_TRUE(frameOf(frame, target, scene, false, [](const Texture2D&, std::uint64_t) {
                    ADD_FAILURE() << "asked about an unchanged texture";
                    return PixelRect{};
                }).empty());
    version = 2;
    EXPECT_EQ(frameOf(frame, target, scene, false, topRows), std::vector<PixelRect>{(PixelRect{106, 186, 124, 204})});
    texture->release();
    AutoreleasePool::instance().drain();  // the blank texture was handed to the pool when made
}

// Boxes near each other merge, far ones stay apart, and a spray of many small ones redraws the grid tiles they
// touch rather than their bounding box.
TEST(FrameRecord, ChangedBoxesMergeWhenCloseAndGoToTilesWhenMany) {
    const PixelRect all{0, 0, 1536, 2048};
    EXPECT_EQ(damageRegion({{0, 0, 10, 10}, {12, 0, 22, 10}}, all), std::vector<PixelRect>{(PixelRect{0, 0, 22, 10})});
    EXPECT_EQ(damageRegion({{0, 0, 10, 10}, {1000, 1000, 1010, 1010}}, all).size(), 2u);
    std::vector<PixelRect> spray;
    for (int i = 0; i < 100; ++i) {
        const int x = (i % 10) * 20, y = (i / 10) * 20;
        spray.push_back(PixelRect{x, y, x + 4, y + 4});
    }
    spray.push_back(PixelRect{1500, 2000, 1504, 2004});
    const std::vector<PixelRect> rects = damageRegion(spray, all);
    for (const PixelRect& box : spray) {
        long long inside = 0;
        for (const PixelRect& r : rects) inside += areaOf(r.intersect(box));
        EXPECT_EQ(inside, areaOf(box));
    }
    EXPECT_LT(areaOfAll(rects), areaOf(all) / 10);
}

// On a frame whose tiles are not a power of two wide (2400 / 24 = 100 pixels), boxes of one pixel on either side
// of the tiles' edges redraw exactly the tiles they lie in, no neighbour.
TEST(FrameRecord, ManyBoxesRedrawExactlyTheTilesTheyTouch) {
    const PixelRect all{0, 0, 2400, 3200};
    constexpr int kTile = 100;
    std::vector<PixelRect> spray;
    std::set<std::pair<int, int>> touched;
    for (int i = 0; i < 80; ++i) {
        const int x = (i % 8) * 3 * kTile + (i % 2 ? kTile : kTile - 1);
        const int y = (i / 8) * 3 * kTile + (i % 3 ? kTile : kTile - 1);
        spray.push_back(PixelRect{x, y, x + 1, y + 1});
        touched.insert({x / kTile, y / kTile});
    }
    const std::vector<PixelRect> rects = damageRegion(spray, all);
    for (const PixelRect& box : spray) {
        long long inside = 0;
        for (const PixelRect& r : rects) inside += areaOf(r.intersect(box));
        EXPECT_EQ(inside, 1);
    }
    EXPECT_EQ(areaOfAll(rects), static_cast<long long>(touched.size()) * kTile * kTile);
}
