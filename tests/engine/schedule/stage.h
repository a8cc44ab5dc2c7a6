// A running scene with one node in it, on the real director and its 1/60 s frames, for timer and action tests.
#pragma once
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace lume::test {

class Stage : public ::testing::Test {
protected:
    Stage() {
        scene = Scene::create();
        harness.run(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // The frame the director is in: 0 before the first step, then 1, 2, ...
    static unsigned long long frame() { return Director::getInstance()->getFrameCount(); }
    void step(int frames = 1) { harness.step(frames); }

    // Steps until the node has no actions left; returns that frame (0 if still running after limit frames).
    unsigned long long stepUntilActionsEnd(Node* target, int limit) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (target->getNumberOfRunningActions() == 0) return frame();
        }
        return 0;
    }

    Harness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace lume::test
