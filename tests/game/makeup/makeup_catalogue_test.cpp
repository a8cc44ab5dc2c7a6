// The tool bar and the catalogues: each of the seven categories from its tool to its chosen style (one table),
// paging at both ends with the arrows' opacities, the two 1.2 s gates, the catalogue slides, lenses and
// earrings shown at once, and a recycled eyebrow cell that keeps its small picture.
#include <cstdio>
#include <map>

#include "Classes/CatalogueGrid.h"
#include "engine/ui/table_view_cell.h"
#include "tests/game/makeup/makeup_fixture.h"

using namespace lume;

namespace makeup_test {
namespace {

using MakeUpCatalogue = MakeUpTest;

// Joins the fixture with a table row as parameter. WithParamInterface is used because MakeUpTest
// is a gtest fixture already, and TestWithParam would bring in the Test base a second time.
class EachCategory : public MakeUpTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(EachCategory, ItsToolOpensItsCatalogueAndAPictureChoosesItsStyle) {
    const CategoryCase& c = GetParam();
    goToPage(c.page);
    P p = probe();
    // A row holds pointers to member functions of the probe for its grid, tool and styles, so one
    // body can serve every category.
    GridView* grid = (p.*c.grid)();
    // Leaves the sounds of the page turns out of the counts below.
    h.clearLines();
    // Read after goToPage, since a page turn changes the tools' x.
    const Vec2 at = (p.*c.tool)()->getPosition();
    h.down(at.x, at.y);
    h.step();
    // The total and the count by name together say that the expected sound was played once and no
    // other with it. A row without a tool sound expects silence.
    EXPECT_EQ(allEffects(), c.toolSound ? 1 : 0);
    if (c.toolSound) {
        EXPECT_EQ(effects(c.toolSound), 1);
    }
    // The five slots of flags() are true while their tool is held. A row with a negative indexSlot
    // has no slot, so all five must stay false even with the finger down.
    std::vector<bool> held(5, false);
    if (c.indexSlot >= 0) held[static_cast<std::size_t>(c.indexSlot)] = true;
    EXPECT_EQ(p.flags(), held);
    h.up(at.x, at.y);
    h.step();
    EXPECT_EQ(p.flags(), std::vector<bool>(5, false));

    // The catalogue and the side panel need a full second to slide in; checked sooner, they would
    // still be on their way.
    h.advance(1.0f);
    EXPECT_FLOAT_EQ(grid->getPositionX(), 660);
    EXPECT_FLOAT_EQ(grid->getPositionY(), 215);
    EXPECT_FLOAT_EQ(p.sidePanel()->getPositionX(), 700);
    EXPECT_FLOAT_EQ(p.sidePanel()->getPositionY(), 529);
    // The grids that were not opened must still wait off the right side, at 1000.
    for (GridView* other : p.grids())
        if (other != grid) {
            EXPECT_FLOAT_EQ(other->getPositionX(), 1000) << other->getTag();
        }

    h.clearLines();
    // Taken after the slide and just before the tap, so a difference can come from the choice
    // alone.
    const std::vector<std::uint32_t> before = canvasPixels();
    tapCell(grid, 2);
    EXPECT_EQ(h.countLog("cell==2"), 1);
    // Cells count from 0 and styles from 1: cell 2 stores style 3.
    EXPECT_EQ(*c.global, 3);
    std::vector<int> indices(5, 0);
    // The choice is stored a second time in the category's own slot, where it has one; the other
    // slots must stay 0.
    if (c.indexSlot >= 0) indices[static_cast<std::size_t>(c.indexSlot)] = 3;
    EXPECT_EQ(p.indices(), indices);
    EXPECT_EQ(effects(c.choiceSound), 1);
    EXPECT_EQ(allEffects(), 1);
    P::Family& styles = (p.*c.styles)();
    // At most the chosen style, at place 2, may show, and only for a row that is shown at once.
    // For the others even the chosen sprite stays hidden at this point.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(styles[static_cast<std::size_t>(i)]->isVisible(), c.shownAtOnce && i == 2) << "style " << i + 1;
    // A painted style waits for the brush; a lens goes into the canvas at once; an earring lies above it.
    const bool canvasChanged = differing(before, canvasPixels()) > 0;
    // Showing at once does not decide this: an earring shows too but leaves the canvas as it was.
    // Tag 101 marks the one category that must change the pixels.
    EXPECT_EQ(canvasChanged, c.tag == 101);
}

// The names become part of the test names, so each has to be unique and made of letters, digits
// and underscores. The order of the table counts as well: tests below take their category by its
// place, 0, 5 or 6.
INSTANTIATE_TEST_SUITE_P(SevenCategories, EachCategory, ::testing::ValuesIn(categoryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeUpCatalogue, WithSoundOffToolsAndChoicesAreSilent) {
    MUSIC = 1;
    for (const CategoryCase& c : categoryCases()) choose(c, 1);
    EXPECT_EQ(allEffects(), 0);
    // Shows that the choices were really made (cell 1 is style 2); if the taps had missed, the
    // silence would prove nothing.
    EXPECT_EQ(N_eyebrow, 2);
    EXPECT_EQ(N_earring, 2);
}

TEST_F(MakeUpCatalogue, PagingForwardStopsAtThreeAndBackStopsAtZeroWithTheArrowsDimmedAtTheEnds) {
    P p = probe();
    // What must hold after one tap on an arrow: the page, both arrows' opacities, and which tools
    // stand at their home x, off the left side (-416) or off the right side (1000). The lists need
    // not name every tool.
    struct Step {
        int page;
        int prevOpacity, nextOpacity;
        std::vector<Sprite*> home, offLeft, offRight;
    };
    // Tools of passed pages wait on the left and those of later pages on the right. The last step
    // taps once more on page 3: page and places must stay, with the next arrow still dimmed to
    // 150.
    const std::vector<Step> forward{
        {1, 255, 255, {p.maskaraPanelTool(), p.lipsTool()}, {p.eyebrowTool(), p.eyeshadowBox(), p.eyeshadowTool()},
         {p.blusherBox(), p.earringTool()}},
        {2, 255, 255, {p.blusherBox(), p.blusherTool(), p.eyeballTool()}, {p.maskaraPanelTool(), p.lipsTool()},
         {p.earringTool()}},
        {3, 255, 150, {p.earringTool()}, {p.blusherBox(), p.blusherTool(), p.eyeballTool()}, {}},
        {3, 255, 150, {p.earringTool()}, {p.eyebrowTool(), p.lipsTool(), p.eyeballTool()}, {}},  // past the end
    };
    // The x of each tool while its page is shown. A tool named in a home list must have an entry,
    // as at() throws for a missing key.
    const std::map<Sprite*, float> homeX{{p.eyebrowTool(), 170},      {p.eyeshadowBox(), 540}, {p.eyeshadowTool(), 568},
                                         {p.maskaraPanelTool(), 197}, {p.lipsTool(), 555},     {p.blusherBox(), 210},
                                         {p.blusherTool(), 286},      {p.eyeballTool(), 562},  {p.earringTool(), 380}};
    auto check = [&](const Step& s) {
        EXPECT_EQ(p.toolPage(), s.page);
        EXPECT_EQ(p.prevArrow()->getOpacity(), s.prevOpacity);
        EXPECT_EQ(p.nextArrow()->getOpacity(), s.nextOpacity);
        for (Sprite* t : s.home) EXPECT_FLOAT_EQ(t->getPositionX(), homeX.at(t)) << t->getFileName();
        for (Sprite* t : s.offLeft) EXPECT_FLOAT_EQ(t->getPositionX(), -416) << t->getFileName();
        for (Sprite* t : s.offRight) EXPECT_FLOAT_EQ(t->getPositionX(), 1000) << t->getFileName();
    };
    const Vec2 next = p.nextArrow()->getPosition();
    const Vec2 prev = p.prevArrow()->getPosition();
    const float y = p.blusherBox()->getPositionY();
    for (const Step& s : forward) {
        h.clearLines();
        h.tap(next.x, next.y);
        EXPECT_EQ(effects("Button.mp3"), 1);
        // Needed before the check and before the next tap: the tools take a second to arrive, and
        // a tap within the 1.2 s lock would not turn the page.
        waitGates();
        check(s);
    }
    // By now the box has gone from 1000 to its home at 210 and on to -416, so this covers both
    // moves.
    EXPECT_EQ(p.blusherBox()->getPositionY(), y);  // a page turn keeps each tool's height

    // Going back, a page's tools leave to the right again, where they started, and page 0 dims the
    // previous arrow.
    const std::vector<Step> back{
        {2, 255, 255, {p.blusherBox(), p.blusherTool(), p.eyeballTool()}, {}, {p.earringTool()}},
        {1, 255, 255, {p.maskaraPanelTool(), p.lipsTool()}, {}, {p.blusherBox(), p.blusherTool(), p.eyeballTool()}},
        {0, 150, 255, {p.eyebrowTool(), p.eyeshadowBox(), p.eyeshadowTool()}, {}, {p.maskaraPanelTool(), p.lipsTool()}},
    };
    for (const Step& s : back) {
        h.tap(prev.x, prev.y);
        waitGates();
        check(s);
    }
    // Back on page 0: the sound plays and the page-0 tools are sent home once more, over one second.
    h.clearLines();
    h.tap(prev.x, prev.y);
    EXPECT_EQ(effects("Button.mp3"), 1);
    EXPECT_EQ(p.toolPage(), 0);
    // Read right after the tap, before a frame runs. The earlier slides ended in waitGates, so the
    // one action on each tool comes from this tap.
    EXPECT_EQ(p.eyebrowTool()->getNumberOfRunningActions(), 1u);
    // The lips tool belongs to page 1 and is sent as well, to the place off the right side where
    // it already stands.
    EXPECT_EQ(p.lipsTool()->getNumberOfRunningActions(), 1u);
    waitGates();
    // The extra tap must leave the same picture as the step that reached page 0.
    check(back.back());
}

TEST_F(MakeUpCatalogue, AnArrowPressScalesItUpAndBackPerAxis) {
    P p = probe();
    const Vec2 next = p.nextArrow()->getPosition();
    h.down(next.x, next.y);
    h.step(7);  // the press counts from the frame after the down: 1.1 at its 6th
    EXPECT_FLOAT_EQ(p.nextArrow()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(p.nextArrow()->getScaleY(), 1.1f);
    // Six more frames bring it back to 1.0 while the finger is still down, so the arrow does not
    // wait for the release.
    h.step(6);
    EXPECT_FLOAT_EQ(p.nextArrow()->getScaleX(), 1.0f);
    h.up(next.x, next.y);
    h.step();
}

TEST_F(MakeUpCatalogue, AnyTouchLocksTheArrowsAndTheToolsForOnePointTwoSeconds) {
    P p = probe();
    const Vec2 next = p.nextArrow()->getPosition();
    // A point with no arrow or tool under it: the touch does nothing else, yet it closes both
    // locks.
    const Vec2 nowhere{400, 700};
    h.tap(nowhere.x, nowhere.y);
    EXPECT_EQ(p.bottomPanelBusy(), 1);
    EXPECT_EQ(p.sidePanelBusy(), 1);
    h.clearLines();
    h.advance(1.0f);
    // About 1.0 s after the first touch, so 0.2 s of the lock are left.
    h.tap(next.x, next.y);  // within the lock: no page turn
    const Vec2 brow = p.eyebrowTool()->getPosition();
    h.down(brow.x, brow.y);
    h.step();
    EXPECT_EQ(p.toolPage(), 0);
    EXPECT_EQ(p.flags(), std::vector<bool>(5, false));
    EXPECT_EQ(allEffects(), 0);
    // Lifts the finger, so that the taps further down begin with none on the screen.
    h.up(brow.x, brow.y);
    h.step();
    // Nothing in between closed the locks again: they open 1.2 s after the first touch.
    h.advance(0.2f);
    // Had the two touches at about 1.0 s renewed the locks, they would stay closed until about 2.2
    // s and these checks would fail.
    EXPECT_EQ(p.bottomPanelBusy(), 0);
    EXPECT_EQ(p.sidePanelBusy(), 0);
    EXPECT_FLOAT_EQ(p.eyebrowGrid()->getPositionX(), 1000);  // no catalogue came in
    EXPECT_EQ(p.sidePanel()->getPositionX(), 1000);
    h.clearLines();
    h.tap(brow.x, brow.y);
    EXPECT_EQ(effects("EyeBrow1.mp3"), 1);
    h.tap(next.x, next.y);  // the tool touch locked the arrows too
    EXPECT_EQ(p.toolPage(), 0);
    // With the locks open again the same tap does turn the page, so it was the lock that stopped
    // it before.
    waitGates();
    h.tap(next.x, next.y);
    EXPECT_EQ(p.toolPage(), 1);
}

TEST_F(MakeUpCatalogue, OpeningASecondCatalogueSlidesTheFirstOutWhileTheSidePanelStays) {
    P p = probe();
    touchTool(p.eyebrowTool());
    h.advance(1.1f);
    ASSERT_FLOAT_EQ(p.eyebrowGrid()->getPositionX(), 660);
    // The first tool touch closed the locks; without the wait the second tool would be ignored.
    waitGates();
    touchTool(p.eyeshadowBox());
    h.advance(0.5f);
    // Half way: both grids are on their way and the side panel has not moved.
    EXPECT_GT(p.eyebrowGrid()->getPositionX(), 700);
    // The bounds are wide on purpose: they show that the grid has left 660 and not yet reached
    // 1000, whatever the course of the slide.
    EXPECT_LT(p.eyebrowGrid()->getPositionX(), 1000);
    EXPECT_GT(p.eyeshadowGrid()->getPositionX(), 660);
    EXPECT_LT(p.eyeshadowGrid()->getPositionX(), 1000);
    // Checked in the middle of the slide, because a panel that went out and came in again would
    // also be at 700 in the end.
    EXPECT_FLOAT_EQ(p.sidePanel()->getPositionX(), 700);
    h.advance(0.6f);
    EXPECT_FLOAT_EQ(p.eyebrowGrid()->getPositionX(), 1000);
    EXPECT_FLOAT_EQ(p.eyeshadowGrid()->getPositionX(), 660);
    EXPECT_FLOAT_EQ(p.sidePanel()->getPositionX(), 700);
}

TEST_F(MakeUpCatalogue, ALensHidesTheDefaultEyesForTheVisitAndGoesIntoTheCanvasAtOnce) {
    // Taken by its place in the table, which has to stay the lens.
    const CategoryCase lens = categoryCases()[5];
    P p = probe();
    choose(lens, 3);
    EXPECT_FALSE(p.defaultEyeball()->isVisible());
    EXPECT_TRUE(p.eyeballStyles()[3]->isVisible());
    // The bare face with its default features and the one chosen lens. Drawn by themselves they
    // must give the canvas pixel for pixel, so the lens is in it without waiting for a brush.
    std::vector<Node*> drawn{p.bgSprite(),      p.charSprite(),     p.defaultEyebrow(), p.whiteEyesSprite(),
                             p.defaultEyeball(), p.defaultMaskara(), p.defaultLips(),    p.eyeballStyles()[3]};
    EXPECT_EQ(differing(canvasPixels(), drawnAlone(drawn)), 0);
    // Another lens replaces the first; the default eyes never return, not even after another rebuild.
    tapCell(p.eyeballGrid(), 0);
    // Lets the locks of this tap run out, since the choice that follows has to touch a tool.
    waitGates();
    EXPECT_FALSE(p.eyeballStyles()[3]->isVisible());
    EXPECT_TRUE(p.eyeballStyles()[0]->isVisible());
    choose(categoryCases()[0], 1);
    EXPECT_FALSE(p.defaultEyeball()->isVisible());
}

TEST_F(MakeUpCatalogue, AnEarringShowsAtOnceAboveTheFaceAndReplacesTheOneBefore) {
    const CategoryCase earring = categoryCases()[6];
    P p = probe();
    const std::vector<std::uint32_t> canvas = canvasPixels();
    choose(earring, 1);
    EXPECT_TRUE(p.earringStyles()[1]->isVisible());
    // The earring is not part of the canvas, so it has to lie above it or the face would cover it.
    EXPECT_GT(p.earringStyles()[1]->getLocalZOrder(), p.faceCanvas()->getLocalZOrder());
    // The catalogue is still open, so the next cell is tapped without going through the tool
    // again.
    tapCell(p.earringGrid(), 4);
    EXPECT_EQ(N_earring, 5);
    EXPECT_FALSE(p.earringStyles()[1]->isVisible());
    EXPECT_TRUE(p.earringStyles()[4]->isVisible());
    // Compared with the canvas from before the first earring, so neither of the two choices may
    // have changed it.
    EXPECT_EQ(differing(canvas, canvasPixels()), 0);
}

TEST_F(MakeUpCatalogue, ARecycledEyebrowCellKeepsItsSmallPictureAndShowsItsOwnStyle) {
    P p = probe();
    touchTool(p.eyebrowTool());
    h.advance(1.1f);
    GridView* grid = p.eyebrowGrid();
    // Remembers which cell object showed which index, so that a reused cell can be told from a new
    // one after the scroll.
    std::map<TableViewCell*, ssize_t> before;
    for (ssize_t i = 0; i < 8; ++i)
        if (TableViewCell* c = grid->cellAtIndex(i)) before[c] = i;
    ASSERT_FALSE(before.empty());
    // Scroll the catalogue to its end: the cells of the first styles are reused for the last.
    h.drag(702, 300, 702, 700, 0.5f);
    // Lets the fling run out, so the cells are read at rest.
    h.advance(2.0f);
    ASSERT_NE(grid->cellAtIndex(7), nullptr);
    int reused = 0;
    for (ssize_t i = 0; i < 8; ++i) {
        TableViewCell* c = grid->cellAtIndex(i);
        // Rows outside the view have no cell.
        if (!c) continue;
        // Counts a cell that was there before under another index; one that kept its index was not
        // reused. count() is asked first because operator[] would add an entry for a new cell.
        reused += before.count(c) > 0 && before[c] != i;
        auto* picture = dynamic_cast<Sprite*>(c->getChildByTag(catalogue::kPictureTag));
        ASSERT_NE(picture, nullptr);
        char file[64];
        // Cell i shows the picture of style i + 1, so a reused cell must have swapped the file of
        // its old style for its new one.
        std::snprintf(file, sizeof file, "Girl_Makeup_Side_Eyebrow_%d.png", static_cast<int>(i + 1));
        EXPECT_EQ(picture->getFileName(), file);
        // The small scale belongs to the cell and has to outlast the change of picture; a reuse
        // that set it back to 1 would fail here.
        EXPECT_FLOAT_EQ(picture->getScaleX(), 0.6f) << file;
        EXPECT_FLOAT_EQ(picture->getScaleY(), 0.6f) << file;
        EXPECT_EQ(picture->getPosition(), Vec2(5, 0));
    }
    // Without a reused cell the loop above would pass on new cells alone and say nothing about
    // recycling.
    EXPECT_GT(reused, 0);
}

}  // namespace
}  // namespace makeup_test
