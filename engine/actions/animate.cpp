// Frame animation: picks the frame for the elapsed fraction and swaps the sprite's image when it changes.
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/runtime.h"
#include "engine/scene/sprite.h"

namespace lume {

namespace {

// Frame boundaries fall on whole frames of the clock, where float time lands a hair short of i/n;
// this much of a frame (in animation frames) counts as reaching the boundary.
constexpr double kFrameBoundarySlack = 1e-4;

}  // namespace

Animation* Animation::create(std::vector<std::string> frameFiles, float delayPerUnit) {
    return createAutoreleased<Animation>(std::move(frameFiles), delayPerUnit);
}

bool Animation::init(std::vector<std::string> frameFiles, float delayPerUnit) {
    if (frameFiles.empty()) {
        logError("Animation: no frames");
        return false;
    }
    frames_ = std::move(frameFiles);
    delay_ = std::max(0.0f, delayPerUnit);
    TextureCache& cache = Runtime::current().textureCache();
    for (const std::string& file : frames_) textures_.emplace_back(cache.addImage(file));
    return true;
}

Animation::~Animation() = default;  // here, where Texture2D is complete

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        logError("Animate: no animation");
        return false;
    }
    animation_.reset(animation);
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    if (!target_) return;
    const auto& frames = animation_->getFrameFiles();
    const int count = static_cast<int>(frames.size());
    const double position = std::clamp(static_cast<double>(t), 0.0, 1.0) * count + kFrameBoundarySlack;
    const int frame = std::min(count - 1, static_cast<int>(std::floor(position)));
    if (frame == shown_) return;
    shown_ = frame;
    static_cast<Sprite*>(target_)->setTexture(frames[static_cast<std::size_t>(frame)]);
}

}  // namespace lume
