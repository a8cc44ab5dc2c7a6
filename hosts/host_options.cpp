// Parsing of the command line that both hosts share.
#include "hosts/host_options.h"

#include <cstdio>

namespace lume {

namespace {
constexpr int kMaxFrameSide = 16384;  // pixels; larger frames are a typo, not a screen

bool parseSize(const std::string& text, int& w, int& h) {
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    return w > 0 && h > 0 && w <= kMaxFrameSide && h <= kMaxFrameSide;
}
}  // namespace

std::string defaultAssetsDir() {
#ifdef STARLUME_DEFAULT_ASSETS
    return STARLUME_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    out = HostOptions{};
    out.assets = defaultAssetsDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--trace") {
            out.trace = true;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
            if (out.script.empty()) {  // not "no script": a run that reads nothing is a mistake in the call
                error = "--script needs a file name ('-' for standard input)";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--writable") {
            if (!value(out.writable)) return false;
        } else if (a == "--size") {
            std::string size;
            if (!value(size)) return false;
            if (!parseSize(size, out.width, out.height)) {
                error = "--size takes WxH in pixels, for example 768x1024, not '" + size + "'";
                return false;
            }
            out.sizeGiven = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace lume
