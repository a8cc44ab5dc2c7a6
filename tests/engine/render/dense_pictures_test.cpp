// Pictures of the dense set: read from the dense folder at the dense art density, sized in points, and decoded only
// when first needed (a scene's shown ones as it starts, hidden ones when drawn); a twin that does not decode then
// is one error naming it, and a clear picture at its size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/platform/transition.h"
#include "tests/support/harness.h"

using namespace lume;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kInk = 0xff336699u;

class DensePictures : public ::testing::Test {
protected:
    DensePictures() : root_(fs::temp_directory_path() / ("starlume-dense-pictures-" + std::to_string(::getpid()))) {
        fs::create_directories(root_ / "2x");
        FileUtils& files = FileUtils::getInstance();
        files.setSearchPaths({root_.string()});
        files.setDenseFolder("2x");
        files.setArtDensity(kDenseArt);
    }
    ~DensePictures() override {
        FileUtils::getInstance().setDenseFolder(FileUtils::kDefaultDenseFolder);
        FileUtils::getInstance().setArtDensity(1);
        fs::remove_all(root_);
    }
    void picture(const std::string& relative, int w, int h) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, kInk);
        std::string error;
        ASSERT_TRUE(encodePngFile((root_ / relative).string(), w, h, pixels.data(), error)) << error;
    }
    TextureCache& cache() { return Director::getInstance()->getTextureCache(); }

    test::Harness h_;
    fs::path root_;
};

TEST_F(DensePictures, ATwinIsSizedInPointsAndDecodedWhenItsPixelsAreFirstNeeded) {
    picture("face.png", 3, 2);
    picture("2x/face.png", 6, 4);
    picture("plain.png", 3, 2);  // no twin: the 1x picture, decoded as it loads
    Texture2D* face = cache().addImage("face.png");
    EXPECT_EQ(face->getContentSize(), Size(3, 2));
    EXPECT_EQ(face->getPixelsWide(), 6);
    EXPECT_FALSE(face->isDecoded());
    EXPECT_EQ(face->pixels()[23], kInk);
    EXPECT_TRUE(face->isDecoded());
    Texture2D* plain = cache().addImage("plain.png");
    EXPECT_EQ(plain->getDensity(), 1);
    EXPECT_TRUE(plain->isDecoded());
    EXPECT_TRUE(h_.errorLines().empty());
}

TEST_F(DensePictures, AScenePaysForItsShownPicturesAsItStartsAndLeavesHiddenOnesInTheirFiles) {
    picture("2x/shown.png", 4, 4);
    picture("shown.png", 2, 2);
    picture("2x/hidden.png", 4, 4);
    picture("hidden.png", 2, 2);
    picture("2x/clear.png", 4, 4);
    picture("clear.png", 2, 2);
    Scene* scene = Scene::create();
    Sprite* shown = Sprite::create("shown.png");
    Sprite* hidden = Sprite::create("hidden.png");
    hidden->setVisible(false);
    Sprite* clear = Sprite::create("clear.png");  // visible, but at opacity 0 it draws nothing
    clear->setOpacity(0);
    for (Sprite* s : {shown, hidden, clear}) scene->addChild(s);
    h_.run(scene);
    h_.step();  // the frame's updates, before it is drawn
    EXPECT_TRUE(shown->getTexture()->isDecoded());
    EXPECT_FALSE(hidden->getTexture()->isDecoded());
    EXPECT_FALSE(clear->getTexture()->isDecoded());
    hidden->setVisible(true);
    clear->setOpacity(1);
    h_.step();
    Director::getInstance()->drawFrame();
    EXPECT_TRUE(hidden->getTexture()->isDecoded());
    EXPECT_TRUE(clear->getTexture()->isDecoded());
}

// Over a fade the scene going out is drawn first, then the new one: the two scenes' pictures are never decoded
// together, but one that both show stays decoded, and pictures decoded again come back as they were.
TEST_F(DensePictures, AFadeDecodesTheNewScenesPicturesOnlyOnceTheOldScenesHaveGone) {
    for (const char* name : {"old.png", "new.png", "both.png"}) {
        picture(name, 2, 2);
        picture(std::string("2x/") + name, 4, 4);
    }
    Scene* first = Scene::create();
    Sprite* old = Sprite::create("old.png");
    Sprite* oldHidden = Sprite::create("both.png");
    first->addChild(old);
    first->addChild(oldHidden);
    oldHidden->getTexture()->data();
    oldHidden->setVisible(false);
    // Made before the first scene runs: its view sets the density of a frame at the design size.
    RefPtr<Scene> second(Scene::create());
    Sprite* fresh = Sprite::create("new.png");
    second->addChild(fresh);
    second->addChild(Sprite::create("both.png"));
    h_.run(first);
    h_.step();
    Director::getInstance()->drawFrame();
    ASSERT_TRUE(old->getTexture()->isDecoded());

    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, second.get()));
    h_.advance(0.25f);
    EXPECT_TRUE(old->getTexture()->isDecoded());
    EXPECT_FALSE(fresh->getTexture()->isDecoded());
    h_.advance(0.5f);
    EXPECT_FALSE(old->getTexture()->isDecoded());
    EXPECT_TRUE(fresh->getTexture()->isDecoded());
    EXPECT_TRUE(oldHidden->getTexture()->isDecoded());
    EXPECT_EQ(old->getTexture()->pixels()[15], kInk);
    EXPECT_TRUE(h_.errorLines().empty());
}

TEST_F(DensePictures, APictureDrawnIntoKeepsItsPixels) {
    picture("2x/drawn.png", 4, 4);
    picture("drawn.png", 2, 2);
    Texture2D* drawn = cache().addImage("drawn.png");
    drawn->mutablePixels()[0] = 0;
    drawn->pixelsChanged();
    drawn->letGoOfPixels();
    EXPECT_TRUE(drawn->isDecoded());
    EXPECT_EQ(drawn->pixels()[0], 0u);
}

TEST_F(DensePictures, ATwinThatDoesNotDecodeIsOneErrorAndStaysClearAtItsSize) {
    picture("2x/broken.png", 8, 8);
    picture("broken.png", 4, 4);
    const fs::path twin = root_ / "2x" / "broken.png";
    fs::resize_file(twin, 45);  // its header whole, its pixels cut short
    Texture2D* broken = cache().addImage("broken.png");
    EXPECT_EQ(broken->getContentSize(), Size(4, 4));
    ASSERT_NE(broken->pixels(), nullptr);
    EXPECT_EQ(broken->pixels()[0], 0u);
    EXPECT_EQ(broken->getPixelsWide(), 8);
    ASSERT_EQ(h_.errorLines().size(), 1u);
    EXPECT_NE(h_.errorLines()[0].find("broken.png"), std::string::npos) << h_.errorLines()[0];
    broken->pixels();
    EXPECT_EQ(h_.errorLines().size(), 1u);
}

}  // namespace
