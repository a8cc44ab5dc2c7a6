// A game that plays the same missing click on every tap must not flood the error log: one line per file.
#include "engine/audio/sound_files.h"

#include <filesystem>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"

namespace lume {

std::string SoundFiles::find(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) {
        reportOnce(file, "not found in the asset search paths");
        return {};
    }
    return path;
}

void SoundFiles::reportBroken(const std::string& file, const std::string& reason) { reportOnce(file, reason); }

void SoundFiles::reportOnce(const std::string& file, const std::string& reason) {
    if (!reported_.insert(file).second) return;
    logError("audio: cannot play sound file \"%s\": %s", file.c_str(), reason.c_str());
}

}  // namespace lume
