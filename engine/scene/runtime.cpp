// The installed runtime: the one the director made, for as long as it lives.
#include "engine/scene/runtime.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace lume {

namespace {
Runtime* g_installed = nullptr;
}

Runtime::Runtime() {
    if (g_installed) logError("Runtime: a second runtime replaces the one installed");
    g_installed = this;
}

Runtime::~Runtime() {
    if (g_installed == this) g_installed = nullptr;
}

Runtime* Runtime::installed() { return g_installed; }

Runtime& Runtime::current() {
    if (!g_installed) {
        logError("Runtime: no engine runs; make the director (Director::getInstance()) before building nodes");
        std::abort();
    }
    return *g_installed;
}

}  // namespace lume
