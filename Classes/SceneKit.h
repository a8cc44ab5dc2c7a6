// Small pieces every scene shares: the design-space scale factors, sound that respects MUSIC,
// the press animation, and placing a sprite at a design point.
#pragma once
#include <string>

#include "Classes/Guide.h"
#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace lume {
class Action;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace lume

namespace kit {

// What every createScene returns: an empty scene with the layer as its first child, and the guide above it
// where the layer offers one.
template <class LayerT>
lume::Scene* sceneWith() {
    lume::Scene* scene = lume::Scene::create();
    LayerT* layer = LayerT::create();
    scene->addChild(layer);
    guide::attach(scene, layer);
    return scene;
}

// Visible size and the two factors of the 768 x 1024 design space.
struct DesignSpace {
    lume::Size visibleSize;
    float scaleX = 1, scaleY = 1;
    float avg() const { return (scaleX + scaleY) / 2; }
    lume::Vec2 at(float x, float y) const { return {x * scaleX, y * scaleY}; }
};
DesignSpace readDesignSpace();
// The same, with the start-up log lines "WIDTH==%f" and "HEIGHT==%f" of the visible size.
DesignSpace readAndLogDesignSpace();

// Replaces the running scene with this one through a fade of the given length (through black).
void openScene(lume::Scene* scene, float fadeSeconds);

// Plays the effect only while sound is on (MUSIC 0); returns its id, or 0 when silent.
unsigned playEffect(const std::string& file, bool loop = false);

// Scale to low over 0.1 s, then to rest over 0.1 s: the tap feedback of every control.
lume::Action* pressAnimation(float low, float rest);
// The same per axis, for controls scaled (scaleX, scaleY).
lume::Action* pressAnimation(lume::Vec2 low, lume::Vec2 rest);
constexpr float kPressSeconds = 0.1f;

// A sprite from a file at a design point, scaled (sx, sy), added to parent at z.
lume::Sprite* addSprite(lume::Node* parent, const std::string& file, lume::Vec2 position, float sx, float sy, int z);

// A numbered family's file: the first "%d" or "%zd" of format replaced by n ("dpanel_dress%zd.png", 1).
std::string numbered(const std::string& format, int n);

// A short particle burst at a point, added to parent at z, that takes itself out of the scene once its last
// particle has died, so bursts shown again and again do not pile up. An endless emitter is stopped after
// endlessStopSeconds so that it, too, comes to an end.
lume::ParticleSystem* addBurst(lume::Node* parent, const std::string& plistFile, lume::Vec2 position, int z,
                               float endlessStopSeconds);

// True when the point lies in the node's current bounding box (in its parent's space).
bool hits(const lume::Node* node, lume::Vec2 point);

// Whether any node of a numbered family (styles, worn items) shows.
template <class Family>
bool anyVisible(const Family& family) {
    for (const auto* node : family)
        if (node && node->isVisible()) return true;
    return false;
}

}  // namespace kit
