// The bookkeeping that timers and actions share: entries per target that pause, resume on the frame
// clock, and are removed lazily so that callbacks may remove them while a list is being walked.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace lume {

class Node;

// Entry needs: Node* target; bool paused; bool removed; unsigned long long countsFrom.
namespace target_entries {

template <class Entry>
bool isDueIn(const Entry& entry, unsigned long long frame) {
    return !entry.removed && !entry.paused && frame >= entry.countsFrom;
}

template <class Entry>
void pause(std::vector<Entry*>& entries, const Node* target) {
    for (Entry* entry : entries)
        if (entry->target == target) entry->paused = true;
}

// A resumed entry counts time again from the frame after this one, like a new one.
template <class Entry>
void resume(std::vector<Entry*>& entries, const Node* target, unsigned long long currentFrame) {
    for (Entry* entry : entries) {
        if (entry->target != target || !entry->paused) continue;
        entry->paused = false;
        entry->countsFrom = currentFrame + 1;
    }
}

template <class Entry>
std::size_t countLive(const std::vector<Entry*>& entries) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry* entry) { return !entry->removed; }));
}

template <class Entry>
std::size_t countLive(const std::vector<Entry*>& entries, const Node* target) {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [target](const Entry* entry) {
        return !entry->removed && entry->target == target;
    }));
}

// Deletes the removed entries, handing each to onErase first.
template <class Entry, class OnErase>
void eraseRemoved(std::vector<Entry*>& entries, OnErase onErase) {
    std::erase_if(entries, [&onErase](Entry* entry) {
        if (!entry->removed) return false;
        onErase(*entry);
        delete entry;
        return true;
    });
}

}  // namespace target_entries
}  // namespace lume
