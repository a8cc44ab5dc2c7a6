// Parsing of headless scripts; nothing runs until every line has parsed.
#include "hosts/headless/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace lume {

namespace {

// Turns the text of a script into a list of commands, or into one error message that names the
// line at fault. parseScript checks the whole text first, then splits each line into words, looks
// the first word up in a table for its kind and count of numbers, and passes the rest through
// parseNumber. Parsing stops at the first bad line. framesFor and dragPoint stand apart from
// parsing and turn durations into frames and drags into points.
constexpr int kFramesPerSecond = 60;
// Longer values are cut in messages: a message names the culprit, it does not echo megabytes.
constexpr std::size_t kMaxShownChars = 40;
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// What a table verb expects: its kind and how many numbers follow it. The numbers go into
// ScriptCommand::args, so the count must not exceed 5.
struct Shape {
    ScriptCommand::Kind kind;
    int numbers;
};

const std::map<std::string, Shape>& shapes() {
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Shape> table = {
        {"wait", {K::Wait, 1}},   {"down", {K::Down, 2}},     {"move", {K::Move, 2}},   {"up", {K::Up, 2}},
        {"cancel", {K::Cancel, 2}}, {"tap", {K::Tap, 2}},     {"drag", {K::Drag, 5}},   {"pause", {K::Pause, 0}},
        {"resume", {K::Resume, 0}}, {"dump", {K::Dump, 0}},   {"quit", {K::Quit, 0}},
    };
    return table;
}

// What a message may show of a word: printable ASCII, cut short.
std::string shown(const std::string& word) {
    std::string out;
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks.
    for (const char c : word.substr(0, kMaxShownChars))
        out += (c >= ' ' && c <= '~') ? c : '?';
    if (word.size() > kMaxShownChars) out += "...";
    return "'" + out + "'";
}

// Plain decimals only (12, -3.5, .5, 1e3): strtof's hex floats, "inf" and "nan" are no coordinates or durations.
bool isDecimal(const std::string& word) {
    std::size_t i = 0;
    // Moves i past a run of digits and returns its length, so a caller can tell an empty run from
    // a full one.
    auto digits = [&] {
        const std::size_t from = i;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i;
        return i - from;
    };
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." and "-" do not.
    if (mantissa == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Leftover characters fail the word, as in "12px", where i stops at 2 of 4.
    return i == word.size();
}

bool parseNumber(const std::string& word, float& out) {
    if (!isDecimal(word)) return false;
    const float v = std::strtof(word.c_str(), nullptr);
    // A well-formed decimal can still overflow a float: 1e39 becomes infinity here. On failure out
    // keeps its old value.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string whole(float limit) { return std::to_string(static_cast<long>(limit)); }

// Always returns false, so a caller can set the message and leave in one statement.
bool fail(std::string& error, int line, const std::string& why) {
    error = "script line " + std::to_string(line) + ": " + why;
    return false;
}

}  // namespace

int framesFor(float seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    // The cap comes before the multiplication, so a huge or infinite duration cannot overflow the
    // int. 0.5 s gives 30 frames; 0.008 s is 0.48 of a frame and gives 0.
    return static_cast<int>(std::lround(std::min(seconds, kMaxScriptSeconds) * kFramesPerSecond));
}

Vec2 dragPoint(Vec2 from, Vec2 to, int k, int n) {
    // Returning the end itself avoids rounding error on the last move, and a division by zero when
    // n is 0.
    if (k >= n) return to;
    return from + (to - from) * (static_cast<float>(k) / static_cast<float>(n));
}

// On failure out still holds the commands before the bad line, so the result must be checked
// before using them.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    if (text.size() > kMaxScriptBytes)
        return fail(error, 1, "a script holds at most " + std::to_string(kMaxScriptBytes) + " bytes");
    if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0)
        return fail(error, 1, "the script is UTF-16 text; write it as plain ASCII or UTF-8");
    // Editors that mark UTF-8 put the mark before the first command: it is no part of it.
    std::istringstream in(text.rfind(kUtf8Bom, 0) == 0 ? text.substr(sizeof kUtf8Bom - 1) : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so messages match the numbering an editor shows.
        ++lineNo;
        if (raw.size() > kMaxScriptLineBytes)
            return fail(error, lineNo, "a line holds at most " + std::to_string(kMaxScriptLineBytes) + " characters");
        // A # starts a comment even inside a word, so a shot's file name can hold neither # nor
        // spaces.
        const auto hash = raw.find('#');
        std::istringstream words(hash == std::string::npos ? raw : raw.substr(0, hash));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        const std::string& verb = w[0];
        // key and shot take a word rather than numbers, so they are handled ahead of the table.
        if (verb == "key") {
            if (w.size() != 2 || w[1] != "back") return fail(error, lineNo, "'key' takes one key name: back");
            cmd.kind = ScriptCommand::Kind::KeyBack;
        } else if (verb == "shot") {
            if (w.size() != 2) return fail(error, lineNo, "'shot' takes one file name");
            cmd.kind = ScriptCommand::Kind::Shot;
            cmd.file = w[1];
        } else {
            auto it = shapes().find(verb);
            if (it == shapes().end()) return fail(error, lineNo, "unknown command " + shown(verb));
            const Shape shape = it->second;
            if (static_cast<int>(w.size()) - 1 != shape.numbers)
                return fail(error, lineNo, "'" + verb + "' takes " + std::to_string(shape.numbers) + " numbers");
            cmd.kind = shape.kind;
            const bool timed = shape.kind == ScriptCommand::Kind::Wait || shape.kind == ScriptCommand::Kind::Drag;
            for (int i = 0; i < shape.numbers; ++i) {
                const std::string& word = w[static_cast<std::size_t>(i) + 1];
                if (!parseNumber(word, cmd.args[i])) return fail(error, lineNo, shown(word) + " is not a number");
                const float v = cmd.args[i];
                // The duration comes last: the only number of wait, the fifth of drag (i = 4). The
                // others are coordinates, which may be negative.
                if (timed && i == shape.numbers - 1) {
                    if (v < 0) return fail(error, lineNo, "a duration cannot be negative");
                    if (v > kMaxScriptSeconds)
                        return fail(error, lineNo, "a duration is at most " + whole(kMaxScriptSeconds) +
                                                       " seconds (a day), not " + shown(word));
                } else if (std::fabs(v) > kMaxScriptCoordinate) {
                    return fail(error, lineNo, shown(word) + " is off any screen (at most " +
                                                   whole(kMaxScriptCoordinate) + " points from the origin)");
                }
            }
        }
        out.push_back(cmd);
    }
    return true;
}

}  // namespace lume
