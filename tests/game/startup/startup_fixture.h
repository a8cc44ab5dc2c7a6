// What the start-up scene tests share: a fresh harness and fresh globals per test, and a few readers
// of the trace that name what the scenes did.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace startup_test {

class StartupTest : public ::testing::Test {
protected:
    StartupTest() { resetGameState(); }

    // How many times an effect was started.
    int effects(const std::string& file) const {
        return static_cast<int>(h.tracesStartingWith("[audio] effect play " + file + " ").size());
    }
    int allEffects() const { return static_cast<int>(h.tracesStartingWith("[audio] effect play").size()); }
    std::vector<std::string> replaces() const { return h.tracesStartingWith("[scene] replace"); }

    // The running scene's own layer, when it is of class T.
    template <class T>
    T* running() const {
        lume::Scene* scene = h.scene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // Lets a requested fade of the given length run to its end.
    void finishFade(float seconds) { h.advance(seconds + 0.05f); }

    lume::test::Harness h;
};

}  // namespace startup_test
