// Labels ink only inside their box and follow their text; a bar progress timer covers exactly its share.
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// Judges labels and bars by the pixels they leave in a whole drawn frame. The drawing tests put a
// node in a running scene, step once so it is live, and then let inkedPixels() draw and scan the
// frame. Node positions count y upwards while frame rows count downwards, so a design height y is
// compared as row kH - y. The missing-font test needs no frame: it looks only at the labels' sizes
// and the error log.
const char* const kFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr int kW = 768, kH = 1024;

// The pixels of a frame that are not the black of an empty frame, as a pixel rectangle; empty if none.
struct Inked {
    // The bounds start inside out, so the first inked pixel sets all four. With no ink they stay
    // that way and mean nothing, which is why the tests check count before trusting them.
    int minX = kW, minY = kH, maxX = -1, maxY = -1, count = 0;
};
// Draws a new frame before reading it, so a change made since the last step, such as a new
// percentage, is already in the pixels.
Inked inkedPixels() {
    Director::getInstance()->drawFrame();
    const std::uint32_t* px = Director::getInstance()->framePixels();
    Inked ink;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (px[y * kW + x] != 0xff000000u) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
    return ink;
}

}  // namespace

TEST(Label, InksOnlyInsideItsBoxAndResizesWithItsText) {
    test::Harness h;
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("0  %", kFont, 30);
    label->setPosition(392, 540);
    scene->addChild(label);
    h.run(scene);
    h.step();
    const Size first = label->getContentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_GT(first.height, 0);
    const Rect box = label->getBoundingBox();  // design points; the frame is 1:1 with y flipped
    const Inked ink = inkedPixels();
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.minX, static_cast<int>(box.getMinX()));
    EXPECT_LE(ink.maxX, static_cast<int>(box.getMaxX()));
    // The flip swaps the edges: the top of the box, its largest y, gives the smallest row.
    EXPECT_GE(ink.minY, kH - static_cast<int>(box.getMaxY()));
    EXPECT_LE(ink.maxY, kH - static_cast<int>(box.getMinY()));
    EXPECT_EQ(label->describeForDump(), " text=\"0  %\"");

    label->setString("99 %");
    EXPECT_EQ(label->getString(), "99 %");
    // Read with no step in between: the size has to follow the text at once, not at the next
    // frame.
    EXPECT_NE(label->getContentSize().width, first.width);
}

TEST(Label, MissingFontLogsOnceAndShowsNothing) {
    test::Harness h;
    Label* a = Label::createWithTTF("hello", "fonts/none.ttf", 30);
    Label* b = Label::createWithTTF("again", "fonts/none.ttf", 30);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    // Two labels ask for the same missing file, yet one error line is expected for both.
    ASSERT_EQ(h.errorLines().size(), 1u);
    EXPECT_NE(h.errorLines()[0].find("fonts/none.ttf"), std::string::npos);
}

TEST(ProgressTimer, BarFromTheLeftCoversExactlyItsPercentageOfTheWidth) {
    test::Harness h;
    Scene* scene = Scene::create();
    Texture2D* fill = test::solidTexture(200, 10, 0xffffffff);
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(fill));
    fill->release();
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    // A midpoint at x 0 with change along x only makes the bar grow rightwards from its left edge
    // at full height.
    bar->setBarChangeRate({1, 0});
    bar->setPosition(300, 500);  // box (200, 495)-(400, 505)
    scene->addChild(bar);
    h.run(scene);
    h.step();
    const struct {
        float set;
        float shown;
        int columns;
    } cases[] = {{0, 0, 0}, {1, 1, 2}, {37, 37, 74}, {100, 100, 200}, {150, 100, 200}, {-5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.shown);
        const Inked ink = inkedPixels();
        // The fill is 10 rows high, so 37 percent of its 200 columns gives 74 * 10 = 740 pixels,
        // in columns 200 to 273. Settings of 150 and -5 are held to 100 and 0.
        EXPECT_EQ(ink.count, c.columns * 10);
        if (c.columns > 0) {
            EXPECT_EQ(ink.minX, 200);
            EXPECT_EQ(ink.maxX, 200 + c.columns - 1);
            EXPECT_EQ(ink.minY, kH - 505);
            // The box spans y 495 to 505, which is rows 519 to 528, the last one included.
            EXPECT_EQ(ink.maxY, kH - 496);
        }
    }
    bar->setPercentage(37);
    EXPECT_EQ(bar->describeForDump(), " percentage=37");
}

TEST(Label, FixedDimensionsPlaceTheTextByItsAlignments) {
    test::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    // A 400 x 200 box centred at (384, 512): pixels x 184..584, rows 412..612; its centre is (384, 512).
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        bool right, low;  // which half of the box the ink must lie in
    } cases[] = {{TextHAlignment::Left, TextVAlignment::Top, false, false},
                 {TextHAlignment::Right, TextVAlignment::Bottom, true, true},
                 {TextHAlignment::Right, TextVAlignment::Top, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        Label* label = Label::createWithTTF("AB", kFont, 30, Size(400, 200), c.h, c.v);
        label->setPosition(384, 512);
        scene->addChild(label);
        h.step();
        EXPECT_EQ(label->getContentSize(), Size(400, 200));
        const Inked ink = inkedPixels();
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.minX, 184);
        EXPECT_LT(ink.maxX, 584);
        EXPECT_GE(ink.minY, 412);
        EXPECT_LT(ink.maxY, 612);
        // The leftmost ink lying past the centre puts the whole text in the right half. For left
        // alignment this shows only that the text starts in the left half.
        EXPECT_EQ(ink.minX > 384, c.right);
        EXPECT_EQ(ink.minY > 512, c.low);
        // Each case measures all the ink in the frame, so the previous label has to be gone first.
        label->removeFromParent();
    }
}
