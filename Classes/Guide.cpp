// The guide's pacing, the hand's gestures, the blinking and the node that shows them over a scene.
#include "Classes/Guide.h"

#include <algorithm>
#include <cmath>

#include "Classes/SceneKit.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace guide {

namespace {
constexpr const char* kHandFile = "guide_hand.png";
// The fingertip from the hand picture's centre, in points (y up), as the asset generator draws it.
const Vec2 kHandTip{-58, 84};

// A tap: the hand comes in, presses, lifts, and rests before the next press.
constexpr float kTapCycleSeconds = 1.0f;
constexpr float kTapPressAt = 0.25f, kTapDownSeconds = 0.15f, kTapUpAt = 0.45f;
// A drag: the hand comes in at the start, presses, slides to the end, lifts and fades.
constexpr float kDragCycleSeconds = 1.8f;
// Press, slide and hold add up to 1.5 s. The 0.3 s left of the 1.8 s cycle is the fade-out, so the
// sum must stay below the cycle.
constexpr float kDragPressSeconds = 0.3f, kDragSlideSeconds = 1.0f, kDragHoldSeconds = 0.2f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kPressedScale = 0.82f;

// Eases in and out between 0 and 1: 0.25 gives about 0.156, 0.5 gives 0.5. The clamp lets handPose
// pass times before or after a phase and get that phase's end value.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

std::uint8_t opacityOf(float share) { return static_cast<std::uint8_t>(std::lround(255 * std::clamp(share, 0.0f, 1.0f))); }
}  // namespace

Settings& settings() {
    static Settings s;
    return s;
}

Vec2 centreOf(const Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Hint tapOn(const Node* node) { return node ? Hint::tap(centreOf(node)) : Hint{}; }

// Works from two opposite corners, with max and min because a flipped node swaps them. The
// comparisons are strict, so a box that only touches the screen's edge counts as off it.
bool onScreen(const Node* node, Size screen) {
    if (!node || !node->isVisible()) return false;
    const Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2()), b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return std::max(a.x, b.x) > 0 && std::min(a.x, b.x) < screen.width && std::max(a.y, b.y) > 0 &&
           std::min(a.y, b.y) < screen.height;
}

// Runs one of two clocks a frame: shown_ while a hint is up, idle_ between hints. With nothing
// touched, hints start at about 4, 12 and 20 s, the third ends at 24 s, and the next starts at 44
// s.
bool Pacing::step(float dt, bool touched) {
    if (touched) {
        idle_ = shown_ = 0;
        showing_ = false;
        inRow_ = 0;
        return false;
    }
    if (showing_) {
        shown_ += dt;
        // The small tolerance keeps rounding in the summed frame times from costing one more
        // frame. Only a hint that ran its full time counts towards the rest.
        if (shown_ + 1e-6 >= kHintSeconds) {
            showing_ = false;
            idle_ = 0;
            inRow_ += 1;
        }
        return false;
    }
    idle_ += dt;
    const bool resting = inRow_ >= kHintsBeforeRest;
    if (idle_ + 1e-6 < (resting ? kRestSeconds : kIdleSeconds)) return false;
    if (resting) inRow_ = 0;
    showing_ = true;
    shown_ = 0;
    return true;
}

// Called in the same frame in which step returned true. inRow_ is not raised, so an empty answer
// brings the long rest no nearer.
void Pacing::skip() {
    showing_ = false;
    idle_ = 0;
}

HandPose handPose(const Hint& hint, float seconds) {
    HandPose pose;
    if (hint.gesture == Gesture::Tap) {
        const float t = std::fmod(seconds, kTapCycleSeconds);
        pose.at = hint.from;
        const float lifted = kTapPressAt + kTapDownSeconds;
        if (t >= kTapPressAt && t < lifted) {
            // Halfway through the press, at 0.325 s, smooth gives 0.5 and the scale is 1 - 0.18 *
            // 0.5 = 0.91.
            pose.scale = 1 - (1 - kPressedScale) * smooth((t - kTapPressAt) / kTapDownSeconds);
        } else if (t >= lifted && t < kTapUpAt) {
            pose.scale = kPressedScale + (1 - kPressedScale) * smooth((t - lifted) / (kTapUpAt - lifted));
        }
        // Takes the whole time, not t, so the hand fades in on the first tap only; a drag fades in
        // again on each loop.
        pose.opacity = opacityOf(seconds / kFadeInSeconds);
        return pose;
    }
    const float t = std::fmod(seconds, kDragCycleSeconds);
    const float slideFrom = kDragPressSeconds, slideTo = kDragPressSeconds + kDragSlideSeconds;
    // Stays 0 until the slide begins and 1 after it ends, which keeps the hand at the start during
    // the press and at the end during the hold; at 0.8 s it is halfway.
    const float along = smooth((t - slideFrom) / kDragSlideSeconds);
    pose.at = hint.from + (hint.to - hint.from) * along;
    const bool pressed = t >= kFadeInSeconds && t < slideTo + kDragHoldSeconds;
    pose.scale = pressed ? kPressedScale : 1;
    const float fadeOutFrom = slideTo + kDragHoldSeconds;
    pose.opacity = t < fadeOutFrom ? opacityOf(t / kFadeInSeconds)
                                   : opacityOf(1 - (t - fadeOutFrom) / (kDragCycleSeconds - fadeOutFrom));
    return pose;
}

BlinkClock::BlinkClock(std::uint32_t seed) : random_(seed) { nextGap(); }

void BlinkClock::nextGap() {
    // Dividing by 2^32 brings a 32-bit draw into [0, 1); a draw of 2147483648 gives 0.5 and a gap
    // of 4.25 s.
    const double unit = static_cast<double>(random_()) / 4294967296.0;
    gap_ = kBlinkGapMinSeconds + (kBlinkGapMaxSeconds - kBlinkGapMinSeconds) * unit;
    elapsed_ = 0;
}

bool BlinkClock::step(float dt, bool allowed) {
    elapsed_ += dt;
    if (closed_) {
        if (elapsed_ + 1e-6 >= kBlinkSeconds || !allowed) {
            closed_ = false;
            nextGap();
        }
        return closed_;
    }
    if (elapsed_ + 1e-6 < gap_) return false;
    if (allowed) {
        closed_ = true;
        elapsed_ = 0;
    } else {
        nextGap();
    }
    return closed_;
}

// The cast goes sideways from Node to GuideSource and yields null for a null layer or one that
// offers no source, so such a scene gets no guide.
void attach(Scene* scene, Node* layer) {
    auto* source = dynamic_cast<GuideSource*>(layer);
    if (!scene || !source) return;
    if (Guide* g = Guide::create(source)) scene->addChild(g, kGuideZ);
}

}  // namespace guide

Guide* Guide::create(GuideSource* source) { return createAutoreleased<Guide>(source); }

bool Guide::init(GuideSource* source) {
    if (!source) return false;
    source_ = source;
    const kit::DesignSpace ds = kit::readDesignSpace();
    handScale_ = ds.avg();

    const guide::Blink b = source_->guideBlink();
    // Whether there are lids is settled here: a scene that names no file at this point has none
    // for the guide's whole life. Place and scale are read afresh in blink.
    if (b.file) {
        closedEyes_ = Sprite::create(b.file);
        closedEyes_->setPosition(b.at);
        closedEyes_->setScale(b.scale.x, b.scale.y);
        closedEyes_->setVisible(false);
        addChild(closedEyes_, 0);
    }
    hand_ = Sprite::create(guide::kHandFile);
    const Size hs = hand_->getContentSize();
    // Puts the anchor on the fingertip, so setPosition places the tip and the press shrinks the
    // hand towards it. A 200 by 200 picture gets (0.21, 0.92). The check avoids dividing by an
    // empty size.
    if (hs.width > 0 && hs.height > 0)
        hand_->setAnchorPoint(Vec2(0.5f + guide::kHandTip.x / hs.width, 0.5f + guide::kHandTip.y / hs.height));
    hand_->setVisible(false);
    addChild(hand_, 1);

    // Hears every touch first, as the front-most node, and never claims one: the scene below gets it as
    // it would without the guide.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch->getLocation()); };
    Runtime::current().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    // A wheel or touchpad scroll moves a strip or a catalogue: something done, as a touch is. Never taken.
    auto* scroll = EventListenerScroll::create();
    scroll->onScroll = [this](Vec2, Vec2) {
        touchedSinceTick_ = true;
        return false;
    };
    Runtime::current().eventDispatcher().addEventListenerWithSceneGraphPriority(scroll, this);
    schedule([this](float dt) { tick(dt); }, 0, "guide");
    return true;
}

bool Guide::touchBegan(Vec2 at) {
    touchedSinceTick_ = true;
    // Asked before the scene moves anything: the tools are where the finger found them.
    for (const Node* tool : source_->guideTools())
        if (tool && kit::hits(tool, tool->getParent() ? tool->getParent()->convertToNodeSpace(at) : at))
            seen_.noteTried(tool);
    return false;
}

void Guide::tick(float dt) {
    // A finger down, or one that came and went within the frame, counts as something done.
    const bool touched = touchedSinceTick_ || !Runtime::current().eventDispatcher().touchesInProgress().empty() ||
                         Director::getInstance()->isInTransition();
    touchedSinceTick_ = false;
    showHand(dt, touched);
    blink(dt, touched);
}

void Guide::showHand(float dt, bool touched) {
    if (pacing_.step(dt, touched)) {
        // Set before the scene is asked, since its answer may depend on the count. The hint is
        // fetched once, at its start, and replayed until it ends.
        seen_.hintsInRow = pacing_.hintsInRow();
        hint_ = source_->guideHint(seen_);
        if (hint_.gesture == guide::Gesture::None || !guide::settings().handShown) pacing_.skip();
    }
    if (!pacing_.showing()) {
        if (hand_->isVisible()) hand_->setVisible(false);
        return;
    }
    const guide::HandPose pose = guide::handPose(hint_, pacing_.shownSeconds());
    hand_->setVisible(true);
    hand_->setPosition(pose.at);
    hand_->setScale(pose.scale * handScale_);
    hand_->setOpacity(pose.opacity);
}

void Guide::blink(float dt, bool touched) {
    if (!closedEyes_) return;
    // Asked every frame because the face may move: on the title screen the girl sways. A touch
    // counts as not allowed, so it opens closed eyes.
    const guide::Blink b = source_->guideBlink();
    const bool closed = blinkClock_.step(dt, b.now && !touched);
    closedEyes_->setPosition(b.at);
    closedEyes_->setScale(b.scale.x, b.scale.y);
    if (closedEyes_->isVisible() != closed) closedEyes_->setVisible(closed);
}
