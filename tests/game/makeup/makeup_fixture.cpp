// The makeup tests' shared table of the seven categories and their readings of pictures and the canvas.
#include "tests/game/makeup/makeup_fixture.h"

using namespace lume;

namespace makeup_test {

// Builds the table that lets one test body drive seven categories, and turns pictures into values
// that tests can compare. Row order matters, since tests also pick rows by position, such as 3 for
// lipstick and 5 for lens. The two readers work on raw pixels: one renders a list of nodes off
// screen as an expected canvas, the other averages opaque pixels to find a feature's middle.
std::vector<CategoryCase> categoryCases() {
    return {
        {"eyebrow", 0, &P::eyebrowTool, &P::eyebrowGrid, 102, &N_eyebrow, 0, "EyeBrow1.mp3", "eyebrow.mp3",
         &P::eyebrowStyles, false, "Girl_Makeup_Side_Eyebrow_%d.png"},
        {"eyeshadow", 0, &P::eyeshadowBox, &P::eyeshadowGrid, 103, &N_eyeshadow, 1, "Eyeshadow (1).mp3",
         "Eyeshadow.mp3", &P::eyeshadowStyles, false, "Girl_Makeup_Side_Eyeshadow_%d.png"},
        {"mascara", 1, &P::maskaraPanelTool, &P::maskaraGrid, 104, &N_maskara, 2, nullptr, "Necklace.mp3",
         &P::maskaraStyles, false, "Girl_Makeup_Side_Maskara_%d.png"},
        {"lipstick", 1, &P::lipsTool, &P::lipsGrid, 108, &N_lips, 3, "Lipstick (2).mp3", "Lips.mp3", &P::lipsStyles,
         false, "Girl_Makeup_Side_Lips_%d.png"},
        {"blush", 2, &P::blusherTool, &P::blushGrid, 107, &N_blusher, 4, "Blush (1).mp3", "Blush.mp3",
         &P::blushStyles, false, "Girl_Makeup_Side_Blush_%d.png"},
        {"lens", 2, &P::eyeballTool, &P::eyeballGrid, 101, &N_eyeball, -1, "Eyelens (2).mp3", "iball1.mp3",
         &P::eyeballStyles, true, "Girl_Makeup_Side_Eyeball_%d.png"},
        {"earring", 3, &P::earringTool, &P::earringGrid, 106, &N_earring, -1, "Earings (4).mp3", "Hair.mp3",
         &P::earringStyles, true, "Girl_Makeup_Side_Earring_%d.png"},
    };
}

std::vector<std::uint32_t> MakeUpTest::drawnAlone(const std::vector<Node*>& layers) {
    RenderTexture* canvas = RenderTexture::create(768, 1024);
    canvas->clear(0, 0, 0, 1);
    canvas->begin();
    // List order is drawing order, so a later layer covers an earlier one.
    for (Node* n : layers) n->visit();
    canvas->end();
    const std::uint32_t* px = canvas->getTexture()->pixels();
    return {px, px + static_cast<std::size_t>(768 * 1024)};
}

Vec2 MakeUpTest::featureCentre(Sprite* s) {
    Texture2D* tex = s->getTexture();
    const int w = tex->getPixelsWide(), hgt = tex->getPixelsHigh();
    double sx = 0, sy = 0;
    long n = 0;
    const std::uint32_t* px = tex->pixels();
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x)
            if ((px[static_cast<std::size_t>(y * w + x)] >> 24) >= 200) {
                sx += x + 0.5;
                // Row 0 is the top of the picture while design y grows upwards; with a height of
                // 100, row 0 gives 99.5, that pixel's middle.
                sy += hgt - 1 - y + 0.5;
                ++n;
            }
    // Without an opaque pixel the mean below would divide by zero, so the sprite's position is
    // returned.
    if (n == 0) return s->getPosition();
    const Rect box = s->getBoundingBox();
    // Pixel offsets are added unscaled, which is right only for a sprite at scale 1.
    return {box.origin.x + static_cast<float>(sx / static_cast<double>(n)),
            box.origin.y + static_cast<float>(sy / static_cast<double>(n))};
}

}  // namespace makeup_test
