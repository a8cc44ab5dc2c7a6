// The shared scene pieces.
#include "Classes/SceneKit.h"

#include "Classes/GameState.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/transition.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace kit {

DesignSpace readDesignSpace() {
    DesignSpace d;
    d.visibleSize = Director::getInstance()->getVisibleSize();
    d.scaleX = d.visibleSize.width / 768.0f;
    d.scaleY = d.visibleSize.height / 1024.0f;
    return d;
}

DesignSpace readAndLogDesignSpace() {
    const DesignSpace d = readDesignSpace();
    lume::log("WIDTH==%f", d.visibleSize.width);
    lume::log("HEIGHT==%f", d.visibleSize.height);
    return d;
}

void openScene(Scene* scene, float fadeSeconds) {
    Director::getInstance()->replaceScene(TransitionFade::create(fadeSeconds, scene));
}

unsigned playEffect(const std::string& file, bool loop) {
    if (MUSIC != 0) return 0;
    return AudioEngine::getInstance().playEffect(file, loop);
}

Action* pressAnimation(float low, float rest) {
    return Sequence::create(ScaleTo::create(kPressSeconds, low), ScaleTo::create(kPressSeconds, rest));
}

Action* pressAnimation(Vec2 low, Vec2 rest) {
    return Sequence::create(ScaleTo::create(kPressSeconds, low.x, low.y), ScaleTo::create(kPressSeconds, rest.x, rest.y));
}

Sprite* addSprite(Node* parent, const std::string& file, Vec2 position, float sx, float sy, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setScale(sx, sy);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

bool hits(const Node* node, Vec2 point) { return node && node->getBoundingBox().containsPoint(point); }

}  // namespace kit
