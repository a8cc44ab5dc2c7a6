// The wardrobe grids: their cells and thumbnails (recycled, not remade, when scrolled), and what choosing an
// item does: exactly that item worn, the default hair gone for good, the sound, and a sparkle that goes again.
#include "engine/ui/table_view_cell.h"
#include "tests/game/dressup/dressup_fixture.h"

using namespace lume;

namespace dressup_test {
namespace {

using DressupWardrobe = DressupTest;

Sprite* picture(TableViewCell* cell) { return cell ? dynamic_cast<Sprite*>(cell->getChildByTag(123)) : nullptr; }

TEST_F(DressupWardrobe, EachGridShowsItsEightThumbnailsInOneColumnFromTheTop) {
    for (const Wardrobe& w : wardrobes()) {
        SCOPED_TRACE(w.name);
        GridView* g = grid(w);
        EXPECT_EQ(view()->numberOfCellsInTableView(g), 8);
        EXPECT_EQ(view()->tableCellSizeForIndex(g, 5), Size(85, 150));
        for (int i = 0; i < 4; ++i) {  // the rows in view at the start
            TableViewCell* cell = g->cellAtIndex(i);
            ASSERT_NE(cell, nullptr) << i;
            ASSERT_EQ(cell->getChildrenCount(), 1u);
            Sprite* thumb = picture(cell);
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(thumb->getFileName(), numbered(w.thumbnailFormat, i + 1));
            EXPECT_EQ(thumb->getPosition(), w.thumbnailAt);
            EXPECT_EQ(thumb->getAnchorPoint(), Vec2(0, 0));
        }
    }
}

TEST_F(DressupWardrobe, AThumbnailScrolledOutAndBackComesFromARecycledCellRepictured) {
    GridView* g = probe().dressGrid();
    std::vector<TableViewCell*> first;
    for (int i = 0; i < 4; ++i) first.push_back(g->cellAtIndex(i));
    g->setContentOffset({0, 0});  // the bottom: items 5 to 8
    for (int i = 4; i < 8; ++i) {
        TableViewCell* cell = g->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end()) << "cell " << i << " is new";
        EXPECT_EQ(picture(cell)->getFileName(), numbered("dpanel_dress%d.png", i + 1));
        EXPECT_EQ(cell->getChildrenCount(), 1u);
    }
    g->setContentOffset(g->minContainerOffset());  // back to the top
    for (int i = 0; i < 4; ++i) {
        TableViewCell* cell = g->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end()) << "cell " << i << " is new";
        EXPECT_EQ(picture(cell)->getFileName(), numbered("dpanel_dress%d.png", i + 1));
        EXPECT_EQ(picture(cell)->getPosition(), Vec2(0, 45));
    }
}

TEST_F(DressupWardrobe, AGridOfNoCategoryGetsNoCellMade) {
    GridView* stranger = GridView::create(view(), Size(130, 550));
    stranger->setTag(9999);
    EXPECT_EQ(view()->tableCellAtIndex(stranger, 0), nullptr);
    view()->tableCellTouched(stranger, nullptr);  // nothing to put on, nothing breaks
    EXPECT_TRUE(sparkles().empty());
}

TEST_F(DressupWardrobe, ChoosingAnItemWearsExactlyItWithItsSoundAndASparkle) {
    for (const Wardrobe& w : wardrobes()) {
        SCOPED_TRACE(w.name);
        resetGameState();
        restart();
        h.clearLines();
        open(w);
        choose(2);
        choose(1);
        EXPECT_EQ(visibleItems(w), std::vector<int>{2});
        EXPECT_EQ(effects(w.chooseSound), 2);
        EXPECT_EQ(probe().defaultHair()->isVisible(), std::string(w.name) != "hair");
        const std::vector<ParticleSystem*> stars = sparkles();
        ASSERT_EQ(stars.size(), 2u);
        EXPECT_EQ(stars.back()->getPosition(), w.sparkleAt);
        EXPECT_EQ(stars.back()->getLocalZOrder(), 150);
        for (const Wardrobe& other : wardrobes()) {
            if (&other == &w) continue;
            EXPECT_TRUE(visibleItems(other).empty()) << other.name;
        }
    }
}

TEST_F(DressupWardrobe, TheSameItemTwiceStaysOnWithTwoSoundsAndTwoSparkles) {
    const Wardrobe& dress = wardrobes()[1];
    open(dress);
    choose(0);
    choose(0);
    EXPECT_EQ(visibleItems(dress), std::vector<int>{1});
    EXPECT_EQ(effects("Dress.mp3"), 2);
    EXPECT_EQ(sparkles().size(), 2u);
}

TEST_F(DressupWardrobe, AChosenHairHidesTheDefaultHairForGood) {
    const Wardrobe& hair = wardrobes()[0];
    open(hair);
    choose(3);
    EXPECT_FALSE(probe().defaultHair()->isVisible());
    open(wardrobes()[1]);
    choose(0);
    open(hair);
    choose(0);
    EXPECT_FALSE(probe().defaultHair()->isVisible());
    EXPECT_EQ(visibleItems(hair), std::vector<int>{1});
}

TEST_F(DressupWardrobe, WithSoundOffAChoiceIsSilentAndStillSparkles) {
    MUSIC = 1;
    restart();
    h.clearLines();
    open(wardrobes()[5]);
    choose(0);
    EXPECT_EQ(allEffects(), 0);
    EXPECT_EQ(visibleItems(wardrobes()[5]), std::vector<int>{1});
    EXPECT_EQ(sparkles().size(), 1u);
}

TEST_F(DressupWardrobe, TwoHundredChoicesLeaveOnlyAFewSparklesAlive) {
    open(wardrobes()[2]);
    std::size_t most = 0;
    for (int k = 0; k < 200; ++k) {
        choose(k % 4);  // two frames, and four more: a choice every 0.1 s
        h.step(4);
        most = std::max(most, sparkles().size());
    }
    // A sparkle lives its 0.25 s of emission and at most 1.2 s of particle life: at a choice every 0.1 s no more
    // than 15 can be alive at once, however long the player goes on.
    EXPECT_LE(most, 15u) << "sparkles pile up while choosing";
    h.advance(3);
    EXPECT_TRUE(sparkles().empty());
    EXPECT_EQ(effects("Necklace.mp3"), 200);
}

}  // namespace
}  // namespace dressup_test
