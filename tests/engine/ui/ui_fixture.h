// Shared by the widget tests: a harness running an empty scene, and solid test pictures written on the fly.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace lume::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>();
        scene = Scene::create();
        harness->run(scene);
        harness->step();
    }
    void TearDown() override { harness.reset(); }

    // An opaque w x h PNG in the writable folder; returns its absolute path.
    std::string picture(const std::string& name, int w, int h) {
        auto pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(w * h));
        for (int i = 0; i < w * h; ++i) pixels[static_cast<std::size_t>(i)] = 0xff3366ccu;
        const std::string path = harness->writableDir() + "/" + name;
        std::string error;
        EXPECT_TRUE(encodePngFile(path, w, h, pixels.get(), error)) << error;
        return path;
    }

    std::unique_ptr<Harness> harness;
    Scene* scene = nullptr;
};

}  // namespace lume::test
