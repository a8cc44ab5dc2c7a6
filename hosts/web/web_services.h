// The browser's ads, share and host activity: ad calls in the console, the share sheet, a prompt before leaving.
#pragma once

namespace lume {

void installWebServices();

}  // namespace lume
