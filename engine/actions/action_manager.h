// Runs the actions of every node, once per frame, after the timers.
#pragma once
#include <map>
#include <vector>

namespace lume {

class Action;
class Node;
class Scheduler;

class ActionManager {
public:
    explicit ActionManager(Scheduler& scheduler);
    ~ActionManager();

    // Retains the action and starts it on the target at once; it first advances in the next frame.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    std::size_t numberOfRunningActions(const Node* target) const;
    std::size_t totalActionCount() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Advances every running action by dt; finished actions are stopped and released.
    // Safe when actions are added, stopped or their nodes removed from inside an action.
    void update(float dt);
    void clear();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed = false;
        unsigned long long countsFrom;
    };
    void compact();

    Scheduler& scheduler_;
    std::vector<Entry*> entries_;  // owned, in the order the actions were started
    int updating_ = 0;
};

}  // namespace lume
