// The dress-up as it opens: the figure, the makeup carried over from the globals (or its defaults), the six
// categories' tools, grids and hidden worn items, the panel off-screen, and the frame controls.
#include <fstream>

#include "tests/game/dressup/dressup_fixture.h"

using namespace lume;

namespace dressup_test {
namespace {

using DressupLayout = DressupTest;

void expectPlaced(Node* n, Vec2 at, float scale, int z, const std::string& what) {
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
    ASSERT_NE(n, nullptr) << what;
    EXPECT_EQ(n->getPosition(), at) << what;
    EXPECT_FLOAT_EQ(n->getScaleX(), scale) << what;
    EXPECT_FLOAT_EQ(n->getScaleY(), scale) << what;
    EXPECT_EQ(n->getLocalZOrder(), z) << what;
}

TEST_F(DressupLayout, OpensWithEveryCategoryClosedAndNothingWornButTheDefaultHair) {
    DressupProbe p = probe();
    EXPECT_EQ(p.touchCount(), 0);
    EXPECT_EQ(p.sidePanelBusy(), 0);
    // Zero while the writable folder holds no earlier screenshot; the last test here shows the
    // other case.
    EXPECT_EQ(SNAP, 0);
    EXPECT_EQ(p.background()->getFileName(), "dbg3.jpg");
    EXPECT_EQ(p.girl()->getFileName(), "dressup_character.png");
    expectPlaced(p.whiteEyes(), {411, 840}, 1, 1, "white eyes");
    expectPlaced(p.eyeliner(), {411, 840}, 1, 3, "eyeliner");
    EXPECT_EQ(p.eyeliner()->getFileName(), "d_deflt_eyeliner.png");
    expectPlaced(p.defaultHair(), {384, 512}, 1, 4, "default hair");
    // The same picture as the eighth hair of the wardrobe but a sprite of its own, which is why it
    // can show while all eight items are hidden.
    EXPECT_EQ(p.defaultHair()->getFileName(), "duse_hair8.png");
    EXPECT_TRUE(p.defaultHair()->isVisible());
    expectPlaced(p.sidePanel(), {1200, 473}, 1, 10, "side panel");
    EXPECT_EQ(p.sidePanel()->getFileName(), "d_panel.png");
    EXPECT_TRUE(sparkles().empty());
    // The message is evaluated only on a failure, so front() is not called on an empty list.
    EXPECT_TRUE(h.errorLines().empty()) << h.errorLines().front();
}

TEST_F(DressupLayout, EachCategoryHasItsToolItsOffScreenGridAndEightHiddenWornItems) {
    for (const Wardrobe& w : wardrobes()) {
        SCOPED_TRACE(w.name);
        expectPlaced(tool(w), w.toolAt, 1, 2, "tool");
        EXPECT_EQ(tool(w)->getFileName(), w.toolFile);
        GridView* g = grid(w);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getTag(), w.gridTag);
        // Holds only until a category is first opened: from then on a closed grid rests at x 1000,
        // not 1200.
        EXPECT_EQ(g->getPosition(), Vec2(1200, 156));
        // With the grid's foot at 156 this height puts its top at 706, the figure cellY() counts
        // down from.
        EXPECT_EQ(g->getViewSize(), Size(130, 550));
        EXPECT_EQ(g->getLocalZOrder(), 10);
        EXPECT_EQ(g->getColNum(), 1);
        EXPECT_FALSE(g->isBounceable());
        // The view serves both roles through two base classes, and the casts give the pointer of
        // each base, which need not equal the view's own address.
        EXPECT_EQ(g->getDataSource(), static_cast<TableViewDataSource*>(view()));
        EXPECT_EQ(g->getDelegate(), static_cast<TableViewDelegate*>(view()));
        for (int n = 1; n <= 8; ++n) {
            Sprite* item = items(w)[static_cast<std::size_t>(n - 1)];
            expectPlaced(item, w.wornAt, 1, w.wornZ, numbered(w.wornFormat, n));
            EXPECT_EQ(item->getFileName(), numbered(w.wornFormat, n));
            EXPECT_FALSE(item->isVisible());
        }
    }
}

TEST_F(DressupLayout, TheWornItemsAndGridsAreMadeInTheirDocumentedOrders) {
    DressupProbe p = probe();
    // Equal z-orders draw in the order added: the bracelet (z 0) comes after the girl, so it shows on her.
    EXPECT_GT(drawIndex(p.braceletItems()[0]), drawIndex(p.girl()));
    // The last dress against the first hair: with each family added in order, that puts the whole
    // dress family (z 2) under the whole hair family (z 4).
    EXPECT_LT(drawIndex(p.dressItems()[7]), drawIndex(p.hairItems()[0]));
    // Necklace and purse share z 3: the necklace was added first.
    EXPECT_LT(drawIndex(p.necklaceItems()[7]), drawIndex(p.purseItems()[0]));
    // Written out because the shoes come before the purse here, unlike in wardrobes().
    const std::vector<Node*> grids = {p.hairGrid(),     p.dressGrid(), p.necklaceGrid(),
                                      p.braceletGrid(), p.shoesGrid(), p.purseGrid()};
    for (std::size_t i = 1; i < grids.size(); ++i) EXPECT_LT(drawIndex(grids[i - 1]), drawIndex(grids[i])) << i;
    // Panel and grids share z 10, so only the order added keeps the panel behind the thumbnails.
    EXPECT_LT(drawIndex(p.sidePanel()), drawIndex(p.hairGrid()));
}

TEST_F(DressupLayout, FrameControlsStandWhereTheFrameSaysInTheirOrder) {
    DressupProbe p = probe();
    expectPlaced(p.homeMenu(), {180, 875}, 1, 12, "home menu");
    EXPECT_FLOAT_EQ(p.homeItem()->getScale(), 0.8f);
    expectPlaced(p.cameraButton(), {702, 875}, 0.8f, 10, "camera");
    EXPECT_EQ(p.cameraButton()->getFileName(), "view_btn.png");
    EXPECT_EQ(p.cameraButton()->getOpacity(), 255);
    expectPlaced(p.moreButton(), {82, 875}, 0.8f, 10, "more");
    EXPECT_EQ(p.moreButton()->getFileName(), "more_btn.png");
    expectPlaced(p.photoFrame(), {384, 512}, 1, 101, "photo frame");
    EXPECT_FALSE(p.photoFrame()->isVisible());
    expectPlaced(p.flash(), {384, 512}, 1, 150, "flash");
    // The flash is hidden by opacity while its visible flag stays on; the photo frame is hidden by
    // the flag.
    EXPECT_EQ(p.flash()->getOpacity(), 0);
    EXPECT_TRUE(p.flash()->isVisible());
    const std::vector<Node*> order = {p.homeMenu(), p.cameraButton(), p.moreButton(), p.photoFrame(), p.flash()};
    // Arrival, not drawIndex(): the z values here are 12, 10, 10, 101 and 150, so the child list
    // would show the controls by z and not in the order they were added.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->getOrderOfArrival(), order[i]->getOrderOfArrival()) << i;
    EXPECT_GT(p.homeMenu()->getOrderOfArrival(), p.purseGrid()->getOrderOfArrival());
    // The camera beats after 3 s, the more control after 2 s.
    h.advance(2.1f);
    // About 0.1 s into the beat, near 0.7; the tolerance covers the frame it lands on. The camera
    // has not started yet.
    EXPECT_NEAR(p.moreButton()->getScaleX(), 0.7f, 0.02f);
    EXPECT_FLOAT_EQ(p.cameraButton()->getScaleX(), 0.8f);
    h.advance(1.0f);
    EXPECT_NEAR(p.cameraButton()->getScaleX(), 0.7f, 0.02f);
}

// ---- the makeup carried over

struct Cosmetic {
    const char* name;
    // A pointer, so a test can both set the global through its row and read the value it has at
    // the time of use.
    std::int32_t* global;
    Sprite* (DressupProbe::*overlay)();
    const char* format;
    Vec2 at;
    int z;
    // The picture shown when the global is 0, or none.
    Sprite* (DressupProbe::*fallback)();
    const char* fallbackFile;
    Vec2 fallbackAt;
};

// Row order matters: fresh[] in the first makeup test is matched to these rows by index.
const Cosmetic kCosmetics[] = {
    {"eyeball", &N_eyeball, &DressupProbe::eyeballLayer, "Girl_Makeup_Use_Eyeball_%d.png", {407, 820}, 2,
     &DressupProbe::defaultEyeball, "d_dfl_eyeball.png", {410, 840}},
    {"eyebrow", &N_eyebrow, &DressupProbe::eyebrowLayer, "Girl_Makeup_Use_Eyebrow_%d.png", {408, 820}, 0,
     &DressupProbe::defaultEyebrow, "d_eye_brow.png", {367, 819}},
    {"lips", &N_lips, &DressupProbe::lipsLayer, "Girl_Makeup_Use_Lips_%d.png", {409, 820}, 0,
     &DressupProbe::defaultLips, "d_lips.png", {366, 777}},
    {"eyeshadow", &N_eyeshadow, &DressupProbe::eyeshadowLayer, "Girl_Makeup_Use_Eyeshadow_%d.png", {407, 820}, 0,
     nullptr, nullptr, {}},
    {"mascara", &N_maskara, &DressupProbe::maskaraLayer, "Girl_Makeup_Use_Maskara_%d.png", {407, 820}, 0, nullptr,
     nullptr, {}},
    {"blush", &N_blusher, &DressupProbe::blushLayer, "Girl_Makeup_Use_Blush_%d.png", {407, 820}, 0, nullptr, nullptr,
     {}},
    {"earring", &N_earring, &DressupProbe::earringLayer, "Girl_Makeup_Use_Earring_%d.png", {407, 820}, 5, nullptr,
     nullptr, {}},
};

// How many sprites of the scene show this file.
int shown(test::Harness& h, const std::string& file) { return static_cast<int>(h.findAllByFile(file).size()); }

void expectOverlay(DressupProbe p, const Cosmetic& c, int style) {
    SCOPED_TRACE(c.name);
    Sprite* overlay = (p.*c.overlay)();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getFileName(), numbered(c.format, style));
    EXPECT_EQ(overlay->getPosition(), c.at);
    EXPECT_FLOAT_EQ(overlay->getScaleX(), 0.19f);
    EXPECT_FLOAT_EQ(overlay->getScaleY(), 0.19f);
    EXPECT_EQ(overlay->getLocalZOrder(), c.z);
    if (c.fallback) {
        // Overlay and fallback exclude each other: with a style chosen, the default picture must
        // not have been made.
        EXPECT_EQ((p.*c.fallback)(), nullptr);
    }
}

TEST_F(DressupLayout, AFreshProcessShowsTheStartingStylesAndNoEyeshadowBlushOrEarring) {
    DressupProbe p = probe();
    // By row: eyeball 1, eyebrow 1, lips 3, mascara 1; the zeros are eyeshadow, blush and earring,
    // which have no fallback and so show nothing.
    const int fresh[] = {1, 1, 3, 0, 1, 0, 0};
    for (std::size_t i = 0; i < std::size(kCosmetics); ++i) {
        const Cosmetic& c = kCosmetics[i];
        if (fresh[i] != 0) {
            expectOverlay(p, c, fresh[i]);
        } else {
            EXPECT_EQ((p.*c.overlay)(), nullptr) << c.name;
        }
    }
    // Counts cannot be negative, so a sum of 0 means none of the three default pictures is in the
    // scene.
    EXPECT_EQ(shown(h, "d_lips.png") + shown(h, "d_dfl_eyeball.png") + shown(h, "d_eye_brow.png"), 0);
}

TEST_F(DressupLayout, AfterAMakeupVisitEveryChosenStyleShows) {
    // Seven different numbers, so an overlay that read another cosmetic's global would show the
    // wrong file.
    N_eyeball = 4, N_eyebrow = 7, N_lips = 8, N_eyeshadow = 2, N_maskara = 5, N_blusher = 6, N_earring = 3;
    restart();
    DressupProbe p = probe();
    for (const Cosmetic& c : kCosmetics) expectOverlay(p, c, *c.global);
    EXPECT_TRUE(h.errorLines().empty()) << h.errorLines().front();
}

TEST_F(DressupLayout, AGlobalAtZeroShowsItsDefaultPictureOrNothing) {
    for (const Cosmetic& c : kCosmetics) {
        SCOPED_TRACE(c.name);
        // Undoes the zero of the round before, so that only this row's global is 0 when the scene
        // is made.
        resetGameState();
        N_eyeshadow = N_blusher = N_earring = 2;  // every other cosmetic chosen
        *c.global = 0;
        restart();
        DressupProbe p = probe();
        EXPECT_EQ((p.*c.overlay)(), nullptr);
        EXPECT_EQ(shown(h, numbered(c.format, 2)) + shown(h, numbered(c.format, 1)), 0);
        if (!c.fallback) continue;
        Sprite* fallback = (p.*c.fallback)();
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->getFileName(), c.fallbackFile);
        // The fallback stands at full size where an overlay is scaled to 0.19, and takes the same
        // z as the overlay it replaces.
        expectPlaced(fallback, c.fallbackAt, 1, c.z, c.fallbackFile);
        EXPECT_EQ(shown(h, c.fallbackFile), 1);
    }
}

TEST_F(DressupLayout, TheNextPictureOfAVisitFollowsTheLastOneSavedInTheFolder) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // restart() makes the scene. Its content is no picture: the 3 can only come from the name.
    std::ofstream(h.writableDir() + "/screenshot3.png") << "earlier";
    restart();
    EXPECT_EQ(SNAP, 3);
}

}  // namespace
}  // namespace dressup_test
