// Reading whole files: a read that fails part way, a folder or a device where a file was expected, a file over
// the limit of what it is, and standard input as any stream.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/file_utils.h"
#include "engine/platform/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// A regular file whose first read fails: the kernel answers EIO for the unmapped page at address 0.
constexpr const char* kUnreadable = "/proc/self/mem";
constexpr std::size_t kAnyLimit = 1u << 20;

TEST(FileUtils, AFailedReadIsAnErrorWithTheSystemsReasonNotAnException) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {kUnreadable, "Input/output error"},
        {"/tmp", "is a folder"},
        {"/dev/zero", "is a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::uint8_t> bytes{1, 2, 3};
        std::string error;
        EXPECT_FALSE(readWholeFile(c.path, bytes, error, kAnyLimit));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty());
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(readWholeFile("/proc/self/cmdline", bytes, error, kAnyLimit)) << error;  // size 0 in stat, yet it has bytes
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

// Any stream given as a descriptor is read, a device included; only a folder is not a stream.
TEST(FileUtils, AnOpenDescriptorIsReadWhateverStreamItIs) {
    for (const char* path : {"/dev/null", "/proc/self/cmdline"}) {
        const int fd = ::open(path, O_RDONLY);
        ASSERT_GE(fd, 0) << path;
        std::vector<std::uint8_t> out{1};
        std::string error;
        EXPECT_TRUE(readWholeDescriptor(fd, out, error, kAnyLimit)) << path << ": " << error;
        ::close(fd);
    }
    const int folder = ::open("/tmp", O_RDONLY | O_DIRECTORY);
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(readWholeDescriptor(folder, out, error, kAnyLimit));
    EXPECT_EQ(error, "is a folder");
    ::close(folder);
}

// Every kind of asset has a limit that fits it: a file far larger than memory (sparse, so the test costs nothing)
// in place of a picture, a particle list, a font or a sound is one error naming the file and the limit, and the
// game goes on with the empty stand-in; a folder or a pipe in place of an asset is named as what it is.
TEST(FileUtils, AHugeOrSpecialFileInPlaceOfAnAssetIsOneClearErrorAndTheGameGoesOn) {
    test::Harness h;
    const std::string dir = h.writableDir() + "/";
    constexpr off_t kFiftyGigabytes = off_t{50} << 30;
    const std::string huge = dir + "huge.png", folder = dir + "folder.png", fifo = dir + "fifo.png";
    std::ofstream(huge).close();
    ASSERT_EQ(::truncate(huge.c_str(), kFiftyGigabytes), 0);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::pair<std::string, const char*>> files = {
        {huge, "bytes, more than the limit of"}, {folder, "is a folder, not a file"},
        {fifo, "is a named pipe (FIFO), not a file"}};
    for (const auto& [path, reason] : files) {
        SCOPED_TRACE(path);
        h.clearLines();
        EXPECT_TRUE(Director::getInstance()->getTextureCache().addImage(path)->isEmpty());
        EXPECT_FALSE(ParticleSystem::create(path)->isActive());
        ASSERT_NE(Label::createWithTTF("A", path, 20), nullptr);
        AudioEngine::getInstance().playEffect(path);
        AudioEngine::getInstance().playBackgroundMusic(path);
        ASSERT_EQ(h.errorLines().size(), 4u);  // the picture, the particles, the font, the sound (once)
        for (const std::string& line : h.errorLines()) {
            EXPECT_NE(line.find(path), std::string::npos) << line;
            EXPECT_NE(line.find(reason), std::string::npos) << line;
        }
    }
}

// A picture comes from the dense folder only at the dense art density and only where its twin is there; anything
// else (a 1x screen, a twin missing, a full path) is the 1x file.
TEST(FileUtils, APictureIsReadFromTheDenseFolderOnlyAtTheDenseDensityAndWhereItsTwinIs) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("starlume-dense-" + std::to_string(::getpid()));
    fs::create_directories(root / "hd");
    const auto write = [](const fs::path& p, const char* text) { std::ofstream(p) << text; };
    write(root / "both.png", "1x");
    write(root / "hd" / "both.png", "2x");
    write(root / "alone.png", "1x");
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    const int savedDensity = files.getArtDensity();
    files.setSearchPaths({root.string()});
    files.setDenseFolder("hd");
    const struct {
        int artDensity;
        std::string name;
        const char* bytes;
        int density;
    } cases[] = {
        {1, "both.png", "1x", 1},
        {2, "both.png", "2x", 2},
        {2, "alone.png", "1x", 1},
        {2, (root / "both.png").string(), "1x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " at density " + std::to_string(c.artDensity));
        files.setArtDensity(c.artDensity);
        std::vector<std::uint8_t> out;
        std::string error;
        int density = 0;
        ASSERT_TRUE(files.getPictureData(c.name, out, error, kAnyLimit, density)) << error;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        EXPECT_EQ(density, c.density);
    }
    files.setDenseFolder(FileUtils::kDefaultDenseFolder);
    files.setArtDensity(savedDensity);
    files.setSearchPaths(savedPaths);
    fs::remove_all(root);
}
