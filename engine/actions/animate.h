// Frame animation: a sprite shows a list of images in turn, a fixed time each.
#pragma once
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

namespace lume {

class Texture2D;

class Animation : public Ref {
public:
    static Animation* create(std::vector<std::string> frameFiles, float delayPerUnit);
    ~Animation() override;
    bool init(std::vector<std::string> frameFiles, float delayPerUnit);
    const std::vector<std::string>& getFrameFiles() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    double getDuration() const { return static_cast<double>(delay_) * static_cast<double>(frames_.size()); }

private:
    std::vector<std::string> frames_;
    // Held so that purging unused textures never drops a frame that is about to be shown again:
    // reloading a picture on every frame change would decode it from disk each time.
    std::vector<RefPtr<Texture2D>> textures_;
    float delay_ = 0;
};

// Shows frame i while t is in [i/n, (i+1)/n) and the last frame at t = 1. The target must be a Sprite;
// its image is changed only when the frame changes.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;  // the frame on the sprite, -1 before the first update
};

}  // namespace lume
