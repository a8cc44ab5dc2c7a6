// Parsing of headless scripts; nothing runs until every line has parsed.
#include "hosts/headless/script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace lume {

namespace {

constexpr int kFramesPerSecond = 60;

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

bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool fail(std::string& error, int line, const std::string& why) {
    error = "script line " + std::to_string(line) + ": " + why;
    return false;
}

}  // namespace

int framesFor(float seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

Vec2 dragPoint(Vec2 from, Vec2 to, int k, int n) {
    if (k >= n) return to;
    return from + (to - from) * (static_cast<float>(k) / static_cast<float>(n));
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const auto hash = raw.find('#');
        std::istringstream words(hash == std::string::npos ? raw : raw.substr(0, hash));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "key") {
            if (w.size() != 2 || w[1] != "back") return fail(error, lineNo, "'key' takes one key name: back");
            cmd.kind = ScriptCommand::Kind::KeyBack;
        } else if (verb == "shot") {
            if (w.size() != 2) return fail(error, lineNo, "'shot' takes one file name");
            cmd.kind = ScriptCommand::Kind::Shot;
            cmd.file = w[1];
        } else {
            auto it = shapes().find(verb);
            if (it == shapes().end()) return fail(error, lineNo, "unknown command '" + verb + "'");
            const Shape shape = it->second;
            if (static_cast<int>(w.size()) - 1 != shape.numbers)
                return fail(error, lineNo, "'" + verb + "' takes " + std::to_string(shape.numbers) + " numbers");
            cmd.kind = shape.kind;
            for (int i = 0; i < shape.numbers; ++i)
                if (!parseNumber(w[static_cast<std::size_t>(i) + 1], cmd.args[i]))
                    return fail(error, lineNo, "'" + w[static_cast<std::size_t>(i) + 1] + "' is not a number");
            const bool timed = shape.kind == ScriptCommand::Kind::Wait || shape.kind == ScriptCommand::Kind::Drag;
            if (timed && cmd.args[shape.numbers - 1] < 0)
                return fail(error, lineNo, "a duration cannot be negative");
        }
        out.push_back(cmd);
    }
    return true;
}

}  // namespace lume
