// The fade transition is a request object; the director carries it out.
#include "engine/platform/transition.h"

#include <new>

namespace lume {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    if (!scene) return nullptr;
    auto* t = new (std::nothrow) TransitionFade();
    if (!t) return nullptr;
    t->duration_ = duration < 0 ? 0 : duration;
    t->inScene_.reset(scene);
    t->autorelease();
    return t;
}

}  // namespace lume
