// Every scene built on a screen of two pixels a point shows the dense pictures yet measures what it does at
// 768 x 1024: the same nodes at the same positions and scales, with the same content sizes and bounding boxes in
// design points, labels included; with the pictures as they are a moment later (after a tool bar's page turn).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Dreesup_View.h"
#include "Classes/GameState.h"
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "Classes/LoadingScreen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/Spa_Girl.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

struct Measured {
    std::vector<std::string> lines;  // one per node, in drawing order
    int densePictures = 0, pictures = 0;
};

std::string describe(Node* n) {
    const Vec2 p = n->getPosition();
    const Size c = n->getContentSize();
    const Rect b = n->getBoundingBox();
    char line[256];
    std::snprintf(line, sizeof line, "%s pos=(%.3f,%.3f) scale=(%.4f,%.4f) size=(%.3f,%.3f) box=(%.3f,%.3f %.3fx%.3f)",
                  typeid(*n).name(), p.x, p.y, n->getScaleX(), n->getScaleY(), c.width, c.height, b.origin.x,
                  b.origin.y, b.size.width, b.size.height);
    return line;
}

Measured measure(Size frame, const std::function<Scene*()>& make, const std::function<void(test::Harness&)>& play) {
    resetGameState();
    MUSIC = 1;
    test::Harness h(frame);
    h.run(make());
    h.step();
    if (play) play(h);
    Measured m;
    for (Node* n : h.all()) {
        m.lines.push_back(describe(n));
        const Texture2D* t = nullptr;
        if (auto* s = dynamic_cast<Sprite*>(n)) t = s->getTexture();
        if (auto* r = dynamic_cast<RenderTexture*>(n)) t = r->getTexture();
        if (!t || t->isEmpty()) continue;
        ++m.pictures;
        if (t->getDensity() == 2) ++m.densePictures;
    }
    return m;
}

struct SceneCase {
    const char* name;
    std::function<Scene*()> make;
    std::function<void(test::Harness&)> play;  // what happens before the scene is measured
};

TEST(DenseLayout, EverySceneMeasuresInDesignPointsWhateverItsPicturesDensity) {
    const SceneCase cases[] = {
        {"loading", LoadingScreen::createScene, nullptr},
        {"home", HelloWorld::createScene, [](test::Harness& h) { h.advance(2); }},
        {"chooser", Level_Screen::createScene, nullptr},
        {"spa, second page", Spa_Girl::createScene, [](test::Harness& h) { h.tap(715, 55); h.advance(1.3f); }},
        {"makeup, second page", MakeUp_Girl::createScene, [](test::Harness& h) { h.tap(720, 75); h.advance(1.3f); }},
        {"dress-up, hair panel", Dreesup_View::createScene, [](test::Harness& h) { h.tap(80, 750); h.advance(1.2f); }},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Measured one = measure(Size(768, 1024), c.make, c.play);
        const Measured two = measure(Size(1536, 2048), c.make, c.play);
        EXPECT_EQ(one.densePictures, 0);
        // Every picture of the scene has its twin, so all of them come from the dense set.
        EXPECT_GT(two.pictures, 0);
        EXPECT_EQ(two.densePictures, two.pictures);
        ASSERT_EQ(one.lines.size(), two.lines.size());
        for (std::size_t i = 0; i < one.lines.size(); ++i) EXPECT_EQ(one.lines[i], two.lines[i]) << "node " << i;
    }
}

}  // namespace
