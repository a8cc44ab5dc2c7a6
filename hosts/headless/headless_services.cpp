// Headless back ends: every service call becomes a trace line.
#include "hosts/headless/headless_services.h"

namespace lume {

void installHeadlessServices() {
    // The recording audio, ads and host-activity back ends are installed here once they exist.
}

}  // namespace lume
