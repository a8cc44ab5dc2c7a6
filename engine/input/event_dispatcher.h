// Delivers touches and key releases to listeners, front-most drawn node first.
#pragma once
#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/input/key_code.h"

namespace lume {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Where the listeners' nodes stand, asked at each dispatch: the floor that runs the scene answers, as the
// dispatcher sits below the nodes and never looks inside one.
class ListenerStage {
public:
    // The nodes of the running scene in drawing order (the front-most last); none when no scene runs.
    virtual void collectInDrawOrder(std::vector<Node*>& out) const = 0;
    // Whether the node is part of the running scene now (a callback may have taken it away).
    virtual bool isOnStage(const Node* node) const = 0;

protected:
    ~ListenerStage() = default;
};

class EventDispatcher {
public:
    // Out of line, where the listener and touch classes are complete.
    EventDispatcher();
    ~EventDispatcher();

    // The listener is retained and heard while its node is part of the running scene.
    // It goes away with the node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    std::size_t listenerCount() const { return listeners_.size(); }
    // Who says where the listeners' nodes stand; with none, no listener hears anything.
    void setStage(const ListenerStage* stage) { stage_ = stage; }

    // While disabled (a scene transition runs) nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Raw input in design points; the director delivers them at the start of a frame.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyReleased(KeyCode key);
    // Offered to the scroll listeners front-most first, until one takes it.
    void scrolled(Vec2 location, Vec2 travel);

    // Cancels every touch in progress to its claimers, whatever the enabled state: a scene that leaves
    // hears the end of its touches first, so nothing it started (a held tool, a loop) outlives it.
    void cancelAllTouches();

    // The touches in progress (began and not yet ended) in order of beginning.
    std::vector<Touch*> touchesInProgress() const;

    void clear();

private:
    enum class Phase { Moved, Ended, Cancelled };
    template <class Kind>
    std::vector<Kind*> listenersInPriorityOrder() const;
    bool isLive(const EventListener* listener) const;
    void dispatchClaimed(int id, Vec2 location, Phase phase);

    std::vector<RefPtr<EventListener>> listeners_;
    struct Claim {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };
    std::map<int, Claim> claims_;
    bool enabled_ = true;
    const ListenerStage* stage_ = nullptr;
};

}  // namespace lume
