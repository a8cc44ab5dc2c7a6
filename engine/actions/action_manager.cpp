// The action manager: steps every node's actions after the timers, with removal safe from inside a step.
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/schedule/scheduler.h"
#include "engine/schedule/target_entries.h"

namespace lume {

ActionManager::ActionManager(Scheduler& scheduler) : scheduler_(scheduler) {
    hookId_ = scheduler_.addPostTimerHook([this](float dt) { update(dt); });
}

ActionManager::~ActionManager() {
    scheduler_.removePostTimerHook(hookId_);
    clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logError("ActionManager: an action needs both an action and a target; nothing started");
        return;
    }
    const bool alreadyRunning = std::any_of(entries_.begin(), entries_.end(), [action](const Entry* entry) {
        return !entry->removed && entry->action == action;
    });
    if (!LUME_ASSERT(!alreadyRunning)) return;
    entries_.push_back(new Entry{RefPtr<Action>(action), target, paused, false, scheduler_.currentFrame() + 1});
    action->startWithTarget(target);
}

void ActionManager::remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->target == target) remove(*entries_[i]);
    compact();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->action == action) remove(*entries_[i]);
    compact();
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    return target_entries::countLive(entries_, target);
}

std::size_t ActionManager::totalActionCount() const { return target_entries::countLive(entries_); }

void ActionManager::pauseTarget(Node* target) { target_entries::pause(entries_, target); }

void ActionManager::resumeTarget(Node* target) {
    target_entries::resume(entries_, target, scheduler_.currentFrame());
}

void ActionManager::update(float dt) {
    ++updating_;
    const unsigned long long frame = scheduler_.currentFrame();
    // Actions started by an action are appended behind this bound; they count from the next frame anyway.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i];
        if (!target_entries::isDueIn(*entry, frame)) continue;
        entry->action->step(dt);
        // The step may have removed this entry (or destroyed its node, which removes it).
        if (!entry->removed && entry->action->isDone()) remove(*entry);
    }
    --updating_;
    compact();
}

void ActionManager::compact() {
    if (updating_ > 0) return;
    // Releasing an action may run destructors that remove more actions; collect first, then let go in order.
    std::vector<RefPtr<Action>> finished;
    target_entries::eraseRemoved(entries_,
                                 [&finished](Entry& entry) { finished.push_back(std::move(entry.action)); });
    for (RefPtr<Action>& action : finished) action.reset();
}

void ActionManager::clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) remove(*entries_[i]);
    compact();
}

}  // namespace lume
