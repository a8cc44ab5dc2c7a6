// The part of the harness that starts the real game; linked only into tests that link the game.
#include "engine/platform/glview.h"
#include "hosts/host_startup.h"
#include "tests/support/harness.h"

namespace lume::test {

void Harness::launchGame() {
    HostOptions options;
    options.headless = true;
    options.assets = assetsDir();
    options.writable = writableDir();
    const Size px = GLView::getDefaultFrameSize();
    startGame(options, static_cast<int>(px.width), static_cast<int>(px.height));
}

}  // namespace lume::test
