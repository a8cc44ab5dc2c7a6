// The one application instance.
#include "engine/platform/application.h"

namespace lume {

namespace {
// Tracks the most recently constructed application and looks up launch switches by exact name.
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // An older instance, destroyed late, leaves a newer one registered.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::hasLaunchSwitch(const std::string& name) const {
    for (const std::string& s : launchSwitches_)
        if (s == name) return true;
    return false;
}

}  // namespace lume
