// Saved files' names: a claim that never replaces, the numbering it falls back on, and the cleaning of
// temporary files whose save was killed.
#include "engine/render/saved_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lume {

namespace {

// Far more pictures than a folder will ever hold in a row: past this a folder is not behaving like one.
constexpr int kMaxNameAttempts = 100000;
// A cleaner may take a new temporary file away in the instant between its creation and its lock.
constexpr int kMaxTemporaryAttempts = 8;
constexpr const char kTemporarySuffix[] = ".XXXXXX";
constexpr std::size_t kTemporaryRandomChars = sizeof kTemporarySuffix - 2;  // mkstemp's six
constexpr const char kSavedExtension[] = ".png";

std::string withReason(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

// File systems without hard links (FAT, some network and in-memory ones) say so with one of these.
bool linksUnsupported(int error) {
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV || error == EMLINK;
}

// A name the temporary files of our saves have: "<name>.png." and mkstemp's six letters and digits.
bool isSaveTemporaryName(const std::string& name) {
    const std::size_t extension = sizeof kSavedExtension - 1;
    if (name.size() <= extension + 1 + kTemporaryRandomChars) return false;
    const std::size_t random = name.size() - kTemporaryRandomChars;
    if (name.compare(random - 1 - extension, extension + 1, std::string(kSavedExtension) + ".") != 0) return false;
    for (std::size_t i = random; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes the file at path if it is a temporary file no save holds: its lock is free, and the name still
// leads to the very file that was locked.
bool removeIfAbandoned(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {}, named {};
    bool removed = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

std::string nextNumberedPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < base) dot = path.size();
    std::size_t first = dot;
    while (first > base && std::isdigit(static_cast<unsigned char>(path[first - 1]))) --first;
    if (first == dot) return path.substr(0, dot) + "2" + path.substr(dot);
    std::string digits = path.substr(first, dot - first);
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        digits[i - 1] = static_cast<char>(digits[i - 1] + 1);
    return path.substr(0, first) + digits + path.substr(dot);
}

bool claimSavedName(const std::string& temporary, std::string& path, ExistingFile existing, std::string& error) {
    if (existing == ExistingFile::Replace) {
        if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
        error = withReason("cannot put the file in place");
        return false;
    }
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        if (::link(temporary.c_str(), path.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return true;
        }
        if (errno == EEXIST) {
            path = nextNumberedPath(path);
            continue;
        }
        if (!linksUnsupported(errno)) {
            error = withReason("cannot put the file in place");
            return false;
        }
        // No links here: an empty file claims the name, and the picture is renamed over its own claim.
        const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (claim < 0) {
            if (errno == EEXIST) {
                path = nextNumberedPath(path);
                continue;
            }
            error = withReason("cannot put the file in place");
            return false;
        }
        ::close(claim);
        if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
        error = withReason("cannot put the file in place");
        ::unlink(path.c_str());
        return false;
    }
    error = "no free name after " + std::to_string(kMaxNameAttempts) + " numbers";
    return false;
}

int openSaveTemporary(const std::string& path, std::string& temporary, std::string& error) {
    for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
        temporary = path + kTemporarySuffix;
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            error = withReason("cannot open for writing");
            return -1;
        }
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            ::fchmod(fd, 0644);  // mkstemp makes the file private; a picture is as readable as any other file
            return fd;
        }
        ::close(fd);  // a cleaner took it before the lock: try a new name
    }
    error = "cannot open for writing (the temporary file kept vanishing)";
    return -1;
}

int removeInterruptedSaves(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (isSaveTemporaryName(name) && removeIfAbandoned(prefix + name)) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace lume
