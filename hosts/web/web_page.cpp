// The web host's calls into its page's script; each is a line or two of JavaScript handing over to page.js.
#include "hosts/web/web_page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, starlume_js_present, (const void* rgba, int width, int height, const void* rects, int count), {
    Module.starlumePage.present(rgba, width, height, HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
});
EM_JS(void, starlume_js_frame_done, (double ms, double seconds), { Module.starlumePage.frameDone(ms, seconds); });
EM_JS(void, starlume_js_file_written, (const char* name), {
    Module.starlumePage.fileWritten(UTF8ToString(name));
});
EM_JS(void, starlume_js_note, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, starlume_js_scene, (const char* line), { Module.starlumeGallery.sceneTraced(UTF8ToString(line)); });
EM_JS(void, starlume_js_fatal, (const char* reason), { Module.starlumePage.fatal(UTF8ToString(reason)); });
EM_JS(void, starlume_js_share, (const char* title, const char* link), {
    Module.starlumePage.share(UTF8ToString(title), UTF8ToString(link));
});
EM_JS(void, starlume_js_ask_to_leave, (), { Module.starlumePage.askToLeave(); });
EM_JS(int, starlume_js_leaving, (), { return Module.starlumePage.leaving ? 1 : 0; });
// The page may leave this function undefined; the answer is then 0, not sideways, instead of a
// script error.
EM_JS(int, starlume_js_sideways, (), { return Module.starlumeSideways && Module.starlumeSideways() ? 1 : 0; });
EM_JS(double, starlume_js_fixed_frame_seconds, (), { return Module.starlumeSwitches.fixedFrameSeconds; });
EM_JS(int, starlume_js_whole_frames, (), { return Module.starlumeSwitches.wholeFrames ? 1 : 0; });
EM_JS(int, starlume_js_no_guide, (), { return Module.starlumeSwitches.noGuide ? 1 : 0; });
// clang-format on

namespace lume {

namespace {
// An array and not a pointer, so that sizeof gives the text's length plus its terminating zero.
constexpr const char kFilePrefix[] = "[file] ";
// Where the game is: a console line, and the gallery's button shows on the home screen only. The services write
// their own lines there.
constexpr const char kScenePrefix[] = "[scene] ";
}

// Pixels and rectangles go over as addresses in the program's memory. The script turns the
// rectangles' address into an index of 32-bit integers (shifted right by two) and takes four per
// rectangle, so two rectangles make a range of eight. That range is a view, not a copy: it shows
// the vector's values only while the vector stays as it is. An empty list gives an empty range.
void webPresent(const std::uint32_t* rgba, int width, int height, const std::vector<CanvasRect>& put) {
    // A field added to CanvasRect stops the build here; the script would otherwise read the
    // rectangles after the first from the wrong places.
    static_assert(sizeof(CanvasRect) == 4 * sizeof(std::int32_t), "the page reads four integers a rectangle");
    starlume_js_present(rgba, width, height, put.data(), static_cast<int>(put.size()));
}
void webFrameDone(double milliseconds, double gameSeconds) { starlume_js_frame_done(milliseconds, gameSeconds); }

// Searching backwards from position 0 can match only at the very start, so a prefix further into
// the line does not count.
void webTraced(const std::string& line) {
    if (line.rfind(kFilePrefix, 0) == 0) {
        // sizeof counts the terminating zero, hence the minus one: 8 - 1 = 7 characters are
        // skipped, and "[file] a.png" hands over "a.png".
        starlume_js_file_written(line.c_str() + sizeof kFilePrefix - 1);
        starlume_js_note(line.c_str());
        return;
    }
    if (line.rfind(kScenePrefix, 0) == 0) {
        starlume_js_note(line.c_str());
        // Unlike the file name above, the scene line keeps its prefix, so the gallery's script has
        // to expect it.
        starlume_js_scene(line.c_str());
    }
}

void webNote(const std::string& line) { starlume_js_note(line.c_str()); }
void webFatal(const std::string& reason) { starlume_js_fatal(reason.c_str()); }
void webShare(const std::string& title, const std::string& link) { starlume_js_share(title.c_str(), link.c_str()); }
void webAskToLeave() { starlume_js_ask_to_leave(); }
bool webLeaving() { return starlume_js_leaving() != 0; }
bool webSideways() { return starlume_js_sideways() != 0; }
double webFixedFrameSeconds() { return starlume_js_fixed_frame_seconds(); }
bool webWholeFrames() { return starlume_js_whole_frames() != 0; }
bool webNoGuide() { return starlume_js_no_guide() != 0; }

}  // namespace lume
