// xdg-open, started with posix_spawn (no shell between the folder's name and the program), reaped later.
#include "hosts/desktop/folder_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>

// The constructor looks up the program once; open() launches it with the folder as its one
// argument and keeps the pid in running_, from which reap() drops processes that have ended. The
// child inherits this process's environment through environ.
extern char** environ;

namespace lume {

namespace {
constexpr const char* kOpener = "xdg-open";
}

std::string findOnPath(const char* path, const std::string& name) {
    if (!path) return {};
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;  // an empty entry would mean the current folder: not for a program we start
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

FolderOpener::FolderOpener(const char* path) : program_(findOnPath(path, kOpener)) {}

FolderOpener::~FolderOpener() { reap(); }

bool FolderOpener::open(const std::string& folder, std::string& error) {
    if (!canOpen()) {
        error = std::string("no ") + kOpener + " on the PATH";
        return false;
    }
    // argv takes non-const char pointers and folder is const, so the strings are copied into
    // locals that outlive the call.
    std::string program = program_, argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int status = posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawn returns the error number itself, so strerror gets status and not errno.
    if (status != 0) {
        error = program_ + ": " + std::strerror(status);
        return false;
    }
    running_.push_back(pid);
    return true;
}

void FolderOpener::reap() {
    // With WNOHANG, waitpid gives 0 while the child still runs. The pid (collected) or -1 (cannot
    // be waited for) takes the entry off the list.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   running_.end());
}

}  // namespace lume
