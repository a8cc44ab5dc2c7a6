// The view's fit of the design area into the frame (show-all letterboxes; the others as named).
#include "engine/platform/glview.h"

#include <algorithm>
#include <new>

#include "engine/base/file_utils.h"

namespace lume {

namespace {
// From this many frame pixels per design point on, pictures come from the dense set: at 1.5 a 1x picture is
// stretched by half again (visibly soft), a dense one shrunk by a quarter (still sharp).
constexpr float kDenseArtFromScale = 1.5f;

Size g_defaultFrame = kDesignSize;
GLContextAttrs g_contextAttrs;

// Pictures loaded from now on come from the set for this many frame pixels per point (a texture already made
// keeps its set; its size in points is the same either way).
void chooseArtDensity(float frameScale) {
    FileUtils::getInstance().setArtDensity(frameScale >= kDenseArtFromScale ? kDenseArt : 1);
}
}  // namespace

GLView* GLView::create(const std::string& name) {
    auto* view = new (std::nothrow) GLView();
    if (!view) return nullptr;
    view->name_ = name;
    view->frame_ = g_defaultFrame;
    view->update();
    // The autorelease pool takes over this reference, so a caller that keeps the view must hold
    // one of its own.
    view->autorelease();
    return view;
}

void GLView::setDefaultFrameSize(Size pixels) {
    g_defaultFrame = pixels;
    // A scene may be made before its view (a test's, a benchmark's): it takes the pictures of the design size.
    chooseArtDensity(getDefaultPixelsPerPoint());
}
Size GLView::getDefaultFrameSize() { return g_defaultFrame; }
float GLView::getDefaultPixelsPerPoint() {
    return std::min(g_defaultFrame.width / kDesignSize.width, g_defaultFrame.height / kDesignSize.height);
}
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(Size pixels) {
    frame_ = pixels;
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A zero or negative side keeps the old design and policy, since update() divides by both
    // sides.
    if (width <= 0 || height <= 0) return;
    design_ = Size(width, height);
    policy_ = policy;
    update();
}

void GLView::update() {
    const float sx = frame_.width / design_.width;
    const float sy = frame_.height / design_.height;
    switch (policy_) {
        case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(sx, sy); break;
        case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(sx, sy); break;
        case ResolutionPolicy::ExactFit: scaleX_ = sx; scaleY_ = sy; break;
        case ResolutionPolicy::FixedHeight: scaleX_ = scaleY_ = sy; break;
        case ResolutionPolicy::FixedWidth: scaleX_ = scaleY_ = sx; break;
    }
    chooseArtDensity(std::min(scaleX_, scaleY_));
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return Size(frame_.width / scaleX_, frame_.height / scaleY_);
    return design_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return Vec2((design_.width - frame_.width / scaleX_) / 2, (design_.height - frame_.height / scaleY_) / 2);
    return Vec2(0, 0);
}

Rect GLView::getViewportInPixels() const {
    const float w = design_.width * scaleX_;
    const float h = design_.height * scaleY_;
    // The offset goes negative when the scaled design outgrows the frame: 800 pixels of height in
    // a 600-pixel frame start at -100.
    return Rect((frame_.width - w) / 2, (frame_.height - h) / 2, w, h);
}

AffineTransform GLView::designToPixels() const {
    const Rect vp = getViewportInPixels();
    // y flips: design y = 0 is the bottom of the viewport, pixel rows count from the top.
    return {scaleX_, 0, 0, -scaleY_, vp.origin.x, vp.origin.y + vp.size.height};
}

Vec2 GLView::pixelsToDesign(Vec2 pixel) const { return designToPixels().inverse().apply(pixel); }

}  // namespace lume
