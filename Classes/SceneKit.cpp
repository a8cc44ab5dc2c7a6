// The shared scene pieces.
#include "Classes/SceneKit.h"

#include "Classes/GameState.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/director.h"
#include "engine/platform/transition.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace kit {

DesignSpace readDesignSpace() {
    DesignSpace d;
    d.visibleSize = Director::getInstance()->getVisibleSize();
    d.scaleX = d.visibleSize.width / kDesignSize.width;
    d.scaleY = d.visibleSize.height / kDesignSize.height;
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

Sprite* addSprite(Node* parent, const std::string& file, Vec2 position, float sx, float sy, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setScale(sx, sy);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

bool hits(const Node* node, Vec2 point) { return node && node->getBoundingBox().containsPoint(point); }

}  // namespace kit
