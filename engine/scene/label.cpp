// Label: SDL2_ttf renders each line (antialiased, straight alpha); we premultiply and lay the lines out.
#include "engine/scene/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace lume {

namespace {

// Whole families with every script of the world fit in this; the game's own font is a fraction of a megabyte.
constexpr std::size_t kMaxFontFileBytes = 32u << 20;

// An open font keeps reading its file's bytes, so both live together for the life of the process.
struct OpenFont {
    OpenFont() = default;
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;
    // The destructor body runs before the members are destroyed, so the font is closed while the
    // bytes it reads from still exist.
    ~OpenFont() {
        if (font) TTF_CloseFont(font);
    }
    std::vector<std::uint8_t> bytes;
    TTF_Font* font = nullptr;
};

// Null when the font cannot be had; the reason is logged once per file.
TTF_Font* fontFor(const std::string& fileName, int pointSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<OpenFont>> fonts;
    static std::set<std::string> reported;
    const auto key = std::make_pair(fileName, pointSize);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second->font;

    auto fail = [&](const std::string& reason) -> TTF_Font* {
        if (reported.insert(fileName).second) logError("Cannot load font \"%s\": %s", fileName.c_str(), reason.c_str());
        return nullptr;
    };
    if (!TTF_WasInit() && TTF_Init() != 0)
        return fail(std::string("the font library did not start (") + TTF_GetError() + ")");
    auto entry = std::make_unique<OpenFont>();
    std::string error;
    if (!FileUtils::getInstance().getData(fileName, entry->bytes, error, kMaxFontFileBytes)) return fail(error);
    if (entry->bytes.empty()) return fail("the file is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(entry->bytes.data(), static_cast<int>(entry->bytes.size()));
    entry->font = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    if (!entry->font) return fail(std::string("not a usable TrueType font (") + TTF_GetError() + ")");
    TTF_Font* font = entry->font;
    fonts.emplace(key, std::move(entry));
    return font;
}

// Gives one more line than there are newlines, so never an empty list: "" gives one empty line,
// and "a\n" gives "a" and an empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

// Where a span of length inner starts inside outer, for start / centre / end alignment (0, 1, 2).
int alignOffset(int outer, int inner, int alignment) {
    if (alignment == 1) return (outer - inner) / 2;
    if (alignment == 2) return outer - inner;
    return 0;
}

// Copies a straight-alpha ARGB surface into premultiplied pixels at (x, y), cut to the canvas.
void blitPremultiplied(SDL_Surface* surface, std::uint32_t* canvas, int canvasW, int canvasH, int x, int y) {
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        const int cy = y + row;
        if (cy < 0 || cy >= canvasH) continue;
        // The pitch is in bytes and may be more than four times the width, so the row is found on
        // a byte pointer before the cast to pixels.
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::size_t>(row) * surface->pitch);
        for (int col = 0; col < surface->w; ++col) {
            const int cx = x + col;
            if (cx < 0 || cx >= canvasW) continue;
            canvas[static_cast<std::size_t>(cy) * canvasW + cx] = premultiply(src[col]);
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label::~Label() = default;  // here, where Texture2D is complete

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    rasterise();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rasterise();
}

void Label::setTextColor(Color4B color) {
    if (color == color_) return;
    // The colour, alpha included, is rendered into the glyph pixels, so changing it means
    // rendering the text again; the node's opacity is applied in draw and does not.
    color_ = color;
    rasterise();
}

namespace {

// Line widths of text in font, in its pixels (an empty line has none but keeps its height).
std::vector<int> lineWidths(TTF_Font* font, const std::vector<std::string>& lines) {
    std::vector<int> widths;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
        widths.push_back(w);
    }
    return widths;
}

}  // namespace

void Label::rasterise() {
    texture_.reset();
    const bool fixed = dimensions_.width > 0 && dimensions_.height > 0;
    const int points = std::max(1, static_cast<int>(std::lround(fontSize_)));
    TTF_Font* font = fontFor(fontFile_, points);
    if (!font) {
        setContentSize(fixed ? dimensions_ : Size());
        return;
    }
    // Laid out in points by the font at its size, so the label measures the same on every screen; drawn at the
    // screen's art density, from the font at that many times the size, so its letters are as sharp as the pictures.
    const std::vector<std::string> lines = splitLines(text_);
    const std::vector<int> widths = lineWidths(font, lines);
    const int blockW = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int blockH = text_.empty() ? 0 : TTF_FontLineSkip(font) * static_cast<int>(lines.size());
    const int boxW = fixed ? static_cast<int>(std::lround(dimensions_.width)) : blockW;
    const int boxH = fixed ? static_cast<int>(std::lround(dimensions_.height)) : blockH;
    setContentSize(Size(static_cast<float>(boxW), static_cast<float>(boxH)));
    if (boxW <= 0 || boxH <= 0 || blockW <= 0) return;

    const int density = FileUtils::getInstance().getArtDensity();
    TTF_Font* ink = density == 1 ? font : fontFor(fontFile_, points * density);
    if (!ink) return;
    const std::vector<int> inkWidths = density == 1 ? widths : lineWidths(ink, lines);
    const int inkBlockW = *std::max_element(inkWidths.begin(), inkWidths.end());
    const int lineSkip = TTF_FontLineSkip(ink);
    const int canvasW = boxW * density, canvasH = boxH * density;
    const int h = static_cast<int>(hAlignment_), v = static_cast<int>(vAlignment_);
    const int top = alignOffset(canvasH, lineSkip * static_cast<int>(lines.size()), v);
    const int left = alignOffset(canvasW, inkBlockW, h);
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[static_cast<std::size_t>(canvasW) * canvasH]());
    const SDL_Color colour{color_.r, color_.g, color_.b, color_.a};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(ink, lines[i].c_str(), colour);
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!argb) continue;
        blitPremultiplied(argb, pixels.get(), canvasW, canvasH, left + alignOffset(inkBlockW, argb->w, h),
                          top + static_cast<int>(i) * lineSkip);
        SDL_FreeSurface(argb);
    }
    texture_.reset(Texture2D::createWithPixels(canvasW, canvasH, std::move(pixels)));
    if (texture_) texture_->setDensity(density);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || getOpacity() == 0) return;
    // The blend mode must match the premultiplied pixels that rasterise stored.
    renderer.drawTexture(*texture_, nodeToWorld, getOpacity(), kBlendAlphaPremultiplied, isFlippedX());
}

std::string Label::describeForDump() const { return " text=\"" + text_ + "\""; }

}  // namespace lume
