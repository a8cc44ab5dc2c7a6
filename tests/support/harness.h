// The in-process test harness: a headless director, input in design points, the clock, node finders, captured logs.
#pragma once
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace lume {
class Scene;
}

namespace lume::test {

class Harness {
public:
    // Starts from a fresh director: captured log, trace and error lines, the built assets, a fresh writable folder.
    explicit Harness(Size framePixels = Size(768, 1024));
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs a scene of the test's own on a 768 x 1024 show-all view.
    void run(Scene* scene);
    // Starts the game as the hosts do: the init hook, then launch.
    void launchGame();

    void step(int frames = 1);
    void advance(float seconds);  // round(seconds * 60) frames

    // Input is queued and delivered by the next frame; these do not step unless they say so.
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    void cancel(float x, float y, int id = 0);
    void keyBack();
    // down, one frame, up, one frame.
    void tap(float x, float y);
    // down, one frame, one move a frame along the line (the last at the end), up, one frame.
    void drag(float x1, float y1, float x2, float y2, float seconds);

    Scene* scene() const;
    const std::vector<std::string>& logLines() const { return log_; }
    const std::vector<std::string>& traceLines() const { return trace_; }
    const std::vector<std::string>& errorLines() const { return errors_; }
    void clearLines();
    int countLog(const std::string& line) const;
    int countTrace(const std::string& line) const;
    // Trace lines that start with the prefix.
    std::vector<std::string> tracesStartingWith(const std::string& prefix) const;

    // Depth-first in drawing order from the running scene (or root).
    Node* findByFile(const std::string& fileName, Node* root = nullptr) const;
    std::vector<Node*> findAllByFile(const std::string& fileName, Node* root = nullptr) const;
    Node* findByTag(int tag, Node* root = nullptr) const;
    template <class T>
    T* find(Node* root = nullptr) const {
        for (Node* n : all(root))
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    std::vector<Node*> all(Node* root = nullptr) const;

    const std::string& writableDir() const { return writable_; }
    static std::string assetsDir();

private:
    std::vector<std::string> log_, trace_, errors_;
    std::string writable_;
};

}  // namespace lume::test
