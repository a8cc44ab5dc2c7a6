// Minimising usually also takes the focus away, and a page may be hidden while covered; the reasons together must
// still give one change.
#include "hosts/desktop/background_state.h"

namespace lume {

BackgroundState::Change BackgroundState::setMinimized(bool minimized) { return set(minimized_, minimized); }
BackgroundState::Change BackgroundState::setFocused(bool focused) { return set(focused_, focused); }
BackgroundState::Change BackgroundState::setCovered(bool covered) { return set(covered_, covered); }

BackgroundState::Change BackgroundState::set(bool& reason, bool value) {
    const bool was = inBackground();
    reason = value;
    return apply(was);
}

BackgroundState::Change BackgroundState::apply(bool wasInBackground) const {
    if (wasInBackground == inBackground()) return Change::None;
    return inBackground() ? Change::EnteredBackground : Change::EnteredForeground;
}

}  // namespace lume
