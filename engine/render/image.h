// Decoding PNG and JPEG files into premultiplied ARGB32, and encoding PNGs.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/saved_names.h"

namespace lume {

struct DecodedImage {
    int width = 0, height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;  // premultiplied a8r8g8b8, top row first
};

enum class ImageFormat { Unknown, Png, Jpeg };

// What the bytes are, from their signature.
ImageFormat sniffImageFormat(const std::vector<std::uint8_t>& bytes);
// What a file name says it is, from its extension (".png", ".jpg", ".jpeg", any case).
ImageFormat imageFormatForName(const std::string& fileName);
const char* imageFormatName(ImageFormat format);

// The widest and tallest picture decoded, in pixels: a file's header is believed only up to this, so a few
// bytes cannot ask for gigabytes. Every picture the game ships is well inside it.
constexpr int kMaxPictureSide = 4096;
// The largest picture file read: more than a PNG of kMaxPictureSide pixels square holds even uncompressed.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{kMaxPictureSide} * kMaxPictureSide * 5;

// The width and height a PNG or JPEG file's header gives, without decoding it; false for anything else or a size
// out of range (0, or over kMaxPictureSide).
bool readPictureSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);

// Decodes bytes of a PNG or JPEG file. On failure returns false and says why in error.
bool decodeImage(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string& error);

// Writes premultiplied a8r8g8b8 pixels as a PNG with straight alpha (or opaque RGB when withAlpha is false).
// On failure returns false with a reason.
bool encodePngFile(const std::string& path, int width, int height, const std::uint32_t* pixels, std::string& error,
                   bool withAlpha = true);

// A PNG file on its way: checked, its temporary file open (and locked) beside it; encoding it and putting it in
// place remain.
struct PendingPngFile {
    std::string path, temporary;  // path: the name asked for, and once finished the name the file got
    int fd = -1;
    ExistingFile existing = ExistingFile::Replace;
};
// The cheap half of encodePngFile, for the thread that asks: opens the temporary file; a replacing save refuses
// a path that is not a regular file. On failure returns false with a reason.
bool openPngFile(const std::string& path, PendingPngFile& file, std::string& error,
                 ExistingFile existing = ExistingFile::Replace);
// The costly half, on any thread: encodes into the opened file and puts it under its name (claimSavedName); on
// failure the temporary file is removed and the reason given.
bool finishPngFile(PendingPngFile& file, int width, int height, const std::uint32_t* pixels, bool withAlpha,
                   std::string& error);

// The costly half in slices, for a build with no thread to give it: each slice filters and deflates bands of rows
// until its deadline, the last writes the file and puts it under its name as finishPngFile does. The pixels must
// stay as they are until it is done; dropped before then, the temporary file is removed.
class SlicedPngEncoder {
public:
    SlicedPngEncoder(PendingPngFile file, int width, int height, const std::uint32_t* pixels, bool withAlpha);
    ~SlicedPngEncoder();
    SlicedPngEncoder(const SlicedPngEncoder&) = delete;
    SlicedPngEncoder& operator=(const SlicedPngEncoder&) = delete;
    // Encodes one band of rows at least, more until the deadline; true once the file is finished, written or not.
    bool advance(std::chrono::steady_clock::time_point deadline);
    bool written() const;
    const std::string& error() const;
    const PendingPngFile& file() const;  // path: the name the file got, once written

    static constexpr int kBandRows = 4;  // rows between looks at the clock: a band of 768 takes about 0.5 ms on a phone

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Straight-alpha ARGB to premultiplied, and back, exact to the rounding of one byte.
std::uint32_t premultiply(std::uint32_t straightArgb);
std::uint32_t unpremultiply(std::uint32_t premultipliedArgb);
// Turns pixels handed to encodePngFile into exactly what decoding the file gives back: straight alpha loses
// precision in the round trip, and a file saved without alpha reads back opaque.
void asReadBackFromPng(std::uint32_t* pixels, std::size_t count, bool withAlpha);
// The same into another buffer (or the same one): a copy and the round trip in one pass over the pixels.
void copyAsReadBackFromPng(const std::uint32_t* from, std::uint32_t* to, std::size_t count, bool withAlpha);

}  // namespace lume
