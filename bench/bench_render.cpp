// Rendering hot paths: a full synthetic frame (against the same draws issued straight to pixman),
// one brush stamp into a worn canvas, and saving a snapshot PNG.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace {

// The frame size is also the design size in startDirector, so one scene point is one pixel. The
// hand-written pixman frame relies on this: it places pictures with no scaling, only flipping y.
constexpr int kFrameW = 768;
constexpr int kFrameH = 1024;
constexpr int kOverlays = 6;
constexpr int kControls = 20;
constexpr int kControlSize = 80;
constexpr float kShrunkLayerScale = 0.19f;
constexpr int kParticles = 50;
constexpr int kParticleSize = 32;
// A dot's size is kSmallestDot + i % kDotSizes, so sizes run from 28 to 35 pixels and a 32-pixel
// picture is both shrunk and enlarged. The scratch buffer of StraightPixmanFrame must hold the
// largest of them.
constexpr int kSmallestDot = 28;  // particle sizes in pixels run from here
constexpr int kDotSizes = 8;
// The game's brush: a small picture shown at three times its size, a 150 x 150 stamp.
constexpr int kBrushSize = 50;
constexpr float kBrushScale = 3.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A texture whose pixels come from f(x, y) -> straight ARGB.
template <class F>
Texture2D* paint(int w, int h, F f) {
    // The width is widened before multiplying so that the product is computed as a size_t.
    // Ownership of the pixels passes to the texture below.
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[static_cast<std::size_t>(w) * h]);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = premultiply(f(x, y));
    Texture2D* t = Texture2D::createWithPixels(w, h, std::move(px));
    // This reference belongs to the caller, who must release it, as ~FrameArt and
    // ~StraightPixmanFrame do.
    t->retain();
    return t;
}

// Each channel must lie in 0 to 255, as nothing is masked and a larger value would spill into the
// channel above it.
std::uint32_t argb(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// A soft disc of the given radius centred in a w x h picture.
std::uint32_t disc(int x, int y, float cx, float cy, float radius, int r, int g, int b) {
    // The half pixel measures from the pixel's centre, which keeps the disc symmetrical about the
    // middle of an even-sized picture.
    const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
    // The first factor cuts the rim off over the last pixel, the second fades the ink outwards.
    // With radius 38, a pixel 19 from the centre gets 1 x (1.2 - 0.5), or about 0.7; up to a fifth
    // of the radius the disc is fully opaque.
    const float a = std::clamp(radius - d, 0.0f, 1.0f) * std::clamp(1.2f - d / radius, 0.0f, 1.0f);
    return argb(static_cast<int>(a * 255.0f + 0.5f), r, g, b);
}

// The pictures of the synthetic frame, shared by the scene graph and the straight-to-pixman version.
struct FrameArt {
    Texture2D* background = paint(kFrameW, kFrameH, [](int x, int y) { return argb(255, x & 0xff, y & 0xff, 128); });
    std::vector<Texture2D*> overlays;
    Texture2D* control = paint(kControlSize, kControlSize, [](int x, int y) {
        return disc(x, y, kControlSize / 2.0f, kControlSize / 2.0f, kControlSize / 2.0f - 2, 240, 200, 40);
    });
    Texture2D* particle = paint(kParticleSize, kParticleSize, [](int x, int y) {
        return disc(x, y, kParticleSize / 2.0f, kParticleSize / 2.0f, kParticleSize / 2.0f, 255, 255, 255);
    });
    // Only the alpha matters here: the erasing blend takes nothing from the source colour, so
    // black serves as well as any other.
    Texture2D* brush = paint(kBrushSize, kBrushSize, [](int x, int y) {
        return disc(x, y, kBrushSize / 2.0f, kBrushSize / 2.0f, kBrushSize / 2.0f, 0, 0, 0);
    });

    FrameArt() {
        // Face masks, dirt and make-up layers: full-screen pictures inked only around the face.
        for (int i = 0; i < kOverlays; ++i) {
            // The discs drift and grow with i: the first has radius 90 around (300, 420), the last
            // radius 140 around (450, 520). All stay well inside the picture, so most of each
            // overlay is transparent.
            const float cx = 300.0f + 30.0f * static_cast<float>(i), cy = 420.0f + 20.0f * static_cast<float>(i);
            overlays.push_back(paint(kFrameW, kFrameH, [=](int x, int y) {
                return disc(x, y, cx, cy, 90.0f + 10.0f * static_cast<float>(i), 200, 80 + 20 * i, 90);
            }));
        }
    }
    // Balances the retain in paint. Whatever draws with these textures through a bare pointer,
    // such as ParticleDots, must be gone by now.
    ~FrameArt() {
        for (Texture2D* t : overlays) t->release();
        for (Texture2D* t : {background, control, particle, brush}) t->release();
    }
};

// Ten controls to a row, and the integer division picks the row: i = 13 gives (270, 940). The
// results are whole numbers, so the pixman version can cast them to int without loss.
Vec2 controlPosition(int i) {
    return Vec2{60.0f + static_cast<float>(i % 10) * 70.0f, 80.0f + static_cast<float>(i / 10) * 860.0f};
}
// Depends on i alone, so both versions of the frame put their dots in the same places. The dots
// stay within 150 points of (384, 500) on each axis, mostly at fractional positions.
Vec2 particlePosition(int i) {
    const float t = static_cast<float>(i);
    return Vec2{384.0f + 150.0f * std::cos(t * 0.7f), 500.0f + 150.0f * std::sin(t * 1.3f)};
}
Color4F particleColor(int i) { return Color4F{1.0f, 0.5f + 0.01f * static_cast<float>(i), 0.2f, 0.8f}; }

// The reset comes first so that each benchmark starts without the view and scene of the one
// before. The frame and design sizes agree, so the view neither scales nor letterboxes.
void startDirector() {
    Director::reset();
    GLView::setDefaultFrameSize(Size(kFrameW, kFrameH));
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(kFrameW, kFrameH, ResolutionPolicy::ShowAll);
    Director::getInstance()->setOpenGLView(view);
}

// The caller gets no reference of its own: it must add the sprite to a parent or retain it if the
// sprite is to last, as BM_BrushStamp does.
Sprite* spriteAt(Texture2D* t, Vec2 position) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(position);
    return s;
}

// A node that draws the particles as a particle system does: each a tinted, scaled texture, added.
class ParticleDots : public Node {
public:
    // The texture is not retained, so the FrameArt it comes from must outlive this node.
    explicit ParticleDots(Texture2D* t) : texture_(t) {}
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        for (int i = 0; i < kParticles; ++i) {
            const Vec2 p = particlePosition(i);
            const float size = static_cast<float>(kSmallestDot + i % kDotSizes);
            // The scale that turns the 32-pixel picture into the wanted size, 0.875 for 28 pixels.
            // The transform below moves the picture back by half that size, which centres it on p.
            const float k = size / kParticleSize;
            renderer.drawTextureTinted(*texture_,
                                       nodeToWorld * AffineTransform{k, 0, 0, k, p.x - size / 2, p.y - size / 2},
                                       particleColor(i), kBlendAdditive);
        }
    }

private:
    Texture2D* texture_;
};

// The order of the children is the drawing order, and StraightPixmanFrame::draw repeats it step by
// step. A change here must be made there too, or the overhead figure compares different work.
Scene* buildFrameScene(FrameArt& art) {
    Scene* scene = Scene::create();
    const Vec2 centre{kFrameW / 2.0f, kFrameH / 2.0f};
    scene->addChild(spriteAt(art.background, centre));
    for (Texture2D* t : art.overlays) scene->addChild(spriteAt(t, centre));
    RenderTexture* canvas = RenderTexture::create(kFrameW, kFrameH);
    canvas->clear(0, 0, 0, 1);
    // Visits between begin and end draw into the canvas and not into the frame. The opaque
    // background fills it completely, which is why the pixman version can paint its canvas from
    // the same formula.
    canvas->begin();
    spriteAt(art.background, centre)->visit();
    canvas->end();
    canvas->setPosition(centre);
    scene->addChild(canvas);
    for (int i = 0; i < kControls; ++i) scene->addChild(spriteAt(art.control, controlPosition(i)));
    Layer* small = Layer::create();
    small->setScale(kShrunkLayerScale);
    small->setPosition(20, 20);
    small->addChild(spriteAt(art.background, centre));
    scene->addChild(small);
    auto* dots = new ParticleDots(art.particle);
    // Gives up the reference made by new; the scene keeps the node alive once it is added.
    dots->autorelease();
    scene->addChild(dots);
    return scene;
}

// The synthetic frame's scene, running on a fresh director.
struct FrameScene {
    FrameScene() {
        startDirector();
        Director::getInstance()->runWithScene(buildFrameScene(art));
        // One pass of the main loop runs here, outside the timing, so the timed drawFrame calls
        // start from a scene that has already been run once.
        Director::getInstance()->mainLoop(kFrameSeconds);
    }
    // This body runs before the members are destroyed, so the director lets go of the scene while
    // art's textures still exist.
    ~FrameScene() { Director::reset(); }
    FrameArt art;
};

void BM_Frame(benchmark::State& state) {
    FrameScene scene;
    Director* director = Director::getInstance();
    for (auto _ : state) {
        // Calls drawFrame directly and not mainLoop, so that the figure covers drawing alone.
        director->drawFrame();
        benchmark::DoNotOptimize(director->framePixels());
    }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The same draws, written by hand against pixman: what the renderer adds on top of this is its overhead.
class StraightPixmanFrame {
public:
    // Does all the one-time work, the resampled dots included, so that draw() holds only what is
    // repeated per frame. The art must outlive this object, which keeps a reference to it and a
    // pointer to one of its mip images.
    explicit StraightPixmanFrame(FrameArt& art)
        : art_(art),
          framePixels_(static_cast<std::size_t>(kFrameW) * kFrameH),
          frame_(pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, kFrameW, kFrameH, framePixels_.data(),
                                                   kFrameW * 4)),
          canvas_(paint(kFrameW, kFrameH, [](int x, int y) { return argb(255, x & 0xff, y & 0xff, 128); })),
          mip_(art.background->data().mip(2)),
          scratchPixels_(static_cast<std::size_t>(kParticleSize + 8) * (kParticleSize + 8)) {
        // The shrunk layer: mip level 2 is a quarter size, so it is drawn at 4 x 0.19.
        const double mipScale = 4.0 * kShrunkLayerScale;
        // A pixman transform maps destination to source, hence the reciprocal: drawing at 0.76
        // means stepping about 1.316 source pixels for each destination pixel.
        pixman_transform_init_scale(&shrink_, pixman_double_to_fixed(1.0 / mipScale),
                                    pixman_double_to_fixed(1.0 / mipScale));
        pixman_image_t* dot = art.particle->data().image;
        for (int size = kSmallestDot; size < kSmallestDot + kDotSizes; ++size) {
            // Growing the outer vector moves the inner ones but leaves their heap buffers in
            // place, so the images made from earlier buffers stay valid.
            sizedDotPixels_.emplace_back(static_cast<std::size_t>(size) * size);
            pixman_image_t* sized =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, size, size, sizedDotPixels_.back().data(), size * 4);
            pixman_transform_t t;
            const double k = static_cast<double>(size) / kParticleSize;
            pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / k), pixman_double_to_fixed(1.0 / k));
            pixman_image_set_transform(dot, &t);
            pixman_image_set_filter(dot, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_composite32(PIXMAN_OP_SRC, dot, nullptr, sized, 0, 0, 0, 0, 0, 0, size, size);
            // The dot image belongs to the art's texture, which others draw from, so the transform
            // must not stay on it.
            pixman_image_set_transform(dot, nullptr);
            sizedDots_.push_back(sized);
        }
    }
    ~StraightPixmanFrame() {
        // The mip image is borrowed from the background texture: its transform is cleared, but it
        // is not unreferenced. The images made by this class are, and that happens before the
        // pixel vectors under them are destroyed.
        pixman_image_set_transform(mip_->image, nullptr);
        for (pixman_image_t* sized : sizedDots_) pixman_image_unref(sized);
        pixman_image_unref(frame_);
        canvas_->release();
    }

    void draw() {
        std::fill(framePixels_.begin(), framePixels_.end(), 0xff000000u);
        pixman_image_composite32(PIXMAN_OP_OVER, art_.background->data().opaqueImage, nullptr, frame_, 0, 0, 0, 0, 0, 0,
                                 kFrameW, kFrameH);
        for (Texture2D* t : art_.overlays) {
            // Composites only the box around the ink. The overlay is unscaled and as large as the
            // frame, so the same corner serves as source and destination offset.
            const PixelRect& b = t->data().opaqueBounds();
            pixman_image_composite32(PIXMAN_OP_OVER, t->data().image, nullptr, frame_, b.x0, b.y0, 0, 0, b.x0, b.y0,
                                     b.width(), b.height());
        }
        pixman_image_composite32(PIXMAN_OP_OVER, canvas_->data().image, nullptr, frame_, 0, 0, 0, 0, 0, 0, kFrameW,
                                 kFrameH);
        for (int i = 0; i < kControls; ++i) {
            const Vec2 p = controlPosition(i);
            const int x = static_cast<int>(p.x) - kControlSize / 2;
            // Scene y runs upwards and pixman rows run downwards. Control 0 at (60, 80) has its
            // top left corner at column 20, row 1024 - 80 - 40 = 904.
            const int y = kFrameH - static_cast<int>(p.y) - kControlSize / 2;
            pixman_image_composite32(PIXMAN_OP_OVER, art_.control->data().image, nullptr, frame_, 0, 0, 0, 0, x, y,
                                     kControlSize, kControlSize);
        }
        // Rounded up with one pixel to spare for the blended edge: 145.92 by 194.56 becomes 147 by
        // 196, with its top at row 809.
        const int shrunkW = static_cast<int>(std::ceil(kFrameW * kShrunkLayerScale)) + 1;
        const int shrunkH = static_cast<int>(std::ceil(kFrameH * kShrunkLayerScale)) + 1;
        const int shrunkX = 20, shrunkY = kFrameH - 20 - shrunkH + 1;
        // Set again on every draw because the image is shared: in BM_FrameOverhead the renderer
        // draws from the same texture between two calls.
        pixman_image_set_transform(mip_->image, &shrink_);
        pixman_image_set_filter(mip_->image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_OVER, mip_->image, nullptr, frame_, 0, 0, 0, 0, shrunkX, shrunkY, shrunkW,
                                 shrunkH);
        // Particles as the renderer draws them: a copy resampled per whole-pixel size (made once, above),
        // tinted into scratch pixels, then added unscaled at a whole-pixel place.
        for (int i = 0; i < kParticles; ++i) {
            const Vec2 p = particlePosition(i);
            const int size = kSmallestDot + i % kDotSizes;
            // Dot 0, 28 pixels wide at (534, 500), lands at column 520 and row 1024 - 500 - 14 =
            // 510.
            const int x = static_cast<int>(std::lround(p.x - static_cast<float>(size) / 2.0f));
            const int y = static_cast<int>(std::lround(kFrameH - p.y - static_cast<float>(size) / 2.0f));
            const Color4F c = particleColor(i);
            auto channel = [](float v) { return static_cast<std::uint16_t>(v * 65535.0f); };
            // Pixman expects premultiplied colours, so each colour channel is multiplied by alpha.
            // The products must stay within 0 to 1 to fit 16 bits; for the frame's 50 particles
            // the largest is 0.99 x 0.8.
            const pixman_color_t tint{channel(c.r * c.a), channel(c.g * c.a), channel(c.b * c.a), channel(c.a)};
            pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
            // Makes the mask scale each channel by its own value. Without it only the mask's alpha
            // would count and the tint would be lost.
            pixman_image_set_component_alpha(mask, 1);
            // Every dot reuses the front of one 40 x 40 buffer. It needs no clearing, since the
            // SRC composite below overwrites all size x size pixels.
            pixman_image_t* scratch =
                pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, size, size, scratchPixels_.data(), size * 4);
            pixman_image_t* sized = sizedDots_[static_cast<std::size_t>(i % kDotSizes)];
            pixman_image_composite32(PIXMAN_OP_SRC, sized, mask, scratch, 0, 0, 0, 0, 0, 0, size, size);
            pixman_image_composite32(PIXMAN_OP_ADD, scratch, nullptr, frame_, 0, 0, 0, 0, x, y, size, size);
            pixman_image_unref(scratch);
            pixman_image_unref(mask);
        }
        benchmark::DoNotOptimize(framePixels_.data());
    }

private:
    FrameArt& art_;
    // Must stay declared before frame_, which is initialised with a pointer to this storage, and
    // must not be resized while that image exists.
    std::vector<std::uint32_t> framePixels_;
    pixman_image_t* frame_;
    Texture2D* canvas_;
    const DerivedImage* mip_;
    pixman_transform_t shrink_{};
    std::vector<std::uint32_t> scratchPixels_;
    std::vector<std::vector<std::uint32_t>> sizedDotPixels_;
    std::vector<pixman_image_t*> sizedDots_;
};

void BM_FrameStraightPixman(benchmark::State& state) {
    startDirector();
    FrameArt art;
    // Declared after art so that it is destroyed first, while the textures it borrows from still
    // exist.
    StraightPixmanFrame raw(art);
    for (auto _ : state) raw.draw();
    Director::reset();
}
BENCHMARK(BM_FrameStraightPixman)->Unit(benchmark::kMicrosecond);

// Both frames in turn, so that a noisy machine slows both alike; the counter is the renderer's overhead.
void BM_FrameOverhead(benchmark::State& state) {
    FrameScene scene;
    Director* director = Director::getInstance();
    // Draws from the scene's own art, so both sides read the same textures.
    StraightPixmanFrame raw(scene.art);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        director->drawFrame();
        // Ends the renderer's share and starts pixman's, so no time falls between the two.
        const auto t1 = std::chrono::steady_clock::now();
        raw.draw();
        const auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
    }
    // The extra time in percent: 1.2 s against 1.0 s gives 20. The time the benchmark itself
    // reports covers both frames together, so this counter is the figure to read.
    state.counters["renderer_over_pixman_pct"] = theirs > 0 ? (ours / theirs - 1.0) * 100.0 : 0.0;
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

// Sixty-four additive, tinted particles at their texture's size: the cost of a busy spray per frame.
void BM_Particles64(benchmark::State& state) {
    constexpr int kSpray = 64;
    startDirector();
    {
        // The inner block ends the lives of the renderer, the frame and the art before the
        // director is reset.
        FrameArt art;
        FrameBuffer frame;
        frame.resize(kFrameW, kFrameH);
        frame.clear(Color4B{0, 0, 0, 255});
        Renderer renderer;
        // Flips y for the frame's top-down rows: a point at y = 500 lands on row 1024 - 500 = 524.
        renderer.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, static_cast<float>(kFrameH)});
        for (auto _ : state) {
            for (int i = 0; i < kSpray; ++i) {
                const Vec2 p = particlePosition(i);
                renderer.drawTextureTinted(*art.particle, AffineTransform::translation(p.x, p.y), particleColor(i),
                                           kBlendAdditive);
            }
        }
        benchmark::DoNotOptimize(frame.pixels());
    }
    Director::reset();
}
BENCHMARK(BM_Particles64)->Unit(benchmark::kMicrosecond);

// One stamp of the erasing brush after state.range(0) earlier stamps: the cost must not grow with them.
void BM_BrushStamp(benchmark::State& state) {
    startDirector();
    FrameArt art;
    RenderTexture* canvas = RenderTexture::create(kFrameW, kFrameH);
    // Neither the canvas nor the brush has a parent to hold it, so both are retained here and
    // released before the reset.
    canvas->retain();
    canvas->clear(0, 0, 0, 1);
    Sprite* brush = spriteAt(art.brush, Vec2{});
    brush->retain();
    brush->setBlendFunc(kBlendErase);
    brush->setScale(kBrushScale);
    unsigned n = 0;
    auto stamp = [&] {
        // Scatters the stamps over x 100 to 659 and y 100 to 919. The stamp reaches 75 pixels each
        // way, so it always lies wholly inside the canvas and each one covers the same area.
        brush->setPosition(static_cast<float>(100 + (n * 37) % 560), static_cast<float>(100 + (n * 53) % 820));
        ++n;
        // Unlike UncoverCanvas::stamp, this neither purges unused textures nor flushes the
        // renderer first, so only the drawing into the canvas is timed.
        canvas->begin();
        brush->visit();
        canvas->end();
    };
    // The untimed wear. The counter n is shared, so the timed stamps carry on along the same path.
    for (long i = 0; i < state.range(0); ++i) stamp();
    for (auto _ : state) stamp();
    brush->release();
    canvas->release();
    Director::reset();
}
BENCHMARK(BM_BrushStamp)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SavePng(benchmark::State& state) {
    FrameScene scene;
    Director* director = Director::getInstance();
    // Makes sure there is a finished picture to encode; the loop then writes those same pixels
    // each time, and the figure includes the file writing.
    director->drawFrame();
    const std::string path = "/tmp/bench_render_snapshot.png";
    for (auto _ : state) {
        std::string error;
        if (!encodePngFile(path, kFrameW, kFrameH, director->framePixels(), error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
