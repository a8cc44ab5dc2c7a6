// A progress bar: shows the part of a sprite's picture that its percentage covers.
#pragma once
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace lume {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Keeps the sprite (not as a child); the content size is the sprite's.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    using Node::init;  // the plain init stays visible beside this one
    bool init(Sprite* sprite);

    // Only the bar type is drawn; a radial timer shows the whole picture.
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // The bar grows from this normalised point of the picture ((0,0) bottom-left)...
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // ...along the axes whose rate is 1; an axis at rate 0 is always shown whole.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    // 0 to 100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    Sprite* getSprite() const { return sprite_.get(); }

    // The covered part of the picture in its pixels (top-left origin).
    Rect coveredPixels() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describeForDump() const override;

protected:
    ProgressTimer();
    template <class T, class... Args>
    friend T* lume::createAutoreleased(Args&&... args);

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace lume
