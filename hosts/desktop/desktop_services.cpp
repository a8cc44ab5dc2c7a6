// There is no ad network or share sheet on a desktop; the clipboard is the nearest thing to sharing a post.
#include "hosts/desktop/desktop_services.h"

#include <SDL.h>

#include <memory>
#include <utility>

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
    explicit DesktopAdsShare(std::function<void(bool)> shared) : AdsShareLines(desktopNote), shared_(std::move(shared)) {}
    void share(const ShareParts& parts) override {
        AdsShareLines::share(parts);
        const std::string text = clipboardText(parts);
        const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
        if (copied)
            desktopNote("share: copied \"" + text + "\" to the clipboard");
        else
            desktopNote(std::string("share: cannot use the clipboard: ") + SDL_GetError());
        if (shared_) shared_(copied);
    }

private:
    std::function<void(bool)> shared_;
};

class DesktopHostActivity final : public HostActivityLines {
public:
    explicit DesktopHostActivity(std::function<void()> askToLeave)
        : HostActivityLines(desktopNote), askToLeave_(std::move(askToLeave)) {}
    void exitByBackKey() override {
        if (askToLeave_) askToLeave_();
        else HostActivityLines::exitByBackKey();
    }

private:
    std::function<void()> askToLeave_;
};

}  // namespace

void installDesktopServices(DesktopServiceHooks hooks) {
    AdsShare::setBackend(std::make_unique<DesktopAdsShare>(std::move(hooks.shared)));
    HostActivity::setBackend(std::make_unique<DesktopHostActivity>(std::move(hooks.askToLeave)));
}

}  // namespace lume
