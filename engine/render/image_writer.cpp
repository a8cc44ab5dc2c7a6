// The PNG writer: a queue of copied pictures encoded in turn (on its thread, or in slices between frames), their
// outcomes collected for the caller.
#include "engine/render/image_writer.h"

#include <condition_variable>
#include <algorithm>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include "engine/render/image.h"
#include "engine/render/texture_data.h"

namespace lume {

namespace {

// In slices, the slice that measures the picture for its first showing: the first starts the file in the frame that
// took the picture, the next (in the frame after, which also lays down the scene under the flash) does this in place
// of a band, so the frame that first shows the picture does not.
constexpr int kMeasuringSlice = 1;

// What a picture's first draw would measure: its opaque bounds and tiles, and its chain of halvings (a picture just
// taken is shown shrunk first: the snapshot panel grows from nothing). On a phone's processor, about 8 ms at 4x.
void measureForShowing(const Texture2D& picture) {
    const TextureData& data = picture.data();
    data.isOpaque();
    data.opaqueTiles();
    data.mip(data.maxMipLevel());
}

}  // namespace

struct ImageWriter::Impl {
    struct Job {
        PendingPngFile file;
        std::string asked, name;
        Report whenDone;
        int width = 0, height = 0;
        bool withAlpha = true;
        std::unique_ptr<std::uint32_t[]> pixels;  // on a thread: the copy, as the file reads back once encoded
        RefPtr<Texture2D> picture;                // in slices: the copy, as the file will read back
        std::unique_ptr<SlicedPngEncoder> slices;
        int slicesTaken = 0;
        bool served = false;  // the picture was handed out while being written
        bool done = false;
        Outcome outcome;
    };

    Report report;
    Pace pace = Pace::OnThread;
    mutable std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<std::unique_ptr<Job>> jobs;  // in the order asked; the front ones may be done
    std::size_t nextToEncode = 0;           // index in jobs of the first job the thread has not taken
    bool stopping = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || nextToEncode < jobs.size(); });
            if (nextToEncode >= jobs.size()) return;  // stopping, and nothing left to write
            Job* job = jobs[nextToEncode++].get();
            lock.unlock();
            std::string error;
            const bool written = encode(*job, error);
            lock.lock();
            job->outcome = outcomeOf(*job, job->file.path, written, error);
            job->done = true;
            finished.notify_all();
        }
    }

    // Off the main thread; the pixels are kept, as the file reads back, for the caller's thread.
    static bool encode(Job& job, std::string& error) {
        const bool written = finishPngFile(job.file, job.width, job.height, job.pixels.get(), job.withAlpha, error);
        // Kept also when the file could not be written, so that the picture can still be shown.
        asReadBackFromPng(job.pixels.get(), static_cast<std::size_t>(job.width) * job.height, job.withAlpha);
        return written;
    }

    // One slice of the job at the front that is not done yet; false when there is none. A job finished at once
    // (spare false) is not measured for showing: it is not shown while it is written.
    bool encodeSlice(std::chrono::steady_clock::time_point until, bool spare = false) {
        for (const auto& job : jobs) {
            if (job->done) continue;
            if (spare && job->slicesTaken++ == kMeasuringSlice) {
                measureForShowing(*job->picture);
                return true;
            }
            if (job->slices->advance(until)) {
                job->outcome = outcomeOf(*job, job->slices->file().path, job->slices->written(), job->slices->error());
                job->slices.reset();
                job->done = true;
            }
            return true;
        }
        return false;
    }

    static Outcome outcomeOf(const Job& job, const std::string& path, bool written, const std::string& error) {
        // A kept file may have gone on to another number: the name follows the path it got.
        std::string name = job.name;
        if (path != job.asked) {
            const std::size_t folder = name.find_last_of('/') + 1;  // 0 when the name has no folder
            name = name.substr(0, folder) + path.substr(path.find_last_of('/') + 1);
        }
        return Outcome{path, name, error, job.asked, written, {}};
    }

    // Waits for the first count jobs (encoding what is left of them, in slices) and reports them, front first.
    void finishFront(std::size_t count) {
        if (pace == Pace::InFrameSlices)
            while (count > 0 && !jobs[count - 1]->done && encodeSlice(std::chrono::steady_clock::time_point::max())) {
            }
        std::deque<std::unique_ptr<Job>> ended;
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] {
                for (std::size_t i = 0; i < count; ++i)
                    if (!jobs[i]->done) return false;
                return true;
            });
            for (std::size_t i = 0; i < count; ++i) {
                ended.push_back(std::move(jobs.front()));
                jobs.pop_front();
            }
            nextToEncode -= std::min(nextToEncode, count);
        }
        for (const auto& job : ended) {
            // Textures are made on the thread that uses them (they join its autorelease pool).
            if (job->pixels)
                job->outcome.picture.reset(Texture2D::createWithPixels(job->width, job->height, std::move(job->pixels)));
            else if (!job->served)
                job->outcome.picture = job->picture;
            if (report) report(job->outcome);
            if (job->whenDone) job->whenDone(job->outcome);
        }
    }

    std::size_t doneAtFront() const {
        std::size_t count = 0;
        while (count < jobs.size() && jobs[count]->done) ++count;
        return count;
    }
};

ImageWriter::ImageWriter(Report report, Pace pace) : impl_(new Impl) {
    impl_->report = std::move(report);
#ifdef STARLUME_NO_THREADS
    pace = Pace::InFrameSlices;
#endif
    impl_->pace = pace;
}

ImageWriter::~ImageWriter() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
    while (impl_->encodeSlice(std::chrono::steady_clock::time_point::max())) {
        std::erase_if(impl_->jobs, [](const auto& job) { return job->done; });
    }
}

bool ImageWriter::write(const std::string& path, const std::string& name, int width, int height,
                        const std::uint32_t* pixels, bool withAlpha, std::string& error, ExistingFile existing,
                        Report done) {
    if (width <= 0 || height <= 0 || !pixels) {
        error = "nothing to save (empty image)";
        return false;
    }
    auto job = std::make_unique<Impl::Job>();
    const std::size_t count = static_cast<std::size_t>(width) * height;
    job->pixels.reset(new (std::nothrow) std::uint32_t[count]);
    if (!job->pixels) {
        error = "out of memory for a copy of the picture";
        return false;
    }
    if (!openPngFile(path, job->file, error, existing)) return false;
    job->asked = path;
    job->name = name;
    job->whenDone = std::move(done);
    job->width = width;
    job->height = height;
    job->withAlpha = withAlpha;
    if (impl_->pace == Pace::InFrameSlices) {
        // Encoded from the picture as it will read back (the file comes out the same), so it can be shown now;
        // copied that way in one pass, which on a phone's processor is a few milliseconds of the frame taking it.
        copyAsReadBackFromPng(pixels, job->pixels.get(), count, withAlpha);
        job->picture.reset(Texture2D::createWithPixels(width, height, std::move(job->pixels)));
        job->slices = std::make_unique<SlicedPngEncoder>(std::move(job->file), width, height,
                                                         job->picture->pixels(), withAlpha);
        impl_->jobs.push_back(std::move(job));
        return true;
    }
#ifndef STARLUME_NO_THREADS
    std::copy_n(pixels, count, job->pixels.get());  // the thread turns it into what the file reads back
    {
        std::lock_guard lock(impl_->mutex);
        impl_->jobs.push_back(std::move(job));
        if (!impl_->thread.joinable()) impl_->thread = std::thread([this] { impl_->run(); });
    }
    impl_->wake.notify_one();
#endif
    return true;
}

void ImageWriter::finish(const std::string& path) {
    std::size_t count = 0;
    {
        std::lock_guard lock(impl_->mutex);
        for (std::size_t i = 0; i < impl_->jobs.size(); ++i)
            if (impl_->jobs[i]->asked == path) count = i + 1;
    }
    if (count) impl_->finishFront(count);
}

void ImageWriter::finishAll() {
    std::size_t count = 0;
    {
        std::lock_guard lock(impl_->mutex);
        // Jobs queued after this count is taken are left for a later call.
        count = impl_->jobs.size();
    }
    if (count) impl_->finishFront(count);
}

void ImageWriter::beginFrame() {
    if (impl_->pace == Pace::OnThread) {
        finishAll();
        return;
    }
    if (const std::size_t count = impl_->doneAtFront()) impl_->finishFront(count);
}

void ImageWriter::useSpareTime(std::chrono::steady_clock::time_point until) {
    if (impl_->pace == Pace::InFrameSlices) impl_->encodeSlice(until, true);
}

Texture2D* ImageWriter::pictureBeingWritten(const std::string& path) {
    if (impl_->pace != Pace::InFrameSlices) return nullptr;
    for (auto it = impl_->jobs.rbegin(); it != impl_->jobs.rend(); ++it) {
        if ((*it)->asked != path) continue;
        if ((*it)->done) return nullptr;  // finished: its outcome tells the cache
        (*it)->served = true;
        return (*it)->picture.get();
    }
    return nullptr;
}

bool ImageWriter::encodesInSlices() const { return impl_->pace == Pace::InFrameSlices; }

bool ImageWriter::hasPending() const {
    std::lock_guard lock(impl_->mutex);
    return !impl_->jobs.empty();
}

}  // namespace lume
