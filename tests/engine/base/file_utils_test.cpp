// Reading whole files: a read that fails part way, a folder or a device where a file was expected.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/platform/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// A regular file whose first read fails: the kernel answers EIO for the unmapped page at address 0.
constexpr const char* kUnreadable = "/proc/self/mem";

TEST(FileUtils, AFailedReadIsAnErrorWithTheSystemsReasonNotAnException) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {kUnreadable, "Input/output error"},
        {"/tmp", "is a folder"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::uint8_t> bytes{1, 2, 3};
        std::string error;
        EXPECT_FALSE(readWholeFile(c.path, bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty());
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(readWholeFile("/proc/self/cmdline", bytes, error)) << error;  // size 0 in stat, yet it has bytes
    EXPECT_FALSE(bytes.empty());
}

TEST(FileUtils, AnAssetThatCannotBeReadLogsOneErrorAndTheGameGoesOn) {
    test::Harness h;
    Texture2D* t = Director::getInstance()->getTextureCache().addImage(kUnreadable);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isEmpty());
    ParticleSystem* p = ParticleSystem::create(kUnreadable);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isActive());
    ASSERT_EQ(h.errorLines().size(), 2u);
    for (const std::string& line : h.errorLines()) {
        EXPECT_NE(line.find(kUnreadable), std::string::npos) << line;
        EXPECT_NE(line.find("Input/output error"), std::string::npos) << line;
    }
}

}  // namespace

// A pipe that holds more than the reader's limit is refused once the limit is passed, not read to its end.
TEST(FileUtils, ReadingStopsJustPastItsLimit) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes(100, 'x');
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(readWholeDescriptor(ends[0], out, error, 10));
    EXPECT_EQ(error, "it holds more than 10 bytes");
    EXPECT_TRUE(out.empty());
    close(ends[0]);
}
