// Files: where assets are searched for and where the application may write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lume {

// Reads a whole file (a regular file or a pipe). A folder, a device or a failed read is false with the reason
// (the kind of file, or the system's words); it never throws. Every read has a limit that fits what the file is:
// a regular file over it is refused before a byte is read, and a stream stops just past it, so neither a huge
// file nor an endless pipe can exhaust memory.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes);
// All that is left on an open descriptor such as standard input: any readable stream (a pipe, a terminal, a
// device such as /dev/null), only not a folder; the same limit.
bool readWholeDescriptor(int fd, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes);

// What a file that is not a regular file is, for a message: "is a folder", "is a named pipe (FIFO)", ...
std::string describeFileKind(unsigned mode);

// Pixels per point of the dense picture set, drawn for screens of two pixels a point and more.
constexpr int kDenseArt = 2;

class FileUtils {
public:
    static FileUtils& getInstance();

    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The first search path that holds the file; absolute names are taken as they are; "" when nowhere.
    std::string fullPathForFilename(const std::string& fileName) const;
    bool isFileExist(const std::string& fileName) const;
    // The full path of a regular file found through the search paths and no larger than maxBytes, for a library
    // that opens files itself; "" with the reason otherwise (not found, out of reach, a folder or other special
    // file in its place, or over the limit).
    std::string checkedPath(const std::string& fileName, std::size_t maxBytes, std::string& error) const;
    // Reads a whole file found through the search paths, of at most maxBytes; false with a reason on failure.
    bool getData(const std::string& fileName, std::vector<std::uint8_t>& out, std::string& error,
                 std::size_t maxBytes) const;

    // Pictures at twice the density, under the same names, in this folder inside each search path ("" for none;
    // at first the folder the build names, where the asset generator puts them).
    void setDenseFolder(std::string folder);
    static const char* const kDefaultDenseFolder;
    // How many pixels a point the screen's pictures have: 2 looks in the dense folders first, 1 (the default) never.
    void setArtDensity(int pixelsPerPoint);
    int getArtDensity() const { return artDensity_; }
    // A picture at the art density where there is one, else as getData finds it; density says which it read.
    bool getPictureData(const std::string& fileName, std::vector<std::uint8_t>& out, std::string& error,
                        std::size_t maxBytes, int& density) const;

    // The writable folder, always ending in "/".
    void setWritablePath(std::string path);
    const std::string& getWritablePath() const { return writablePath_; }

private:
    std::vector<std::string> searchPaths_;
    std::string denseFolder_ = kDefaultDenseFolder;
    int artDensity_ = 1;
    std::string writablePath_ = "./";
};

}  // namespace lume
