// What the makeup tests share: a fresh harness and globals, the makeup running, a probe into its fields,
// the seven categories as one table, gestures in design points and readings of the canvas pixels.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "Classes/GridView.h"
#include "Classes/MakeUp_Girl.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "tests/support/harness.h"

// Reads the scene's fields by their names.
struct MakeUpGirlProbe {
    MakeUp_Girl& g;
    using Family = std::array<lume::Sprite*, 8>;

    int touchCount() const { return g.touchCount; }
    int toolPage() const { return g.toolPage; }
    int bottomPanelBusy() const { return g.bottomPanelBusy; }
    int sidePanelBusy() const { return g.sidePanelBusy; }
    lume::Vec2 strokeStart() const { return g.strokeStart; }
    lume::Vec2 strokeEnd() const { return g.strokeEnd; }
    // The five painting flags and indices, in the order eyebrow, eyeshadow, mascara, lipstick, blush.
    std::vector<bool> flags() const {
        return {g.eyebrowActive, g.eyeshadowActive, g.maskaraActive, g.lipsActive, g.blusherActive};
    }
    std::vector<int> indices() const {
        return {g.eyebrowIndex, g.eyeshadowIndex, g.maskaraIndex, g.lipsIndex, g.blusherIndex};
    }

    lume::Sprite* bgSprite() { return g.bgSprite; }
    lume::Sprite* charSprite() { return g.charSprite; }
    lume::Sprite* whiteEyesSprite() { return g.whiteEyesSprite; }
    lume::Sprite* defaultEyebrow() { return g.defaultEyebrow; }
    lume::Sprite* defaultEyeball() { return g.defaultEyeball; }
    lume::Sprite* defaultLips() { return g.defaultLips; }
    lume::Sprite* hairSprite() { return g.hairSprite; }
    lume::Sprite* defaultMaskara() { return g.defaultMaskara; }
    lume::Sprite* bottomPanel() { return g.bottomPanel; }
    lume::Sprite* prevArrow() { return g.prevArrow; }
    lume::Sprite* nextArrow() { return g.nextArrow; }
    Family& eyebrowStyles() { return g.eyebrowStyles; }
    Family& eyeballStyles() { return g.eyeballStyles; }
    Family& eyeshadowStyles() { return g.eyeshadowStyles; }
    Family& maskaraStyles() { return g.maskaraStyles; }
    Family& earringStyles() { return g.earringStyles; }
    Family& blushStyles() { return g.blushStyles; }
    Family& lipsStyles() { return g.lipsStyles; }
    lume::Sprite* sidePanel() { return g.sidePanel; }
    lume::Sprite* eyebrowTool() { return g.eyebrowTool; }
    lume::Sprite* eyeshadowBox() { return g.eyeshadowBox; }
    lume::Sprite* eyeshadowTool() { return g.eyeshadowTool; }
    lume::Sprite* maskaraPanelTool() { return g.maskaraPanelTool; }
    lume::Sprite* maskaraTool() { return g.maskaraTool; }
    lume::Sprite* lipsTool() { return g.lipsTool; }
    lume::Sprite* blusherBox() { return g.blusherBox; }
    lume::Sprite* blusherTool() { return g.blusherTool; }
    lume::Sprite* eyeballTool() { return g.eyeballTool; }
    lume::Sprite* earringTool() { return g.earringTool; }
    GridView* eyeballGrid() { return g.eyeballGrid; }
    GridView* eyebrowGrid() { return g.eyebrowGrid; }
    GridView* eyeshadowGrid() { return g.eyeshadowGrid; }
    GridView* maskaraGrid() { return g.maskaraGrid; }
    GridView* earringGrid() { return g.earringGrid; }
    GridView* blushGrid() { return g.blushGrid; }
    GridView* lipsGrid() { return g.lipsGrid; }
    std::vector<GridView*> grids() {
        return {g.eyeballGrid, g.eyebrowGrid, g.eyeshadowGrid, g.maskaraGrid, g.earringGrid, g.blushGrid, g.lipsGrid};
    }
    lume::RenderTexture* faceCanvas() { return g.faceCanvas; }
    lume::Sprite* brush() { return g.brush; }
    lume::Sprite* moreButton() { return g.moreButton; }
    lume::MenuItemImage* homeItem() { return g.homeItem; }
    lume::Menu* homeMenu() { return g.homeMenu; }
    lume::Sprite* nextButton() { return g.nextButton; }
    lume::Sprite* shareButton() { return g.shareButton; }
    lume::Sprite* photoFrame() { return g.photoFrame; }
    lume::Sprite* cameraButton() { return g.cameraButton; }
    lume::Sprite* flash() { return g.flash; }
};

namespace makeup_test {

using P = MakeUpGirlProbe;

// A cosmetic as the player meets it: its tool-bar page and tool, its catalogue, and what a choice writes.
struct CategoryCase {
    const char* name;
    int page;
    lume::Sprite* (P::*tool)();
    GridView* (P::*grid)();
    int tag;
    std::int32_t* global;
    int indexSlot;  // into P::indices(); -1 for lenses and earrings
    const char* toolSound;  // nullptr: silent
    const char* choiceSound;
    P::Family& (P::*styles)();
    bool shownAtOnce;  // lenses and earrings show their overlay as soon as they are chosen
    const char* pictureFormat;
};
std::vector<CategoryCase> categoryCases();
inline std::ostream& operator<<(std::ostream& os, const CategoryCase& c) { return os << c.name; }

class MakeUpTest : public ::testing::Test {
protected:
    MakeUpTest() { start(); }

    void start() {
        resetGameState();
        h.run(MakeUp_Girl::createScene());
        h.step();  // the scene has entered; its actions count from the next frame
    }
    MakeUp_Girl* scene() const {
        lume::Scene* s = h.scene();
        return s && s->getChildrenCount() ? dynamic_cast<MakeUp_Girl*>(s->getChildren().front()) : nullptr;
    }
    P probe() const { return P{*scene()}; }

    // Lets both 1.2 s gates open again.
    void waitGates() { h.advance(1.25f); }
    // Pages the bar to a page and lets the slides settle.
    void goToPage(int page) {
        while (probe().toolPage() != page) {
            lume::Sprite* arrow = probe().toolPage() < page ? probe().nextArrow() : probe().prevArrow();
            h.tap(arrow->getPositionX(), arrow->getPositionY());
            waitGates();
        }
    }
    // Touches a tool on the page shown (opening its catalogue) and lifts the finger where it went down.
    void touchTool(lume::Sprite* tool) {
        const lume::Vec2 at = tool->getPosition();
        h.tap(at.x, at.y);
    }
    // Opens a category's catalogue from its page and taps picture i (0 to 4 are in view), letting every slide settle.
    void choose(const CategoryCase& c, int i) {
        goToPage(c.page);
        touchTool((probe().*c.tool)());
        h.advance(1.1f);
        tapCell((probe().*c.grid)(), i);
        waitGates();
    }
    // Taps picture i of an opened catalogue.
    void tapCell(GridView* grid, int i) {
        const lume::Vec2 bl = grid->getPosition();
        h.tap(bl.x + 42, bl.y + 550 - 55 - 110.0f * static_cast<float>(i));
    }
    // A touch that begins at from, moves through moves and ends at the last move.
    void stroke(lume::Vec2 from, std::initializer_list<lume::Vec2> moves) {
        h.down(from.x, from.y);
        h.step();
        lume::Vec2 last = from;
        for (lume::Vec2 m : moves) {
            h.move(m.x, m.y);
            h.step();
            last = m;
        }
        h.up(last.x, last.y);
        h.step();
    }

    int effects(const std::string& file) const {
        return static_cast<int>(h.tracesStartingWith("[audio] effect play " + file + " ").size());
    }
    int allEffects() const { return static_cast<int>(h.tracesStartingWith("[audio] effect play").size()); }

    // The canvas pixel under a design point (premultiplied a8r8g8b8).
    std::uint32_t canvasPixel(lume::Vec2 at) {
        lume::Texture2D* tex = probe().faceCanvas()->getTexture();
        const int px = static_cast<int>(at.x), py = tex->getPixelsHigh() - 1 - static_cast<int>(at.y);
        return tex->pixels()[static_cast<std::size_t>(py) * static_cast<std::size_t>(tex->getPixelsWide()) +
                             static_cast<std::size_t>(px)];
    }
    int canvasAlpha(lume::Vec2 at) { return static_cast<int>(canvasPixel(at) >> 24); }
    std::vector<std::uint32_t> canvasPixels() {
        lume::Texture2D* tex = probe().faceCanvas()->getTexture();
        const std::uint32_t* px = tex->pixels();
        const std::size_t n =
            static_cast<std::size_t>(tex->getPixelsWide()) * static_cast<std::size_t>(tex->getPixelsHigh());
        return {px, px + n};
    }
    // What a canvas of the visible size holds after drawing these layers over opaque black, as the scene would.
    static std::vector<std::uint32_t> drawnAlone(const std::vector<lume::Node*>& layers);

    // How many pixels differ between two pictures of the same size (all of them when the sizes differ).
    static long differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        if (a.size() != b.size()) return static_cast<long>(std::max(a.size(), b.size()));
        long n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    // The middle of the opaque part of a sprite's picture, in design points (the feature it shows on the face).
    static lume::Vec2 featureCentre(lume::Sprite* s);
    // Where to hold the finger so that a stroke stamp lands on a design point (stamps land 50 above the finger).
    static lume::Vec2 fingerFor(lume::Vec2 stampAt) { return stampAt - lume::Vec2(0, 50); }

    lume::test::Harness h;
};

}  // namespace makeup_test
