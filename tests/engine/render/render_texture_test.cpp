// Render textures: clear, drawing a node with its visible children, brush stamps, showing, saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

std::uint32_t pixelAt(RenderTexture* rt, int x, int y) {
    return rt->getTexture()->pixels()[y * rt->getTexture()->getPixelsWide() + x];
}

Sprite* solidSprite(int w, int h, std::uint32_t pixel) {
    Texture2D* t = test::solidTexture(w, h, pixel);
    Sprite* s = Sprite::createWithTexture(t);
    t->release();
    return s;
}

}  // namespace

TEST(RenderTexture, ClearVisitAndStampLandInOrder) {
    test::Harness h;
    RenderTexture* rt = RenderTexture::create(4, 4);
    EXPECT_EQ(rt->getContentSize(), Size(4, 4));
    rt->clear(0, 0, 0, 1);
    EXPECT_EQ(pixelAt(rt, 0, 0), 0xff000000u);

    // A parent with a visible and a hidden child; world (x, y) lands on canvas pixel (x, H - y).
    Node* parent = Node::create();
    Sprite* shown = solidSprite(1, 1, 0xffff0000);
    shown->setPosition(0.5f, 3.5f);  // world square (0,3)-(1,4): pixel (0, 0)
    Sprite* hidden = solidSprite(1, 1, 0xff00ff00);
    hidden->setPosition(1.5f, 3.5f);
    hidden->setVisible(false);
    parent->addChild(shown);
    parent->addChild(hidden);
    rt->begin();
    parent->visit();
    rt->end();
    EXPECT_EQ(pixelAt(rt, 0, 0), 0xffff0000u);
    EXPECT_EQ(pixelAt(rt, 1, 0), 0xff000000u);

    // A half-alpha erasing brush halves every channel under it, alpha included; nothing else changes.
    Sprite* brush = solidSprite(2, 2, 0x80000000);
    ASSERT_TRUE(brush->setBlendFunc(kBlendErase));
    brush->setPosition(1, 1);  // world (0,0)-(2,2): pixels x 0..1, rows 2..3
    rt->begin();
    brush->visit();
    rt->end();
    Director::getInstance()->getRenderer().flush();
    EXPECT_EQ(pixelAt(rt, 0, 3), 0x7f000000u);
    EXPECT_EQ(pixelAt(rt, 1, 2), 0x7f000000u);
    EXPECT_EQ(pixelAt(rt, 2, 2), 0xff000000u);

    // A rebuild covers every stamp again.
    rt->clear(0, 0, 0, 1);
    EXPECT_EQ(pixelAt(rt, 0, 3), 0xff000000u);
}

TEST(RenderTexture, ShowsItsCanvasAsANodeWithItsOpacity) {
    test::Harness h;
    Scene* scene = Scene::create();
    RenderTexture* rt = RenderTexture::create(768, 1024);
    rt->clear(1, 0, 0, 1);
    rt->setPosition(384, 512);
    rt->setOpacity(128);
    scene->addChild(rt);
    h.run(scene);
    h.step();
    Director::getInstance()->drawFrame();
    const std::uint32_t* frame = Director::getInstance()->framePixels();
    EXPECT_EQ(frame[0], 0xff800000u);
    EXPECT_EQ(frame[768 * 1024 - 1], 0xff800000u);
}

TEST(RenderTexture, SavesAPngWithAlphaIntoTheWritableFolderAndRefreshesItsCachedPicture) {
    test::Harness h;
    RefPtr<RenderTexture> rt(RenderTexture::create(3, 2));  // kept across the frame that completes the file
    rt->clear(0, 0, 1, 0.5f);
    ASSERT_TRUE(rt->saveToFile("screenshot1.png"));
    EXPECT_EQ(h.countTrace("[file] screenshot1.png"), 0);  // written on the writer's thread, for the next frame
    h.step();
    EXPECT_EQ(h.countTrace("[file] screenshot1.png"), 1);
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodeImage(test::readBytes(h.writableDir() + "/screenshot1.png"), image, error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels[0], pixelAt(rt.get(), 0, 0));

    // Saved again under the same name (the next visit's first snapshot): a new sprite shows the new picture.
    const std::string path = FileUtils::getInstance().getWritablePath() + "screenshot1.png";
    Sprite* before = Sprite::create(path);
    EXPECT_EQ(before->getTexture()->pixels()[0], pixelAt(rt.get(), 0, 0));
    rt->clear(1, 0, 0, 1);
    ASSERT_TRUE(rt->saveToFile("screenshot1.png"));
    Sprite* after = Sprite::create(path);  // waits for the write in flight
    EXPECT_EQ(h.countTrace("[file] screenshot1.png"), 2);
    EXPECT_EQ(after->getTexture()->pixels()[0], 0xffff0000u);
    EXPECT_NE(before->getTexture()->pixels()[0], 0xffff0000u);
}

// The panel shows a picture just saved without decoding its file: the cache is handed the pixels, and they must be
// what the file reads back as (the file's straight alpha clamps colours above their alpha), never an older picture.
TEST(RenderTexture, ASavedPictureIsCachedExactlyAsItsFileReadsBack) {
    test::Harness h;
    TextureCache& cache = Director::getInstance()->getTextureCache();
    const std::string path = FileUtils::getInstance().getWritablePath() + "screenshot1.png";
    RefPtr<RenderTexture> rt(RenderTexture::create(256, 16));
    auto paint = [&](std::uint32_t seed) {
        std::uint32_t* px = rt->getTexture()->mutablePixels();
        for (std::uint32_t i = 0; i < 256 * 16; ++i) {
            // Every alpha with colours within it, which the file keeps exactly, and in the blue channel colours
            // above their alpha (a canvas stamped by hand can hold them), which it does not.
            const std::uint32_t a = i & 0xff, c = (i * 7 + seed) % (a + 1);
            px[i] = (a << 24) | (c << 16) | (((c + seed) % (a + 1)) << 8) | ((i >> 8) * 17 + seed) % 256;
        }
        rt->getTexture()->pixelsChanged();
    };
    for (const std::uint32_t seed : {0u, 5u}) {
        paint(seed);
        ASSERT_TRUE(rt->saveToFile("screenshot1.png"));
        EXPECT_EQ(cache.getTextureForKey(path), nullptr) << "the older picture is not served while this one is written";
        h.step();
        Texture2D* cached = cache.getTextureForKey(path);
        ASSERT_NE(cached, nullptr) << "seed " << seed;
        EXPECT_EQ(Sprite::create(path)->getTexture(), cached) << "shown without a decode";
        DecodedImage file;
        std::string error;
        ASSERT_TRUE(decodeImage(test::readBytes(h.writableDir() + "/screenshot1.png"), file, error)) << error;
        ASSERT_EQ(cached->getPixelsWide() * cached->getPixelsHigh(), file.width * file.height);
        const std::uint32_t* canvas = rt->getTexture()->pixels();
        int rounded = 0, wrong = 0;
        for (int i = 0; i < file.width * file.height; ++i) {
            rounded += canvas[i] != file.pixels[i];
            wrong += cached->pixels()[i] != file.pixels[i];
        }
        EXPECT_GT(rounded, 0) << "the fixture must hold pixels the file rounds";
        EXPECT_EQ(wrong, 0) << "seed " << seed;
    }
}

TEST(RenderTexture, SaveIntoAnUnwritableFolderLogsAndFails) {
    test::Harness h;
    FileUtils::getInstance().setWritablePath("/nonexistent-folder/");
    RenderTexture* rt = RenderTexture::create(2, 2);
    EXPECT_FALSE(rt->saveToFile("screenshot1.png"));
    EXPECT_EQ(h.tracesStartingWith("[file]").size(), 0u);
    ASSERT_EQ(h.errorLines().size(), 1u);
    EXPECT_NE(h.errorLines()[0].find("/nonexistent-folder/screenshot1.png"), std::string::npos);
}

// A picture of the dense set measures its points and lands on a canvas of its density pixel for pixel; a canvas of
// one pixel a point (a capture to save) takes the average of each 2 x 2 of its pixels.
TEST(RenderTexture, ADensePictureKeepsItsPixelsOnADenseCanvasAndIsAveragedOnAPlainOne) {
    test::Harness h;
    const std::uint32_t quad[] = {0xff000000u, 0xff0000ffu, 0xff00ff00u, 0xffff0000u};
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[4]);
    std::copy(quad, quad + 4, px.get());
    RefPtr<Texture2D> picture(Texture2D::createWithPixels(2, 2, std::move(px)));
    picture->setDensity(2);
    Sprite* sprite = Sprite::createWithTexture(picture.get());
    EXPECT_EQ(sprite->getContentSize(), Size(1, 1));
    sprite->setPosition(0.5f, 1.5f);  // world square (0,1)-(1,2): the top-left point of a 2 x 2 canvas

    RenderTexture* dense = RenderTexture::create(2, 2, PixelFormat::RGBA8888, 2);
    EXPECT_EQ(dense->getContentSize(), Size(2, 2));
    EXPECT_EQ(dense->getTexture()->getPixelsWide(), 4);
    RenderTexture* plain = RenderTexture::create(2, 2);
    for (RenderTexture* rt : {dense, plain}) {
        rt->clear(0, 0, 0, 0);
        rt->begin();
        sprite->visit();
        rt->end();
    }
    Director::getInstance()->getRenderer().flush();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pixelAt(dense, i % 2, i / 2), quad[i]) << "pixel " << i;
    EXPECT_EQ(pixelAt(dense, 2, 0), 0u);
    const std::uint32_t mean = pixelAt(plain, 0, 0);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>(mean >> shift & 0xffu), 64, 1) << "shift " << shift;
    EXPECT_EQ(mean >> 24, 0xffu);
    EXPECT_EQ(pixelAt(plain, 1, 0), 0u);
}

// A canvas at a screen's own pixels per point measures the points it was made for exactly, whatever its pixels
// round to, and shows what was drawn into it as the frame would have drawn it there: on a screen of that scale the
// canvas is a plain copy, so a picture baked into it looks exactly as the picture drawn straight onto the frame.
TEST(RenderTexture, ACanvasAtTheFramesDensityMeasuresItsPointsAndShowsItsPictureAsTheFrameWould) {
    const struct {
        Size frame;
        int pixelsWide, pixelsHigh;
    } rows[] = {
        {{384, 512}, 384, 512},
        {{576, 768}, 576, 768},
        // 0.911 pixels a point: 699.75 pixels wide, rounded up, and shown an eighth of a pixel left of the
        // letterbox's edge, on whole pixels as the picture itself is.
        {{700, 933}, 700, 933},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.frame.width << " x " << r.frame.height);
        test::Harness h(r.frame);
        Scene* scene = Scene::create();
        h.run(scene);
        // A picture of sharp stripes at a fractional place, so any resampling of it shows.
        std::vector<std::uint32_t> stripes(static_cast<std::size_t>(61) * 37);
        for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = i % 3 ? 0xff2060a0u : 0xfff0e010u;
        RefPtr<Texture2D> stripesTexture(test::textureOf(61, 37, stripes));
        stripesTexture->release();  // textureOf retains for its caller
        Sprite* picture = Sprite::createWithTexture(stripesTexture.get());
        picture->setPosition(301.3f, 700.6f);
        scene->addChild(picture);
        h.step();
        Director::getInstance()->drawFrame();
        const std::size_t count = static_cast<std::size_t>(r.frame.width * r.frame.height);
        const std::vector<std::uint32_t> straight(Director::getInstance()->framePixels(),
                                                  Director::getInstance()->framePixels() + count);

        const float density = std::min(r.frame.width / 768.0f, r.frame.height / 1024.0f);
        RenderTexture* canvas = RenderTexture::create(768, 1024, PixelFormat::RGBA8888, density);
        EXPECT_EQ(canvas->getContentSize(), Size(768, 1024));
        EXPECT_EQ(canvas->getTexture()->getPixelsWide(), r.pixelsWide);
        EXPECT_EQ(canvas->getTexture()->getPixelsHigh(), r.pixelsHigh);
        canvas->clear(0, 0, 0, 0);
        canvas->begin();
        picture->visit();
        canvas->end();
        picture->setVisible(false);
        canvas->setPosition(384, 512);
        scene->addChild(canvas);
        EXPECT_EQ(canvas->getBoundingBox(), Rect(0, 0, 768, 1024));
        h.step();
        Director::getInstance()->drawFrame();
        const std::uint32_t* shown = Director::getInstance()->framePixels();
        int worst = 0;
        for (std::size_t i = 0; i < count; ++i)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(static_cast<int>(shown[i] >> shift & 0xffu) -
                                                 static_cast<int>(straight[i] >> shift & 0xffu)));
        EXPECT_EQ(worst, 0);
        EXPECT_TRUE(h.errorLines().empty());
    }
}
