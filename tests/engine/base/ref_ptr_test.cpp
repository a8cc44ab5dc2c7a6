// The owning handle: every reference it takes it gives back exactly once, whichever way it lets go.
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

using namespace lume;

namespace {

// Made with the creator's reference (count 1), as `new` leaves it; records its own deletion.
class Probe : public Ref {
public:
    explicit Probe(bool* deleted = nullptr) : deleted_(deleted) {}
    ~Probe() override {
        if (deleted_) *deleted_ = true;
    }
    RefPtr<Probe> child;

private:
    bool* deleted_;
};

}  // namespace

TEST(RefPtr, RetainsOnConstructionAndReleasesOnceOnDestruction) {
    bool deleted = false;
    auto* probe = new Probe(&deleted);
    {
        RefPtr<Probe> held(probe);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        RefPtr<Probe> copy(held);
        EXPECT_EQ(probe->getReferenceCount(), 3u);
        EXPECT_EQ(copy.get(), probe);
        EXPECT_EQ(&*copy, probe);
        EXPECT_TRUE(copy);
    }
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_FALSE(deleted);
    probe->release();
    EXPECT_TRUE(deleted);
}

TEST(RefPtr, TheLastHandleDeletesOnResetAndNullIsHeldFreely) {
    bool deleted = false;
    auto* probe = new Probe(&deleted);
    RefPtr<Probe> held(probe);
    probe->release();  // the handle is the only owner now
    held.reset(probe);  // resetting to what it holds keeps it
    EXPECT_FALSE(deleted);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    held.reset();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(held);
    EXPECT_EQ(held, nullptr);
    held.reset();  // nothing held, nothing released
    RefPtr<Probe> empty(static_cast<Probe*>(nullptr));
    EXPECT_FALSE(empty);
}

TEST(RefPtr, MoveHandsTheReferenceOverAndMoveAssignmentReleasesTheOldOneOnce) {
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new Probe(&firstDeleted);
    auto* second = new Probe(&secondDeleted);
    RefPtr<Probe> a(first), b(second);
    first->release();
    second->release();

    RefPtr<Probe> moved(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(first->getReferenceCount(), 1u);

    b = std::move(moved);  // second's only reference goes; first's count is untouched
    EXPECT_TRUE(secondDeleted);
    EXPECT_FALSE(moved);
    EXPECT_EQ(b, first);
    EXPECT_EQ(first->getReferenceCount(), 1u);

    RefPtr<Probe>& alias = b;
    b = std::move(alias);  // onto itself: nothing changes
    EXPECT_EQ(first->getReferenceCount(), 1u);
    b = nullptr;
    EXPECT_TRUE(firstDeleted);
}

TEST(RefPtr, CopyAssignmentRetainsTheNewAndReleasesTheOld) {
    bool oldDeleted = false;
    auto* old = new Probe(&oldDeleted);
    auto* shared = new Probe();
    RefPtr<Probe> target(old), source(shared);
    old->release();
    target = source;
    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ(shared->getReferenceCount(), 3u);
    const RefPtr<Probe>& itself = target;
    target = itself;  // onto itself: the count stays
    EXPECT_EQ(shared->getReferenceCount(), 3u);
    target.reset();
    source.reset();
    EXPECT_EQ(shared->getReferenceCount(), 1u);
    shared->release();
}

TEST(RefPtr, ResettingToAnObjectTheOldOneOwnsKeepsItAlive) {
    bool parentDeleted = false, childDeleted = false;
    auto* parent = new Probe(&parentDeleted);
    auto* child = new Probe(&childDeleted);
    parent->child.reset(child);
    child->release();  // only the parent keeps the child
    RefPtr<Probe> held(parent);
    parent->release();
    held.reset(held->child.get());  // the parent goes and takes its reference to the child with it
    EXPECT_TRUE(parentDeleted);
    EXPECT_FALSE(childDeleted);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    held.reset();
    EXPECT_TRUE(childDeleted);
}
