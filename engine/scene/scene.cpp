// Scene: a full-screen root node anchored at the bottom-left.
#include "engine/scene/scene.h"

#include "engine/platform/director.h"

namespace lume {

Scene::Scene() = default;

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace lume
