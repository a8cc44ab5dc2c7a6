// Files: where assets are searched for and where the application may write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lume {

// Reads a whole file (a regular file or a pipe), or all that is left on an open descriptor such as standard
// input. A folder, a device or a failed read is false with the reason in the system's words; it never throws.
// Reading stops just past maxBytes, so an endless pipe cannot exhaust memory: more than that is false too.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes = SIZE_MAX);
bool readWholeDescriptor(int fd, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes = SIZE_MAX);

class FileUtils {
public:
    static FileUtils& getInstance();

    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The first search path that holds the file; absolute names are taken as they are; "" when nowhere.
    std::string fullPathForFilename(const std::string& fileName) const;
    bool isFileExist(const std::string& fileName) const;
    // Reads a whole file found through the search paths; false with a reason on failure.
    bool getData(const std::string& fileName, std::vector<std::uint8_t>& out, std::string& error) const;

    // The writable folder, always ending in "/".
    void setWritablePath(std::string path);
    const std::string& getWritablePath() const { return writablePath_; }

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_ = "./";
};

}  // namespace lume
