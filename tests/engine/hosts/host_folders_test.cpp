// Where the hosts look for the assets and the data folder, what they say of a folder that cannot be used, and
// the command line's --help and --version.
#include "hosts/host_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/host_options.h"

using namespace lume;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// folder and cannot see files left by another.
class TempTree : public ::testing::Test {
protected:
    TempTree() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/starlume-folders-XXXXXX";
        root_ = ::mkdtemp(pattern);
    }
    ~TempTree() override {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string path(const std::string& rel) const { return root_ + "/" + rel; }
    // Makes the parent folders first, because ofstream creates a file but never a folder.
    void file(const std::string& rel) {
        fs::create_directories(fs::path(path(rel)).parent_path());
        std::ofstream(path(rel)) << "x";
    }
    std::string root_;
};

using AssetFolders = TempTree;

// The first candidate is share/starlume/assets beside the program's own folder. The second is
// added when a CMakeCache.txt lies close enough above: build is two levels over
// build/examples/grid_demo and counts, but five levels over build/a/b/c/d/e and does not. None of
// the asset folders is created here, so candidates are listed whether or not they exist.
TEST_F(AssetFolders, TheInstalledPlaceFirstThenTheBuildTreeAboveTheProgram) {
    file("build/CMakeCache.txt");
    struct Case {
        const char* program;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"usr/bin/starlume", {path("usr/share/starlume/assets")}},
        {"build/hosts/starlume", {path("build/share/starlume/assets"), path("build/assets")}},
        {"build/examples/grid_demo/grid_demo", {path("build/examples/share/starlume/assets"), path("build/assets")}},
        // Deeper than any program of the tree: a CMakeCache.txt that far up is not its build.
        {"build/a/b/c/d/e/starlume", {path("build/a/b/c/d/share/starlume/assets")}},
    };
    for (const Case& c : cases) EXPECT_EQ(assetFolderCandidates(path(c.program)), c.expected) << c.program;
}

// Both values come in as arguments, so the test need not touch the real environment. An empty
// value counts as unset, and with neither value usable the result is an empty string.
TEST(DataFolderPlace, XdgDataHomeWhenAbsoluteElseHome) {
    struct Case {
        const char *xdg, *home, *expected;
    };
    const Case cases[] = {
        {"/x/data", "/h", "/x/data/starlume"},
        {nullptr, "/h", "/h/.local/share/starlume"},
        {"", "/h", "/h/.local/share/starlume"},
        {"relative/data", "/h", "/h/.local/share/starlume"},   // the XDG rules ignore a relative path
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    // The message prints a null as "(unset)", so a failing row can be told from the one with an
    // empty string.
    for (const Case& c : cases)
        EXPECT_EQ(dataFolder(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

using Folders = TempTree;

TEST_F(Folders, MakeFolderMakesTheWholePathOrSaysWhyNot) {
    std::string error;
    EXPECT_TRUE(makeFolder(path("a/b/starlume"), error)) << error;
    EXPECT_TRUE(fs::is_directory(path("a/b/starlume")));
    EXPECT_TRUE(makeFolder(path("a/b/starlume"), error)) << "an existing folder is fine";
    file("plain");
    // Here a plain file stands where a parent folder is needed, and the system's own reason is
    // passed on.
    EXPECT_FALSE(makeFolder(path("plain/starlume"), error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_FALSE(makeFolder(path("plain"), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Folders, AProblemIsNamedForWhatItIs) {
    file("plain");
    fs::create_directories(path("dir"));
    EXPECT_EQ(folderProblem(path("missing"), true), "does not exist");
    EXPECT_EQ(folderProblem(path("plain"), true), "is not a folder");
    // An empty string means that there is no problem.
    EXPECT_EQ(folderProblem(path("dir"), true), "");
    // An unreadable folder is checked end to end (e2e.unreadable_assets_message): root reads every folder.
}

TEST(HostOptionsInfo, HelpAndVersionAreFlagsThatRunNothing) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    ASSERT_TRUE(parseHostOptions({"--version"}, o, error));
    // The same options object is parsed into twice. help is false again after the second call, so
    // a parse does not keep flags from the one before.
    EXPECT_TRUE(o.version && !o.help);
    for (const char* option : {"--headless", "--script", "--size", "--assets", "--writable", "--trace", "--version"})
        EXPECT_NE(hostUsage().find(option), std::string::npos) << option;
}

}  // namespace
