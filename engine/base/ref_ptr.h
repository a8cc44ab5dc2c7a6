// An owning handle for reference-counted engine objects, so that a kept object is given back exactly once.
#pragma once
#include <cstddef>
#include <utility>

namespace lume {

// Holds one reference of its own: retains what it is given (a raw pointer or another handle), releases it when
// the handle is reset, assigned over or destroyed. Moving hands the reference over without touching the count.
// T needs retain() and release() (a Ref), and must be complete wherever a handle is made, reset or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* object) : ptr_(object) {
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() {
        if (ptr_) ptr_->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.ptr_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) replace(std::exchange(other.ptr_, nullptr));
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // Retains the new object before releasing the old one, so resetting to what is held (or to something the
    // old object owns) is safe. The handle already holds the new object when the old one's destructor runs.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        replace(object);
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const RefPtr& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* object) const { return ptr_ == object; }

private:
    // Takes over a reference the caller already holds and gives back the one held before.
    void replace(T* object) {
        T* old = std::exchange(ptr_, object);
        if (old) old->release();
    }

    T* ptr_ = nullptr;
};

}  // namespace lume
