// The view: the frame in pixels, the design resolution and how one is fitted into the other.
#pragma once
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace lume {

enum class ResolutionPolicy : int { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
public:
    // The frame size comes from the host (the window or the headless --size).
    static GLView* create(const std::string& name);
    static void setDefaultFrameSize(Size pixels);
    static Size getDefaultFrameSize();
    // Frame pixels per design point of the default frame shown all: what a scene made before its view is shown at.
    static float getDefaultPixelsPerPoint();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return name_; }
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Show-all: the design area scaled uniformly and centred; the rest of the frame is letterbox.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies in the frame, in pixels from the frame's top-left corner.
    Rect getViewportInPixels() const;
    // Design points (y up) to frame pixels (y down).
    AffineTransform designToPixels() const;
    // Frame pixels (y down, from the window's top-left) to design points.
    Vec2 pixelsToDesign(Vec2 pixel) const;

private:
    GLView() = default;
    void update();
    std::string name_;
    Size frame_ = kDesignSize;
    Size design_ = kDesignSize;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace lume
