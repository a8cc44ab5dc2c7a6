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

namespace lume {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
// Why no search path gave the file: not there at all, or there but out of reach (an unreadable folder on the
// way), which a player fixes differently.
std::string whyNotFound(const std::vector<std::string>& searchPaths, const std::string& fileName) {
    const bool absolute = !fileName.empty() && fileName.front() == '/';
    for (const std::string& dir : searchPaths) {
        const std::string path = absolute ? fileName : dir + fileName;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno != ENOENT && errno != ENOTDIR)
            return std::string("cannot be reached: ") + std::strerror(errno);
        if (absolute) break;
    }
    return "file not found";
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
}  // namespace

// Plain POSIX reads: a stream would throw from deep inside the library when a read fails (a folder, EIO).
bool readWholeDescriptor(int fd, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "is a folder";
        return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // The size is only a hint: files under /proc say 0 and still have bytes.
    if (S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1));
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
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error, std::size_t maxBytes) {
    out.clear();
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    return readWholeDescriptor(file.fd, out, error, maxBytes);
}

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

bool FileUtils::getData(const std::string& fileName, std::vector<std::uint8_t>& out, std::string& error) const {
    out.clear();
    const std::string path = fullPathForFilename(fileName);
    if (path.empty()) {
        error = whyNotFound(searchPaths_, fileName);
        return false;
    }
    return readWholeFile(path, out, error);
}

// Kept absolute: a picture written there is loaded back by its full path, which a relative one is not (a
// relative name is looked for among the assets).
void FileUtils::setWritablePath(std::string path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, ec);
    writablePath_ = withSlash(ec ? (path.empty() ? "./" : std::move(path)) : absolute.lexically_normal().string());
}

}  // namespace lume
