// There is no ad network or share sheet on a desktop; the clipboard is the nearest thing to sharing a post.
#include "hosts/desktop/desktop_services.h"

#include <SDL.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/platform/services.h"

namespace lume {

void desktopNote(const std::string& line) { logError("[desktop] %s", line.c_str()); }

namespace {

// The non-empty parts (the game passes the title and the store link) separated by spaces, as a post reads.
std::string clipboardText(const ShareParts& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

class DesktopAdsShare final : public AdsShareLines {
public:
    DesktopAdsShare() : AdsShareLines(desktopNote) {}
    void share(const ShareParts& parts) override {
        AdsShareLines::share(parts);
        const std::string text = clipboardText(parts);
        if (SDL_SetClipboardText(text.c_str()) == 0)
            desktopNote("share: copied \"" + text + "\" to the clipboard");
        else
            desktopNote(std::string("share: cannot use the clipboard: ") + SDL_GetError());
    }
};

}  // namespace

void installDesktopServices() {
    AdsShare::setBackend(std::make_unique<DesktopAdsShare>());
    HostActivity::setBackend(std::make_unique<HostActivityLines>(desktopNote));
}

}  // namespace lume
