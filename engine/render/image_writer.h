// Writes PNG files on a thread of its own, so the frame that takes a picture does not wait for its encoding; where
// there are no threads, in slices of the frames' spare time.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/saved_names.h"
#include "engine/render/texture.h"

namespace lume {

class ImageWriter {
public:
    struct Outcome {
        std::string path, name, error;  // path and name: where the file went (a kept file's next number)
        std::string asked;              // the path the write was asked for
        bool written = false;
        // A written file's pixels as a read of it would give them, so the file need not be decoded to be shown (of
        // a file that could not be written, the picture it was to hold, so it can still be shown); null when the
        // picture was already handed out while it was being written.
        RefPtr<Texture2D> picture;
    };
    // Told, on the thread that calls finish, how each write ended, in the order they were asked for.
    using Report = std::function<void(const Outcome&)>;
    // Where the encoding runs: a thread of the writer's own, or slices in the frames' spare time (the browser
    // build has no threads).
    enum class Pace { OnThread, InFrameSlices };
#ifdef STARLUME_NO_THREADS
    static constexpr Pace kDefaultPace = Pace::InFrameSlices;
#else
    static constexpr Pace kDefaultPace = Pace::OnThread;
#endif

    explicit ImageWriter(Report report, Pace pace = kDefaultPace);
    // Completes the writes still queued (so nothing is lost) without reporting them.
    ~ImageWriter();
    ImageWriter(const ImageWriter&) = delete;
    ImageWriter& operator=(const ImageWriter&) = delete;

    // Copies the premultiplied pixels and opens the file now, so a bad path fails here with a reason (nothing
    // is queued then); the encoding and the move into place run later. `done`, when given, is told after the
    // report, on the same thread.
    bool write(const std::string& path, const std::string& name, int width, int height,
               const std::uint32_t* pixels, bool withAlpha, std::string& error,
               ExistingFile existing = ExistingFile::Replace, Report done = {});
    // Waits for the writes asked for under path, and for those asked for before them, and reports them.
    void finish(const std::string& path);
    // Waits for every write asked for so far and reports it.
    void finishAll();
    // At the start of a frame: on a thread, finishes everything (so every run reports in one order); in slices,
    // reports the writes that are complete.
    void beginFrame();
    // In slices, encodes until the time given (one band of rows at least); on a thread, nothing.
    void useSpareTime(std::chrono::steady_clock::time_point until);
    // In slices, the picture still being written under path (as the file will read back), so it can be shown
    // without waiting for the file; null on a thread, or when nothing is being written there.
    Texture2D* pictureBeingWritten(const std::string& path);
    bool encodesInSlices() const;
    bool hasPending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lume
