// A gravity-mode particle emitter loaded from a property-list file, with a seeded random source.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/mersenne_twister.h"
#include "engine/scene/node.h"

namespace lume {

class Texture2D;

// What a property-list file says about an emitter (sizes in points, angles in degrees, times in seconds).
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // -1: endless
    float emissionRate = 0;  // particles per second
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // finishSize -1: keep the start size
    Color4F startColor, startColorVariance, finishColor, finishColorVariance;  // straight, 0..1
    Vec2 positionVariance;
    BlendFunc blend = kBlendAlphaPremultiplied;
    std::string textureFile;
    bool autoRemoveOnFinish = false;
};

// Reads an emitter from property-list bytes; false with the reason in error. Every number is held to a sane
// range; each value clamped adds a line "KEY VALUE is out of range, clamped to CLAMP" to clamped.
bool parseParticleConfig(const std::vector<std::uint8_t>& bytes, ParticleConfig& out, std::string& error,
                         std::vector<std::string>* clamped = nullptr);

class ParticleSystem : public Node {
public:
    // Never null for a bad file: the error is logged and the emitter is empty (no particles, not active).
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    using Node::init;  // the plain init stays visible beside this one
    bool init(const std::string& plistFile);

    // Systems made after this draw their seeds from seed, seed + 1, ... so runs repeat exactly.
    static void resetRandomSeed(unsigned seed);
    // This system's own random source, restarted.
    void setRandomSeed(unsigned seed) { random_.seed(seed); }

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting; living particles run out their lives.
    void stopSystem();
    // Starts again from nothing: no particles, emission time restarted.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.count()); }
    const ParticleConfig& getConfig() const { return config_; }
    Texture2D* getTexture() const { return texture_.get(); }

    // One step of the emitter: emission, motion, colours, sizes, deaths; removes the system when done if asked.
    // (A gravity-only system takes its particles' motion, colours and sizes when it is next drawn where they may
    // show, the same numbers as stepping them now.)
    void update(float dt);

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Texture2D* shownPicture() const override;

protected:
    ParticleSystem();
    template <class T, class... Args>
    friend T* lume::createAutoreleased(Args&&... args);

private:
    // The living particles, one column per quantity, so that a frame's motion runs down plain arrays (several
    // particles at a time). Particle i is entry i of every column. All but life may lag behind the steps taken
    // (pendingSteps_ below): whatever reads them catches up first.
    class Particles {
    public:
        enum Column : std::size_t {
            kLife,  // seconds left
            kOriginX, kOriginY,  // the system's position in its parent's space at the birth
            kX, kY,  // from the origin, in the system's own units
            kVelocityX, kVelocityY,
            kRadialAccel, kTangentialAccel,
            kRed, kGreen, kBlue, kAlpha,  // straight, may stray outside 0..1 until drawn
            kRedDelta, kGreenDelta, kBlueDelta, kAlphaDelta,  // per second
            kSize, kSizeDelta,
            kColumns
        };
        std::size_t count() const { return count_; }
        float* operator[](Column c) { return data_.data() + c * capacity_; }
        const float* operator[](Column c) const { return data_.data() + c * capacity_; }
        // The step particle i was born in.
        std::uint64_t bornAt(std::size_t i) const { return born_[i]; }
        // Room for n particles; the living ones are let go.
        void setCapacity(std::size_t n);
        void clear() { count_ = 0; }
        // A new last particle, its quantities in column order; false when there is no room.
        bool append(const float (&quantities)[kColumns], std::uint64_t bornAt);
        // The last particle takes the place of particle i: order among particles does not matter to a spray's
        // picture, and removal stays O(1).
        void removeAt(std::size_t i);

    private:
        std::vector<float> data_;  // kColumns runs of capacity_ floats
        std::vector<std::uint64_t> born_;
        std::size_t capacity_ = 0, count_ = 0;
    };
    struct Span {
        float lo = 0, hi = 0;
    };
    // Where the particles are, or would be once caught up: each quantity between a least and a most. A step moves
    // the bounds as it moves every particle, and rounding keeps each operation monotonic, so they hold every
    // particle exactly; a death leaves them as they are, only wider than need be.
    struct Bounds {
        bool any = false;   // no particle taken yet
        bool known = true;  // false after a step they cannot follow (back in time, or not a number)
        Span originX, originY, x, y, velocityX, velocityY, size, sizeDelta;
        void take(const float (&quantities)[Particles::kColumns]);
        void step(Vec2 pull, float dt);
    };
    float random11();
    void emitParticle(std::uint64_t step);
    // Every particle's motion, colours and size one step on; life is stepped apart.
    void move(float dt);
    // Brings every particle's motion up to the last step.
    void catchUp();
    // Lets go of the steps no living particle still has to take; dropPending of every step, when none has to.
    void trimPending();
    void dropPending();
    Bounds boundsOfColumns() const;
    // Whether any particle can reach the renderer's clip; it may answer yes for particles that cannot.
    bool mayReach(const Renderer& renderer, const AffineTransform& parentToWorld, const AffineTransform& linear) const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    Particles particles_;
    // Every particle has no radial or tangential acceleration and gravity is not a negative zero: the step leaves
    // out the arithmetic that adds nothing (the same numbers, bit for bit), and motion can wait (below).
    bool gravityOnly_ = false;
    // A gravity-only system takes the motion of its steps when it may be seen (catchUp), not as it steps: one
    // parked off the screen keeps emitting, and its particles keep dying, exactly as before, but none moves until
    // one may show. The seconds of each step not taken yet, oldest first; the first is step syncedSteps_.
    std::vector<float> pendingSteps_;
    std::uint64_t steps_ = 0;        // steps taken: the number of the next
    std::uint64_t syncedSteps_ = 0;  // every particle has moved in each step before this one since its birth
    std::size_t pendingAfterTrim_ = 0;
    Bounds bounds_;
    MersenneTwister random_;
    std::vector<ParticleQuad> quads_;  // this frame's particles as drawn, kept for its room
    bool active_ = false;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

using ParticleSystemQuad = ParticleSystem;

}  // namespace lume
