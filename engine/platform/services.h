// The services the Java host activity carries on a phone: ads, sharing and its static methods.
// The game calls the singletons; each host installs the back end that fits it.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/base/log.h"

namespace lume {

// The five strings of a share, in the game's order (title, link, then three the game leaves empty).
using ShareParts = std::array<std::string, 5>;

class AdsShareBackend {
public:
    virtual ~AdsShareBackend() = default;
    virtual void showBanner(int code) = 0;
    virtual void hideBanner() = 0;
    virtual void hideBanner(int code) = 0;
    virtual void showFullScreenAd() = 0;
    virtual void share(const ShareParts& parts) = 0;
};

// The advertising and sharing helper. The game relies on no result; the default back end prints trace lines.
class AdsShare {
public:
    static AdsShare& getInstance();
    // A null pointer restores the trace-line back end.
    static void setBackend(std::unique_ptr<AdsShareBackend> backend);
    static void reset() { setBackend(nullptr); }

    void showBanner(int code) { backend_->showBanner(code); }
    void hideBanner() { backend_->hideBanner(); }
    void hideBanner(int code) { backend_->hideBanner(code); }
    void showFullScreenAd() { backend_->showFullScreenAd(); }
    // A null string counts as "".
    void share(const char* s1, const char* s2, const char* s3, const char* s4, const char* s5);

private:
    AdsShare();
    std::unique_ptr<AdsShareBackend> backend_;
};

class HostActivityBackend {
public:
    virtual ~HostActivityBackend() = default;
    // A known static method is being called (its effect follows right after).
    virtual void staticMethodCalled(const std::string& className, const std::string& method,
                                    const std::string& signature) = 0;
    // What "exitByBackKey" does: the game ends at once. A host that asks the player first overrides it.
    virtual void exitByBackKey();
};

// The bridge to the host activity's static methods. Known: "exitByBackKey" "()V", which ends the game.
// The class name is not checked: every host has exactly one activity.
class HostActivity {
public:
    static HostActivity& getInstance();
    static void setBackend(std::unique_ptr<HostActivityBackend> backend);
    static void reset() { setBackend(nullptr); }

    // False, and nothing happens (nothing is printed), when no such method is known.
    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature);

private:
    HostActivity();
    std::unique_ptr<HostActivityBackend> backend_;
};

// Back ends that describe each call as one line ("[ads] banner show 1", "[jni] exitByBackKey ()V") and hand it to
// a sink. With the default sink the lines are the headless runner's trace lines; a host can route them elsewhere.
void traceLine(const std::string& line);

class AdsShareLines : public AdsShareBackend {
public:
    explicit AdsShareLines(LogSink emit = traceLine) : emit_(std::move(emit)) {}
    void showBanner(int code) override;
    void hideBanner() override;
    void hideBanner(int code) override;
    void showFullScreenAd() override;
    void share(const ShareParts& parts) override;

private:
    LogSink emit_;
};

class HostActivityLines : public HostActivityBackend {
public:
    explicit HostActivityLines(LogSink emit = traceLine) : emit_(std::move(emit)) {}
    void staticMethodCalled(const std::string& className, const std::string& method,
                            const std::string& signature) override;

private:
    LogSink emit_;
};

}  // namespace lume
