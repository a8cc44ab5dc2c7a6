// What the dress-up tests share: fresh globals and harness, the scene running, a probe into its fields, the six
// wardrobe categories as a table of what tells them apart, and taps on tools and cells in design points.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/Dreesup_View.h"
#include "Classes/GameState.h"
#include "Classes/GridView.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "tests/support/harness.h"

// Reads the scene's fields by their names.
struct DressupProbe {
    // Bound to one view when built and never rebound, so a probe taken before restart() still
    // names the earlier view; take a new one after it.
    Dreesup_View& v;
    using Family = std::array<lume::Sprite*, 8>;
    int touchCount() const { return v.touchCount; }
    int sidePanelBusy() const { return v.sidePanelBusy; }
    lume::Sprite* background() { return v.background; }
    lume::Sprite* girl() { return v.girl; }
    lume::Sprite* whiteEyes() { return v.whiteEyes; }
    lume::Sprite* eyeliner() { return v.eyeliner; }
    lume::Sprite* defaultHair() { return v.defaultHair; }
    lume::Sprite* defaultLips() { return v.defaultLips; }
    lume::Sprite* defaultEyeball() { return v.defaultEyeball; }
    lume::Sprite* defaultEyebrow() { return v.defaultEyebrow; }
    lume::Sprite* eyeballLayer() { return v.eyeballLayer; }
    lume::Sprite* eyebrowLayer() { return v.eyebrowLayer; }
    lume::Sprite* lipsLayer() { return v.lipsLayer; }
    lume::Sprite* eyeshadowLayer() { return v.eyeshadowLayer; }
    lume::Sprite* maskaraLayer() { return v.maskaraLayer; }
    lume::Sprite* blushLayer() { return v.blushLayer; }
    lume::Sprite* earringLayer() { return v.earringLayer; }
    lume::Sprite* sidePanel() { return v.sidePanel; }
    lume::Sprite* cameraButton() { return v.cameraButton; }
    lume::Sprite* moreButton() { return v.moreButton; }
    lume::Sprite* photoFrame() { return v.photoFrame; }
    lume::Sprite* flash() { return v.flash; }
    lume::Menu* homeMenu() { return v.homeMenu; }
    lume::MenuItemImage* homeItem() { return v.homeItem; }

    // The getters from here on are kept in the wardrobe table as pointers to members, and the type
    // of such a pointer includes const: a getter made const would no longer fit the table.
    lume::Sprite* hairTool() { return v.hairTool; }
    lume::Sprite* dressTool() { return v.dressTool; }
    lume::Sprite* necklaceTool() { return v.necklaceTool; }
    lume::Sprite* braceletTool() { return v.braceletTool; }
    lume::Sprite* purseTool() { return v.purseTool; }
    lume::Sprite* shoesTool() { return v.shoesTool; }
    GridView* hairGrid() { return v.hairGrid; }
    GridView* dressGrid() { return v.dressGrid; }
    GridView* necklaceGrid() { return v.necklaceGrid; }
    GridView* braceletGrid() { return v.braceletGrid; }
    GridView* purseGrid() { return v.purseGrid; }
    GridView* shoesGrid() { return v.shoesGrid; }
    // Hands out the array itself, not a copy. Item n of a family sits at index n - 1, so
    // duse_hair8.png is at index 7.
    Family& hairItems() { return v.hairItems; }
    Family& dressItems() { return v.dressItems; }
    Family& necklaceItems() { return v.necklaceItems; }
    Family& braceletItems() { return v.braceletItems; }
    Family& purseItems() { return v.purseItems; }
    Family& shoesItems() { return v.shoesItems; }
};

namespace dressup_test {

// One wardrobe category as the documents give it, with the probe's way to its fields.
struct Wardrobe {
    const char* name;
    // Getters instead of sprites, because the table outlives many scenes: each use calls the
    // getter on a probe of the scene now running.
    lume::Sprite* (DressupProbe::*tool)();
    GridView* (DressupProbe::*grid)();
    DressupProbe::Family& (DressupProbe::*items)();
    const char* toolFile;
    lume::Vec2 toolAt;
    int gridTag;
    // A printf pattern with one %d for the item's number, 1 to 8; thumbnails count the same way,
    // so cell i shows picture i + 1.
    const char* wornFormat;
    lume::Vec2 wornAt;
    int wornZ;
    const char* thumbnailFormat;
    lume::Vec2 thumbnailAt;
    const char* openSound;
    const char* chooseSound;
    lume::Vec2 sparkleAt;
};

// Built once at the first call and shared by reference, so tests can skip the category in hand by
// comparing addresses. They also pick rows by index (0 hair, 1 dress, 2 necklace, 3 bracelet, 4
// purse, 5 shoes), so the order must hold.
inline const std::vector<Wardrobe>& wardrobes() {
    using P = DressupProbe;
    static const std::vector<Wardrobe> all = {
        {"hair", &P::hairTool, &P::hairGrid, &P::hairItems, "dhair_tool.png", {80, 750}, 2010, "duse_hair%d.png",
         {384, 512}, 4, "dpanel_hair%d.png", {0, 0}, "hairstyle (1).mp3", "iliner.mp3", {409, 845}},
        {"dress", &P::dressTool, &P::dressGrid, &P::dressItems, "ddress_tool.png", {80, 630}, 2020,
         "duse_dress%d.png", {384, 512}, 2, "dpanel_dress%d.png", {0, 45}, "Dres up (2).mp3", "Dress.mp3",
         {412, 572}},
        {"necklace", &P::necklaceTool, &P::necklaceGrid, &P::necklaceItems, "dneckless_tool.png", {80, 510}, 2030,
         "duse_neckless%d.png", {415, 738}, 3, "dpanel_neckless%d.png", {10, 50}, "Necklace (2).mp3",
         "Necklace.mp3", {415, 753}},
        {"bracelet", &P::braceletTool, &P::braceletGrid, &P::braceletItems, "dbracelate_tool.png", {80, 390}, 2040,
         "duse_bracelate%d.png", {267, 630}, 0, "dpanel_bracelate%d.png", {20, 50}, "Bracelet.mp3", "iliner.mp3",
         {260, 630}},
        {"purse", &P::purseTool, &P::purseGrid, &P::purseItems, "dpurse_tool.png", {80, 270}, 2050,
         "duse_purse%d.png", {520, 493}, 3, "dpanel_purse%d.png", {10, 50}, "Purse.mp3", "Shoes.mp3", {525, 514}},
        {"shoes", &P::shoesTool, &P::shoesGrid, &P::shoesItems, "dshoes_tool.png", {80, 150}, 2060,
         "duse_shoes%d.png", {400, 145}, 5, "dpanel_shoes%d.png", {10, 50}, "Purse.mp3", "Shoes.mp3", {404, 156}},
    };
    return all;
}

// Fills a file pattern: "dpanel_purse%d.png" with 3 gives dpanel_purse3.png. The pattern must hold
// exactly one int conversion, and a name over 63 characters is cut.
inline std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// An open grid spans x 640 to 770 and y 156 to 706; cell i (of the first four) lies 150 points below cell i - 1.
constexpr float kCellX = 682;
// The middle of cell i: down from the grid's top at 706 by half a cell of 150, then by i cells.
// That gives 631, 481, 331 and 181; a fifth would fall at 31, below the grid's bottom at 156.
inline float cellY(int i) { return 706 - 75 - 150 * static_cast<float>(i); }
// Longer than the one-second slides, so once the gate reopens the grid has come to rest.
constexpr float kGateSeconds = 1.1f;
constexpr lume::Vec2 kNowhere{500, 950};  // on no control, tool or grid

class DressupTest : public ::testing::Test {
protected:
    DressupTest() { restart(); }

    // A fresh scene on the current globals, entered.
    void restart() {
        // The globals are left as they are: a test sets them first and then restarts to see the
        // scene open on them.
        h.run(Dreesup_View::createScene());
        h.step();
    }
    // Null when the running scene has no children or its first child is of another class. probe()
    // dereferences the result, so it and the helpers built on it need the dress-up to be running.
    Dreesup_View* view() const {
        lume::Scene* scene = h.scene();
        return scene && scene->getChildrenCount() ? dynamic_cast<Dreesup_View*>(scene->getChildren().front())
                                                  : nullptr;
    }
    DressupProbe probe() const { return DressupProbe{*view()}; }
    lume::Sprite* tool(const Wardrobe& w) { return (probe().*w.tool)(); }
    GridView* grid(const Wardrobe& w) { return (probe().*w.grid)(); }
    DressupProbe::Family& items(const Wardrobe& w) { return (probe().*w.items)(); }

    void tap(lume::Vec2 p) { h.tap(p.x, p.y); }
    // Opens a category and lets its slides and the gate run out.
    void open(const Wardrobe& w) {
        tap(w.toolAt);
        h.advance(kGateSeconds + 0.05f);
    }
    // Taps cell i (0 to 3) of the open grid.
    void choose(int i) { h.tap(kCellX, cellY(i)); }

    // The space after the name makes it match whole, so a longer name with the same start is not
    // counted.
    int effects(const std::string& file) const {
        return static_cast<int>(h.tracesStartingWith("[audio] effect play " + file + " ").size());
    }
    int allEffects() const { return static_cast<int>(h.tracesStartingWith("[audio] effect play").size()); }
    // Only direct children of the view, in child order: among sparkles of equal z the newest is
    // last.
    std::vector<lume::ParticleSystem*> sparkles() const {
        std::vector<lume::ParticleSystem*> found;
        for (lume::Node* c : view()->getChildren())
            if (auto* p = dynamic_cast<lume::ParticleSystem*>(c)) found.push_back(p);
        return found;
    }
    std::vector<int> visibleItems(const Wardrobe& w) {
        std::vector<int> shown;
        for (int n = 1; n <= 8; ++n)
            if (items(w)[static_cast<std::size_t>(n - 1)]->isVisible()) shown.push_back(n);
        return shown;
    }
    // The place in the child list, which stands for draw order: a lower index is painted first. A
    // node that is not a direct child gives -1.
    int drawIndex(lume::Node* child) const {
        const auto& kids = view()->getChildren();
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == child) return static_cast<int>(i);
        return -1;
    }

    // Process-start globals before the harness runs anything.
    struct FreshGlobals {
        FreshGlobals() { resetGameState(); }
    } fresh;
    // Must stay below fresh: members are built in the order declared, before the constructor's
    // body. Swapped, the harness would start on globals left by an earlier test.
    lume::test::Harness h;
};

}  // namespace dressup_test
