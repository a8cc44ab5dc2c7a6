// The copies kept with textures stay within their budget as they grow, frame by frame: what is past it goes at
// once, least recently shown first, but never what the frame being drawn shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// Three of these copies are past the budget, two are within it.
constexpr int kSide = 800;
constexpr float kFrameScale = 2.0f;
constexpr int kFramePixels = 1600;
constexpr std::size_t kCopyBytes = std::size_t{kFramePixels} * kFramePixels * 4;

// One frame showing the given textures, each over the whole frame at the frame's scale.
void showFrame(Renderer& r, FrameBuffer& frame, const std::vector<Texture2D*>& shown) {
    beginDerivedImagesFrame();
    frame.clear(Color4B{0, 0, 0, 255});
    r.pushTarget(frame.target(),
                 AffineTransform{kFrameScale, 0, 0, -kFrameScale, 0, static_cast<float>(kFramePixels)});
    for (Texture2D* t : shown) r.drawTexture(*t, AffineTransform::identity(), 128, kBlendAlphaPremultiplied, false);
    r.popTarget();
}

TEST(DerivedImages, CopiesPastTheBudgetGoAsMoreAreMadeButNeverThoseTheFrameShows) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Texture2D* a = test::solidTexture(kSide, kSide, 0xff204060u);
    Texture2D* b = test::solidTexture(kSide, kSide, 0xff604020u);
    Texture2D* c = test::solidTexture(kSide, kSide, 0xff406020u);
    Renderer r;
    FrameBuffer frame;
    frame.resize(kFramePixels, kFramePixels);
    showFrame(r, frame, {a});
    showFrame(r, frame, {b});
    EXPECT_EQ(derivedImageBytes(), 2 * kCopyBytes);
    // The third copy is past the budget: the one shown longest ago goes while the frame is drawn.
    showFrame(r, frame, {c});
    EXPECT_EQ(derivedImageBytes(), 2 * kCopyBytes);
    EXPECT_FALSE(a->data().scaledCopy(kFramePixels, kFramePixels));
    EXPECT_TRUE(c->data().scaledCopy(kFramePixels, kFramePixels));
    // A frame that shows all three keeps all three, past the budget: dropping one would only make it again.
    showFrame(r, frame, {a, b, c});
    EXPECT_EQ(derivedImageBytes(), 3 * kCopyBytes);
    a->release();
    b->release();
    c->release();
}

}  // namespace
