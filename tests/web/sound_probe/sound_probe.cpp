// The browser's decoding of the game's sounds, checked as the desktop's tests check it: built with the web
// build's libraries, opened in Chromium by tests/web/sound_checks.py, which reads the findings from the page.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "engine/audio/sdl_mixer_backend.h"
#include "tests/support/gapless_sound.h"

namespace {

// The sounds as the game's download packs them (--preload-file in this folder's CMakeLists.txt).
constexpr const char* kSoundFolder = "/assets";

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// {"sounds": [{"name": ..., "frames": ..., "rateHz": ..., "error": ..., "onset": ..., "length": ..., "seam": ...}]},
// every problem "" when there is none; "seam" only for the sounds the game loops.
std::string findings() {
    using namespace lume::testing;
    std::ostringstream out;
    out << "{\"sounds\": [";
    const char* separator = "";
    for (const Decoded& d : decodeSoundsIn(kSoundFolder)) {
        out << separator << "{\"name\": " << quoted(d.name) << ", \"error\": " << quoted(d.sound.error);
        separator = ", ";
        if (!d.sound.error.empty()) {
            out << "}";
            continue;
        }
        out << ", \"frames\": " << d.frames() << ", \"rateHz\": " << d.sound.rateHz
            << ", \"onset\": " << quoted(onsetProblem(d)) << ", \"length\": " << quoted(lengthProblem(d));
        if (loopingSounds().count(d.name)) out << ", \"seam\": " << quoted(seamProblem(d));
        out << "}";
    }
    out << "]}";
    return out.str();
}

}  // namespace

// The page's check reads the findings from window.soundProbe.
EM_JS(void, starlume_probe_report, (const char* json), { window.soundProbe = JSON.parse(UTF8ToString(json)); });

int main() {
    // The game's own back end opens the mixer, at the game's rate and format, on the browser's Web Audio.
    const auto backend = lume::createSdlMixerBackend();
    const std::string json = findings();
    starlume_probe_report(json.c_str());
    return 0;
}
