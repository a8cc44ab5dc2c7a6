// Finding sound files through the search paths, with one error per file that is missing or unreadable.
#pragma once
#include <set>
#include <string>

namespace lume {

class SoundFiles {
public:
    // The full path of the file, or "" after logging (the first time only) that it was not found.
    std::string find(const std::string& file);
    // Logs, once per file, that it could not be used and why.
    void reportBroken(const std::string& file, const std::string& reason);

private:
    void reportOnce(const std::string& file, const std::string& reason);
    std::set<std::string> reported_;
};

}  // namespace lume
