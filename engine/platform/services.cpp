// The service singletons, their trace-line back ends and the host activity's table of known methods.
#include "engine/platform/services.h"

#include "engine/platform/director.h"

namespace lume {

namespace {

// One row of the table: a call must match both name and signature before its function runs on the
// installed back end.
struct KnownStaticMethod {
    const char* name;
    const char* signature;
    void (*run)(HostActivityBackend& host);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of the rows.
const KnownStaticMethod kKnownStaticMethods[] = {
    {"exitByBackKey", "()V", [](HostActivityBackend& host) { host.exitByBackKey(); }},
};

// The result points into the static table, so it stays valid; a known name with another signature,
// such as "(I)V", gives null.
const KnownStaticMethod* findStaticMethod(const std::string& method, const std::string& signature) {
    for (const KnownStaticMethod& known : kKnownStaticMethods)
        if (method == known.name && signature == known.signature) return &known;
    return nullptr;
}

}  // namespace

// The line goes in as an argument, not as the format, so a percent sign in a shared text prints as
// it is.
void traceLine(const std::string& line) { trace("%s", line.c_str()); }

AdsShare::AdsShare() : backend_(std::make_unique<AdsShareLines>()) {}

AdsShare& AdsShare::getInstance() {
    static AdsShare instance;
    return instance;
}

// Keeps backend_ non-null, which the forwarding calls rely on as they don't check it. The previous
// back end is destroyed here.
void AdsShare::setBackend(std::unique_ptr<AdsShareBackend> backend) {
    getInstance().backend_ = backend ? std::move(backend) : std::make_unique<AdsShareLines>();
}

// Nulls are replaced first because building a std::string from a null pointer is undefined.
void AdsShare::share(const char* s1, const char* s2, const char* s3, const char* s4, const char* s5) {
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    backend_->share({text(s1), text(s2), text(s3), text(s4), text(s5)});
}

void HostActivityBackend::exitByBackKey() { Director::getInstance()->end(); }

HostActivity::HostActivity() : backend_(std::make_unique<HostActivityLines>()) {}

HostActivity& HostActivity::getInstance() {
    static HostActivity instance;
    return instance;
}

void HostActivity::setBackend(std::unique_ptr<HostActivityBackend> backend) {
    getInstance().backend_ = backend ? std::move(backend) : std::make_unique<HostActivityLines>();
}

// The lookup comes first so an unknown method reaches no back end; the announcement precedes the
// run, so its line is out before the game is told to end.
bool HostActivity::callStaticVoidMethod(const std::string& className, const std::string& method,
                                        const std::string& signature) {
    const KnownStaticMethod* known = findStaticMethod(method, signature);
    if (!known) return false;
    backend_->staticMethodCalled(className, method, signature);
    known->run(*backend_);
    return true;
}

void AdsShareLines::showBanner(int code) { emit_("[ads] banner show " + std::to_string(code)); }
void AdsShareLines::hideBanner() { emit_("[ads] banner hide"); }
void AdsShareLines::hideBanner(int code) { emit_("[ads] banner hide " + std::to_string(code)); }
void AdsShareLines::showFullScreenAd() { emit_("[ads] fullscreen show"); }

// Empty parts keep their separators: "a", "b" and three empty strings give "[share] a|b|||".
void AdsShareLines::share(const ShareParts& parts) {
    std::string line = "[share] ";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "|" : "") + parts[i];
    emit_(line);
}

// The class name is left out of the line, so it reads the same whichever class the caller names.
void HostActivityLines::staticMethodCalled(const std::string&, const std::string& method,
                                           const std::string& signature) {
    emit_("[jni] " + method + " " + signature);
}

}  // namespace lume
