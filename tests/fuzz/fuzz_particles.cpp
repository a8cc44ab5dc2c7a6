// Fuzzes the particle property-list reader, then runs what it read: a second of the emitter, stepped and drawn.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/render/image.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kFrames = 60;         // a second of the virtual clock
constexpr int kDrawEveryFrames = 15;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The one texture an input may name; any other name would make the fuzzer read files of the machine.
constexpr char kTexture[] = "dot.png";

std::string& folder() {
    static std::string dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/starlume-fuzz-particles-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern)) folder() = dir;
    const std::vector<std::uint32_t> white(8 * 8, 0xffffffffu);
    std::string error;
    lume::encodePngFile(folder() + "/" + kTexture, 8, 8, white.data(), error);
    lume::setErrorSink([](const std::string&) {});  // a bad file's one line is expected, millions of times
    lume::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    lume::ParticleConfig config;
    std::string error;
    if (!lume::parseParticleConfig(bytes, config, error)) return 0;
    if (!config.textureFile.empty() && config.textureFile != kTexture) return 0;
    const std::string path = folder() + "/input.plist";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    lume::Director::reset();
    lume::FileUtils::getInstance().setSearchPaths({folder()});
    lume::GLView::setDefaultFrameSize(lume::Size(96, 128));  // small frames: the drawing code, not the fill rate
    lume::Director* d = lume::Director::getInstance();
    lume::GLView* view = lume::GLView::create("fuzz");
    view->setDesignResolutionSize(768, 1024, lume::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    lume::ParticleSystem::resetRandomSeed(1);
    lume::Scene* scene = lume::Scene::create();
    lume::ParticleSystem* system = lume::ParticleSystem::create(path);
    system->setPosition(384, 512);
    scene->addChild(system);
    d->runWithScene(scene);
    for (int frame = 1; frame <= kFrames; ++frame) {
        d->mainLoop(kFrameSeconds);
        if (frame % kDrawEveryFrames == 0) d->drawFrame();
    }
    lume::Director::reset();
    return 0;
}
