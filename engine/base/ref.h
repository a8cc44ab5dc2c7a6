// Intrusive reference counting and the autorelease pool that frees, after each frame, what nobody kept.
#pragma once
#include <cstdint>
#include <vector>

namespace lume {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current pool: released when the pool drains (end of the frame).
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Objects alive right now; tests use it to prove that a replaced scene left nothing behind.
    static long liveCount();

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases every object added since the last drain, including ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Allocates without throwing, runs init() and autoreleases on success; deletes and returns null on failure.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace lume
