// The compositor's face to the scene graph: nodes draw into the current target through it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace lume {

class Texture2D;

// OpenGL-style blend factors, as the game names them.
namespace blend {
constexpr std::uint32_t ZERO = 0;
constexpr std::uint32_t ONE = 1;
constexpr std::uint32_t SRC_ALPHA = 0x0302;
constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
}  // namespace blend

struct BlendFunc {
    std::uint32_t src = blend::ONE;
    std::uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
};
constexpr BlendFunc kBlendAlphaPremultiplied{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kBlendAdditive{blend::SRC_ALPHA, blend::ONE};
constexpr BlendFunc kBlendErase{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};

// True for the pairs the compositor can carry out: over (ONE or SRC_ALPHA, ONE_MINUS_SRC_ALPHA; our textures
// are premultiplied, so both mean over), out-reverse (ZERO, ONE_MINUS_SRC_ALPHA), add (ONE or SRC_ALPHA, ONE).
bool isSupportedBlend(BlendFunc blend);

struct RenderTarget;  // back-end surface, private to engine/render

// A particle: the whole texture carried by nodeToWorld and multiplied by a straight-alpha tint.
struct ParticleQuad {
    AffineTransform nodeToWorld;
    Color4F tint;
    constexpr bool operator==(const ParticleQuad&) const = default;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the whole texture into its content rectangle (0,0)-(w,h), carried by nodeToWorld,
    // with the node's opacity (0-255), blend and mirroring.
    void drawTexture(const Texture2D& texture, const AffineTransform& nodeToWorld, std::uint8_t opacity,
                     BlendFunc blend, bool flippedX);
    // Draws the part of the texture given in texture pixels (top-left origin) into the rectangle
    // (0,0)-(rect width, rect height) of node space. The rectangle is taken to whole pixels.
    void drawTextureRect(const Texture2D& texture, const Rect& pixelRect, const AffineTransform& nodeToWorld,
                         std::uint8_t opacity, BlendFunc blend, bool flippedX);
    // Draws the whole texture multiplied by a straight-alpha colour (particles).
    void drawTextureTinted(const Texture2D& texture, const AffineTransform& nodeToWorld, Color4F tint,
                           BlendFunc blend);
    // Draws a particle system's particles in order, each as drawTextureTinted would draw it. A frame records,
    // compares and holds them as one draw: a system has hundreds, and a draw of each costs more than its pixels.
    void drawParticles(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend);
    // Fills a rectangle of node space, carried by nodeToWorld, with a straight-alpha colour, blended over.
    void fillRect(const Rect& rect, Color4B color, const AffineTransform& nodeToWorld);

    // Carries out the draws held back for the frame. Draws into the frame wait until the target is popped,
    // flushed, read or drawn to another way, so that an opaque draw spares what it covers beneath it;
    // the picture is the one drawing each in turn gives. Render textures are drawn at once.
    void flush();
    // Frame damage. From beginFrame to endFrame the draws into target are recorded, not carried out; endFrame
    // compares them with the last frame's and carries them out only in the rectangles that changed (each first
    // cleared to clear), over the last frame's pixels; whole redraws all of it (a new or resized target).
    // Returns the rectangles drawn, in target pixels with a top-left origin: none when nothing changed.
    void beginFrame(RenderTarget* target, bool whole);
    std::vector<Rect> endFrame(Color4B clear);
    // Off: every draw reaches its target at once (the reference the held-back path is compared with).
    void setHoldBack(bool enabled);

    // Target stack: the frame, or a render texture between begin and end. Drawing is clipped to the
    // target, or to clipPixels (top-left origin) when given: the frame's viewport keeps the letterbox black.
    void pushTarget(RenderTarget* target, const AffineTransform& worldToPixels);
    void pushTarget(RenderTarget* target, const AffineTransform& worldToPixels, const Rect& clipPixels);
    void popTarget();
    // A target drawn in one pass (a snapshot of a scene): until the matching popOnePassTarget, its draws are
    // recorded, then carried out in order, leaving out a picture not decoded that a later opaque draw of the pass
    // hides wholly (it is not decoded for it). A copy resampled for the pass, and a picture decoded for it alone,
    // go with it. While the frame is recorded, or within another pass, it is an ordinary target.
    void pushOnePassTarget(RenderTarget* target, const AffineTransform& worldToPixels);
    void popOnePassTarget();
    // Narrows drawing on the current target to a rectangle of node space (carried by nodeToWorld),
    // intersected with the clip already in force, until the matching popClip. Scroll views use it.
    void pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld);
    void popClip() { popTarget(); }
    RenderTarget* currentTarget() const;
    // False when a rectangle of node space lies wholly outside the clip in force: drawing in it changes nothing.
    bool reaches(const Rect& nodeRect, const AffineTransform& nodeToWorld) const;

    // Draw calls that reached pixman since the renderer was made (tests prove that skipped draws cost nothing).
    unsigned long long compositeCount() const;
    // Bytes of the settled copy of the frame's still bottom draws (at most one frame; none while the frame rests).
    std::size_t settledBytes() const;
    // The settled copy goes now; a later frame makes one again when it is still worth it. For work that needs much
    // memory at once (a canvas baked from full-screen pictures as a scene starts, beside the scene going out).
    void letGoOfSettledCopy();
    // Whether the frame may keep a settled copy (on by default). A scene whose still draws are one opaque canvas
    // over the whole frame gains nothing from it (the canvas is a plain copy already) and spares its frame of
    // memory by turning it off; off lets go of a copy at once. Pixels are the same either way.
    void setSettledCopies(bool enabled);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace lume
