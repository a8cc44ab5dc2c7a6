// The scene kit's numbered family names and its self-removing particle bursts.
#include <gtest/gtest.h>

#include "Classes/GameState.h"
#include "Classes/SceneKit.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

TEST(SceneKitNumbered, FillsTheFirstIntegerMarkOfEitherKind) {
    EXPECT_EQ(kit::numbered("dpanel_dress%zd.png", 1), "dpanel_dress1.png");
    EXPECT_EQ(kit::numbered("duse_hair%d.png", 8), "duse_hair8.png");
    EXPECT_EQ(kit::numbered("plain.png", 3), "plain.png");
}

int bursts(Node* parent) {
    int n = 0;
    for (Node* c : parent->getChildren())
        if (dynamic_cast<ParticleSystem*>(c)) ++n;
    return n;
}

// A finite burst goes when its last particle dies; an endless emitter is stopped after the given time and goes
// too; neither leaves anything behind in the scene.
TEST(SceneKitBurst, AFiniteAndAnEndlessBurstBothLeaveTheScene) {
    for (const char* plist : {"star_1.plist", "Water_Shawer.plist"}) {
        resetGameState();
        test::Harness h;
        Scene* scene = Scene::create();
        h.run(scene);
        h.step();
        ParticleSystem* burst = kit::addBurst(scene, plist, Vec2(300, 400), 150, 0.25f);
        EXPECT_EQ(burst->getPosition(), Vec2(300, 400));
        EXPECT_EQ(burst->getLocalZOrder(), 150);
        h.advance(0.2f);
        EXPECT_EQ(bursts(scene), 1) << plist;
        EXPECT_GT(burst->getParticleCount(), 0) << plist;
        h.advance(3);  // longer than the emission time plus the longest particle life of either file
        EXPECT_EQ(bursts(scene), 0) << plist;
        EXPECT_TRUE(h.errorLines().empty()) << plist;
    }
}

}  // namespace
