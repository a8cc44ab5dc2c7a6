// Saved files never replace what is there when asked to keep it, and the temporaries of killed saves are swept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/saved_names.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with non-empty text fails
// for a missing file as well as for a wrong one.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// the next line looks at the file.
void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST(SavedNames, TheNextNumberCountsUpTheDigitsBeforeTheExtensionWhateverTheirLength) {
    // Twenty nines exceed any 64-bit integer, so the carry has to work on the digits as text. The
    // last two cases keep the search inside the file name: the 7 of "/w7" is not counted up, and
    // the dot of "/w.d" starts no extension. A name without a number goes on with 2.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"/w/screenshot1.png", "/w/screenshot2.png"},
        {"/w/screenshot9.png", "/w/screenshot10.png"},
        {"/w/screenshot999999999.png", "/w/screenshot1000000000.png"},
        {"/w/screenshot99999999999999999999.png", "/w/screenshot100000000000000000000.png"},
        {"/w/shot.png", "/w/shot2.png"},
        {"/w7/shot", "/w7/shot2"},
        {"/w.d/shot19", "/w.d/shot20"},
    };
    for (const auto& c : cases) EXPECT_EQ(nextNumberedPath(c.from), c.to) << c.from;
}

TEST(SavedNames, AKeptNameIsNeverReplacedAndThePictureTakesTheNextFreeNumber) {
    test::Harness h;
    const std::string dir = h.writableDir() + "/";
    put(dir + "shot1.png", "first");
    // A folder holds its name just as a file does.
    std::filesystem::create_directory(dir + "shot2.png");
    std::filesystem::create_symlink(dir + "nowhere", dir + "shot3.png");  // a dangling link is taken too
    put(dir + "new.tmp", "new");
    std::string path = dir + "shot1.png", error;
    // The path goes in as the wanted name and comes back as the one used: 1 is a file, 2 a folder,
    // 3 a link, so 4.
    ASSERT_TRUE(claimSavedName(dir + "new.tmp", path, ExistingFile::Keep, error)) << error;
    EXPECT_EQ(path, dir + "shot4.png");
    EXPECT_EQ(contents(dir + "shot4.png"), "new");
    EXPECT_EQ(contents(dir + "shot1.png"), "first");
    EXPECT_FALSE(std::filesystem::exists(dir + "new.tmp"));
    // Had the save written through the dangling link, its target would exist now.
    EXPECT_FALSE(std::filesystem::exists(dir + "nowhere"));

    put(dir + "again.tmp", "again");
    path = dir + "shot1.png";
    ASSERT_TRUE(claimSavedName(dir + "again.tmp", path, ExistingFile::Replace, error)) << error;
    EXPECT_EQ(path, dir + "shot1.png");
    EXPECT_EQ(contents(dir + "shot1.png"), "again");

    // shot9.png is free, so the failure can only come from the temporary, which was never made.
    path = dir + "shot9.png";
    EXPECT_FALSE(claimSavedName(dir + "gone.tmp", path, ExistingFile::Keep, error));
    EXPECT_NE(error.find("cannot put the file in place"), std::string::npos) << error;
}

TEST(SavedNames, OnlyTheTemporariesOfKilledSavesAreSwept) {
    test::Harness h;
    const std::string dir = h.writableDir() + "/";
    // Only the first two are swept: a .png name, a dot, then six letters or digits. The others
    // have no suffix, another extension, a hyphen, or three characters.
    for (const char* name : {"screenshot4.png.a1B2c3", "shot.png.ZZZZZZ", "screenshot1.png", "notes.txt.a1B2c3",
                             "screenshot5.png.a1-2c3", "screenshot6.png.abc"})
        put(dir + name, "");
    std::string live, error;
    const int fd = openSaveTemporary(dir + "screenshot7.png", live, error);  // a save still running
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(removeInterruptedSaves(dir), 2);
    for (const char* name : {"screenshot1.png", "notes.txt.a1B2c3", "screenshot5.png.a1-2c3", "screenshot6.png.abc"})
        EXPECT_TRUE(std::filesystem::exists(dir + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(dir + "screenshot4.png.a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(live));
    ::close(fd);  // the save's program ends without finishing: its file is a leftover now
    // Only the closed descriptor has changed since the last sweep, so it was the open one that
    // spared this file.
    EXPECT_EQ(removeInterruptedSaves(dir), 1);
    EXPECT_FALSE(std::filesystem::exists(live));
    EXPECT_EQ(removeInterruptedSaves(dir + "no-such-folder"), 0);
}
