// Show, hide and call: the instant actions a sequence strings between its timed ones.
#include "engine/actions/instant_actions.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace lume {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    if (!function) {
        logError("CallFunc: no function to call");
        return false;
    }
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    // A copy: the call may release this action (by stopping it), and the function must outlive its own call.
    const std::function<void()> function = function_;
    function();
}

}  // namespace lume
