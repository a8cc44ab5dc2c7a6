// Reference counting and the per-frame autorelease pool.
#include "engine/base/ref.h"

#include <algorithm>

namespace lume {

namespace {
long g_liveRefs = 0;
}

Ref::Ref() { ++g_liveRefs; }
Ref::~Ref() { --g_liveRefs; }

long Ref::liveCount() { return g_liveRefs; }

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void AutoreleasePool::drain() {
    // A destructor may autorelease again; keep draining until the pool stays empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace lume
