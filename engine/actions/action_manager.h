// Runs the actions of every node, once per frame, after the timers.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node_actions.h"

namespace lume {

class Action;
class Node;
class Scheduler;

class ActionManager : public NodeActions {
public:
    // Registers its update as a post-timer hook of the scheduler, which must outlive it.
    explicit ActionManager(Scheduler& scheduler);
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target at once; it first advances in the next frame
    // (or, if paused, in the frame after the target is resumed).
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeAction(Action* action) override;
    std::size_t numberOfRunningActions(const Node* target) const override;
    std::size_t totalActionCount() const;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;

    // Advances every running action by dt; finished actions are stopped and released.
    // Safe when actions are added, stopped or their nodes removed from inside an action.
    void update(float dt);
    // Stops and releases every action.
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool paused;
        bool removed = false;
        unsigned long long countsFrom = 0;
    };
    // Stops the entry's action at once; the release waits until no update is running.
    void remove(Entry& entry);
    void compact();

    Scheduler& scheduler_;
    std::size_t hookId_ = 0;
    std::vector<Entry*> entries_;  // owned, in the order the actions were started
    int updating_ = 0;
};

}  // namespace lume
