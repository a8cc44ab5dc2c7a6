// The headless script language: what parses, and the line-numbered errors for what does not.
#include <gtest/gtest.h>

#include "hosts/headless/script.h"
#include "hosts/host_options.h"

using namespace lume;
using K = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    const std::string text =
        "# a comment\n\nwait 1.5\ndown 1 2\nmove 3 4 # trailing comment\nup 5 6\ncancel 7 8\ntap 9 10\n"
        "drag 1 2 3 4 0.5\nkey back\npause\nresume\nshot out.png\ndump\nquit\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(text, cmds, error)) << error;
    const std::vector<K> kinds{K::Wait, K::Down,  K::Move,   K::Up,   K::Cancel, K::Tap,  K::Drag,
                               K::KeyBack, K::Pause, K::Resume, K::Shot, K::Dump,   K::Quit};
    ASSERT_EQ(cmds.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(cmds[i].kind, kinds[i]) << i;
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_FLOAT_EQ(cmds[0].args[0], 1.5f);
    EXPECT_FLOAT_EQ(cmds[6].args[4], 0.5f);
    EXPECT_EQ(cmds[10].file, "out.png");
}

TEST(Script, MalformedLinesNameTheirLineNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait\n", "script line 1: 'wait' takes 1 numbers"},
        {"wait 1\ntap 1\n", "script line 2: 'tap' takes 2 numbers"},
        {"\n\njump 1 2\n", "script line 3: unknown command 'jump'"},
        {"down x 2\n", "script line 1: 'x' is not a number"},
        {"key home\n", "script line 1: 'key' takes one key name: back"},
        {"wait -1\n", "script line 1: a duration cannot be negative"},
        {"shot\n", "script line 1: 'shot' takes one file name"},
        {"wait nan\n", "script line 1: 'nan' is not a number"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, cmds, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, FramesAreRoundedSixtiethsOfASecond) {
    EXPECT_EQ(framesFor(1.0f), 60);
    EXPECT_EQ(framesFor(0.1f), 6);
    EXPECT_EQ(framesFor(0.009f), 1);
    EXPECT_EQ(framesFor(0.0f), 0);
}

TEST(HostOptions, ParsesTheContractsFlagsAndRejectsTheRest) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--headless", "--script", "-", "--size", "1080x1920", "--assets", "a", "--writable",
                                  "w", "--trace"},
                                 o, error));
    EXPECT_TRUE(o.headless && o.trace && o.sizeGiven && o.drawFrames);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.writable, "w");
    ASSERT_TRUE(parseHostOptions({"--headless", "--no-drawing"}, o, error));
    EXPECT_FALSE(o.drawFrames);
    EXPECT_FALSE(parseHostOptions({"--size", "big"}, o, error));
    EXPECT_FALSE(parseHostOptions({"--script"}, o, error));
    EXPECT_FALSE(parseHostOptions({"--fast"}, o, error));
    EXPECT_EQ(error, "unknown option '--fast'");
}
