// A page has no ad network and no activity to finish: ad calls are logged to the console, a share goes to the
// browser's share sheet (or the clipboard), and the back key on the home screen asks before the game stops.
#include "hosts/web/web_services.h"

#include <memory>
#include <string>

#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/render/image_writer.h"
#include "hosts/web/web_page.h"

namespace lume {

namespace {

class WebAdsShare final : public AdsShareLines {
public:
    WebAdsShare() : AdsShareLines(webNote) {}
    void share(const ShareParts& parts) override {
        AdsShareLines::share(parts);
        // The page sends the newest picture: one still being written in slices is finished first.
        Director::getInstance()->getImageWriter().finishAll();
        webShare(parts[0], parts[1]);
    }
};

class WebHostActivity final : public HostActivityLines {
public:
    WebHostActivity() : HostActivityLines(webNote) {}
    void staticMethodCalled(const std::string& className, const std::string& method,
                            const std::string& signature) override {
        HostActivityLines::staticMethodCalled(className, method, signature);
        if (method == "exitByBackKey") webAskToLeave();
    }
};

}  // namespace

void installWebServices() {
    AdsShare::setBackend(std::make_unique<WebAdsShare>());
    HostActivity::setBackend(std::make_unique<WebHostActivity>());
}

}  // namespace lume
