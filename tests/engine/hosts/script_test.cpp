// The headless script language: what parses, and the line-numbered errors for what does not.
#include <gtest/gtest.h>

#include "hosts/headless/script.h"
#include "hosts/host_options.h"

using namespace lume;
using K = ScriptCommand::Kind;

// One command of each kind in a single script, so a parse that drops, adds or reorders any of them
// shows up as a wrong count or a wrong kind at a known index.
TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    const std::string text =
        "# a comment\n\nwait 1.5\ndown 1 2\nmove 3 4 # trailing comment\nup 5 6\ncancel 7 8\ntap 9 10\n"
        "drag 1 2 3 4 0.5\nkey back\npause\nresume\nshot out.png\ndump\nquit\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(text, cmds, error)) << error;
    const std::vector<K> kinds{K::Wait, K::Down,  K::Move,   K::Up,   K::Cancel, K::Tap,  K::Drag,
                               K::KeyBack, K::Pause, K::Resume, K::Shot, K::Dump,   K::Quit};
    // Stops the test here on a mismatch: the loop and the fixed indexes below would read past the
    // end of a shorter list.
    ASSERT_EQ(cmds.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(cmds[i].kind, kinds[i]) << i;
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_FLOAT_EQ(cmds[0].args[0], 1.5f);
    // A drag carries five numbers, two points and then its duration, so the seconds sit at index
    // 4.
    EXPECT_FLOAT_EQ(cmds[6].args[4], 0.5f);
    EXPECT_EQ(cmds[10].file, "out.png");
}

TEST(Script, MalformedLinesNameTheirLineNumber) {
    // Each text breaks one rule and must give exactly this message. Several values are ones the C
    // library's strtof would take whole or in part ("nan", "0x10", the 1 of "1e"), so the parser
    // has to be stricter than that. The smallest wrapping duration here is 35791395 s: times 60 it
    // is 2147483700, just above the largest 32-bit int, 2147483647.
    const struct {
        // A C string ends at its first zero byte, so the UTF-16 case hands over only FF FE and
        // 'w': the leading mark alone has to be enough to recognise it.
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
        {"wait inf\n", "script line 1: 'inf' is not a number"},
        {"wait 1e39\n", "script line 1: '1e39' is not a number"},  // beyond a float
        {"tap 0x10 5\n", "script line 1: '0x10' is not a number"},
        {"wait 0x1p3\n", "script line 1: '0x1p3' is not a number"},
        {"tap 1e 5\n", "script line 1: '1e' is not a number"},
        {"tap . 5\n", "script line 1: '.' is not a number"},
        // Nobody's finger reaches these; they would overflow the renderer's integers.
        {"tap 2147483647 0\n", "script line 1: '2147483647' is off any screen (at most 100000 points from the origin)"},
        {"down 1 -1e30\n", "script line 1: '-1e30' is off any screen (at most 100000 points from the origin)"},
        {"drag 0 0 100000.5 0 1\n",
         "script line 1: '100000.5' is off any screen (at most 100000 points from the origin)"},
        // Durations whose frame count would wrap an int, or round to none.
        {"wait 35791395\n", "script line 1: a duration is at most 86400 seconds (a day), not '35791395'"},
        {"wait 1e38\n", "script line 1: a duration is at most 86400 seconds (a day), not '1e38'"},
        {"drag 0 0 1 1 86401\n", "script line 1: a duration is at most 86400 seconds (a day), not '86401'"},
        // Long values are cut in messages; control bytes are not echoed.
        {"tap 1 12345678901234567890123456789012345678901234567890\n",
         "script line 1: '1234567890123456789012345678901234567890...' is not a number"},
        {"wa\x01it 1\n", "script line 1: unknown command 'wa?it'"},
        {"\xFF\xFEw\0a\0", "script line 1: the script is UTF-16 text; write it as plain ASCII or UTF-8"},
        {"wait 1\n\xEF\xBB\xBFwait 1\n", "script line 2: unknown command '???wait'"},  // a mark only at the start
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, cmds, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, AcceptsTheEdgesOfItsLimitsAndSkipsAUtf8Mark) {
    // "shot " is 5 bytes, so the file name fills its line to exactly kMaxScriptLineBytes; the
    // newline does not count towards the limit.
    const std::string text = "\xEF\xBB\xBFwait 86400\ntap 100000 -100000\nwait .5\nwait 1.\nwait 1e-3\ntap +3 -4.5E1\n"
                             "shot " + std::string(kMaxScriptLineBytes - 5, 'a') + "\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(text, cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].kind, K::Wait);
    // The longest duration allowed gives 5184000 frames, well inside an int.
    EXPECT_EQ(framesFor(cmds[0].args[0]), 86400 * 60);
    // The reach includes its bound: 100000 passes here, while 100000.5 is refused in the table
    // above.
    EXPECT_FLOAT_EQ(cmds[1].args[1], -100000.0f);
    EXPECT_FLOAT_EQ(cmds[5].args[1], -45.0f);
    EXPECT_EQ(cmds[6].file.size(), kMaxScriptLineBytes - 5);
}

TEST(Script, RefusesOverlongLinesAndScripts) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(parseScript("wait 1\nshot " + std::string(kMaxScriptLineBytes, 'a') + "\n", cmds, error));
    EXPECT_EQ(error, "script line 2: a line holds at most 4096 characters");
    // Nothing but newlines: no line is long or malformed, so only the limit on the whole script
    // can refuse it.
    EXPECT_FALSE(parseScript(std::string(kMaxScriptBytes + 1, '\n'), cmds, error));
    EXPECT_EQ(error, "script line 1: a script holds at most 16777216 bytes");
}

TEST(Script, FramesAreRoundedSixtiethsOfASecond) {
    EXPECT_EQ(framesFor(1.0f), 60);
    EXPECT_EQ(framesFor(0.1f), 6);
    // 0.009 s is 0.54 of a frame and rounds up to 1; cutting off the fraction would give 0.
    EXPECT_EQ(framesFor(0.009f), 1);
    EXPECT_EQ(framesFor(0.0f), 0);
    // Never wraps, whatever a caller passes.
    EXPECT_EQ(framesFor(1e38f), 86400 * 60);
    EXPECT_EQ(framesFor(-5.0f), 0);
}

TEST(HostOptions, ParsesTheContractsFlagsAndRejectsTheRest) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--headless", "--script", "-", "--size", "1080x1920", "--assets", "a", "--writable",
                                  "w", "--trace"},
                                 o, error));
    // No flag above sets drawFrames or guide: both are on unless switched off.
    EXPECT_TRUE(o.headless && o.trace && o.sizeGiven && o.drawFrames && o.guide);
    EXPECT_TRUE(launchSwitches(o).empty());
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.writable, "w");
    ASSERT_TRUE(parseHostOptions({"--headless", "--no-drawing", "--no-guide"}, o, error));
    EXPECT_FALSE(o.drawFrames);
    // Only the guide switch is passed on, without its dashes; --no-drawing stays out of the list.
    EXPECT_EQ(launchSwitches(o), std::vector<std::string>{"no-guide"});
    EXPECT_FALSE(parseHostOptions({"--size", "big"}, o, error));
    EXPECT_FALSE(parseHostOptions({"--script"}, o, error));
    EXPECT_FALSE(parseHostOptions({"--fast"}, o, error));
    EXPECT_EQ(error, "unknown option '--fast'");
    EXPECT_FALSE(parseHostOptions({"--headless", "--script", ""}, o, error));
    EXPECT_EQ(error, "--script needs a file name ('-' for standard input)");

    // The seed is the largest unsigned 64-bit value, which a signed parse could not hold.
    ASSERT_TRUE(parseHostOptions({"--monkey", "20000", "--seed", "18446744073709551615"}, o, error)) << error;
    EXPECT_EQ(o.monkeyEvents, 20000);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    for (const char* bad : {"0", "-5", "1e6", "12x", "", "1000000000001"}) {
        EXPECT_FALSE(parseHostOptions({"--monkey", bad}, o, error)) << bad;
        // rfind from position 0 matches only at the start, so this checks the message's beginning
        // and leaves its upper limit open.
        EXPECT_EQ(error.rfind("--monkey takes a count of events from 1 to ", 0), 0u) << error;
    }
    // strtoull would accept "-1" and wrap it to the largest seed, so the sign has to be refused
    // explicitly.
    EXPECT_FALSE(parseHostOptions({"--seed", "-1"}, o, error));
}
