// The spa's face canvas holds the pixels the screen shows of it (no more than the art's), while the makeup's, drawn
// into snapshots at the design size, keeps the art's; both measure the design size in points on every screen.
#include <gtest/gtest.h>

#include "Classes/GameState.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/Spa_Girl.h"
#include "Classes/UncoverCanvas.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

using namespace lume;

TEST(FaceCanvasPixels, TheSpasTakesTheScreensPixelsTheMakeupsTheArtsAndBothMeasureTheDesignSize) {
    const struct {
        Size frame;
        int spaWide, spaHigh;        // the spa's canvas, in pixels
        int makeupWide, makeupHigh;  // the makeup's
    } rows[] = {
        {{384, 512}, 384, 512, 768, 1024},
        {{700, 933}, 700, 933, 768, 1024},  // 0.911 pixels a point: 699.75 rounded up
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.frame.width << " x " << r.frame.height);
        test::Harness h(r.frame);
        const struct {
            const char* scene;
            Scene* (*create)();
            int wide, high;
        } scenes[] = {{"spa", &Spa_Girl::createScene, r.spaWide, r.spaHigh},
                      {"makeup", &MakeUp_Girl::createScene, r.makeupWide, r.makeupHigh}};
        for (const auto& s : scenes) {
            SCOPED_TRACE(s.scene);
            resetGameState();
            h.run(s.create());
            h.step();
            auto* canvas = h.find<RenderTexture>();
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->getTexture()->getPixelsWide(), s.wide);
            EXPECT_EQ(canvas->getTexture()->getPixelsHigh(), s.high);
            EXPECT_EQ(canvas->getContentSize(), Size(768, 1024));
            EXPECT_EQ(canvas->getTexture()->getContentSize(), Size(768, 1024));
        }
        EXPECT_TRUE(h.errorLines().empty());
    }
}

// On a dense screen the spa's canvas is as the makeup's: never more pixels a point than the art has.
TEST(FaceCanvasPixels, OnADenseScreenTheCanvasAsShownTakesTheArtsDensity) {
    const struct {
        Size frame;
        int wide, high;
    } rows[] = {{{1536, 2048}, 1536, 2048}, {{2048, 2732}, 1536, 2048}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.frame.width << " x " << r.frame.height);
        test::Harness h(r.frame);
        Scene* scene = Scene::create();
        h.run(scene);
        UncoverCanvas keeper;
        RenderTexture* canvas =
            keeper.createCanvas(scene, Size(768, 1024), Vec2(384, 512), 3, UncoverCanvas::Pixels::AsShown);
        EXPECT_EQ(canvas->getTexture()->getPixelsWide(), r.wide);
        EXPECT_EQ(canvas->getTexture()->getPixelsHigh(), r.high);
        EXPECT_EQ(canvas->getContentSize(), Size(768, 1024));
    }
}

// A canvas as the spa makes it, on a screen of half a pixel a point.
class CanvasAsShown : public ::testing::Test {
protected:
    CanvasAsShown() : h(Size(384, 512)) {
        h.run(scene);
        canvas = keeper.createCanvas(scene, Size(768, 1024), Vec2(384, 512), 3, UncoverCanvas::Pixels::AsShown);
    }
    ~CanvasAsShown() override { EXPECT_TRUE(h.errorLines().empty()); }
    test::Harness h;
    Scene* scene = Scene::create();
    UncoverCanvas keeper;
    RenderTexture* canvas = nullptr;
};

// A stamp erases the canvas pixels under the brush, at the canvas's own pixels per point.
TEST_F(CanvasAsShown, AStampErasesWhereTheBrushStandsOnScreen) {
    keeper.createBrush(scene, "Main_Brush_1.png", 1.0f, Vec2(200, 824), -100);
    keeper.rebuild({});
    keeper.stamp();
    const Texture2D* t = canvas->getTexture();
    ASSERT_EQ(t->getPixelsWide(), 384);
    const auto alphaAt = [t](int x, int y) { return static_cast<int>(t->pixels()[y * t->getPixelsWide() + x] >> 24); };
    EXPECT_EQ(alphaAt(100, 100), 0);    // point (200, 824): 200 points right, 200 down from the top, halved
    EXPECT_EQ(alphaAt(100, 140), 255);  // 80 points below it, outside the brush's 46
    EXPECT_EQ(alphaAt(300, 400), 255);
}

// A window resized on the spa: the canvas keeps its pixels until its next bake, which takes the new screen's.
TEST_F(CanvasAsShown, TheBakeAfterTheWindowWasResizedTakesThePixelsTheScreenNowShows) {
    Director::getInstance()->getOpenGLView()->setFrameSize(Size(576, 768));
    h.step();
    EXPECT_EQ(canvas->getTexture()->getPixelsWide(), 384);
    keeper.rebuild({});
    const Texture2D* t = canvas->getTexture();
    EXPECT_EQ(t->getPixelsWide(), 576);
    EXPECT_EQ(t->getPixelsHigh(), 768);
    EXPECT_EQ(canvas->getContentSize(), Size(768, 1024));
    EXPECT_EQ(t->pixels()[767 * 576 + 575], 0xff000000u);  // baked whole: opaque black where no layer is
    h.step();
    Director::getInstance()->drawFrame();
}
