// The window's size, place and fullscreen state, kept between runs in a small text file in the config folder.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lume {

struct WindowPlace {
    int x = 0, y = 0;           // the top-left corner of the window's frame, in screen coordinates
    int width = 0, height = 0;  // window units, as the window was last shown outside fullscreen
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The file's text: one "position X Y", "size W H" and "fullscreen 0|1" line, after a comment line.
std::string formatWindowPlace(const WindowPlace& place);
// False with the reason (naming the line) when the text is not such a file.
bool parseWindowPlace(const std::string& text, WindowPlace& place, std::string& error);

// Where a window left at `saved` opens now: on the screen it overlaps most, shrunk to fit that screen and moved
// wholly onto it; nothing when it overlaps none of them (the screens changed), so it opens at its default.
std::optional<WindowPlace> placeOnScreens(const WindowPlace& saved, const std::vector<ScreenArea>& screens);

// Reads the file: false with no error when there is none yet, false with the reason when it cannot be read or
// is corrupt.
bool loadWindowPlace(const std::string& file, WindowPlace& place, std::string& error);
// Writes it beside itself and renames it into place (the folder made when missing); false with the reason.
bool saveWindowPlace(const std::string& file, const WindowPlace& place, std::string& error);

}  // namespace lume
