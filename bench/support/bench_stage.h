// What every benchmark of a scene starts from: a fresh director at a frame size, running a fresh scene, with
// the log and the sounds out of the way (they are not what is measured), and memory taken as the hosts take it.
#pragma once
#include <string>

#include "Classes/GameState.h"
#include "engine/base/file_utils.h"
#include "engine/base/geometry.h"
#include "engine/base/large_blocks.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/scene/scene.h"

namespace bench {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// The scene's layer, after one frame; the game's globals at their defaults with sound off.
template <class LayerT>
LayerT* startScene(lume::Size framePixels = lume::kDesignSize, const std::string& writable = "/tmp") {
    lume::mapLargeBlocks();  // as the hosts do: where large pictures lie in memory changes what copying them costs
    lume::Director::reset();
    lume::setLogSink([](const std::string&) {});
    lume::setTraceSink([](const std::string&) {});
    resetGameState();
    MUSIC = 1;
    lume::FileUtils::getInstance().setSearchPaths({STARLUME_BENCH_ASSETS});
    lume::FileUtils::getInstance().setWritablePath(writable);
    lume::GLView::setDefaultFrameSize(framePixels);
    lume::Director* d = lume::Director::getInstance();
    lume::GLView* view = lume::GLView::create("bench");
    view->setDesignResolutionSize(lume::kDesignSize.width, lume::kDesignSize.height, lume::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    lume::Scene* scene = LayerT::createScene();
    d->runWithScene(scene);
    d->mainLoop(kFrameSeconds);
    return static_cast<LayerT*>(scene->getChildren().front());
}

}  // namespace bench
