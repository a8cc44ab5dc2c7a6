// The letterbox shows the scene's backdrop, softened, and nothing of its controls; a 3:4 frame is untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/platform/letterbox_fill.h"
#include "engine/platform/transition.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

constexpr std::uint32_t kPink = 0xffff80c0u, kPurple = 0xff8040c0u;
constexpr std::uint32_t kGreen = 0xff00ff00u, kRed = 0xffff0000u;

int channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xffu); }

// Sprite of one colour, w x h points, centred at (x, y).
Sprite* solid(int w, int h, std::uint32_t pixel, float x, float y) {
    Texture2D* t = test::solidTexture(w, h, pixel);
    Sprite* s = Sprite::createWithTexture(t);
    t->release();
    s->setPosition(x, y);
    return s;
}

// The design-size backdrop: pink above, purple below.
Texture2D* twoToneBackdrop(std::uint32_t top, std::uint32_t bottom) {
    std::vector<std::uint32_t> px(768u * 1024u, bottom);
    std::fill(px.begin(), px.begin() + 768 * 512, top);
    return test::textureOf(768, 1024, px);
}

// A scene as the game builds one: its backdrop first, then controls, one of them parked beyond the design area
// (where the bars are, in a wide frame and in a tall one).
struct StageScene {
    Scene* scene = Scene::create();
    Sprite* backdrop = nullptr;
    StageScene() {
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Texture2D* art = twoToneBackdrop(kPink, kPurple);
        backdrop = Sprite::createWithTexture(art);
        art->release();
        backdrop->setPosition(384, 512);
        layer->addChild(backdrop);
        layer->addChild(solid(120, 120, kGreen, 60, 964));  // a control in the design area's corner
        layer->addChild(solid(300, 300, kRed, -150, 512));   // parked left of the design area
        layer->addChild(solid(300, 300, kRed, 384, 1174));   // parked above it
    }
};

// Premultiplied colour scaled as the bars dim it, within the rounding of the blur.
bool between(std::uint32_t p, std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int lo = std::min(channel(a, shift), channel(b, shift)), hi = std::max(channel(a, shift), channel(b, shift));
        if (channel(p, shift) < lo * 3 / 4 - 2 || channel(p, shift) > hi + 2) return false;
    }
    return (p >> 24) == 0xffu;
}

// The stage scene run in a frame of the given size, its first frame drawn.
struct Staged {
    test::Harness harness;
    StageScene stage;
    explicit Staged(Size frame) : harness(frame) {
        harness.run(stage.scene);
        harness.step();
        Director::getInstance()->drawFrame();
    }
};

std::vector<std::uint32_t> shownFrame(Size px) {
    const std::uint32_t* p = Director::getInstance()->framePixels();
    return std::vector<std::uint32_t>(p, p + static_cast<std::size_t>(px.width * px.height));
}

std::vector<std::uint32_t> wholeFrame() {
    std::vector<std::uint32_t> pixels;
    Director::getInstance()->drawWholeFrameInto(pixels);
    return pixels;
}

}  // namespace

TEST(LetterboxFill, BarsAreTheFrameOutsideTheDesignAreaInWholePixels) {
    struct Case {
        Size frame;
        std::vector<Rect> bars;
    };
    const Case cases[] = {
        // Every shot size of the end-to-end scripts is 3:4: no bars at all.
        {{384, 512}, {}},
        {{576, 768}, {}},
        {{768, 1024}, {}},
        {{1536, 2048}, {}},
        // A phone held upright (390 x 844 at density 2): above and below.
        {{780, 1688}, {Rect(0, 0, 780, 324), Rect(0, 1364, 780, 324)}},
        // Held sideways: left and right.
        {{2216, 1024}, {Rect(0, 0, 724, 1024), Rect(1492, 0, 724, 1024)}},
        // Half a pixel off 3:4: the design area's clip rounds it, the column left over is a bar.
        {{385, 512}, {Rect(0, 0, 1, 512)}},
    };
    test::Harness h;
    for (const Case& c : cases) {
        GLView* view = GLView::create("bars");  // autoreleased
        view->setFrameSize(c.frame);
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
        EXPECT_EQ(letterboxBars(c.frame, view->getViewportInPixels()), c.bars)
            << c.frame.width << " x " << c.frame.height;
    }
}

TEST(LetterboxFill, BarsShowTheBackdropsColoursAndNothingOfTheControls) {
    for (const Size frame : {Size(300, 800), Size(800, 300)}) {
        Staged staged(frame);
        const std::vector<std::uint32_t> px = shownFrame(frame);
        const int w = static_cast<int>(frame.width);
        auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; };
        GLView* view = Director::getInstance()->getOpenGLView();
        for (const Rect& bar : letterboxBars(frame, view->getViewportInPixels()))
            for (int y = static_cast<int>(bar.getMinY()); y < bar.getMaxY(); ++y)
                for (int x = static_cast<int>(bar.getMinX()); x < bar.getMaxX(); ++x)
                    ASSERT_TRUE(between(at(x, y), kPink, kPurple))
                        << std::hex << at(x, y) << " at " << std::dec << x << ", " << y << " of " << w;
        // Upright, the bar above is the backdrop's top (pink), the one below its bottom (purple).
        if (frame.height > frame.width) {
            EXPECT_GT(channel(at(150, 2), 16), channel(at(150, 797), 16) + 40);
            EXPECT_EQ(at(150, 500), kPurple);  // the design area as it was
        }
        EXPECT_EQ(shownFrame(frame), wholeFrame());
    }
}

TEST(LetterboxFill, AFrameOfTheDesignsShapeIsUntouched) {
    for (const Size frame : {Size(384, 512), Size(576, 768)}) {
        Staged staged(frame);
        // The scene alone, clipped to the design area over black: the picture before the bars had a fill.
        FrameBuffer reference;
        reference.resize(static_cast<int>(frame.width), static_cast<int>(frame.height));
        reference.clear(Color4B{0, 0, 0, 255});
        GLView* view = Director::getInstance()->getOpenGLView();
        Renderer r;
        r.pushTarget(reference.target(), view->designToPixels(), view->getViewportInPixels());
        staged.stage.scene->visit(r, AffineTransform::identity());
        r.popTarget();
        const std::uint32_t* ref = reference.pixels();
        EXPECT_EQ(shownFrame(frame), std::vector<std::uint32_t>(ref, ref + shownFrame(frame).size()));
    }
}

TEST(LetterboxFill, TheBackdropIsTheFirstDrawnVisibleSpriteOverTheWholeDesignArea) {
    test::Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* hidden = solid(768, 1024, kRed, 384, 512);
    hidden->setVisible(false);
    layer->addChild(hidden, -2);
    Sprite* clear = solid(768, 1024, kRed, 384, 512);
    clear->setOpacity(0);
    layer->addChild(clear, -2);
    layer->addChild(solid(700, 1024, kRed, 384, 512), -2);  // short of the edges
    Sprite* backdrop = solid(800, 1100, kPink, 384, 512);   // drawn before the layer's own children at z 0
    layer->addChild(backdrop, -1);
    layer->addChild(solid(768, 1024, kPurple, 384, 512));
    EXPECT_EQ(findBackdrop(*scene, kDesignSize).sprite, backdrop);
    backdrop->setScale(0.5f);
    EXPECT_NE(findBackdrop(*scene, kDesignSize).sprite, backdrop);
    EXPECT_EQ(findBackdrop(*Scene::create(), kDesignSize).sprite, nullptr);
}

TEST(LetterboxFill, BarsChangeOnlyWithTheBackdropAndDarkenWithTheFade) {
    const Size frame(300, 800);
    Staged staged(frame);
    Director* d = Director::getInstance();
    const std::uint32_t pinkBar = shownFrame(frame)[2 * 300 + 150];
    d->drawFrame();
    EXPECT_TRUE(d->frameDamage().empty()) << "an idle frame redraws nothing, bars included";

    Texture2D* other = twoToneBackdrop(kPurple, kPurple);
    staged.stage.backdrop->setTexture(other);
    other->release();
    staged.harness.step();
    d->drawFrame();
    const std::vector<std::uint32_t> changed = shownFrame(frame);
    EXPECT_TRUE(between(changed[2 * 300 + 150], kPurple, kPurple));
    EXPECT_EQ(changed, wholeFrame());

    // Half-way into the fade the black over the design area covers the bars too.
    d->replaceScene(TransitionFade::create(1.0f, StageScene().scene));
    staged.harness.step(28);
    d->drawFrame();
    const std::uint32_t faded = shownFrame(frame)[2 * 300 + 150];
    EXPECT_LT(channel(faded, 16), channel(pinkBar, 16) / 4);
    EXPECT_EQ(shownFrame(frame), wholeFrame());
}

TEST(LetterboxFill, SoftenedCopyIsSmallOpaqueAndKeepsItsRim) {
    test::Harness harness;
    Texture2D* art = twoToneBackdrop(kPink, 0x80000000u);  // the lower half half-clear black: dimmed further
    Texture2D* soft = softenedCopy(*art);
    const int m = kSoftenedMarginTexels;
    ASSERT_EQ(soft->getPixelsWide(), 768 / kSoftenedCellPixels + 2 * m);
    ASSERT_EQ(soft->getPixelsHigh(), 1024 / kSoftenedCellPixels + 2 * m);
    EXPECT_TRUE(soft->isOpaque());
    const std::uint32_t* p = soft->pixels();
    const int w = soft->getPixelsWide(), h = soft->getPixelsHigh();
    EXPECT_EQ(p[0], p[m * w + m]) << "the margin repeats the rim";
    EXPECT_EQ(p[(h - 1) * w + w - 1], p[(h - 1 - m) * w + w - 1 - m]);
    EXPECT_GT(channel(p[m * w + w / 2], 16), 180);   // pink, dimmed
    EXPECT_EQ(p[(h - 1) * w + w / 2], 0xff000000u);  // clear counts as black
    art->release();
    EXPECT_TRUE(softenedCopy(*Texture2D::createEmpty())->isEmpty());
}
