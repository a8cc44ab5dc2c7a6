// The one application instance.
#include "engine/platform/application.h"

namespace lume {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // A newer instance may have taken the slot; destroying the older one must not clear it.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace lume
