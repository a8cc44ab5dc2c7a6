// Asset look-up through the search paths, and the writable folder.
#include "engine/base/file_utils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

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
}  // namespace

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return false;
    }
    return true;
}

// Kept absolute: a picture written there is loaded back by its full path, which a relative one is not (a
// relative name is looked for among the assets).
void FileUtils::setWritablePath(std::string path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, ec);
    writablePath_ = withSlash(ec ? (path.empty() ? "./" : std::move(path)) : absolute.lexically_normal().string());
}

}  // namespace lume
