// The root of a running scene graph; the director runs one at a time.
#pragma once
#include "engine/scene/node.h"

namespace lume {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    Scene();
};

}  // namespace lume
