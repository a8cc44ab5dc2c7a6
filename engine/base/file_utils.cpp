// Asset look-up through the search paths, and the writable folder.
#include "engine/base/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>

namespace lume {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
// Why no search path gave the file: not there at all, there but out of reach (an unreadable folder on the
// way), or something else in its place, which a player fixes differently.
std::string whyNotFound(const std::vector<std::string>& searchPaths, const std::string& fileName) {
    const bool absolute = !fileName.empty() && fileName.front() == '/';
    for (const std::string& dir : searchPaths) {
        const std::string path = absolute ? fileName : dir + fileName;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) return describeFileKind(st.st_mode) + ", not a file";
        if (errno != ENOENT && errno != ENOTDIR) return std::string("cannot be reached: ") + std::strerror(errno);
        if (absolute) break;
    }
    return "file not found";
}
std::string overLimit(unsigned long long size, std::size_t maxBytes) {
    return "it holds " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes) + " bytes";
}
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// Closes on every way out of the reader.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads what fd holds, which fstat gave as st. Plain POSIX reads: a stream would throw from deep inside the
// library when a read fails (a folder, EIO).
bool readStream(int fd, const struct stat& st, std::vector<std::uint8_t>& out, std::string& error,
                std::size_t maxBytes) {
    // The size is only a hint (files under /proc say 0 and still have bytes), but one over the limit is final.
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = overLimit(static_cast<unsigned long long>(st.st_size), maxBytes);
        return false;
    }
    try {
        if (S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t chunk[kReadChunkBytes];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got == 0) return true;
            if (got < 0) {
                if (errno == EINTR) continue;
                error = std::string("read error: ") + std::strerror(errno);
                out.clear();
                return false;
            }
            out.insert(out.end(), chunk, chunk + got);
            if (out.size() > maxBytes) {
                error = "it holds more than " + std::to_string(maxBytes) + " bytes";
                out.clear();
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        out = {};
        error = "out of memory for its bytes";
        return false;
    }
}

}  // namespace

std::string describeFileKind(unsigned mode) {
    if (S_ISREG(mode)) return "is a regular file";
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "is a character device";
    if (S_ISBLK(mode)) return "is a block device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is a special file";
}

bool readWholeDescriptor(int fd, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = describeFileKind(st.st_mode);
        return false;
    }
    return readStream(fd, st, out, error, maxBytes);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes) {
    out.clear();
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        error = describeFileKind(st.st_mode) + (S_ISDIR(st.st_mode) ? "" : ", not a regular file");
        return false;
    }
    return readStream(file.fd, st, out, error, maxBytes);
}

#ifdef LUME_DENSE_FOLDER
const char* const FileUtils::kDefaultDenseFolder = LUME_DENSE_FOLDER;
#else
const char* const FileUtils::kDefaultDenseFolder = "";
#endif

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) searchPaths_.push_back(withSlash(std::move(p)));
}

std::string FileUtils::fullPathForFilename(const std::string& fileName) const {
    if (fileName.empty()) return {};
    if (fileName.front() == '/') return isRegularFile(fileName) ? fileName : std::string();
    for (const std::string& dir : searchPaths_) {
        const std::string path = dir + fileName;
        if (isRegularFile(path)) return path;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& fileName) const { return !fullPathForFilename(fileName).empty(); }

std::string FileUtils::checkedPath(const std::string& fileName, std::size_t maxBytes, std::string& error) const {
    const std::string path = fullPathForFilename(fileName);
    if (path.empty()) {
        error = whyNotFound(searchPaths_, fileName);
        return {};
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::string("cannot be reached: ") + std::strerror(errno);
        return {};
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = overLimit(static_cast<unsigned long long>(st.st_size), maxBytes);
        return {};
    }
    return path;
}

bool FileUtils::getData(const std::string& fileName, std::vector<std::uint8_t>& out, std::string& error,
                        std::size_t maxBytes) const {
    out.clear();
    const std::string path = fullPathForFilename(fileName);
    if (path.empty()) {
        error = whyNotFound(searchPaths_, fileName);
        return false;
    }
    return readWholeFile(path, out, error, maxBytes);
}

void FileUtils::setDenseFolder(std::string folder) {
    denseFolder_ = folder.empty() ? folder : withSlash(std::move(folder));
}

void FileUtils::setArtDensity(int pixelsPerPoint) { artDensity_ = pixelsPerPoint >= kDenseArt ? kDenseArt : 1; }

bool FileUtils::getPictureData(const std::string& fileName, std::vector<std::uint8_t>& out, std::string& error,
                               std::size_t maxBytes, int& density) const {
    // A twin the dense set lacks is shown from the 1x set: every size is in points, so it only looks softer.
    if (artDensity_ == kDenseArt && !denseFolder_.empty() && !fileName.empty() && fileName.front() != '/') {
        for (const std::string& dir : searchPaths_) {
            const std::string path = dir + denseFolder_ + fileName;
            if (!isRegularFile(path)) continue;
            density = kDenseArt;
            out.clear();
            return readWholeFile(path, out, error, maxBytes);
        }
    }
    density = 1;
    return getData(fileName, out, error, maxBytes);
}

// Kept absolute: a picture written there is loaded back by its full path, which a relative one is not (a
// relative name is looked for among the assets).
void FileUtils::setWritablePath(std::string path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, ec);
    writablePath_ = withSlash(ec ? (path.empty() ? "./" : std::move(path)) : absolute.lexically_normal().string());
}

}  // namespace lume
