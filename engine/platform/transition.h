// A scene change through black: the old scene fades out over half the time, the new one in over the rest.
#pragma once
#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

namespace lume {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    float getDuration() const { return duration_; }
    Scene* getInScene() const { return inScene_.get(); }

private:
    TransitionFade() = default;
    float duration_ = 0;
    RefPtr<Scene> inScene_;
};

}  // namespace lume
