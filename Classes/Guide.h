// The guide over every scene: after a few idle seconds a hand shows the next step the scene suggests, and the
// girl blinks now and then. It is a node of its own above the scene's layer, so the layer's tree, its touches,
// sounds and the snapshot (which draws the layer alone) are as they would be without it.
#pragma once
#include <cstdint>

#include "Classes/GuideSource.h"
#include "engine/base/geometry.h"
#include "engine/scene/mersenne_twister.h"
#include "engine/scene/node.h"

namespace lume {
class Scene;
class Sprite;
}  // namespace lume

namespace guide {

constexpr float kIdleSeconds = 4.0f;   // without a touch before a hint shows
constexpr float kHintSeconds = 4.0f;   // how long one hint's gesture loops
constexpr std::size_t kHintsBeforeRest = 3;
constexpr float kRestSeconds = 20.0f;  // the idle spell after that many hints in a row
constexpr float kBlinkSeconds = 0.1f;  // eyes closed
constexpr float kBlinkGapMinSeconds = 2.5f;
constexpr float kBlinkGapMaxSeconds = 6.0f;
constexpr int kGuideZ = 10000;         // above everything a scene shows

// Game-wide, set by the host before the first scene: the hand shows unless the player turned it off; the
// blinking's random source starts from the seed in every scene, so a run repeats exactly.
struct Settings {
    bool handShown = true;
    std::uint32_t blinkSeed = 1;
};
Settings& settings();

// When the hand shows: an idle spell, then a hint for kHintSeconds; a touch ends either and starts the count
// again; after kHintsBeforeRest hints with nothing done the next spell is kRestSeconds.
class Pacing {
public:
    // One frame of dt seconds; true when a hint starts now.
    bool step(float dt, bool touched);
    bool showing() const { return showing_; }
    float shownSeconds() const { return static_cast<float>(shown_); }
    std::size_t hintsInRow() const { return inRow_; }
    // The scene had nothing to show: wait a whole spell again.
    void skip();

private:
    double idle_ = 0, shown_ = 0;
    bool showing_ = false;
    std::size_t inRow_ = 0;
};

// The hand at a moment of its looping gesture: the fingertip's point, its scale (1 at rest, smaller when it
// presses) and opacity.
struct HandPose {
    lume::Vec2 at;
    float scale = 1;
    std::uint8_t opacity = 255;
};
HandPose handPose(const Hint& hint, float seconds);

// When the eyes are closed: a gap drawn at random in [kBlinkGapMinSeconds, kBlinkGapMaxSeconds], then
// kBlinkSeconds closed. A blink due while she may not blink is let go of: the next gap starts.
class BlinkClock {
public:
    explicit BlinkClock(std::uint32_t seed);
    // One frame; true while the eyes are closed.
    bool step(float dt, bool allowed);

private:
    void nextGap();
    lume::MersenneTwister random_;
    double gap_ = 0, elapsed_ = 0;
    bool closed_ = false;
};

}  // namespace guide

class Guide : public lume::Node {
public:
    // Reads the source for as long as it lives: the source is the scene's layer, the guide its sibling.
    static Guide* create(GuideSource* source);
    using lume::Node::init;  // the plain init stays visible beside this one
    bool init(GuideSource* source);

    lume::Sprite* hand() const { return hand_; }
    lume::Sprite* closedEyes() const { return closedEyes_; }

private:
    void tick(float dt);
    bool touchBegan(lume::Vec2 at);
    void showHand(float dt, bool touched);
    void blink(float dt, bool touched);

    GuideSource* source_ = nullptr;
    lume::Sprite* hand_ = nullptr;
    lume::Sprite* closedEyes_ = nullptr;
    float handScale_ = 1;
    guide::Seen seen_;
    guide::Pacing pacing_;
    guide::Hint hint_;
    guide::BlinkClock blinkClock_{guide::settings().blinkSeed};
    bool touchedSinceTick_ = false;
};

namespace guide {
// Adds a guide over the layer when the layer offers a GuideSource (the loading screen offers none).
void attach(lume::Scene* scene, lume::Node* layer);
}  // namespace guide
