// Minimising, focus changes and covering, in any interleaving, give one background and one foreground call per round.
#include "hosts/desktop/background_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace lume {
namespace {

using Change = BackgroundState::Change;

struct Step {
    enum { Minimize, Restore, Blur, Focus, Cover, Uncover } event;
    Change expected;
};

TEST(BackgroundState, EachRoundTripCallsEachHandlerOnce) {
    const std::vector<std::vector<Step>> cases = {
        {{Step::Blur, Change::EnteredBackground}, {Step::Focus, Change::EnteredForeground}},
        {{Step::Minimize, Change::EnteredBackground}, {Step::Restore, Change::EnteredForeground}},
        // The usual order of a window manager: minimise takes focus; restore gives it back.
        {{Step::Minimize, Change::EnteredBackground}, {Step::Blur, Change::None},
         {Step::Restore, Change::None}, {Step::Focus, Change::EnteredForeground}},
        {{Step::Blur, Change::EnteredBackground}, {Step::Minimize, Change::None},
         {Step::Focus, Change::None}, {Step::Restore, Change::EnteredForeground}},
        // Repeated events (a restore when nothing was minimised) change nothing.
        {{Step::Restore, Change::None}, {Step::Focus, Change::None}, {Step::Blur, Change::EnteredBackground},
         {Step::Blur, Change::None}},
        // A sideways phone covered by its picture, its page hidden meanwhile and shown again, then turned back.
        {{Step::Cover, Change::EnteredBackground}, {Step::Minimize, Change::None}, {Step::Restore, Change::None},
         {Step::Uncover, Change::EnteredForeground}},
        {{Step::Minimize, Change::EnteredBackground}, {Step::Cover, Change::None}, {Step::Uncover, Change::None},
         {Step::Restore, Change::EnteredForeground}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        BackgroundState state;
        for (std::size_t s = 0; s < cases[c].size(); ++s) {
            const Step& step = cases[c][s];
            Change got = Change::None;
            switch (step.event) {
                case Step::Minimize: got = state.setMinimized(true); break;
                case Step::Restore: got = state.setMinimized(false); break;
                case Step::Blur: got = state.setFocused(false); break;
                case Step::Focus: got = state.setFocused(true); break;
                case Step::Cover: got = state.setCovered(true); break;
                case Step::Uncover: got = state.setCovered(false); break;
            }
            EXPECT_EQ(got, step.expected) << "case " << c << " step " << s;
        }
    }
}

}  // namespace
}  // namespace lume
