// A game that plays the same missing click on every tap must not flood the error log: one line per file.
#include "engine/audio/sound_files.h"

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace lume {

std::string SoundFiles::find(const std::string& file, std::size_t maxBytes) {
    std::string error;
    std::string path = FileUtils::getInstance().checkedPath(file, maxBytes, error);
    if (path.empty()) reportOnce(file, error);
    return path;
}

void SoundFiles::reportBroken(const std::string& file, const std::string& reason) { reportOnce(file, reason); }

void SoundFiles::reportOnce(const std::string& file, const std::string& reason) {
    if (!reported_.insert(file).second) return;
    logError("audio: cannot play sound file \"%s\": %s", file.c_str(), reason.c_str());
}

}  // namespace lume
