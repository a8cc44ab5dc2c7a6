// The shared scene pieces.
#include "Classes/SceneKit.h"

#include "Classes/GameState.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/transition.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace kit {

// Collects the steps that scenes repeat: measuring the view against the design size, changing
// scenes, playing effects, building tap animations, and placing sprites and particle bursts. The
// functions keep no state of their own; whether an effect sounds depends on MUSIC at the moment of
// the call. Positions go to the nodes unchanged, so a caller first converts design points with
// DesignSpace::at.
DesignSpace readDesignSpace() {
    DesignSpace d;
    d.visibleSize = Director::getInstance()->getVisibleSize();
    // Each axis gets its own factor: a visible width of 1536 over the design width of 768 gives 2.
    d.scaleX = d.visibleSize.width / kDesignSize.width;
    d.scaleY = d.visibleSize.height / kDesignSize.height;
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

std::string numbered(const std::string& format, int n) {
    std::string name = format;
    for (const char* mark : {"%zd", "%d"}) {
        const std::size_t at = name.find(mark);
        // The first mark found ends the search, so one number goes in: "screenshot%d.png" with 7
        // becomes "screenshot7.png". A format without a mark comes back unchanged.
        if (at != std::string::npos) return name.replace(at, std::char_traits<char>::length(mark), std::to_string(n));
    }
    return name;
}

ParticleSystem* addBurst(Node* parent, const std::string& plistFile, Vec2 position, int z, float endlessStopSeconds) {
    ParticleSystem* burst = ParticleSystem::create(plistFile);
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
    // A negative duration marks an emitter that would not finish by itself, and so would not be
    // removed.
    if (burst->getConfig().duration < 0)
        burst->runAction(Sequence::create(DelayTime::create(endlessStopSeconds),
                                          CallFunc::create([burst] { burst->stopSystem(); })));
    parent->addChild(burst, z);
    return burst;
}

// A null node counts as not hit, so callers may ask before the node exists.
bool hits(const Node* node, Vec2 point) { return node && node->getBoundingBox().containsPoint(point); }

}  // namespace kit
