// Node placement, drawing order, tags and space conversion.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// These tests place nodes with known numbers and check what the engine derives from them: bounding
// box, child order, lookup by tag, world and node points, and running state. Each one opens its
// own harness before creating nodes. Nodes come from create() and are then held through the tree,
// so a test that reads a node after taking it out of its parent retains it first.
Node* sizedNode(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

}  // namespace

TEST(Node, BoundingBoxCarriesAnchorScaleAndPosition) {
    test::Harness h;
    Node* n = sizedNode(100, 50);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setScale(2.0f, 0.5f);
    n->setPosition(300, 400);
    // Scaling makes the box 200 x 25. The anchor at the middle puts half of that on each side of
    // (300, 400), so x runs from 300 - 100 to 300 + 100 and y from 400 - 12.5 to 400 + 12.5.
    const Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 200);
    EXPECT_FLOAT_EQ(box.getMaxX(), 400);
    EXPECT_FLOAT_EQ(box.getMinY(), 387.5f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 412.5f);
    EXPECT_TRUE(box.containsPoint({200, 400}));  // edges count as inside
    EXPECT_FALSE(box.containsPoint({199.9f, 400}));
    // A control popped in from scale 0 cannot be hit at its own centre before it has grown.
    n->setScale(0);
    // At scale 0 the box shrinks to the point (300, 400), and since edges count as inside, a plain
    // comparison would accept exactly that point. An empty box has to refuse it.
    EXPECT_FALSE(n->getBoundingBox().containsPoint({300, 400}));
}

TEST(Node, ChildrenDrawInZOrderThenArrival) {
    test::Harness h;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* back = Node::create();
    parent->addChild(a, 10);
    parent->addChild(b, 1);
    parent->addChild(c, 10);
    parent->addChild(back, -1);
    const std::vector<Node*> expected{back, b, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    // Raising a node makes it the newest among its new equals; setting the same z changes nothing.
    b->setLocalZOrder(10);
    // b arrived before c but now follows it: changing z counts as a new arrival, so b goes behind
    // a and c, which were at 10 already.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{back, a, c, b}));
    a->setLocalZOrder(10);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{back, a, c, b}));
}

TEST(Node, TagsAndRemoval) {
    test::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 42);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getParent(), parent);
    child->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(Node, ConvertsBetweenNodeAndWorldSpace) {
    test::Harness h;
    Node* outer = sizedNode(200, 200);
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = sizedNode(10, 10);
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(50, 20);
    outer->addChild(inner);
    // Half of its 10 x 10 size puts inner's corner at (45, 15) in outer, so (5, 5) lands on (50,
    // 20). Outer doubles that to (100, 40) and its position adds 100 to each, giving (200, 140).
    const Vec2 world = inner->convertToWorldSpace({5, 5});  // the inner node's centre
    EXPECT_FLOAT_EQ(world.x, 200);
    EXPECT_FLOAT_EQ(world.y, 140);
    const Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
    test::Harness h;
    Scene* scene = Scene::create();
    Node* child = Node::create();
    scene->addChild(child);
    EXPECT_FALSE(child->isRunning());
    h.run(scene);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // The parent's reference goes with the removal, so this one keeps the node alive until its
    // state has been read.
    late->retain();
    late->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    late->release();
}
