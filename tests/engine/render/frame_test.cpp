// The frame: design points mapped into the window's pixels, the letterbox bands around the design area showing
// the backdrop, softened, and nothing else.
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

TEST(Frame, ShowAllCentresTheDesignAreaAndNothingButTheBackdropReachesTheBands) {
    // 1536 x 1024 pixels: the 768 x 1024 design area at scale 1 in the middle, 384-pixel bands either side.
    test::Harness h(Size(1536, 1024));
    Scene* scene = Scene::create();
    Texture2D* white = test::solidTexture(768, 1024, 0xffffffff);
    Sprite* full = Sprite::createWithTexture(white);
    full->setPosition(384, 512);
    scene->addChild(full);
    Texture2D* red = test::solidTexture(200, 1024, 0xffff0000);
    Sprite* outside = Sprite::createWithTexture(red);  // hangs off the left of the design area
    outside->setPosition(-100, 512);
    scene->addChild(outside);
    white->release();
    red->release();
    const std::uint32_t band = 0xffcccccc;  // the white backdrop, dimmed
    h.run(scene);
    h.step();
    Director::getInstance()->drawFrame();
    const std::uint32_t* px = Director::getInstance()->framePixels();
    auto at = [px](int x, int y) { return px[y * 1536 + x]; };
    EXPECT_EQ(at(383, 500), band);
    EXPECT_EQ(at(384, 500), 0xffffffffu);
    EXPECT_EQ(at(1151, 0), 0xffffffffu);
    EXPECT_EQ(at(1152, 1023), band);
    EXPECT_EQ(at(0, 0), band);
}

TEST(Frame, SavesTheShownFrameAsAPng) {
    test::Harness h(Size(96, 128));
    Scene* scene = Scene::create();
    h.run(scene);
    h.step();
    const std::string path = h.writableDir() + "/shot.png";
    ASSERT_TRUE(Director::getInstance()->saveFrame(path));
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodeImage(test::readBytes(path), image, error)) << error;
    EXPECT_EQ(image.width, 96);
    EXPECT_EQ(image.height, 128);
    EXPECT_EQ(image.pixels[0], 0xff000000u);
}
