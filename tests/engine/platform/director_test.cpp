// The director: show-all fitting, fades through black, and scenes that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/actions/interval_actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/platform/transition.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/schedule/scheduler.h"
#include "engine/actions/action_manager.h"
#include "tests/support/harness.h"

using namespace lume;

TEST(GLView, ShowAllLetterboxesATallFrame) {
    test::Harness h;
    GLView* view = GLView::create("extra");
    view->setFrameSize({1080, 1920});
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getVisibleSize(), Size(768, 1024));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    const float scale = 1080.0f / 768.0f;
    EXPECT_FLOAT_EQ(view->getScaleX(), scale);
    EXPECT_FLOAT_EQ(view->getScaleY(), scale);
    const Rect vp = view->getViewportInPixels();
    EXPECT_FLOAT_EQ(vp.origin.x, 0);
    EXPECT_FLOAT_EQ(vp.origin.y, (1920 - 1024 * scale) / 2);  // 240 px of border above and below
    // Design (0, 0) is the bottom-left of the viewport; pixels count from the top.
    const Vec2 bottomLeft = view->designToPixels().apply({0, 0});
    EXPECT_NEAR(bottomLeft.y, 1920 - 240, 1e-3);
    const Vec2 back = view->pixelsToDesign({540, 960});
    EXPECT_NEAR(back.x, 384, 1e-3);
    EXPECT_NEAR(back.y, 512, 1e-3);
}

namespace {
Sprite* whiteSprite(int w, int h) {
    auto pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(w) * h);
    std::fill(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h, 0xffffffffu);
    return Sprite::createWithTexture(Texture2D::createWithPixels(w, h, std::move(pixels)));
}
}  // namespace

TEST(Director, TheSceneFillsTheViewportAndNothingReachesTheLetterbox) {
    test::Harness h(Size(400, 400));  // a square frame: bands left and right of the 3:4 design
    Scene* scene = Scene::create();
    Sprite* page = whiteSprite(768, 1024);
    page->setPosition(384, 512);
    scene->addChild(page);
    Sprite* parked = whiteSprite(200, 1024);  // lies left of the design area, where the band is
    parked->setPosition(-100, 512);
    scene->addChild(parked);
    h.run(scene);
    Director::getInstance()->drawFrame();
    const std::uint32_t* px = Director::getInstance()->framePixels();
    const int band = static_cast<int>((400 - 768 * (400.0f / 1024)) / 2);  // 50 px each side
    const std::uint32_t softenedPage = 0xffccccccu;  // the page is the backdrop: the bands show it dimmed
    EXPECT_EQ(px[200 * 400 + band / 2], softenedPage);
    EXPECT_EQ(px[200 * 400 + 400 - band / 2], softenedPage);
    EXPECT_EQ(px[200 * 400 + 200], 0xffffffffu);
    EXPECT_EQ(px[2 * 400 + band + 2], 0xffffffffu);
}

namespace {
// A layer with a timer, an action, a listener and a sprite, to prove that a replace leaves nothing behind.
struct BusyLayer : Layer {
    bool init() override {
        Layer::init();
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
        setKeypadEnabled(true);
        schedule([](float) {}, 0.1f, "tick");
        Sprite* s = Sprite::create("no-such-file.png");
        s->runAction(MoveBy::create(5, {10, 0}));
        addChild(s);
        return true;
    }
};
Scene* busyScene() {
    Scene* scene = Scene::create();
    auto* layer = new BusyLayer();
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}
}  // namespace

TEST(Director, AReplacedSceneReleasesEveryNodeListenerAndTimer) {
    test::Harness h;
    h.run(busyScene());
    h.step(10);
    Director* d = Director::getInstance();
    const long before = Ref::liveCount();
    d->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    h.step(61);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_EQ(d->getEventDispatcher().listenerCount(), 0u);
    EXPECT_EQ(d->getScheduler().totalTimerCount(), 0u);
    EXPECT_EQ(d->getActionManager().totalActionCount(), 0u);
    EXPECT_LT(Ref::liveCount(), before - 3);  // layer, sprite, listeners, actions, old scene
    d->getTextureCache().removeUnusedTextures();
    EXPECT_EQ(d->getTextureCache().size(), 0u);
}

// What nodes run on is the director's and goes with it: a node kept past a reset answers that it runs nothing,
// and letting go of it makes no new engine.
TEST(Director, ANodeKeptPastAResetLetsGoWithoutAnEngine) {
    Node* kept = nullptr;
    {
        test::Harness h;
        Scene* scene = Scene::create();
        kept = Node::create();
        kept->retain();
        scene->addChild(kept);
        kept->runAction(MoveBy::create(1, {10, 0}));
        kept->schedule([](float) {}, 0.1f, "tick");
        h.run(scene);
        h.step(2);
    }
    ASSERT_EQ(Runtime::installed(), nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_FALSE(kept->isScheduled("tick"));
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    kept->cleanup();
    kept->release();
    EXPECT_EQ(Runtime::installed(), nullptr);
}

// A scene's pictures are most of the game's memory: once a scene has left (after a fade, or at once), the cache
// keeps only the textures something still shows.
TEST(Director, ASceneThatLeftTakesItsPicturesFromTheCache) {
    test::Harness h;
    Director* d = Director::getInstance();
    TextureCache& cache = d->getTextureCache();
    auto sceneShowing = [](std::initializer_list<const char*> files) {
        Scene* scene = Scene::create();
        for (const char* file : files) scene->addChild(Sprite::create(file));
        return scene;
    };
    h.run(sceneShowing({"Drops.png", "CloseNormal.png"}));
    h.step();
    for (const float fade : {1.0f, 0.0f}) {
        Scene* next = sceneShowing({"CloseNormal.png"});
        d->replaceScene(fade > 0 ? TransitionFade::create(fade, next) : next);
        h.step(2);
        if (fade > 0) {
            EXPECT_NE(cache.getTextureForKey("Drops.png"), nullptr) << "the fading scene still shows it";
        }
        h.step(61);
        EXPECT_EQ(cache.getTextureForKey("Drops.png"), nullptr) << "fade " << fade;
        EXPECT_NE(cache.getTextureForKey("CloseNormal.png"), nullptr) << "fade " << fade;
        d->replaceScene(sceneShowing({"Drops.png", "CloseNormal.png"}));
        h.step();
    }
}

TEST(Director, AFadeRunsHalfOutHalfInAndTracesTheRequest) {
    test::Harness h;
    h.run(busyScene());
    Director* d = Director::getInstance();
    d->replaceScene(TransitionFade::create(0.5f, busyScene()));
    EXPECT_EQ(h.tracesStartingWith("[scene] replace"), std::vector<std::string>{"[scene] replace BusyLayer 0.5"});
    h.step();  // the fade starts at the end of the request's frame
    EXPECT_TRUE(d->isInTransition());
    h.step(29);
    EXPECT_TRUE(d->isInTransition());
    h.step();
    EXPECT_FALSE(d->isInTransition());
}

TEST(Director, AStoppedFrameLoopAdvancesNothing) {
    test::Harness h;
    Scene* scene = Scene::create();
    Node* n = Node::create();
    n->runAction(MoveBy::create(1, {60, 0}));
    scene->addChild(n);
    h.run(scene);
    h.step(30);
    Director::getInstance()->stopAnimation();
    h.step(100);
    Director::getInstance()->startAnimation();
    h.step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    h.step(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

// The system's cancel comes in the same frame as the background: a stopped loop would never deliver it.
TEST(Director, InputQueuedBeforeTheLoopStopsIsDeliveredFirstAndLaterInputWaits) {
    test::Harness h;
    Scene* scene = Scene::create();
    std::vector<std::string> heard;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { heard.push_back("began"); return true; };
    l->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    l->onTouchCancelled = [&](Touch*, Event*) { heard.push_back("cancelled"); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);
    h.run(scene);
    h.down(10, 10);
    h.step();
    h.cancel(10, 10);
    Director::getInstance()->stopAnimation();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
    h.down(10, 10);  // while in the background: kept for the foreground
    h.step(5);
    EXPECT_EQ(heard.size(), 2u);
    Director::getInstance()->startAnimation();
    h.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled", "began"}));
}

// A host may send anything: the game sees finite points within reach, and an end is never dropped for it.
TEST(Director, TouchCoordinatesNoFingerCanReachArriveFiniteAndWithinReach) {
    test::Harness h;
    Scene* scene = Scene::create();
    std::vector<Vec2> heard;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { heard.push_back(t->getLocation()); return true; };
    l->onTouchMoved = [&](Touch* t, Event*) { heard.push_back(t->getLocation()); };
    l->onTouchEnded = [&](Touch* t, Event*) { heard.push_back(t->getLocation()); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);
    h.run(scene);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Director* d = Director::getInstance();
    d->queueTouchBegan(0, {2147483647.0f, -3e38f});
    d->queueTouchMoved(0, {inf, -inf});
    d->queueTouchEnded(0, {nan, 1e30f});
    h.step();
    ASSERT_EQ(heard.size(), 3u);
    for (Vec2 p : heard) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << "," << p.y;
        EXPECT_LE(std::fabs(p.x), 1e6f);
        EXPECT_LE(std::fabs(p.y), 1e6f);
    }
}
