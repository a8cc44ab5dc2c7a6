// The scene graph node: placement, drawing order, visibility and opacity, plus its actions, timers and listeners.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/schedule/schedule_callback.h"

namespace lume {

class Action;
class Renderer;
class Texture2D;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- placement (in the parent's space) ---
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    // Normalised: (0,0) bottom-left of the content, (1,1) top-right.
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }

    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree.
    float getScale() const { return scaleX_; }

    // Horizontal mirroring of what the node draws (its content, not its box).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    // --- appearance ---
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 0 to 255; applies to this node's own drawing only.
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }

    // --- tree ---
    // Virtual so that a container node (a scroll view) can take its children into an inner node.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removes and cleans up (stops its actions, timers and listeners) unless cleanup is false.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // In drawing order: z-order, then order of arrival.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // Changing the z-order makes the node the latest arrival among its new equals.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder) { if (child) child->setLocalZOrder(localZOrder); }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- space conversion ---
    // Content space to parent space: translate(position) * scale * translate(-anchor * contentSize).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle carried into the parent's space.
    Rect getBoundingBox() const;

    // --- life in a running scene ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // --- timers (keyed: scheduling the same key again replaces the timer) ---
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Member-function forms: the member pointer is the key.
    template <class T>
    void schedule(void (T::*selector)(float), float interval) {
        schedule(bindSelector(selector), interval, selectorKey(selector));
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleOnce(bindSelector(selector), delay, selectorKey(selector));
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) { unschedule(selectorKey(selector)); }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const { return isScheduled(selectorKey(selector)); }

    // --- drawing ---
    // Draws this node and its visible children in z-order: negative z before the node itself.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws into the renderer's current target (a render texture between begin and end), as the
    // scene would draw it: through the parent's world transform.
    void visit();
    // Draws the node's own content; nodeToWorld maps content points to world (design) points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // The picture it would draw now, if any (see decodeShownPictures and letGoOfPictures).
    virtual Texture2D* shownPicture() const { return nullptr; }

    // Class name for dumps and traces ("Sprite", or the game's own class).
    std::string getKindName() const;
    // Extra dump fields (" text=..." for labels); empty for plain nodes.
    virtual std::string describeForDump() const { return {}; }

    Node();

protected:
    void sortChildrenIfNeeded() const;

private:
    template <class T>
    ScheduleCallback bindSelector(void (T::*selector)(float)) {
        T* self = static_cast<T*>(this);
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        std::string key = "@member:";
        key.append(reinterpret_cast<const char*>(&selector), sizeof(selector));
        return key;
    }
    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int localZOrder, int tag);

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    bool flippedX_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
};

// The one home of the order visit draws in: the children of negative z-order (children are kept sorted by it), then
// the node itself, then the rest. kids is the node's children, or a copy of them where drawing may reorder them. A
// callback may return true to end the walk there, and the walk then returns true.
template <class OnChild, class OnSelf>
bool walkInDrawOrder(const std::vector<Node*>& kids, OnChild&& onChild, OnSelf&& onSelf) {
    auto stops = [](auto&& call) {
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return false;
        } else {
            return static_cast<bool>(call());
        }
    };
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        if (stops([&] { return onChild(kids[i]); })) return true;
    if (stops([&] { return onSelf(); })) return true;
    for (; i < kids.size(); ++i)
        if (stops([&] { return onChild(kids[i]); })) return true;
    return false;
}

}  // namespace lume
