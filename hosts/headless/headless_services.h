// Puts the recording back ends (audio, ads, share, host activity) in place for a headless run.
#pragma once

namespace lume {
void installHeadlessServices();
}
