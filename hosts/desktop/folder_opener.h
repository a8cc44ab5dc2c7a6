// Opens a folder in the desktop's file manager, where the desktop has a way to (xdg-open on the PATH).
#pragma once
#include <string>
#include <vector>

namespace lume {

class FolderOpener {
public:
    // Looks for the opener on the given PATH once.
    explicit FolderOpener(const char* path);
    ~FolderOpener();
    FolderOpener(const FolderOpener&) = delete;
    FolderOpener& operator=(const FolderOpener&) = delete;

    bool canOpen() const { return !program_.empty(); }
    // Starts the opener on the folder without waiting for it; false with the reason when it cannot start.
    bool open(const std::string& folder, std::string& error);
    // Collects openers that have finished, so none is left a zombie; call now and then.
    void reap();

private:
    std::string program_;
    std::vector<int> running_;
};

// The first executable file named `name` in the folders of a PATH-style list, or "".
std::string findOnPath(const char* path, const std::string& name);

}  // namespace lume
