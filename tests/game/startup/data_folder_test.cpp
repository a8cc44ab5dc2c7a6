// The window's writable folder: the player's data folder, made on first use, with one clear error (and the game
// playing on) when it cannot be made; headless runs and --writable keep the folder they are given.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Classes/LoadingScreen.h"
#include "engine/base/file_utils.h"
#include "hosts/host_startup.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;
namespace fs = std::filesystem;

namespace startup_test {
namespace {

// Sets an environment variable (or unsets it, for nullopt) for the life of the test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolder : public StartupTest {
protected:
    // Starts the game as the window does (no --writable) with the given XDG_DATA_HOME and HOME.
    bool startAsWindow(std::optional<std::string> xdg, std::optional<std::string> home, std::string writable = "") {
        ScopedEnv x("XDG_DATA_HOME", std::move(xdg)), hm("HOME", std::move(home));
        HostOptions options;
        options.assets = test::Harness::assetsDir();
        options.writable = std::move(writable);
        return startGame(options, 768, 1024);
    }
    std::string writablePath() const { return FileUtils::getInstance().getWritablePath(); }
    std::string root() const { return h.writableDir(); }
};

TEST_F(DataFolder, IsMadeOnFirstUseUnderXdgDataHomeOrElseUnderHome) {
    ASSERT_TRUE(startAsWindow(root() + "/xdg", root() + "/home"));
    EXPECT_TRUE(fs::is_directory(root() + "/xdg/starlume"));
    EXPECT_EQ(writablePath(), root() + "/xdg/starlume/");
    EXPECT_TRUE(h.errorLines().empty());
    stopGame();

    ASSERT_TRUE(startAsWindow(std::nullopt, root() + "/home"));
    EXPECT_TRUE(fs::is_directory(root() + "/home/.local/share/starlume"));
    EXPECT_EQ(writablePath(), root() + "/home/.local/share/starlume/");
    EXPECT_TRUE(h.errorLines().empty());
}

TEST_F(DataFolder, WritableOnTheCommandLineWinsAndNoDataFolderIsMade) {
    fs::create_directories(root() + "/mine");
    ASSERT_TRUE(startAsWindow(root() + "/xdg", root() + "/home", root() + "/mine"));
    EXPECT_EQ(writablePath(), root() + "/mine/");
    EXPECT_FALSE(fs::exists(root() + "/xdg"));
}

TEST_F(DataFolder, ThatCannotBeMadeGetsOneErrorAndTheGamePlaysOn) {
    std::ofstream(root() + "/a-file") << "x";   // a folder cannot be made inside a file, not even by root
    ASSERT_TRUE(startAsWindow(root() + "/a-file", root() + "/home"));
    ASSERT_EQ(h.errorLines().size(), 1u);
    EXPECT_NE(h.errorLines()[0].find("cannot create the data folder " + root() + "/a-file/starlume (Not a directory)"),
              std::string::npos)
        << h.errorLines()[0];
    EXPECT_NE(running<LoadingScreen>(), nullptr);
    // The keeper's snapshots then fail into this folder and are shown from memory (the snapshot tests).
    EXPECT_EQ(writablePath(), root() + "/a-file/starlume/");
}

TEST_F(DataFolder, HeadlessRunsKeepTheCurrentFolder) {
    ScopedEnv x("XDG_DATA_HOME", root() + "/xdg");
    HostOptions options;
    options.headless = true;
    options.assets = test::Harness::assetsDir();
    ASSERT_TRUE(startGame(options, 768, 1024));
    EXPECT_EQ(writablePath(), fs::current_path().string() + "/");
    EXPECT_FALSE(fs::exists(root() + "/xdg"));
}

}  // namespace
}  // namespace startup_test
