// The makeup as it opens: its logs, every node's picture, place, z-order and visibility, the drawing order of
// the face, the seven grids and their pictures, the snapshot controls, the canvas holding the default face,
// and a second visit that starts from that face while the globals keep the first visit's choices.
#include <algorithm>
#include <cstdio>

#include "Classes/CatalogueGrid.h"
#include "engine/render/renderer.h"
#include "engine/ui/table_view_cell.h"
#include "tests/game/makeup/makeup_fixture.h"

using namespace lume;

namespace makeup_test {
namespace {

using MakeUpLayout = MakeUpTest;

// Checks the freshly opened scene against tables of expected values, then against rendered pixels.
// The tables name each sprite through a probe member pointer, so one loop can read the live scene
// and report the failing row. Further tests compare the layer's child order, the seven grids and
// the canvas, whose expected picture is drawn anew from the scene's own sprites. The last test
// makes choices, runs a second scene without resetting the globals, and checks which state
// survives.
enum class Scale { PerAxis, Mean, CameraRest };

// One expected sprite; the member pointer is applied to a probe at run time, so the table can be
// constant and outlive any scene.
struct Placed {
    const char* field;
    Sprite* (P::*sprite)();
    const char* file;
    Vec2 at;
    int z;
    bool visible;
    // PerAxis and Mean rows are both expected at 1.0 here; only CameraRest changes the expected
    // value, to 0.8.
    Scale scale;
};

// Sprites that wait off screen are parked by position, not hidden: at x 1000 they lie right of the
// 768-wide view and still count as visible. The share button waits on the left at -82. Only
// photoFrame is expected to be invisible; the flash is visible but fully transparent.
const Placed kPlaced[] = {
    {"bgSprite", &P::bgSprite, "Girl_Makeup_BG.jpg", {384, 512}, 0, true, Scale::PerAxis},
    {"charSprite", &P::charSprite, "Girl_Makeup_char.png", {384, 512}, 0, true, Scale::PerAxis},
    {"hairSprite", &P::hairSprite, "girl_makeup_dflt_hair.png", {384, 512}, 11, true, Scale::PerAxis},
    {"whiteEyesSprite", &P::whiteEyesSprite, "girl_makeup_dflt_white_eyes.png", {384, 512}, 0, true, Scale::PerAxis},
    {"defaultEyebrow", &P::defaultEyebrow, "Girl_Makeup_Use_Eyebrow_4.png", {368, 456}, 0, true, Scale::PerAxis},
    {"defaultEyeball", &P::defaultEyeball, "Girl_Makeup_Use_Eyeball_2.png", {365, 456}, 0, true, Scale::PerAxis},
    {"defaultLips", &P::defaultLips, "girl_makeup_dflt_lips.png", {377, 566}, 0, true, Scale::PerAxis},
    {"defaultMaskara", &P::defaultMaskara, "Girl_Makeup_Use_Maskara_1.png", {368, 456}, 1, true, Scale::PerAxis},
    {"bottomPanel", &P::bottomPanel, "makeup_bottom_panel.png", {384, 190}, 10, true, Scale::PerAxis},
    {"sidePanel", &P::sidePanel, "side_panel.png", {1000, 529}, 12, true, Scale::PerAxis},
    {"eyebrowTool", &P::eyebrowTool, "eyebrow_tool.png", {170, 82}, 13, true, Scale::PerAxis},
    {"eyeshadowBox", &P::eyeshadowBox, "eyeshadow_box.png", {540, 97}, 13, true, Scale::PerAxis},
    {"eyeshadowTool", &P::eyeshadowTool, "use_eyeshadow_tool.png", {568, 75}, 13, true, Scale::PerAxis},
    {"maskaraPanelTool", &P::maskaraPanelTool, "panel_maskara_tool.png", {1000, 100}, 13, true, Scale::PerAxis},
    {"maskaraTool", &P::maskaraTool, "use_maskara_tool.png", {1000, 102}, 13, true, Scale::PerAxis},
    {"lipsTool", &P::lipsTool, "lips_tool.png", {1000, 100}, 13, true, Scale::PerAxis},
    {"blusherBox", &P::blusherBox, "blusher_box.png", {1000, 65}, 13, true, Scale::PerAxis},
    {"blusherTool", &P::blusherTool, "blusher_tool.png", {1000, 67}, 13, true, Scale::PerAxis},
    {"eyeballTool", &P::eyeballTool, "eyeball_tool.png", {1000, 62}, 13, true, Scale::PerAxis},
    {"earringTool", &P::earringTool, "earring_tool.png", {1000, 126}, 13, true, Scale::PerAxis},
    {"nextButton", &P::nextButton, "next_btn.png", {1000, 870}, 10, true, Scale::Mean},
    {"prevArrow", &P::prevArrow, "next_previous.png", {50, 75}, 10, true, Scale::PerAxis},
    {"nextArrow", &P::nextArrow, "next_previous.png", {720, 75}, 10, true, Scale::PerAxis},
    {"shareButton", &P::shareButton, "share_btn.png", {-82, 710}, 12, true, Scale::Mean},
    {"cameraButton", &P::cameraButton, "view_btn.png", {710, 870}, 12, true, Scale::CameraRest},
    {"moreButton", &P::moreButton, "more_btn.png", {82, 890}, 12, true, Scale::CameraRest},
    {"photoFrame", &P::photoFrame, "frame_1.png", {384, 512}, 101, false, Scale::PerAxis},
    {"flash", &P::flash, "flash.png", {384, 512}, 150, true, Scale::PerAxis},
};

// One row stands for eight sprites that share a point and a z-order and differ only in the number
// in their file name.
struct FamilyRow {
    P::Family& (P::*styles)();
    const char* format;
    Vec2 at;
    int z;
};

// Mascara sits at z 1 and earrings at 12, the rest at 0. The canvas is at z 3, so it covers every
// family but the earrings, which show without any uncovering.
const FamilyRow kFamilies[] = {
    {&P::eyebrowStyles, "Girl_Makeup_Use_Eyebrow_%d.png", {368, 456}, 0},
    {&P::eyeshadowStyles, "Girl_Makeup_Use_Eyeshadow_%d.png", {368, 456}, 0},
    {&P::eyeballStyles, "Girl_Makeup_Use_Eyeball_%d.png", {365, 456}, 0},
    {&P::maskaraStyles, "Girl_Makeup_Use_Maskara_%d.png", {368, 456}, 1},
    {&P::blushStyles, "Girl_Makeup_Use_Blush_%d.png", {368, 456}, 0},
    {&P::lipsStyles, "Girl_Makeup_Use_Lips_%d.png", {368, 456}, 0},
    {&P::earringStyles, "Girl_Makeup_Use_Earring_%d.png", {368, 456}, 12},
};

// The format must hold exactly one %d. For example, the lips format with 3 gives
// "Girl_Makeup_Use_Lips_3.png"; a result over 63 characters would be cut off.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The layer's children of one z-order, in drawing order.
std::vector<Node*> childrenAtZ(Node* layer, int z) {
    // Filtering keeps the order of getChildren, so a comparison of the result also checks the
    // order among equal z-orders.
    std::vector<Node*> out;
    for (Node* c : layer->getChildren())
        if (c->getLocalZOrder() == z) out.push_back(c);
    return out;
}

TEST_F(MakeUpLayout, OpensOnPageZeroWithNothingHeldOrChosen) {
    EXPECT_EQ(h.countLog("WIDTH==768.000000"), 1);
    EXPECT_EQ(h.countLog("HEIGHT==1024.000000"), 1);
    P p = probe();
    EXPECT_EQ(p.toolPage(), 0);
    EXPECT_EQ(p.touchCount(), 0);
    EXPECT_EQ(p.bottomPanelBusy(), 0);
    EXPECT_EQ(p.sidePanelBusy(), 0);
    // Five entries, not seven: lenses and earrings are shown at once and have no painting flag or
    // index.
    EXPECT_EQ(p.flags(), std::vector<bool>(5, false));
    EXPECT_EQ(p.indices(), std::vector<int>(5, 0));
    EXPECT_EQ(p.strokeStart(), Vec2(0, 0));
    EXPECT_EQ(p.strokeEnd(), Vec2(0, 0));
    // Page 0 has nothing before it, so the back arrow is dimmed to 150 while the forward one is
    // fully opaque.
    EXPECT_EQ(p.prevArrow()->getOpacity(), 150);
    EXPECT_EQ(p.nextArrow()->getOpacity(), 255);
    // Both arrows use the same picture, so the flip is what makes them point in opposite
    // directions.
    EXPECT_TRUE(p.nextArrow()->isFlippedX());
    EXPECT_FALSE(p.prevArrow()->isFlippedX());
    EXPECT_EQ(p.cameraButton()->getOpacity(), 255);
    EXPECT_EQ(p.flash()->getOpacity(), 0);
    EXPECT_EQ(SNAP, 0);  // a fresh writable folder holds no picture yet
    EXPECT_TRUE(scene()->isTouchEnabled());
    EXPECT_TRUE(scene()->isKeypadEnabled());
}

TEST_F(MakeUpLayout, EveryNodeHasItsPicturePlaceZOrderScaleAndVisibility) {
    P p = probe();
    for (const Placed& row : kPlaced) {
        SCOPED_TRACE(row.field);
        Sprite* s = (p.*row.sprite)();
        // The lines below dereference the sprite, so a null one ends the test here instead of
        // crashing it.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), scene());
        EXPECT_EQ(s->getFileName(), row.file);
        EXPECT_EQ(s->getPosition(), row.at);
        EXPECT_EQ(s->getLocalZOrder(), row.z);
        EXPECT_EQ(s->isVisible(), row.visible);
        const float expected = row.scale == Scale::CameraRest ? 0.8f : 1.0f;
        // A CameraRest sprite with an action running may be at any scale in between, so its scale
        // is compared only when it is at rest.
        if (row.scale != Scale::CameraRest || s->getNumberOfRunningActions() == 0) {
            EXPECT_FLOAT_EQ(s->getScaleX(), expected);
            EXPECT_FLOAT_EQ(s->getScaleY(), expected);
        }
    }
    // The home control is a menu and not a Sprite, so it can't be a table row. The menu carries
    // the position and z-order, its item the 0.8 scale.
    Menu* menu = p.homeMenu();
    EXPECT_EQ(menu->getPosition(), Vec2(82, 800));
    EXPECT_EQ(menu->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(p.homeItem()->getScaleX(), 0.8f);
    EXPECT_EQ(p.homeItem()->getParent(), menu);
}

TEST_F(MakeUpLayout, TheSevenOverlayFamiliesAreHiddenInStyleOrderAtTheirPoints) {
    P p = probe();
    for (const FamilyRow& row : kFamilies) {
        P::Family& family = (p.*row.styles)();
        for (int i = 1; i <= 8; ++i) {
            // Style numbers start at 1 and the array at 0, so style 8 is element 7.
            Sprite* s = family[static_cast<std::size_t>(i - 1)];
            SCOPED_TRACE(numbered(row.format, i));
            EXPECT_EQ(s->getFileName(), numbered(row.format, i));
            EXPECT_EQ(s->getPosition(), row.at);
            EXPECT_EQ(s->getLocalZOrder(), row.z);
            EXPECT_FALSE(s->isVisible());
        }
    }
    // The built-in lens shows until another is chosen; a lens choice hides it.
    EXPECT_TRUE(p.defaultEyeball()->isVisible());
}

TEST_F(MakeUpLayout, EqualZOrdersDrawInTheOrderTheNodesWereMade) {
    P p = probe();
    // In the scene the white eyes come before the default eyebrow, while the canvas draws them the
    // other way round. The two lists are not interchangeable.
    std::vector<Node*> z0{p.bgSprite(),      p.charSprite(),     p.whiteEyesSprite(),
                          p.defaultEyebrow(), p.defaultEyeball(), p.defaultLips()};
    for (auto family : {&P::eyebrowStyles, &P::eyeshadowStyles, &P::eyeballStyles, &P::blushStyles, &P::lipsStyles})
        for (Sprite* s : (p.*family)()) z0.push_back(s);
    EXPECT_EQ(childrenAtZ(scene(), 0), z0);

    std::vector<Node*> z1{p.defaultMaskara()};
    for (Sprite* s : p.maskaraStyles()) z1.push_back(s);
    EXPECT_EQ(childrenAtZ(scene(), 1), z1);

    EXPECT_EQ(childrenAtZ(scene(), 10),
              (std::vector<Node*>{p.bottomPanel(), p.nextButton(), p.prevArrow(), p.nextArrow()}));
    // The earrings come before the side panel at the same z-order, so an open panel and its grids
    // are drawn over them.
    std::vector<Node*> z12(p.earringStyles().begin(), p.earringStyles().end());
    z12.push_back(p.sidePanel());
    for (GridView* g : p.grids()) z12.push_back(g);
    for (Node* n : std::initializer_list<Node*>{p.homeMenu(), p.shareButton(), p.cameraButton(), p.moreButton()})
        z12.push_back(n);
    EXPECT_EQ(childrenAtZ(scene(), 12), z12);
    // Z 3 puts the canvas above the painted styles at 0 and 1, so a style made visible shows only
    // where the brush has erased the canvas.
    EXPECT_EQ(childrenAtZ(scene(), 3), std::vector<Node*>{p.faceCanvas()});
    EXPECT_EQ(childrenAtZ(scene(), -100), std::vector<Node*>{p.brush()});
}

TEST_F(MakeUpLayout, SevenGridsWaitRightOfTheViewWithEightPicturesEachAndNoTag105) {
    P p = probe();
    // In the order in which grids() lists them, which is why the collected tags can be compared as
    // a whole vector.
    const std::vector<int> tags{101, 102, 103, 104, 106, 107, 108};
    std::vector<int> seen;
    for (GridView* g : p.grids()) {
        SCOPED_TRACE(g->getTag());
        seen.push_back(g->getTag());
        EXPECT_EQ(g->getPosition(), Vec2(1000, 215));
        EXPECT_EQ(g->getViewSize(), Size(130, 550));
        EXPECT_EQ(g->getColNum(), 1);
        EXPECT_EQ(g->getDirection(), ScrollView::Direction::Vertical);
        EXPECT_FALSE(g->isBounceable());
        EXPECT_EQ(g->getLocalZOrder(), 12);
        // Eight cells of 110 make 880 points in a 550-point view, so five pictures are in sight at
        // once, the range that choose() can tap.
        EXPECT_EQ(scene()->numberOfCellsInTableView(g), 8);
        EXPECT_EQ(scene()->tableCellSizeForIndex(g, 3), Size(85, 110));
    }
    EXPECT_EQ(seen, tags);
    EXPECT_EQ(h.findByTag(105), nullptr);

    for (const CategoryCase& c : categoryCases()) {
        SCOPED_TRACE(c.name);
        GridView* g = (p.*c.grid)();
        EXPECT_EQ(g->getTag(), c.tag);
        // Asks the grid for a real cell, so the picture is checked as the scene built it.
        TableViewCell* first = g->cellAtIndex(0);
        ASSERT_NE(first, nullptr);
        auto* picture = dynamic_cast<Sprite*>(first->getChildByTag(catalogue::kPictureTag));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getFileName(), numbered(c.pictureFormat, 1));
        EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 0));
        // Only the eyebrow catalogue, tag 102, shrinks its pictures.
        const float scale = c.tag == 102 ? 0.6f : 1.0f;
        EXPECT_FLOAT_EQ(picture->getScaleX(), scale);
        EXPECT_FLOAT_EQ(picture->getScaleY(), scale);
    }
    // The picture's left edge in its cell differs by catalogue.
    const std::vector<std::pair<GridView* (P::*)(), float>> xs{{&P::eyeballGrid, 10}, {&P::eyebrowGrid, 5},
                                                                {&P::eyeshadowGrid, 10}, {&P::maskaraGrid, 5},
                                                                {&P::earringGrid, 5},   {&P::blushGrid, 10},
                                                                {&P::lipsGrid, 0}};
    // Only x varies; each picture sits on the bottom edge of its cell.
    for (auto [grid, x] : xs)
        EXPECT_EQ((p.*grid)()->cellAtIndex(0)->getChildByTag(catalogue::kPictureTag)->getPosition(), Vec2(x, 0));
}

TEST_F(MakeUpLayout, TheCanvasHoldsExactlyTheBaseFaceAndTheBrushErasesOutOfView) {
    P p = probe();
    RenderTexture* canvas = p.faceCanvas();
    EXPECT_EQ(canvas->getContentSize(), Size(768, 1024));
    // The centre of the view, so canvas pixels and design points line up one to one.
    EXPECT_EQ(canvas->getPosition(), Vec2(384, 512));
    const std::vector<std::uint32_t> pixels = canvasPixels();
    // Zero differing pixels means the same layers in the same order. This opaque start matters to
    // painting, where an alpha of 0 marks an uncovered spot.
    EXPECT_EQ(differing(pixels, drawnAlone({p.bgSprite(), p.charSprite(), p.defaultEyebrow(), p.whiteEyesSprite(),
                                            p.defaultEyeball(), p.defaultMaskara(), p.defaultLips()})),
              0);
    // The background covers it all.
    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t px) { return px >> 24 != 255; }), 0);

    Sprite* brush = p.brush();
    EXPECT_EQ(brush->getFileName(), "Main_Brush_1.png");
    EXPECT_FLOAT_EQ(brush->getScaleX(), 2.0f);
    // Far outside the 768 by 1024 canvas, so a stamp made before the brush is moved erases
    // nothing.
    EXPECT_EQ(brush->getPosition(), Vec2(1000000, 100000));
    // With this blend the brush takes canvas away instead of adding colour, which lets the style
    // below show through.
    EXPECT_EQ(brush->getBlendFunc(), kBlendErase);
}

TEST_F(MakeUpLayout, ASecondVisitStartsFromTheDefaultFaceWhileTheGlobalsKeepTheChoices) {
    const std::vector<CategoryCase> cases = categoryCases();
    // choose() takes a picture index from 0, while the globals store the style number: index 1
    // gives N_lips 2.
    choose(cases[3], 1);  // lipstick 2
    choose(cases[5], 4);  // lens 5
    ASSERT_EQ(N_lips, 2);
    ASSERT_EQ(N_eyeball, 5);
    ASSERT_FALSE(probe().defaultEyeball()->isVisible());

    // An empty file is enough, as only its name has to be found. No picture 1 exists, so the 2
    // expected for SNAP can't come from counting files.
    std::FILE* earlier = std::fopen((h.writableDir() + "/screenshot2.png").c_str(), "wb");
    ASSERT_NE(earlier, nullptr);
    std::fclose(earlier);

    // Runs the scene directly because start() would reset the globals, the very state this test
    // needs to carry over.
    h.run(MakeUp_Girl::createScene());  // the globals are left as the first visit wrote them
    h.step();
    // The probe refers to one scene, so it must be taken again after the new scene runs.
    P p = probe();
    EXPECT_EQ(SNAP, 2);  // the next picture follows the last one saved, never overwrites it
    EXPECT_EQ(N_lips, 2);
    EXPECT_EQ(N_eyeball, 5);
    // The scene's own indices start at 0 even though N_lips is 2: the globals are kept but not
    // read back into the new face.
    EXPECT_EQ(p.indices(), std::vector<int>(5, 0));
    EXPECT_TRUE(p.defaultEyeball()->isVisible());
    // All 56 overlays must be hidden, the lipstick and lens chosen on the first visit included.
    for (const FamilyRow& row : kFamilies)
        for (Sprite* s : (p.*row.styles)()) EXPECT_FALSE(s->isVisible()) << s->getFileName();
    EXPECT_EQ(differing(canvasPixels(), drawnAlone({p.bgSprite(), p.charSprite(), p.defaultEyebrow(),
                                                    p.whiteEyesSprite(), p.defaultEyeball(), p.defaultMaskara(),
                                                    p.defaultLips()})),
              0);
}

}  // namespace
}  // namespace makeup_test
