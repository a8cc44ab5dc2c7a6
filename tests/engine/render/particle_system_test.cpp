// Particle systems: property lists in, a seeded run that repeats exactly, an end that removes itself, bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

std::string plist(const std::map<std::string, std::string>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries) {
        const bool text = !value.empty() && (std::isalpha(static_cast<unsigned char>(value[0])) != 0);
        xml.append("<key>").append(key).append("</key>");
        xml.append(text ? "<string>" : "<real>").append(value).append(text ? "</string>\n" : "</real>\n");
    }
    return xml + "</dict></plist>\n";
}

std::map<std::string, std::string> sparkle() {
    return {{"maxParticles", "40"},           {"duration", "0.5"},
            {"particleLifespan", "0.6"},      {"particleLifespanVariance", "0.2"},
            {"angle", "90"},                  {"angleVariance", "180"},
            {"speed", "120"},                 {"speedVariance", "40"},
            {"gravityx", "0"},                {"gravityy", "-100"},
            {"radialAcceleration", "10"},     {"tangentialAcceleration", "20"},
            {"startParticleSize", "24"},      {"startParticleSizeVariance", "8"},
            {"finishParticleSize", "4"},      {"startColorRed", "1"},
            {"startColorGreen", "0.8"},       {"startColorBlue", "0.2"},
            {"startColorAlpha", "1"},         {"startColorVarianceGreen", "0.2"},
            {"finishColorRed", "1"},          {"finishColorAlpha", "0"},
            {"sourcePositionVariancex", "30"}, {"sourcePositionVariancey", "10"},
            {"blendFuncSource", "770"},       {"blendFuncDestination", "1"},
            {"textureFileName", "dot.png"},   {"emitterType", "0"}};
}

// Runs a fresh system for the given frames and returns the frame it draws; with no seed, the system takes the
// next of the run's own seeds.
std::vector<std::uint32_t> runAndDraw(test::Harness& h, std::optional<unsigned> seed, int frames) {
    if (seed) ParticleSystem::resetRandomSeed(*seed);
    Scene* scene = Scene::create();
    ParticleSystem* ps = ParticleSystem::create(h.writableDir() + "/sparkle.plist");
    ps->setPosition(384, 512);
    scene->addChild(ps);
    h.run(scene);
    h.step(frames);
    EXPECT_GT(ps->getParticleCount(), 0);
    Director::getInstance()->drawFrame();
    const std::uint32_t* px = Director::getInstance()->framePixels();
    return std::vector<std::uint32_t>(px, px + 768 * 1024);
}

void writeSparkleFiles(const std::string& dir, const std::map<std::string, std::string>& entries) {
    test::writeText(dir + "/sparkle.plist", plist(entries));
    test::writeSolidPng(dir + "/dot.png", 8, 8, 0xffffffff);
}

}  // namespace

TEST(ParticleSystem, ReadsEveryKeyOfItsPropertyList) {
    test::Harness h;
    writeSparkleFiles(h.writableDir(), sparkle());
    ParticleSystem* ps = ParticleSystem::create(h.writableDir() + "/sparkle.plist");
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 40 / 0.6f);  // maxParticles / life when the file names no rate
    EXPECT_FLOAT_EQ(c.gravity.y, -100);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(c.positionVariance.x, 30);
    EXPECT_EQ(c.blend, kBlendAdditive);
    EXPECT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getContentSize(), Size(8, 8));
    EXPECT_TRUE(ps->isActive());
    EXPECT_TRUE(h.errorLines().empty());
}

// Each run of the engine (a harness, after a reset) hands out its own seeds from 0, whatever the runs before it
// took, so a run in a process that ran others draws what a run of its own draws.
TEST(ParticleSystem, TheSameSeedRepeatsTheSamePictureExactlyAndEveryRunStartsAtSeedZero) {
    const auto draw = [](std::optional<unsigned> seed) {
        test::Harness h;
        writeSparkleFiles(h.writableDir(), sparkle());
        return runAndDraw(h, seed, 20);
    };
    const std::vector<std::uint32_t> first = draw(7), again = draw(7), other = draw(8);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
    EXPECT_TRUE(draw(std::nullopt) == draw(0));
}

// A system off the screen leaves its particles' motion for later; when its layer comes into view the particles
// must be where they would be had they been drawn every frame. Parked past the 256 waiting steps after which
// those no particle still needs are let go.
TEST(ParticleSystem, ASystemParkedOffTheScreenShowsWhatItWouldHaveShownAllAlong) {
    constexpr int kParkedFrames = 262;
    const Vec2 kInView{300, 400}, kParked{6000, 400};
    const struct {
        const char* name;
        bool gravityOnly;  // else with the sparkle's radial and tangential accelerations: stepped at once
    } cases[] = {{"gravity only", true}, {"radial and tangential", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pictures[2];
        for (int parked = 0; parked < 2; ++parked) {
            test::Harness h;
            auto entries = sparkle();
            entries.erase("duration");  // endless
            if (c.gravityOnly) {
                entries.erase("radialAcceleration");
                entries.erase("tangentialAcceleration");
            }
            writeSparkleFiles(h.writableDir(), entries);
            Scene* scene = Scene::create();
            Layer* layer = Layer::create();
            layer->setPosition(parked ? kParked : kInView);
            ParticleSystem* ps = ParticleSystem::create(h.writableDir() + "/sparkle.plist");
            ps->setRandomSeed(11);
            ps->setPosition(100, 100);
            layer->addChild(ps);
            scene->addChild(layer);
            h.run(scene);
            for (int f = 0; f < kParkedFrames; ++f) {
                h.step();
                Director::getInstance()->drawFrame();
            }
            layer->setPosition(kInView);
            h.step();
            Director::getInstance()->drawFrame();
            const std::uint32_t* px = Director::getInstance()->framePixels();
            pictures[parked].assign(px, px + 768 * 1024);
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
        EXPECT_NE(std::count(pictures[0].begin(), pictures[0].end(), pictures[0][0]), 768 * 1024)
            << "nothing was drawn: the comparison proves nothing";
    }
}

// An emitter just beyond the frame's right edge sprays particles into view: whether a frame may skip them is
// decided from bounds that move as every particle would, and a frame must show each one that reaches it. The
// same run, its system also drawn each frame into a canvas wide enough to hold it whole (so that it is never
// skipped and always caught up), gives the reference frames.
TEST(ParticleSystem, ParticlesSprayedInFromBeyondTheEdgeShowInEveryFrameTheyReach) {
    constexpr int kFrames = 120;
    constexpr int kCanvasPoints = 1024;  // holds the design width and the emitter beyond it
    // Each frame's pixels hashed, and whether a particle was in view.
    std::vector<std::uint64_t> frames[2];
    std::vector<bool> shows;
    for (int watched = 0; watched < 2; ++watched) {
        test::Harness h;
        auto entries = sparkle();
        entries.erase("duration");  // endless
        entries.erase("radialAcceleration");
        entries.erase("tangentialAcceleration");
        writeSparkleFiles(h.writableDir(), entries);
        Scene* scene = Scene::create();
        ParticleSystem* ps = ParticleSystem::create(h.writableDir() + "/sparkle.plist");
        ps->setRandomSeed(5);
        ps->setPosition(768 + 70, 500);
        scene->addChild(ps);
        RefPtr<RenderTexture> canvas(RenderTexture::create(kCanvasPoints, kCanvasPoints));
        h.run(scene);
        for (int f = 0; f < kFrames; ++f) {
            h.step();
            if (watched) {
                canvas->begin();
                scene->visit();
                canvas->end();
            }
            Director::getInstance()->drawFrame();
            const std::uint32_t* px = Director::getInstance()->framePixels();
            std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
            for (int i = 0; i < 768 * 1024; ++i) hash = (hash ^ px[i]) * 1099511628211ull;
            frames[watched].push_back(hash);
            if (!watched) shows.push_back(std::count(px, px + 768 * 1024, px[0]) != 768 * 1024);
        }
    }
    for (int f = 0; f < kFrames; ++f) EXPECT_EQ(frames[0][f], frames[1][f]) << "frame " << f;
    EXPECT_GT(std::count(shows.begin(), shows.end(), true), kFrames / 2)
        << "the spray hardly reached the frame: the comparison proves little";
}

TEST(ParticleSystem, AFiniteSystemStopsAndRemovesItselfWhenAsked) {
    test::Harness h;
    auto entries = sparkle();
    entries.emplace("autoRemoveOnFinish", "1");  // not among the sparkle keys
    writeSparkleFiles(h.writableDir(), entries);
    Scene* scene = Scene::create();
    ParticleSystem* ps = ParticleSystem::create(h.writableDir() + "/sparkle.plist");
    scene->addChild(ps);
    h.run(scene);
    h.step(20);
    EXPECT_TRUE(ps->isActive());
    h.step(20);  // 40 frames: past the 0.5 s duration
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    h.step(60);  // the longest life is 0.8 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(ParticleSystem, BadPropertyListsLogOneErrorAndGiveAnEmptyEmitter) {
    test::Harness h;
    const std::string dir = h.writableDir() + "/";
    const std::string good = plist(sparkle());
    test::writeText(dir + "truncated.plist", good.substr(0, good.size() / 2));
    test::writeSolidPng(dir + "picture.plist", 2, 2, 0xffffffff);
    test::writeText(dir + "no_dict.plist", "<plist version=\"1.0\"><array/></plist>");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"missing.plist", ""},
                 {"truncated.plist", "not a readable property list"},
                 {"picture.plist", "not a readable property list"},
                 {"no_dict.plist", "no <plist><dict>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearLines();
        Scene* scene = Scene::create();
        ParticleSystem* ps = ParticleSystem::create(dir + c.file);
        ASSERT_NE(ps, nullptr);
        scene->addChild(ps);
        h.run(scene);
        h.step(10);
        Director::getInstance()->drawFrame();
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(ps->getParticleCount(), 0);
        ASSERT_EQ(h.errorLines().size(), 1u);
        EXPECT_NE(h.errorLines()[0].find(dir + c.file), std::string::npos) << h.errorLines()[0];
        EXPECT_NE(h.errorLines()[0].find(c.reason), std::string::npos) << h.errorLines()[0];
    }
}

// A property list is trusted only within sane ranges: an absurd number is clamped as it is read, with one
// line naming the file, the key, the value and the clamp, and the system still steps and draws.
TEST(ParticleSystem, AbsurdNumbersAreClampedWhenReadAndTheClampIsLogged) {
    test::Harness h;
    const struct {
        const char* key;
        const char* value;
        double (*read)(const ParticleConfig&);  // the field it sets, where it keeps the clamp
        const char* clamp;  // as the line prints it
    } cases[] = {
        {"maxParticles", "200000000", [](const ParticleConfig& c) { return double(c.maxParticles); }, "2000"},
        {"startParticleSize", "40000", [](const ParticleConfig& c) { return double(c.startSize); }, "1024"},
        {"emissionRate", "1e+30", [](const ParticleConfig& c) { return double(c.emissionRate); }, "10000"},
        {"speed", "-3e+38", [](const ParticleConfig& c) { return double(c.speed); }, "-10000"},
        {"particleLifespan", "nan", [](const ParticleConfig& c) { return double(c.life); }, "0"},
        {"startColorRed", "7", [](const ParticleConfig& c) { return double(c.startColor.r); }, "1"},
        {"blendFuncSource", "1e+30", nullptr, "65535"},  // then refused as a blend: drawn over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::map<std::string, std::string> entries = sparkle();
        entries[c.key] = c.value;
        writeSparkleFiles(h.writableDir(), entries);
        h.clearLines();
        Scene* scene = Scene::create();
        const std::string file = h.writableDir() + "/sparkle.plist";
        ParticleSystem* ps = ParticleSystem::create(file);
        ASSERT_TRUE(ps->isActive());
        if (c.read) {
            EXPECT_EQ(c.read(ps->getConfig()), std::stod(c.clamp));
        }
        const std::string expected = std::string(c.key) + " " + c.value + " is out of range, clamped to " + c.clamp;
        ASSERT_FALSE(h.errorLines().empty());
        EXPECT_NE(h.errorLines()[0].find(file), std::string::npos) << h.errorLines()[0];
        EXPECT_NE(h.errorLines()[0].find(expected), std::string::npos) << h.errorLines()[0];
        ps->setPosition(384, 512);
        scene->addChild(ps);
        h.run(scene);
        h.step(30);
        Director::getInstance()->drawFrame();
    }
}
