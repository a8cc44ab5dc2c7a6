// The copies kept with textures stay within the budget of the renderer that made them as they grow, frame by
// frame: what is past it goes at once, least recently shown first, but never what the frame being drawn shows;
// what is not shown for a while goes; and when their budget goes the next that shows them counts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/composite_paths.h"
#include "engine/render/derived_budget.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// Each texture's copy is 64 x 64 pixels: two fit in the budget, three do not.
constexpr int kSide = 16;
constexpr int kCopySide = 64;
constexpr std::size_t kCopyBytes = std::size_t{kCopySide} * kCopySide * 4;
constexpr std::size_t kBudget = 2 * kCopyBytes + kCopyBytes / 2;
// More frames than a copy outlives its last draw by, with the scans between.
constexpr int kIdleFrames = 128;

// One frame that shows the given textures, each through its copy, as the renderer shows them: every texture of
// the frame marked shown when it is recorded, then the copies made as the draws are carried out.
void showFrame(ScaledCopies& copies, const std::vector<Texture2D*>& shown) {
    copies.budget().beginFrame();
    for (Texture2D* t : shown) t->data().noteShown(copies.budget());
    for (Texture2D* t : shown) {
        const auto copy = copies.scaledCopy(t->data(), kCopySide, kCopySide);
        copies.makeRows(t->data(), *copy, 0, kCopySide);
    }
}

bool hasCopy(Texture2D* t) { return t->data().scaledCopy(kCopySide, kCopySide) != nullptr; }

struct Textures {
    test::Harness harness;  // drains what the test autoreleased when it ends
    Texture2D* a = test::solidTexture(kSide, kSide, 0xff204060u);
    Texture2D* b = test::solidTexture(kSide, kSide, 0xff604020u);
    Texture2D* c = test::solidTexture(kSide, kSide, 0xff406020u);
    ~Textures() {
        a->release();
        b->release();
        c->release();
    }
};

}  // namespace

TEST(DerivedImages, CopiesPastTheBudgetGoAsMoreAreMadeButNeverThoseTheFrameShows) {
    Textures t;
    Compositor compositor;
    ScaledCopies copies(compositor, kBudget);
    showFrame(copies, {t.a});
    showFrame(copies, {t.b});
    EXPECT_EQ(copies.budget().bytes(), 2 * kCopyBytes);
    // The third copy is past the budget: the one shown longest ago goes while the frame is drawn.
    showFrame(copies, {t.c});
    EXPECT_EQ(copies.budget().bytes(), 2 * kCopyBytes);
    EXPECT_FALSE(hasCopy(t.a));
    EXPECT_TRUE(hasCopy(t.b));
    EXPECT_TRUE(hasCopy(t.c));
    // A frame that shows all three keeps all three, past the budget: dropping one would only make it again.
    showFrame(copies, {t.a, t.b, t.c});
    EXPECT_EQ(copies.budget().bytes(), 3 * kCopyBytes);
}

TEST(DerivedImages, ACopyNotShownForAWhileGoesAndOneShownEveryFrameStays) {
    Textures t;
    Compositor compositor;
    ScaledCopies copies(compositor);
    showFrame(copies, {t.a, t.b});
    for (int i = 0; i < kIdleFrames; ++i) showFrame(copies, {t.b});
    EXPECT_FALSE(hasCopy(t.a));
    EXPECT_TRUE(hasCopy(t.b));
    EXPECT_EQ(copies.budget().bytes(), kCopyBytes);
}

// Two renderers, each with its budget: a texture's copies are counted by the first that makes them, the other
// showing it leaves them be; copies whose budget went stay, and the next budget that shows them counts them.
TEST(DerivedImages, ATexturesCopiesAreCountedByOneLiveBudget) {
    Textures t;
    Compositor compositor;
    ScaledCopies first(compositor);
    showFrame(first, {t.a});
    {
        ScaledCopies second(compositor);
        showFrame(second, {t.a, t.b});
        EXPECT_EQ(first.budget().bytes(), kCopyBytes);
        EXPECT_EQ(second.budget().bytes(), kCopyBytes);
    }
    EXPECT_TRUE(hasCopy(t.a));
    EXPECT_TRUE(hasCopy(t.b));
    EXPECT_EQ(first.budget().bytes(), kCopyBytes);
    showFrame(first, {t.b});
    EXPECT_EQ(first.budget().bytes(), 2 * kCopyBytes);
}
