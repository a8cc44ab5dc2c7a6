// The harness drives the real director exactly as the headless host does, frame by frame.
#include "tests/support/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "hosts/headless/headless_services.h"
#include "hosts/headless/script.h"

namespace lume::test {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A parent goes in before its children, and this order decides which node the finders call first.
// The pointers are borrowed from the scene tree, so a list is good only while those nodes live.
void collect(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, out);
}
}  // namespace

std::string Harness::assetsDir() {
#ifdef STARLUME_TEST_ASSETS
    return STARLUME_TEST_ASSETS;
#else
    return "assets";
#endif
}

// The old director goes first, so nothing from an earlier test carries over. The sinks are set
// before the services and the new director, so lines written while those start are captured too.
Harness::Harness(Size framePixels) {
    Director::reset();
    setLogSink([this](const std::string& l) { log_.push_back(l); });
    setTraceSink([this](const std::string& l) { trace_.push_back(l); });
    setErrorSink([this](const std::string& l) { errors_.push_back(l); });
    installHeadlessServices();
    // mkdtemp writes the unique name into this buffer, so it has to be a modifiable array and not
    // a string literal.
    char pattern[] = "/tmp/starlume-test-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    writable_ = dir ? dir : "/tmp";
    FileUtils::getInstance().setSearchPaths({assetsDir()});
    FileUtils::getInstance().setWritablePath(writable_);
    // launchGame reads this size back to start the host, so it has to be set before then.
    GLView::setDefaultFrameSize(framePixels);
    Director::getInstance();  // the engine the scenes are built on
}

// The sinks hold `this`, so they are replaced before the line vectors go, but only after the
// director and the delegate are torn down, whose last lines still need somewhere to land.
Harness::~Harness() {
    Director::reset();
    delete Application::getInstance();  // the game's delegate, when launchGame made one
    setLogSink([](const std::string&) {});
    setTraceSink(nullptr);
    setErrorSink([](const std::string&) {});
    std::error_code ec;
    // The prefix check keeps the fallback from the constructor, plain /tmp, from being deleted
    // whole.
    if (writable_.rfind("/tmp/starlume-test-", 0) == 0) std::filesystem::remove_all(writable_, ec);
}

void Harness::run(Scene* scene) {
    Director* d = Director::getInstance();
    // A view that is already set is kept, along with its design size.
    if (!d->getOpenGLView()) {
        GLView* view = GLView::create("test");
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
        d->setOpenGLView(view);
    }
    d->runWithScene(scene);
}

void Harness::step(int frames) {
    // Every frame is given the same length whatever the real time taken, so a test's timing
    // doesn't depend on the machine's speed.
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

void Harness::advance(float seconds) { step(framesFor(seconds)); }

void Harness::down(float x, float y, int id) { Director::getInstance()->queueTouchBegan(id, {x, y}); }
void Harness::move(float x, float y, int id) { Director::getInstance()->queueTouchMoved(id, {x, y}); }
void Harness::up(float x, float y, int id) { Director::getInstance()->queueTouchEnded(id, {x, y}); }
void Harness::cancel(float x, float y, int id) { Director::getInstance()->queueTouchCancelled(id, {x, y}); }
void Harness::keyBack() { Director::getInstance()->queueKeyReleased(6); }

// The frame between the two delivers the touch's start before its end is queued. It uses touch 0,
// so a finger held down meanwhile needs another id.
void Harness::tap(float x, float y) {
    down(x, y);
    step();
    up(x, y);
    step();
}

void Harness::drag(float x1, float y1, float x2, float y2, float seconds) {
    // A drag of zero seconds still makes one move, straight to the end point. Half a second makes
    // 30 moves and takes 32 frames with the touch's start and end.
    const int n = std::max(1, framesFor(seconds));
    down(x1, y1);
    step();
    for (int k = 1; k <= n; ++k) {
        const Vec2 p = dragPoint({x1, y1}, {x2, y2}, k, n);
        move(p.x, p.y);
        step();
    }
    up(x2, y2);
    step();
}

Scene* Harness::scene() const { return Director::getInstance()->getRunningScene(); }

void Harness::clearLines() {
    log_.clear();
    trace_.clear();
    errors_.clear();
}

// Counts whole-line matches only; a line that merely contains the text doesn't count.
int Harness::countLog(const std::string& line) const {
    int n = 0;
    for (const auto& l : log_) n += l == line;
    return n;
}

int Harness::countTrace(const std::string& line) const {
    int n = 0;
    for (const auto& l : trace_) n += l == line;
    return n;
}

// Returns copies, so a result outlives clearLines.
std::vector<std::string> Harness::tracesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : trace_)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// With no root and no running scene the list is empty, which is why the finders then return null
// or nothing instead of failing.
std::vector<Node*> Harness::all(Node* root) const {
    std::vector<Node*> out;
    Node* start = root ? root : scene();
    if (start) collect(start, out);
    return out;
}

Node* Harness::findByFile(const std::string& fileName, Node* root) const {
    auto found = findAllByFile(fileName, root);
    return found.empty() ? nullptr : found.front();
}

// The file name must equal the sprite's own string exactly, folder included if it has one; nodes
// that aren't sprites are passed over.
std::vector<Node*> Harness::findAllByFile(const std::string& fileName, Node* root) const {
    std::vector<Node*> out;
    for (Node* n : all(root))
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->getFileName() == fileName) out.push_back(n);
    return out;
}

// When several nodes share a tag, the first one visited wins; pass a root to narrow the search.
Node* Harness::findByTag(int tag, Node* root) const {
    for (Node* n : all(root))
        if (n->getTag() == tag) return n;
    return nullptr;
}

}  // namespace lume::test
