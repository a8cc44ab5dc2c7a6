// The remembered window: its file read back as written, corrupt files refused with the line named, and a saved
// place brought onto the screens of the next run.
#include "hosts/desktop/window_state.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace lume {
namespace {

// The second place has a negative x and fullscreen set, so the sign and both values of the flag
// must survive the round trip.
TEST(WindowState, TheFileReadsBackAsWritten) {
    const WindowPlace places[] = {{40, 20, 480, 640, false}, {-1800, 0, 576, 768, true}};
    for (const WindowPlace& p : places) {
        WindowPlace read;
        std::string error;
        ASSERT_TRUE(parseWindowPlace(formatWindowPlace(p), read, error)) << error;
        EXPECT_EQ(read, p);
    }
}

// A malformed line is reported by its number, while a file that ends too early is reported by the
// name of the entry it lacks: with no fullscreen line the error names "fullscreen", and an empty
// text names "position".
TEST(WindowState, ACorruptFileIsRefusedWithItsLineNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"position 1 2\nsize 0 768\nfullscreen 0\n", "line 2"},
        {"position 1 2\nsize 576 768 9\nfullscreen 0\n", "line 2"},
        {"position one two\nsize 576 768\nfullscreen 0\n", "line 1"},
        {"position 1 2\nsize 576 768\nfullscreen 2\n", "line 3"},
        {"position 1 2\nsize 99999999 768\nfullscreen 0\n", "line 2"},
        {"# a comment\nwidth 576\n", "line 2"},
        {"position 1 2\nsize 576 768\n", "fullscreen"},
        {"\x89PNG\r\n", "line 1"},
        {"", "position"},
    };
    for (const auto& c : cases) {
        WindowPlace read{1, 1, 1, 1, true};
        std::string error;
        EXPECT_FALSE(parseWindowPlace(c.text, read, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(read, (WindowPlace{1, 1, 1, 1, true})) << "a refused file changes nothing";
    }
}

TEST(WindowState, ASavedPlaceIsBroughtWhollyOntoTheScreenItOverlapsMost) {
    const std::vector<ScreenArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const struct {
        WindowPlace saved;
        std::optional<WindowPlace> opened;
    } cases[] = {
        {{100, 50, 576, 768, false}, WindowPlace{100, 50, 576, 768, false}},        // as it was
        {{1600, 50, 576, 768, true}, WindowPlace{1344, 50, 576, 768, true}},        // mostly on the first
        {{1800, 50, 576, 768, false}, WindowPlace{1920, 50, 576, 768, false}},      // mostly on the second
        {{2000, 600, 576, 768, false}, WindowPlace{2000, 256, 576, 768, false}},    // off its bottom
        {{2500, 10, 1500, 1500, false}, WindowPlace{1920, 0, 1280, 1024, false}},   // larger than its screen
        {{4000, 0, 576, 768, false}, std::nullopt},                                 // that screen is gone
        {{-600, 0, 576, 768, false}, std::nullopt},
    };
    // A window at x 1600, 576 wide, has 320 columns on the first screen and 256 on the second, so
    // it stays on the first and moves left to 1920 - 576 = 1344. At x 1800 the split is 120 to
    // 456, so it moves right to 1920. A place that overlaps no screen gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(placeOnScreens(c.saved, two), c.opened) << c.saved.x << "," << c.saved.y;
    EXPECT_EQ(placeOnScreens({0, 0, 576, 768, false}, {}), std::nullopt) << "no screens known";
}

TEST(WindowState, SavedAndLoadedThroughTheFileWithReasonsWhenThatFails) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("starlume-window-" + std::to_string(getpid()));
    // Clears leftovers of an earlier run with the same process id; the first load below relies on
    // the file being absent.
    std::filesystem::remove_all(folder);
    const std::string file = (folder / "config" / "window").string();
    WindowPlace read;
    std::string error;
    // A missing file also returns false, so only the empty error tells it apart from a corrupt
    // one.
    EXPECT_FALSE(loadWindowPlace(file, read, error));
    EXPECT_EQ(error, "") << "no file yet is no warning";

    const WindowPlace place{40, 20, 480, 640, true};
    ASSERT_TRUE(saveWindowPlace(file, place, error)) << error << " (the folder is made)";
    ASSERT_TRUE(loadWindowPlace(file, read, error)) << error;
    EXPECT_EQ(read, place);
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));

    std::ofstream(file) << "size 480\n";
    EXPECT_FALSE(loadWindowPlace(file, read, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;

    if (geteuid() != 0) {  // root writes anywhere
        // The folder can still be searched but takes no new entries. The existing file itself
        // stays writable, so the expected failure depends on the save having to change the folder.
        chmod((folder / "config").c_str(), 0500);
        EXPECT_FALSE(saveWindowPlace(file, place, error));
        EXPECT_NE(error.find("cannot"), std::string::npos) << error;
        // Write permission must come back, or remove_all could not delete the file inside.
        chmod((folder / "config").c_str(), 0700);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lume
