// The spa on a screen of two pixels a point holds only what it shows: its canvas is baked one large picture at a
// time, the shower's picture once the shower is put down and the dirt once it is washed off go back to their files
// (and come back when shown), and the frame keeps no settled copy while the spa is on stage.
#include "tests/game/spa/spa_fixture.h"

#include "Classes/UncoverCanvas.h"
#include "engine/render/renderer.h"

using namespace lume;

namespace {

class SpaDense : public ::testing::Test {
protected:
    SpaDense() : h(Size(1536, 2048)) {
        resetGameState();
        h.run(Spa_Girl::createScene());
        h.step();
    }
    SpaGirlProbe probe() const { return SpaGirlProbe{*dynamic_cast<Spa_Girl*>(h.scene()->getChildren().front())}; }
    // Frames played and drawn, as the window shows them.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step();
            Director::getInstance()->drawFrame();
        }
    }
    // A drag of one move a frame, each frame drawn.
    void drag(Vec2 from, Vec2 to, int moves) {
        h.down(from.x, from.y);
        play(1);
        for (int i = 1; i <= moves; ++i) {
            const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
            h.move(at.x, at.y);
            play(1);
        }
        h.up(to.x, to.y);
        play(1);
    }
    test::Harness h;
};

// A layer that notes, as it is drawn, whether the picture of the layer baked before it still holds its pixels.
class BakeSpy : public Node {
public:
    const Texture2D* earlier = nullptr;
    bool earlierDecoded = true;
    void draw(Renderer&, const AffineTransform&) override { earlierDecoded = earlier->isDecoded(); }
};

// Baked beside a scene fading out (a veil fading over a still background and girl), the canvas holds one large
// picture at a time: the frame's settled copy of the still ones goes first, and each layer as soon as it is drawn.
TEST(UncoverCanvasDense, ABakeLetsGoOfTheSettledCopyAndOfEachLayerBeneathTheCanvasAsSoonAsItIsDrawn) {
    test::Harness h(Size(1536, 2048));
    Scene* scene = Scene::create();
    h.run(scene);
    h.step();
    Sprite* background = Sprite::create("Spa_bg.jpg");
    Sprite* girl = Sprite::create("Spa_Girl_char.png");
    Sprite* veil = Sprite::create("flash.png");
    for (Sprite* s : {background, girl, veil}) {
        s->setPosition(Vec2(384, 512));
        scene->addChild(s, 0);
    }
    Renderer& renderer = Director::getInstance()->getRenderer();
    for (int opacity = 250; opacity > 100 && renderer.settledBytes() == 0; opacity -= 10) {
        veil->setOpacity(static_cast<std::uint8_t>(opacity));
        h.step();
        Director::getInstance()->drawFrame();
    }
    ASSERT_GT(renderer.settledBytes(), 0u) << "the fade made no settled copy: the test proves nothing";
    BakeSpy* spy = createAutoreleased<BakeSpy>();
    spy->earlier = background->getTexture();
    scene->addChild(spy, 0);
    UncoverCanvas keeper;
    keeper.createCanvas(scene, Size(768, 1024), Vec2(384, 512), 3, UncoverCanvas::Pixels::AsShown);
    keeper.rebuild({background, spy, girl});
    EXPECT_EQ(renderer.settledBytes(), 0u);
    EXPECT_FALSE(spy->earlierDecoded);
    EXPECT_FALSE(background->getTexture()->isDecoded());
    EXPECT_FALSE(girl->getTexture()->isDecoded());
    EXPECT_TRUE(h.errorLines().empty());
}

TEST_F(SpaDense, TheShowerPutDownAndTheDirtWashedOffGoBackToTheirFilesUntilShownAgain) {
    SpaGirlProbe p = probe();
    for (Vec2 onFace : {Vec2(250, 420), Vec2(540, 420), Vec2(395, 440)}) drag(Vec2(230, 80), onFace, 24);
    h.tap(715, 55);
    play(80);
    for (Vec2 onFace : {Vec2(250, 420), Vec2(540, 420), Vec2(395, 440)}) drag(Vec2(166, 97), onFace, 24);
    ASSERT_EQ(p.mask1Applied(), 1);
    ASSERT_EQ(p.mask2Applied(), 1);
    // The shower of page 1: in hand it is decoded and drawn; put down, it and the washed-off dirt are let go.
    drag(Vec2(385, 53), Vec2(420, 700), 30);
    EXPECT_EQ(p.dirtyFace()->getOpacity(), 0);
    EXPECT_FALSE(p.dirtyFace()->getTexture()->isDecoded());
    EXPECT_FALSE(p.showerInHand()->getTexture()->isDecoded());
    EXPECT_EQ(Director::getInstance()->getRenderer().settledBytes(), 0u) << "the spa keeps no settled copy";
    h.down(385, 53);
    play(1);
    h.move(420, 600);
    play(1);
    EXPECT_TRUE(p.showerInHand()->getTexture()->isDecoded());
    h.up(420, 600);
    play(1);
    EXPECT_TRUE(h.errorLines().empty());
}

}  // namespace
