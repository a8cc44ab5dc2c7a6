// Scene: a full-screen root node anchored at the bottom-left.
#include "engine/scene/scene.h"

#include "engine/scene/runtime.h"

namespace lume {

Scene::Scene() = default;

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Runtime::current().visibleSize());
    return true;
}

}  // namespace lume
