// When each kind of action changes its node, and the frame in which it ends, at 60 frames a second.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/sprite.h"
#include "tests/engine/schedule/stage.h"

using namespace lume;

namespace {

using Probe = std::function<float(const Node*)>;
// Each probe reads one property as a float, so a single Check type can cover position, scale,
// opacity and visibility.
const Probe kX = [](const Node* n) { return n->getPositionX(); };
const Probe kY = [](const Node* n) { return n->getPositionY(); };
const Probe kScaleX = [](const Node* n) { return n->getScaleX(); };
const Probe kScaleY = [](const Node* n) { return n->getScaleY(); };
const Probe kOpacity = [](const Node* n) { return static_cast<float>(n->getOpacity()); };
const Probe kVisible = [](const Node* n) { return n->isVisible() ? 1.0f : 0.0f; };

constexpr float kNear = 1e-3f;
// With zero tolerance EXPECT_NEAR demands equality. It is used where a value must land precisely,
// such as the last frame of a move; kNear leaves room for float rounding on the way there.
constexpr float kExact = 0.0f;

struct Check {
    unsigned long long frame;  // 0: right after runAction, before any frame
    Probe probe;
    float expected;
    float tolerance = kNear;
};

// One row of the table. The node is prepared by setUp before make builds the action, so an action
// that works from the node's current state finds the intended start. Every frame number counts
// from runAction, not from the start of the test.
struct TimingCase {
    std::string name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    std::vector<Check> checks;
    unsigned long long endFrame;  // the frame in which the action finishes
};

std::vector<TimingCase> timingCases() {
    // These helpers return lambdas that hold their arguments by value, because the rows outlive
    // this function.
    const auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
    const auto opacity = [](std::uint8_t o) { return [o](Node* n) { n->setOpacity(o); }; };
    const auto hidden = [](Node* n) { n->setVisible(false); };
    const auto nothing = [](Node*) {};
    // Linear rows expect start + change * frame / (60 * duration). MoveTo to x = 120 over 60
    // frames gives 118 at frame 59; FadeTo from 255 to 51 gives 255 - 204 * 20 / 60 = 187 at frame
    // 20; ScaleTo over 15 frames gives 1 + 14/15 at frame 14.
    return {
        {"MoveTo 1 s", at(0, 0), [] { return MoveTo::create(1.0f, {120, 60}); },
         {{0, kX, 0, kExact}, {1, kX, 2}, {30, kX, 60}, {30, kY, 30}, {59, kX, 118}, {60, kX, 120, kExact},
          {60, kY, 60, kExact}},
         60},
        {"MoveBy 0.5 s from where the node is", at(5, 5), [] { return MoveBy::create(0.5f, {30, -30}); },
         {{15, kX, 20}, {15, kY, -10}, {30, kX, 35, kExact}, {30, kY, -25, kExact}},
         30},
        {"ScaleTo 1 s uniform", nothing, [] { return ScaleTo::create(1.0f, 3.0f); },
         {{30, kScaleX, 2}, {30, kScaleY, 2}, {60, kScaleX, 3, kExact}, {60, kScaleY, 3, kExact}},
         60},
        {"ScaleTo 0.25 s per axis", nothing, [] { return ScaleTo::create(0.25f, 2.0f, 0.5f); },
         {{14, kScaleX, 1.0f + 14.0f / 15.0f}, {15, kScaleX, 2, kExact}, {15, kScaleY, 0.5f, kExact}},
         15},
        {"FadeTo 1 s rounds to the nearest byte", opacity(255), [] { return FadeTo::create(1.0f, 51); },
         {{20, kOpacity, 187, kExact}, {45, kOpacity, 102, kExact}, {60, kOpacity, 51, kExact}},
         60},
        {"FadeIn 0.5 s from the current opacity", opacity(0), [] { return FadeIn::create(0.5f); },
         {{10, kOpacity, 85, kExact}, {30, kOpacity, 255, kExact}},
         30},
        {"FadeOut 1 s", opacity(255), [] { return FadeOut::create(1.0f); },
         {{20, kOpacity, 170, kExact}, {60, kOpacity, 0, kExact}},
         60},
        {"DelayTime 0.5 s changes nothing", at(7, 7), [] { return DelayTime::create(0.5f); },
         {{30, kX, 7, kExact}},
         30},
        {"Hide happens in the next frame", nothing, [] { return Hide::create(); },
         {{0, kVisible, 1, kExact}, {1, kVisible, 0, kExact}},
         1},
        {"Show happens in the next frame", hidden, [] { return Show::create(); },
         {{0, kVisible, 0, kExact}, {1, kVisible, 1, kExact}},
         1},
        // out(0.5) = 1.0877 and in(0.5) = -0.0877 with the 1.70158 overshoot.
        {"EaseBackOut overshoots, then lands exactly", at(0, 0),
         [] { return EaseBackOut::create(MoveTo::create(1.0f, {100, 0})); },
         {{30, kX, 108.77f, 0.01f}, {60, kX, 100, kExact}},
         60},
        {"EaseBackIn pulls back first, then lands exactly", at(0, 0),
         [] { return EaseBackIn::create(MoveTo::create(1.0f, {100, 0})); },
         {{30, kX, -8.77f, 0.01f}, {60, kX, 100, kExact}},
         60},
    };
}

class ActionTiming : public test::Stage {};

TEST_F(ActionTiming, EachKindChangesItsNodeOnTimeAndEndsInItsFrame) {
    for (const TimingCase& c : timingCases()) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        scene->addChild(target);
        c.setUp(target);
        target->runAction(c.make());
        // The frame counter keeps running from case to case, so the end is measured relative to
        // this value.
        const unsigned long long start = frame();
        // Runs the checks due at one relative frame; several may share it. A check later than
        // endFrame + 1 would never be reached by the loop below.
        const auto checkFrame = [&](unsigned long long relative) {
            for (const Check& check : c.checks) {
                if (check.frame != relative) continue;
                EXPECT_NEAR(check.probe(target), check.expected, check.tolerance) << "at frame " << relative;
            }
        };
        // Before any step the node must still hold its starting state: a node given Hide is still
        // visible here.
        checkFrame(0);
        unsigned long long ended = 0;
        // Goes one frame past the expected end, so an action finishing one frame late is reported
        // as endFrame + 1 instead of 0, which stands for not having ended.
        for (unsigned long long f = 1; f <= c.endFrame + 1; ++f) {
            step();
            checkFrame(f);
            // Only the first frame without running actions is kept. The checks for that frame have
            // already run, so they see the values the final step left behind.
            if (!ended && target->getNumberOfRunningActions() == 0) ended = frame() - start;
        }
        EXPECT_EQ(ended, c.endFrame);
        target->removeFromParent();
    }
}

// Calls the curves directly, without a node or any frames; the DelayTime is only there to give
// each ease an action to wrap.
TEST_F(ActionTiming, EaseBackCurvesPinTheirEndsAndOvershootBetween) {
    EaseBackOut* out = EaseBackOut::create(DelayTime::create(1.0f));
    EaseBackIn* in = EaseBackIn::create(DelayTime::create(1.0f));
    // The ends are compared exactly, since an eased move can only land on its target if the curve
    // returns precisely 1 at time 1.
    EXPECT_EQ(out->ease(0.0f), 0.0f);
    EXPECT_EQ(out->ease(1.0f), 1.0f);
    EXPECT_EQ(in->ease(0.0f), 0.0f);
    EXPECT_EQ(in->ease(1.0f), 1.0f);
    float outMax = 0, inMin = 0;
    // Samples the open interval in steps of 0.01. The standard back-in curve is lowest near t =
    // 0.42 and back-out mirrors it, peaking near t = 0.58, so this grid comes close enough for the
    // 0.01 tolerance.
    for (int i = 1; i < 100; ++i) {
        outMax = std::max(outMax, out->ease(i / 100.0f));
        inMin = std::min(inMin, in->ease(i / 100.0f));
    }
    // The standard back overshoot is about a tenth of the change.
    EXPECT_NEAR(outMax, 1.1f, 0.01f);
    EXPECT_NEAR(inMin, -0.1f, 0.01f);
    EXPECT_GT(out->ease(0.9f), 1.0f);   // still above the end just before settling
    EXPECT_LT(in->ease(0.1f), 0.0f);    // below the start just after leaving
}

// Three images at 0.1 s each take 18 frames. The entry shown[i] is the file name after frame i +
// 1, so the swaps due in frames 6 and 12 appear at indexes 5 and 11.
TEST_F(ActionTiming, AnimateShowsEachFrameForItsShareAndSwapsOnlyOnChange) {
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create({"a.png", "b.png", "c.png"}, 0.1f)));
    std::vector<std::string> shown;
    for (int f = 1; f <= 18; ++f) {
        // Replaces the texture behind the animation's back while a.png is still due. Setting the
        // image again on every frame would overwrite other.png at once; it has to survive until
        // b.png is due in frame 6.
        if (f == 3) sprite->setTexture("other.png");  // a frame that did not change must not be set again
        step();
        shown.push_back(sprite->getFileName());
    }
    // Six frames of 1/60 s per animation frame; the last image is shown at t = 1.
    EXPECT_EQ(shown[0], "a.png");
    EXPECT_EQ(shown[3], "other.png");
    EXPECT_EQ(shown[4], "other.png");
    EXPECT_EQ(shown[5], "b.png");
    EXPECT_EQ(shown[10], "b.png");
    EXPECT_EQ(shown[11], "c.png");
    // The animation's full time is reached here, where the image index 18 / 6 = 3 would lie past
    // the last one, so c.png must stay.
    EXPECT_EQ(shown[17], "c.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
