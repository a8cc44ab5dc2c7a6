// Particle system: property-list parsing, the gravity-mode simulation and drawing each particle tinted.
#include "engine/scene/particle_system.h"

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/runtime.h"

namespace lume {

namespace {

// A particle list is a few kilobytes of numbers; even one with its picture embedded stays well under this.
constexpr std::size_t kMaxParticleFileBytes = 4u << 20;
constexpr float kEndless = -1;
constexpr float kKeepStartSize = -1;
constexpr int kGravityEmitter = 0;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The flat <key>/<value> pairs of a property list's top dictionary; booleans read as 1 and 0.
struct PlistValue {
    bool isNumber = false;
    double number = 0;
    std::string text;
};
using PlistDict = std::map<std::string, PlistValue>;

bool readPlistDict(const std::vector<std::uint8_t>& bytes, PlistDict& out, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        error = std::string("not a readable property list (XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "not a property list (no <plist><dict>)";
        return false;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        PlistValue v;
        const std::string kind = value.name();
        if (kind == "real" || kind == "integer") {
            v.isNumber = true;
            v.number = value.text().as_double();
        } else if (kind == "true" || kind == "false") {
            v.isNumber = true;
            v.number = kind == "true" ? 1 : 0;
        } else {
            v.text = value.text().as_string();
            char* end = nullptr;
            v.number = std::strtod(v.text.c_str(), &end);
            v.isNumber = !v.text.empty() && end && *end == '\0';
        }
        out[key.text().as_string()] = std::move(v);
    }
    return true;
}

float numberOr(const PlistDict& d, const char* key, float fallback) {
    auto it = d.find(key);
    return (it != d.end() && it->second.isNumber) ? static_cast<float>(it->second.number) : fallback;
}

// What a file may ask for: far beyond any emitter of the game. A file beyond them is a mistake or an attack,
// and a huge count or size would exhaust memory or freeze the frame.
constexpr double kMaxParticles = 2000;
constexpr double kMaxSeconds = 3600;  // duration and lifespans
constexpr double kMaxEmissionPerSecond = 10000;
constexpr double kMaxAngleDegrees = 3600;
constexpr double kMaxSpeedPointsPerSecond = 10000;
constexpr double kMaxAccelPointsPerSecond2 = 10000;  // gravity, radial and tangential
constexpr double kMaxSizePoints = 1024;
constexpr double kMaxSpreadPoints = 4096;  // source position variance
constexpr double kMaxBlendFactor = 0xffff;  // blend factors are GL enums
constexpr double kMaxEmitterType = 16;

// Reads numbers within their ranges; a value outside is clamped (not a number: the default) and noted as
// "KEY VALUE is out of range, clamped to CLAMP" for the caller to log.
class RangedReader {
public:
    RangedReader(const PlistDict& d, std::vector<std::string>* notes) : d_(d), notes_(notes) {}
    double operator()(const std::string& key, double fallback, double low, double high) const {
        auto it = d_.find(key);
        if (it == d_.end() || !it->second.isNumber) return fallback;
        const double v = it->second.number;
        if (v >= low && v <= high) return v;
        const double clamped = std::isnan(v) ? fallback : std::clamp(v, low, high);
        if (notes_) {
            char line[160];
            std::snprintf(line, sizeof line, "%s %.9g is out of range, clamped to %.9g", key.c_str(), v, clamped);
            notes_->push_back(line);
        }
        return clamped;
    }
    float real(const std::string& key, double fallback, double low, double high) const {
        return static_cast<float>((*this)(key, fallback, low, high));
    }
    // A colour's channels within 0..1, or a colour variance's within -1..1.
    Color4F color(const std::string& prefix, double low) const {
        return Color4F{real(prefix + "Red", 0, low, 1), real(prefix + "Green", 0, low, 1),
                       real(prefix + "Blue", 0, low, 1), real(prefix + "Alpha", 0, low, 1)};
    }

private:
    const PlistDict& d_;
    std::vector<std::string>* notes_;
};

Color4F clampColor(Color4F c) {
    return Color4F{std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                   std::clamp(c.a, 0.0f, 1.0f)};
}

// The texture beside the property list first (a file in a folder names its texture relative to itself).
std::string resolveTexturePath(const std::string& plistFile, const std::string& textureFile) {
    const auto slash = plistFile.find_last_of('/');
    if (slash == std::string::npos || textureFile.empty() || textureFile[0] == '/') return textureFile;
    const std::string beside = plistFile.substr(0, slash + 1) + textureFile;
    return FileUtils::getInstance().isFileExist(beside) ? beside : textureFile;
}

}  // namespace

bool parseParticleConfig(const std::vector<std::uint8_t>& bytes, ParticleConfig& c, std::string& error,
                         std::vector<std::string>* clamped) {
    PlistDict d;
    if (!readPlistDict(bytes, d, error)) return false;
    const RangedReader in(d, clamped);
    if (static_cast<int>(in("emitterType", kGravityEmitter, 0, kMaxEmitterType)) != kGravityEmitter) {
        error = "only gravity emitters (emitterType 0) are supported";
        return false;
    }
    if (!(numberOr(d, "maxParticles", 0) >= 1)) {
        error = "maxParticles is missing or not positive";
        return false;
    }
    c.maxParticles = static_cast<int>(in("maxParticles", 0, 1, kMaxParticles));
    c.duration = in.real("duration", kEndless, kEndless, kMaxSeconds);
    c.life = in.real("particleLifespan", 0, 0, kMaxSeconds);
    c.lifeVariance = in.real("particleLifespanVariance", 0, -kMaxSeconds, kMaxSeconds);
    c.emissionRate = in.real("emissionRate", c.life > 0 ? c.maxParticles / c.life : 0, 0, kMaxEmissionPerSecond);
    c.angle = in.real("angle", 0, -kMaxAngleDegrees, kMaxAngleDegrees);
    c.angleVariance = in.real("angleVariance", 0, -kMaxAngleDegrees, kMaxAngleDegrees);
    c.speed = in.real("speed", 0, -kMaxSpeedPointsPerSecond, kMaxSpeedPointsPerSecond);
    c.speedVariance = in.real("speedVariance", 0, -kMaxSpeedPointsPerSecond, kMaxSpeedPointsPerSecond);
    c.gravity = Vec2{in.real("gravityx", 0, -kMaxAccelPointsPerSecond2, kMaxAccelPointsPerSecond2),
                     in.real("gravityy", 0, -kMaxAccelPointsPerSecond2, kMaxAccelPointsPerSecond2)};
    c.radialAccel = in.real("radialAcceleration", 0, -kMaxAccelPointsPerSecond2, kMaxAccelPointsPerSecond2);
    c.radialAccelVariance = in.real("radialAccelVariance", 0, -kMaxAccelPointsPerSecond2, kMaxAccelPointsPerSecond2);
    c.tangentialAccel = in.real("tangentialAcceleration", 0, -kMaxAccelPointsPerSecond2, kMaxAccelPointsPerSecond2);
    c.tangentialAccelVariance =
        in.real("tangentialAccelVariance", 0, -kMaxAccelPointsPerSecond2, kMaxAccelPointsPerSecond2);
    c.startSize = in.real("startParticleSize", 0, 0, kMaxSizePoints);
    c.startSizeVariance = in.real("startParticleSizeVariance", 0, -kMaxSizePoints, kMaxSizePoints);
    c.finishSize = in.real("finishParticleSize", 0, kKeepStartSize, kMaxSizePoints);
    c.finishSizeVariance = in.real("finishParticleSizeVariance", 0, -kMaxSizePoints, kMaxSizePoints);
    c.startColor = in.color("startColor", 0);
    c.startColorVariance = in.color("startColorVariance", -1);
    c.finishColor = in.color("finishColor", 0);
    c.finishColorVariance = in.color("finishColorVariance", -1);
    c.positionVariance = Vec2{in.real("sourcePositionVariancex", 0, -kMaxSpreadPoints, kMaxSpreadPoints),
                              in.real("sourcePositionVariancey", 0, -kMaxSpreadPoints, kMaxSpreadPoints)};
    c.blend = BlendFunc{static_cast<std::uint32_t>(in("blendFuncSource", blend::ONE, 0, kMaxBlendFactor)),
                        static_cast<std::uint32_t>(
                            in("blendFuncDestination", blend::ONE_MINUS_SRC_ALPHA, 0, kMaxBlendFactor))};
    auto texture = d.find("textureFileName");
    c.textureFile = texture == d.end() ? std::string() : texture->second.text;
    c.autoRemoveOnFinish = numberOr(d, "autoRemoveOnFinish", 0) != 0;
    return true;
}

ParticleSystem::ParticleSystem() : random_(Runtime::current().particleSeeds().next()) { setAnchorPoint({0.5f, 0.5f}); }

ParticleSystem::~ParticleSystem() = default;  // here, where Texture2D is complete

void ParticleSystem::resetRandomSeed(unsigned seed) {
    Runtime::current().particleSeeds().restartFrom(seed);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ParticleConfig config;
    std::vector<std::string> clamped;
    if (!FileUtils::getInstance().getData(plistFile, bytes, error, kMaxParticleFileBytes) ||
        !parseParticleConfig(bytes, config, error, &clamped)) {
        logError("Cannot load particles \"%s\": %s", plistFile.c_str(), error.c_str());
        return true;  // an empty emitter stands in, as an empty texture does for a bad image
    }
    for (const std::string& note : clamped) logError("Particles \"%s\": %s", plistFile.c_str(), note.c_str());
    if (!isSupportedBlend(config.blend)) {
        logError("Particles \"%s\": blend function (0x%x, 0x%x) is not supported; drawing over instead",
                 plistFile.c_str(), static_cast<unsigned>(config.blend.src), static_cast<unsigned>(config.blend.dst));
        config.blend = kBlendAlphaPremultiplied;
    }
    config_ = config;
    if (!config_.textureFile.empty()) {
        texture_.reset(Runtime::current().textureCache().addImage(
            resolveTexturePath(plistFile, config_.textureFile)));
    }
    autoRemove_ = config_.autoRemoveOnFinish;
    particles_.setCapacity(static_cast<std::size_t>(config_.maxParticles));
    dropPending();
    bounds_ = Bounds{};
    const auto zero = [](float v) { return v == 0; };
    const auto negativeZero = [](float v) { return v == 0 && std::signbit(v); };
    gravityOnly_ = zero(config_.radialAccel) && zero(config_.radialAccelVariance) && zero(config_.tangentialAccel) &&
                   zero(config_.tangentialAccelVariance) && !negativeZero(config_.gravity.x) &&
                   !negativeZero(config_.gravity.y);
    active_ = true;
    return true;
}

float ParticleSystem::random11() {
    constexpr float kUnit = 1.0f / 16777216.0f;  // 24 random bits into [0, 1)
    return static_cast<float>(random_() >> 8) * kUnit * 2.0f - 1.0f;
}

namespace {

// One particle's quantities in one step, the same for every particle stepped, alone or with the others.
float fall(float velocity, float pull) { return velocity + pull; }
float travel(float position, float velocity, float dt) { return position + velocity * dt; }
float ramp(float value, float delta, float dt) { return value + delta * dt; }
float grow(float size, float delta, float dt) { return std::max(0.0f, size + delta * dt); }

// Steps no living particle still has to take are let go once this many wait, or twice as many as were left the
// last time: often enough to keep the list about as short as the longest life, seldom enough that looking for
// the oldest birth costs nothing much even when a long life keeps the list long.
constexpr std::size_t kTrimPendingAt = 256;

// The first of life[from..n) that is spent (0 or less), or n; a frame spends a few of some hundreds.
std::size_t firstSpent(const float* life, std::size_t from, std::size_t n) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (const __m128 zero = _mm_setzero_ps(); i + 4 <= n; i += 4) {
        const int spent = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(life + i), zero));
        if (spent != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(spent)));
    }
#endif
    while (i < n && !(life[i] <= 0)) ++i;
    return i;
}

}  // namespace

void ParticleSystem::Particles::setCapacity(std::size_t n) {
    data_.assign(kColumns * n, 0.0f);
    born_.assign(n, 0);
    capacity_ = n;
    count_ = 0;
}

bool ParticleSystem::Particles::append(const float (&quantities)[kColumns], std::uint64_t bornAt) {
    if (count_ == capacity_) return false;
    for (std::size_t c = 0; c < kColumns; ++c) data_[c * capacity_ + count_] = quantities[c];
    born_[count_] = bornAt;
    ++count_;
    return true;
}

void ParticleSystem::Particles::removeAt(std::size_t i) {
    --count_;
    for (std::size_t c = 0; c < kColumns; ++c) data_[c * capacity_ + i] = data_[c * capacity_ + count_];
    born_[i] = born_[count_];
}

void ParticleSystem::Bounds::take(const float (&q)[Particles::kColumns]) {
    using P = Particles;
    const auto widen = [this](Span& s, float v) {
        s.lo = any ? std::min(s.lo, v) : v;
        s.hi = any ? std::max(s.hi, v) : v;
    };
    widen(originX, q[P::kOriginX]);
    widen(originY, q[P::kOriginY]);
    widen(x, q[P::kX]);
    widen(y, q[P::kY]);
    widen(velocityX, q[P::kVelocityX]);
    widen(velocityY, q[P::kVelocityY]);
    widen(size, q[P::kSize]);
    widen(sizeDelta, q[P::kSizeDelta]);
    any = true;
}

// The step of move, on the least and the most: with dt at least 0 every operation keeps the order of its inputs.
void ParticleSystem::Bounds::step(Vec2 pull, float dt) {
    if (!any) return;
    if (!(dt >= 0)) {
        known = false;
        return;
    }
    velocityX = Span{fall(velocityX.lo, pull.x), fall(velocityX.hi, pull.x)};
    velocityY = Span{fall(velocityY.lo, pull.y), fall(velocityY.hi, pull.y)};
    x = Span{travel(x.lo, velocityX.lo, dt), travel(x.hi, velocityX.hi, dt)};
    y = Span{travel(y.lo, velocityY.lo, dt), travel(y.hi, velocityY.hi, dt)};
    size = Span{grow(size.lo, sizeDelta.lo, dt), grow(size.hi, sizeDelta.hi, dt)};
}

void ParticleSystem::emitParticle(std::uint64_t step) {
    const ParticleConfig& c = config_;
    const float timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
    const Vec2 origin = getPosition();
    const Vec2 offset{c.positionVariance.x * random11(), c.positionVariance.y * random11()};
    const Color4F start = clampColor(Color4F{c.startColor.r + c.startColorVariance.r * random11(),
                                             c.startColor.g + c.startColorVariance.g * random11(),
                                             c.startColor.b + c.startColorVariance.b * random11(),
                                             c.startColor.a + c.startColorVariance.a * random11()});
    const Color4F finish = clampColor(Color4F{c.finishColor.r + c.finishColorVariance.r * random11(),
                                              c.finishColor.g + c.finishColorVariance.g * random11(),
                                              c.finishColor.b + c.finishColorVariance.b * random11(),
                                              c.finishColor.a + c.finishColorVariance.a * random11()});
    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    const float finishSize =
        c.finishSize == kKeepStartSize ? startSize : std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    Color4F colorDelta;
    float sizeDelta = 0;
    if (timeToLive > 0) {
        const float inv = 1.0f / timeToLive;
        colorDelta = Color4F{(finish.r - start.r) * inv, (finish.g - start.g) * inv, (finish.b - start.b) * inv,
                             (finish.a - start.a) * inv};
        sizeDelta = (finishSize - startSize) * inv;
    }
    const float angle = (c.angle + c.angleVariance * random11()) * kDegreesToRadians;
    const float speed = c.speed + c.speedVariance * random11();
    const Vec2 velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    const float radialAccel = c.radialAccel + c.radialAccelVariance * random11();
    const float tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
    using P = Particles;
    static_assert(P::kColumns == 19, "one quantity for each column, in column order");
    const float born[P::kColumns] = {timeToLive,   origin.x,     origin.y,        offset.x,     offset.y,
                                     velocity.x,   velocity.y,   radialAccel,     tangentialAccel,
                                     start.r,      start.g,      start.b,         start.a,
                                     colorDelta.r, colorDelta.g, colorDelta.b,    colorDelta.a,
                                     startSize,    sizeDelta};
    particles_.append(born, step);  // the caller makes room
    bounds_.take(born);
}

// Every particle one step on: the same operations in the same order as stepping each alone, column by column.
void ParticleSystem::move(float dt) {
    using P = Particles;
    Particles& p = particles_;
    const std::size_t n = p.count();
    float* __restrict x = p[P::kX];
    float* __restrict y = p[P::kY];
    float* __restrict vx = p[P::kVelocityX];
    float* __restrict vy = p[P::kVelocityY];
    const Vec2 g = config_.gravity;
    if (gravityOnly_) {
        // gravity + radial * 0 + tangential * 0 is gravity itself for every finite offset.
        const Vec2 pull = g * dt;
        for (std::size_t i = 0; i < n; ++i) {
            vx[i] = fall(vx[i], pull.x);
            vy[i] = fall(vy[i], pull.y);
            x[i] = travel(x[i], vx[i], dt);
            y[i] = travel(y[i], vy[i], dt);
        }
    } else {
        const float* __restrict radial = p[P::kRadialAccel];
        const float* __restrict tangential = p[P::kTangentialAccel];
        for (std::size_t i = 0; i < n; ++i) {
            const float length = std::sqrt(x[i] * x[i] + y[i] * y[i]);
            const float rx = length > 0 ? x[i] / length : 0.0f, ry = length > 0 ? y[i] / length : 0.0f;
            const float tx = -ry, ty = rx;
            vx[i] = fall(vx[i], (g.x + rx * radial[i] + tx * tangential[i]) * dt);
            vy[i] = fall(vy[i], (g.y + ry * radial[i] + ty * tangential[i]) * dt);
            x[i] = travel(x[i], vx[i], dt);
            y[i] = travel(y[i], vy[i], dt);
        }
    }
    for (auto [value, delta] : {std::pair{P::kRed, P::kRedDelta}, std::pair{P::kGreen, P::kGreenDelta},
                                std::pair{P::kBlue, P::kBlueDelta}, std::pair{P::kAlpha, P::kAlphaDelta}}) {
        float* __restrict v = p[value];
        const float* __restrict d = p[delta];
        for (std::size_t i = 0; i < n; ++i) v[i] = ramp(v[i], d[i], dt);
    }
    float* __restrict size = p[P::kSize];
    const float* __restrict sizeDelta = p[P::kSizeDelta];
    for (std::size_t i = 0; i < n; ++i) size[i] = grow(size[i], sizeDelta[i], dt);
}

// Each waiting step to the particles that were alive in it: those born since the last catching up join at their
// birth. Until the newest has joined, each particle takes its steps alone (its quantities held meanwhile, the same
// operations as move's); from there on every particle takes every step, down the columns.
void ParticleSystem::catchUp() {
    if (pendingSteps_.empty()) return;
    using P = Particles;
    Particles& p = particles_;
    const std::size_t n = p.count(), steps = pendingSteps_.size();
    const auto firstOf = [&](std::size_t i) {
        return static_cast<std::size_t>(std::max(p.bornAt(i), syncedSteps_) - syncedSteps_);
    };
    std::size_t allIn = 0;  // the first step every living particle takes
    for (std::size_t i = 0; i < n; ++i) allIn = std::max(allIn, firstOf(i));
    const Vec2 g = config_.gravity;
    for (std::size_t i = 0; i < n; ++i) {
        // Drawn every frame, nearly every particle takes every waiting step: it has none to take alone.
        if (firstOf(i) >= allIn) continue;
        float x = p[P::kX][i], y = p[P::kY][i], vx = p[P::kVelocityX][i], vy = p[P::kVelocityY][i];
        float r = p[P::kRed][i], gr = p[P::kGreen][i], b = p[P::kBlue][i], a = p[P::kAlpha][i];
        float size = p[P::kSize][i];
        const float dr = p[P::kRedDelta][i], dg = p[P::kGreenDelta][i], db = p[P::kBlueDelta][i];
        const float da = p[P::kAlphaDelta][i], dsize = p[P::kSizeDelta][i];
        for (std::size_t k = firstOf(i); k < allIn; ++k) {
            const float dt = pendingSteps_[k];
            const Vec2 pull = g * dt;
            vx = fall(vx, pull.x);
            vy = fall(vy, pull.y);
            x = travel(x, vx, dt);
            y = travel(y, vy, dt);
            r = ramp(r, dr, dt);
            gr = ramp(gr, dg, dt);
            b = ramp(b, db, dt);
            a = ramp(a, da, dt);
            size = grow(size, dsize, dt);
        }
        p[P::kX][i] = x;
        p[P::kY][i] = y;
        p[P::kVelocityX][i] = vx;
        p[P::kVelocityY][i] = vy;
        p[P::kRed][i] = r;
        p[P::kGreen][i] = gr;
        p[P::kBlue][i] = b;
        p[P::kAlpha][i] = a;
        p[P::kSize][i] = size;
    }
    for (std::size_t k = allIn; k < steps; ++k) move(pendingSteps_[k]);
    dropPending();
}

void ParticleSystem::dropPending() {
    pendingSteps_.clear();
    syncedSteps_ = steps_;
    pendingAfterTrim_ = 0;
}

void ParticleSystem::trimPending() {
    std::uint64_t oldest = steps_;
    for (std::size_t i = 0; i < particles_.count(); ++i) oldest = std::min(oldest, particles_.bornAt(i));
    if (oldest <= syncedSteps_) return;
    pendingSteps_.erase(pendingSteps_.begin(),
                        pendingSteps_.begin() + static_cast<std::ptrdiff_t>(oldest - syncedSteps_));
    syncedSteps_ = oldest;
}

void ParticleSystem::update(float dt) {
    const std::uint64_t step = steps_++;
    const int max = config_.maxParticles;
    if (active_ && config_.emissionRate > 0) {
        const float interval = 1.0f / config_.emissionRate;
        emitCounter_ += dt;
        while (getParticleCount() < max && emitCounter_ > interval) {
            emitParticle(step);
            emitCounter_ -= interval;
        }
        // A full system does not bank emissions for later.
        if (getParticleCount() >= max) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (config_.duration != kEndless && elapsed_ > config_.duration) stopSystem();
    }
    // Life is stepped at once, for every particle: it decides the deaths, and they the emission. Stepping the ones
    // whose life runs out in this step too spares a test in the loops; they go just after.
    float* life = particles_[Particles::kLife];
    for (std::size_t i = 0, n = particles_.count(); i < n; ++i) life[i] -= dt;
    if (gravityOnly_) {
        pendingSteps_.push_back(dt);
        bounds_.step(config_.gravity * dt, dt);
    } else {
        move(dt);
    }
    for (std::size_t i = firstSpent(life, 0, particles_.count()); i < particles_.count();
         i = firstSpent(life, i, particles_.count()))
        particles_.removeAt(i);  // and the one that took its place is looked at next (removing never moves life)
    if (particles_.count() == 0) {
        dropPending();
        bounds_ = Bounds{};
    } else if (pendingSteps_.size() >= std::max(kTrimPendingAt, 2 * pendingAfterTrim_)) {
        trimPending();
        pendingAfterTrim_ = pendingSteps_.size();
    }
    if (!active_ && particles_.count() == 0 && autoRemove_ && getParent()) {
        // Removing may free us; the pool keeps us alive until this callback has returned.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    dropPending();
    bounds_ = Bounds{};
    active_ = config_.maxParticles > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, 0, "particles");
}

namespace {

// The least and the most of v[0..n) (n > 0); not-a-number values may be passed over.
std::pair<float, float> span(const float* v, std::size_t n) {
    std::size_t i = 0;
    float lo = v[0], hi = v[0];
#if defined(__SSE2__)
    if (n >= 8) {
        // Two of each, so that one does not wait on the other.
        __m128 l0 = _mm_loadu_ps(v), h0 = l0, l1 = _mm_loadu_ps(v + 4), h1 = l1;
        for (i = 8; i + 8 <= n; i += 8) {
            const __m128 a = _mm_loadu_ps(v + i), b = _mm_loadu_ps(v + i + 4);
            l0 = _mm_min_ps(l0, a);
            h0 = _mm_max_ps(h0, a);
            l1 = _mm_min_ps(l1, b);
            h1 = _mm_max_ps(h1, b);
        }
        alignas(16) float ls[4], hs[4];
        _mm_store_ps(ls, _mm_min_ps(l0, l1));
        _mm_store_ps(hs, _mm_max_ps(h0, h1));
        lo = std::min({ls[0], ls[1], ls[2], ls[3]});
        hi = std::max({hs[0], hs[1], hs[2], hs[3]});
    }
#endif
    for (; i < n; ++i) {
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    return {lo, hi};
}

// The least and the most of m.apply(p) for p in the box [x0, x1] x [y0, y1], in each coordinate. Each is
// a * x + c * y + t rounded at every step, and so monotonic in x and in y: least and most at the corners the
// signs pick.
struct Box {
    float minX, maxX, minY, maxY;
};

Box boxThrough(const AffineTransform& m, float x0, float x1, float y0, float y1) {
    const auto least = [](float k, float lo, float hi) { return k >= 0 ? lo : hi; };
    const auto most = [](float k, float lo, float hi) { return k >= 0 ? hi : lo; };
    return Box{m.a * least(m.a, x0, x1) + m.c * least(m.c, y0, y1) + m.tx,
               m.a * most(m.a, x0, x1) + m.c * most(m.c, y0, y1) + m.tx,
               m.b * least(m.b, x0, x1) + m.d * least(m.d, y0, y1) + m.ty,
               m.b * most(m.b, x0, x1) + m.d * most(m.d, y0, y1) + m.ty};
}

// Slack on the bounds of every particle, for the rounding of a rectangle's corners from its origin and size.
constexpr float kBoundsSlackPoints = 1;
constexpr float kBoundsSlackPerPoint = 1e-5f;

}  // namespace

ParticleSystem::Bounds ParticleSystem::boundsOfColumns() const {
    using P = Particles;
    const Particles& p = particles_;
    const std::size_t n = p.count();
    Bounds b;
    if (n == 0) return b;
    auto spanOf = [&](P::Column c) {
        const auto [lo, hi] = span(p[c], n);
        return Span{lo, hi};
    };
    b.originX = spanOf(P::kOriginX);
    b.originY = spanOf(P::kOriginY);
    b.x = spanOf(P::kX);
    b.y = spanOf(P::kY);
    b.velocityX = spanOf(P::kVelocityX);
    b.velocityY = spanOf(P::kVelocityY);
    b.size = spanOf(P::kSize);
    b.sizeDelta = spanOf(P::kSizeDelta);
    b.any = true;
    return b;
}

// The box of every centre parentToWorld(origin) + linear(offset), from the boxes of the origins and the offsets.
bool ParticleSystem::mayReach(const Renderer& renderer, const AffineTransform& parentToWorld,
                              const AffineTransform& linear) const {
    // A system stepped at once has its columns current; a gravity-only one keeps its bounds as it steps.
    const Bounds b = gravityOnly_ ? bounds_ : boundsOfColumns();
    if (!b.known || !b.any) return true;
    const Box origins = boxThrough(parentToWorld, b.originX.lo, b.originX.hi, b.originY.lo, b.originY.hi);
    const Box offsets = boxThrough(linear, b.x.lo, b.x.hi, b.y.lo, b.y.hi);
    const float minX = origins.minX + offsets.minX, maxX = origins.maxX + offsets.maxX;
    const float minY = origins.minY + offsets.minY, maxY = origins.maxY + offsets.maxY;
    const float reach = b.size.hi * std::max(std::hypot(linear.a, linear.b), std::hypot(linear.c, linear.d)) +
                        kBoundsSlackPoints +
                        kBoundsSlackPerPoint * std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY),
                                                         std::fabs(maxY)});
    // Beyond every float, or not a number anywhere: no claim either way.
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!(finite(minX) && finite(maxX) && finite(minY) && finite(maxY) && finite(reach))) return true;
    if (!(minX <= maxX && minY <= maxY)) return true;
    return renderer.reaches(Rect(minX - reach, minY - reach, maxX - minX + 2 * reach, maxY - minY + 2 * reach),
                            AffineTransform::identity());
}

Texture2D* ParticleSystem::shownPicture() const { return texture_.get(); }

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.count() == 0 || !texture_ || texture_->isEmpty() || getOpacity() == 0) return;
    // Particles live in the parent's space (they stay where they were emitted when the system moves),
    // but keep the system's scale: draw each as if the system stood at the particle's origin.
    const AffineTransform toParent = getNodeToParentTransform();
    if (toParent.a * toParent.d - toParent.b * toParent.c == 0) return;
    const AffineTransform parentToWorld = nodeToWorld * toParent.inverse();
    const AffineTransform linear{nodeToWorld.a, nodeToWorld.b, nodeToWorld.c, nodeToWorld.d, 0, 0};
    // A system parked off the screen keeps emitting: its bounds spare it the rest, even the catching up.
    if (!mayReach(renderer, parentToWorld, linear)) return;
    catchUp();
    if (gravityOnly_) bounds_ = boundsOfColumns();  // as tight again as the particles are
    using P = Particles;
    const Particles& ps = particles_;
    const std::size_t n = ps.count();
    const float *originX = ps[P::kOriginX], *originY = ps[P::kOriginY], *x = ps[P::kX], *y = ps[P::kY];
    const float *red = ps[P::kRed], *green = ps[P::kGreen], *blue = ps[P::kBlue], *alpha = ps[P::kAlpha];
    const float* sizes = ps[P::kSize];
    const Size texSize = texture_->getContentSize();
    const float opacity = static_cast<float>(getOpacity()) / 255.0f;
    // Each particle's quad is translation(centre) * linear * translation(-size / 2) * scaling(size / texture),
    // written out: the unit and zero entries of the three products add nothing (the same numbers, but for the
    // sign of a zero), and a system draws hundreds of particles. One test of their bounds spares their draws.
    quads_.clear();
    float minX = 0, minY = 0, maxX = 0, maxY = 0, largest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float size = sizes[i];
        if (!(size > 0 && alpha[i] > 0)) continue;
        const Vec2 c = parentToWorld.apply(Vec2{originX[i], originY[i]}) + linear.apply(Vec2{x[i], y[i]});
        const bool first = quads_.empty();
        minX = first ? c.x : std::min(minX, c.x);
        minY = first ? c.y : std::min(minY, c.y);
        maxX = first ? c.x : std::max(maxX, c.x);
        maxY = first ? c.y : std::max(maxY, c.y);
        largest = std::max(largest, size);
        const float sx = size / texSize.width, sy = size / texSize.height, half = -size / 2;
        const AffineTransform quad{linear.a * sx,
                                   linear.b * sx,
                                   linear.c * sy,
                                   linear.d * sy,
                                   linear.a * half + linear.c * half + c.x,
                                   linear.b * half + linear.d * half + c.y};
        Color4F tint = clampColor(Color4F{red[i], green[i], blue[i], alpha[i]});
        tint.a *= opacity;
        quads_.push_back(ParticleQuad{quad, tint});
    }
    const float reach = largest * std::max(std::hypot(linear.a, linear.b), std::hypot(linear.c, linear.d));
    if (quads_.empty() ||
        !renderer.reaches(Rect(minX - reach, minY - reach, maxX - minX + 2 * reach, maxY - minY + 2 * reach),
                          AffineTransform::identity()))
        return;
    renderer.drawParticles(*texture_, quads_, config_.blend);
}

}  // namespace lume
