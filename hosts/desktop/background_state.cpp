// Minimising usually also takes the focus away; the two reasons together must still give one change.
#include "hosts/desktop/background_state.h"

namespace lume {

BackgroundState::Change BackgroundState::setMinimized(bool minimized) {
    const bool was = inBackground();
    minimized_ = minimized;
    return apply(was);
}

BackgroundState::Change BackgroundState::setFocused(bool focused) {
    const bool was = inBackground();
    focused_ = focused;
    return apply(was);
}

BackgroundState::Change BackgroundState::apply(bool wasInBackground) const {
    if (wasInBackground == inBackground()) return Change::None;
    return inBackground() ? Change::EnteredBackground : Change::EnteredForeground;
}

}  // namespace lume
