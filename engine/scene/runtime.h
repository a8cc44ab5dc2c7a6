// What nodes need from the engine that runs them: timers, actions, listeners, pictures and the renderer.
// The director makes one and installs it for as long as it lives; nothing below the director knows it.
#pragma once
#include <cstdint>

#include "engine/base/geometry.h"

namespace lume {

class EventDispatcher;
class ImageWriter;
class NodeActions;
class Renderer;
class Scheduler;
class TextureCache;

// Seeds handed to particle systems in the order they are made, so a run repeats exactly.
class ParticleSeeds {
public:
    // Systems made after this draw their seeds from base, base + 1, ...
    void restartFrom(unsigned base) {
        base_ = base;
        made_ = 0;
    }
    unsigned next() { return base_ + made_++; }

private:
    unsigned base_ = 0;
    unsigned made_ = 0;
};

class Runtime {
public:
    // The installed runtime. Building nodes before one is installed (before the director is made) is a
    // programmer error: it says so and stops.
    static Runtime& current();
    // The installed runtime or null: for letting go of things, which needs none when nothing runs.
    static Runtime* installed();

    virtual Scheduler& scheduler() = 0;
    virtual NodeActions& actions() = 0;
    virtual EventDispatcher& eventDispatcher() = 0;
    virtual TextureCache& textureCache() = 0;
    virtual Renderer& renderer() = 0;
    virtual ImageWriter& imageWriter() = 0;
    // The size a full-screen node (a scene, a layer) takes, in points.
    virtual Size visibleSize() const = 0;
    virtual ParticleSeeds& particleSeeds() = 0;
    // Numbers nodes as they join a parent or change z-order: equal z-orders draw in this order.
    std::uint64_t nextOrderOfArrival() { return ++arrivals_; }

protected:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    std::uint64_t arrivals_ = 0;
};

}  // namespace lume
