// The ads, share and host-activity calls as the headless runner prints them, and what a known method does.
#include "engine/platform/services.h"

#include <gtest/gtest.h>

#include "engine/platform/director.h"

namespace lume::testing {
namespace {

// Holds the printed lines and return values of the ads, share and host-activity singletons to
// exact text. Each test calls a singleton, then compares what reached traces, or a sink of its
// own, with the lines expected. The backends, the trace sink and the director outlive a single
// test, so SetUp and TearDown put them back around each one. A test may swap in a backend with
// setBackend, and reset brings back the one that prints to the trace sink.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        AdsShare::reset();
        HostActivity::reset();
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink captured this, so it must go before the fixture does, or a later trace would
        // write into a dead vector.
        setTraceSink(nullptr);
        Director::reset();
    }
    std::vector<std::string> traces;
};

TEST_F(Services, AdsAndShareCallsPrintTheirLines) {
    AdsShare& ads = AdsShare::getInstance();
    ads.showBanner(1);
    ads.hideBanner();
    ads.hideBanner(1);
    ads.showFullScreenAd();
    ads.share("Starlume", "https://example.invalid/starlume", "", "", "");
    // A null argument prints as an empty field, just as "" does: five fields, four bars, "a||c||".
    ads.share("a", nullptr, "c", "", nullptr);
    EXPECT_EQ(traces, (std::vector<std::string>{
                          "[ads] banner show 1", "[ads] banner hide", "[ads] banner hide 1",
                          "[ads] fullscreen show", "[share] Starlume|https://example.invalid/starlume|||",
                          "[share] a||c||"}));
}

TEST_F(Services, ExitByBackKeyPrintsItsLineAndEndsTheGame) {
    ASSERT_FALSE(Director::getInstance()->isEndRequested());
    EXPECT_TRUE(HostActivity::getInstance().callStaticVoidMethod("org/starlume/AppActivity", "exitByBackKey", "()V"));
    EXPECT_EQ(traces, std::vector<std::string>{"[jni] exitByBackKey ()V"});
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}

TEST_F(Services, AHostThatAsksFirstTakesOverTheEndOfTheGame) {
    struct Asking final : HostActivityLines {
        using HostActivityLines::HostActivityLines;
        // Does not call the base method, so the director gets no end request, yet the line is
        // still printed.
        void exitByBackKey() override { ++asked; }
        int asked = 0;
    };
    auto asking = std::make_unique<Asking>();
    // Taken before the move empties asking; the backend owns the object from then on.
    Asking* host = asking.get();
    HostActivity::setBackend(std::move(asking));
    EXPECT_TRUE(HostActivity::getInstance().callStaticVoidMethod("org/starlume/AppActivity", "exitByBackKey", "()V"));
    EXPECT_EQ(host->asked, 1);
    EXPECT_EQ(traces, std::vector<std::string>{"[jni] exitByBackKey ()V"});
    EXPECT_FALSE(Director::getInstance()->isEndRequested());
    HostActivity::reset();
}

TEST_F(Services, UnknownMethodsOrSignaturesDoNothing) {
    HostActivity& host = HostActivity::getInstance();
    // The signature has to match as well as the name.
    EXPECT_FALSE(host.callStaticVoidMethod("org/starlume/AppActivity", "exitByBackKey", "(I)V"));
    EXPECT_FALSE(host.callStaticVoidMethod("org/starlume/AppActivity", "rateThisApp", "()V"));
    EXPECT_TRUE(traces.empty());
    EXPECT_FALSE(Director::getInstance()->isEndRequested());
}

TEST_F(Services, AHostRoutesTheSameLinesThroughItsOwnSink) {
    std::vector<std::string> desk;
    AdsShare::setBackend(std::make_unique<AdsShareLines>([&](const std::string& l) { desk.push_back(l); }));
    HostActivity::setBackend(std::make_unique<HostActivityLines>([&](const std::string& l) { desk.push_back(l); }));
    AdsShare::getInstance().showBanner(2);
    HostActivity::getInstance().callStaticVoidMethod("X", "exitByBackKey", "()V");
    EXPECT_EQ(desk, (std::vector<std::string>{"[ads] banner show 2", "[jni] exitByBackKey ()V"}));
    EXPECT_TRUE(traces.empty());
    AdsShare::reset();
    AdsShare::getInstance().hideBanner();
    EXPECT_EQ(traces, std::vector<std::string>{"[ads] banner hide"});
}

}  // namespace
}  // namespace lume::testing
