// What a node asks of whatever runs its actions: the action manager, a floor above, answers it.
#pragma once
#include <cstddef>

namespace lume {

class Action;
class Node;

class NodeActions {
public:
    // Retains the action and starts it on the target; paused targets count no time until resumed.
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual std::size_t numberOfRunningActions(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

protected:
    ~NodeActions() = default;
};

}  // namespace lume
