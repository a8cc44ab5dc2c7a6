// What the spa tests share: a fresh harness and globals, the spa running, a probe into its progress fields,
// and gestures in design points.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "Classes/Spa_Girl.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/render/texture.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "tests/support/harness.h"

// Reads the scene's own progress fields by their names, and hands out its nodes to observe.
struct SpaGirlProbe {
    Spa_Girl& g;
    int toolPage() const { return g.toolPage; }
    int touchCount() const { return g.touchCount; }
    int bottomPanelBusy() const { return g.bottomPanelBusy; }
    int mask1Applied() const { return g.mask1Applied; }
    int mask2Applied() const { return g.mask2Applied; }
    int pumpkin1Placed() const { return g.pumpkin1Placed; }
    int pumpkin2Blocked() const { return g.pumpkin2Blocked; }
    int particleShown() const { return g.particleShown; }
    int dropsWet() const { return g.dropsWet; }
    int pimplePopped(int i) const { return g.pimplePopped[i]; }
    int hairs1Plucked(int i) const { return g.hairs1Plucked[i]; }
    int hairs2Plucked(int i) const { return g.hairs2Plucked[i]; }
    // The eleven tool flags, in the scene's order.
    std::vector<int> flags() const {
        return {g.tool1Active, g.showerActive,     g.tool2Active,         g.shower2Active,
                g.plateActive, g.dotRemoverActive, g.pimpleRemoverActive, g.eyebrowRemoverActive,
                g.towelActive, g.towel2Active,     g.steamerActive};
    }
    lume::Vec2 strokeStart() const { return g.strokeStart; }

    lume::Sprite* bgSprite() { return g.bgSprite; }
    lume::Sprite* charSprite() { return g.charSprite; }
    lume::Sprite* closedEyes() { return g.closedEyes; }
    lume::Sprite* eyebrowSprite() { return g.eyebrowSprite; }
    lume::Sprite* dirtyFace() { return g.dirtyFace; }
    lume::Sprite* mask1() { return g.mask1Sprite; }
    lume::Sprite* mask2() { return g.mask2Sprite; }
    lume::Sprite* prevArrow() { return g.prevArrow; }
    lume::Sprite* nextArrow() { return g.nextArrow; }
    lume::Sprite* tool1Base() { return g.tool1Base; }
    lume::Sprite* tool1Icon() { return g.tool1Icon; }
    lume::Sprite* showerIcon() { return g.showerIcon; }
    lume::Sprite* showerInHand() { return g.showerInHand; }
    lume::Sprite* tool1InHand() { return g.tool1InHand; }
    lume::Sprite* tool2InHand() { return g.tool2InHand; }
    lume::Sprite* towelInHand() { return g.towelInHand; }
    lume::Sprite* steamerInHand() { return g.steamerInHand; }
    lume::Sprite* towelIcon() { return g.towelIcon; }
    lume::Sprite* tool2Base() { return g.tool2Base; }
    lume::Sprite* tool2Icon() { return g.tool2Icon; }
    lume::Sprite* shower2Icon() { return g.shower2Icon; }
    lume::Sprite* towel2Icon() { return g.towel2Icon; }
    lume::Sprite* plate() { return g.plate; }
    lume::Sprite* pumpkin1OnPlate() { return g.pumpkin1OnPlate; }
    lume::Sprite* pumpkin2OnPlate() { return g.pumpkin2OnPlate; }
    lume::Sprite* pumpkin1InHand() { return g.pumpkin1InHand; }
    lume::Sprite* pumpkin2InHand() { return g.pumpkin2InHand; }
    lume::Sprite* steamerIcon() { return g.steamerIcon; }
    lume::Sprite* dotRemover() { return g.dotRemover; }
    lume::Sprite* eyebrowRemover() { return g.eyebrowRemover; }
    lume::Sprite* pimpleRemover() { return g.pimpleRemover; }
    lume::Sprite* pimple(int i) { return g.pimples[i]; }
    lume::Sprite* hair1(int i) { return g.hairs1[i]; }
    lume::Sprite* hair2(int i) { return g.hairs2[i]; }
    lume::Sprite* drop(int i) { return g.drops[i]; }
    lume::Sprite* nextButton() { return g.nextButton; }
    lume::Sprite* moreButton() { return g.moreButton; }
    lume::Sprite* brush() { return g.brush; }
    lume::Sprite* hitMarker() { return g.hitMarker; }
    lume::Sprite* spraySprite() { return g.spraySprite; }
    lume::RenderTexture* faceCanvas() { return g.faceCanvas; }
    lume::ParticleSystem* waterParticle() { return g.waterParticle; }
    lume::ParticleSystem* smokeParticle() { return g.smokeParticle; }
    lume::Sprite* leftEyeTarget() { return g.leftEyeTarget; }
    lume::Menu* homeMenu() { return g.homeMenu; }
};

namespace spa_test {

// Resting X of the tools on their pages, in design points.
struct Resting {
    const char* name;
    lume::Sprite* (SpaGirlProbe::*sprite)();
    float x;
};

class SpaTest : public ::testing::Test {
protected:
    // design: the view's design size, which a show-all view also makes the visible size.
    explicit SpaTest(lume::Size design = lume::Size(768, 1024)) {
        resetGameState();
        if (design.width != 768 || design.height != 1024) {
            lume::GLView* view = lume::GLView::create("spa");
            view->setDesignResolutionSize(design.width, design.height, lume::ResolutionPolicy::ShowAll);
            lume::Director::getInstance()->setOpenGLView(view);
        }
        h.run(Spa_Girl::createScene());
        h.step();  // the scene has entered; its actions count from the next frame
    }

    Spa_Girl* spa() const {
        lume::Scene* scene = h.scene();
        return scene && scene->getChildrenCount() ? dynamic_cast<Spa_Girl*>(scene->getChildren().front()) : nullptr;
    }
    SpaGirlProbe probe() const { return SpaGirlProbe{*spa()}; }
    // A fresh spa on the same view, entered, for tables that need one per row.
    void restart() {
        resetGameState();
        h.run(Spa_Girl::createScene());
        h.step();
    }

    // One touch: down, a frame, each move and a frame, up and a frame.
    void stroke(lume::Vec2 from, std::initializer_list<lume::Vec2> moves, lume::Vec2 to) {
        h.down(from.x, from.y);
        h.step();
        for (lume::Vec2 m : moves) {
            h.move(m.x, m.y);
            h.step();
        }
        h.up(to.x, to.y);
        h.step();
    }
    // n moves back and forth between a and b (a first).
    void scrub(lume::Vec2 from, lume::Vec2 a, lume::Vec2 b, int n, bool lift = true) {
        h.down(from.x, from.y);
        h.step();
        for (int k = 0; k < n; ++k) {
            const lume::Vec2 p = k % 2 ? b : a;
            h.move(p.x, p.y);
            h.step();
        }
        if (lift) {
            h.up(a.x, a.y);
            h.step();
        }
    }
    lume::Vec2 at(lume::Sprite* s) const { return s->getPosition(); }
    // Lets the arrow gate open again (it closes for 1.2 s).
    void waitGate() { h.advance(1.25f); }
    // Pages the bar and lets the slides settle.
    void page(int direction, int times = 1) {
        for (int i = 0; i < times; ++i) {
            lume::Sprite* arrow = direction == 2 ? probe().nextArrow() : probe().prevArrow();
            h.tap(arrow->getPositionX(), arrow->getPositionY());
            waitGate();
        }
    }
    int effects(const std::string& file) const {
        return static_cast<int>(h.tracesStartingWith("[audio] effect play " + file + " ").size());
    }
    int allEffects() const { return static_cast<int>(h.tracesStartingWith("[audio] effect play").size()); }
    // Completion sparkles: particle systems on the layer at z 20 other than the shower's spray.
    int sparkles() {
        int n = 0;
        for (lume::Node* c : spa()->getChildren())
            if (dynamic_cast<lume::ParticleSystem*>(c) && c != probe().waterParticle() && c->getLocalZOrder() == 20)
                ++n;
        return n;
    }
    // Alpha of the canvas pixel under a design point.
    int canvasAlpha(float x, float y) {
        lume::Texture2D* tex = probe().faceCanvas()->getTexture();
        const int px = static_cast<int>(x), py = tex->getPixelsHigh() - 1 - static_cast<int>(y);
        return static_cast<int>(tex->pixels()[static_cast<std::size_t>(py) * tex->getPixelsWide() + px] >> 24);
    }
    int minCanvasAlpha() {
        lume::Texture2D* tex = probe().faceCanvas()->getTexture();
        int lowest = 255;
        const std::size_t n = static_cast<std::size_t>(tex->getPixelsWide()) * tex->getPixelsHigh();
        for (std::size_t i = 0; i < n; ++i) lowest = std::min(lowest, static_cast<int>(tex->pixels()[i] >> 24));
        return lowest;
    }

    lume::test::Harness h;
};

// Where tools and face parts stand (sprite positions, in design points).
constexpr lume::Vec2 kMaskCentre{395, 491};
constexpr lume::Vec2 kLeftEye{282, 486};
constexpr lume::Vec2 kRightEye{512, 486};
constexpr lume::Vec2 kNowhere{700, 300};  // on the face, on no control or tool

}  // namespace spa_test
