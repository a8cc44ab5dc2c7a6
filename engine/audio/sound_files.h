// Finding sound files through the search paths, with one error per file that is missing or unreadable.
#pragma once
#include <cstddef>
#include <set>
#include <string>

namespace lume {

// The largest sound files read. An effect is decoded whole into memory (about 13 MB of samples per MB of
// 56 kbps MP3 at the mixer's rate), so it stays short; music is streamed.
constexpr std::size_t kMaxEffectFileBytes = 2u << 20;
constexpr std::size_t kMaxMusicFileBytes = 16u << 20;

class SoundFiles {
public:
    // The full path of the file, or "" after logging (the first time only) why it cannot be used: not found, a
    // special file in its place, or over maxBytes.
    std::string find(const std::string& file, std::size_t maxBytes);
    // Logs, once per file, that it could not be used and why.
    void reportBroken(const std::string& file, const std::string& reason);

private:
    void reportOnce(const std::string& file, const std::string& reason);
    std::set<std::string> reported_;
};

}  // namespace lume
