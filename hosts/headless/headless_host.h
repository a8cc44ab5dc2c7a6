// The headless host: a virtual clock of 1/60 s frames driven by a script.
#pragma once
#include "hosts/host_options.h"

namespace lume {

// Exit status: 0 done, 1 cannot start (no script file, the game did not launch), 2 malformed script line.
int runHeadless(const HostOptions& options);

}  // namespace lume
