// Image files: PNG through libpng, JPEG through libjpeg (SDL2_image in the browser build), premultiplied on the way
// in and undone on the way out.
#include "engine/render/image.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <SDL_image.h>
#else
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#endif
#ifndef STARLUME_NO_LIBDEFLATE
#include <libdeflate.h>
#endif
#include <zlib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/texture_data.h"

namespace lume {

namespace {

// Fast saving matters more than small files: snapshots are written while the player waits (libdeflate level).
constexpr int kPngCompressionLevel = 1;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Exact rounding of c * a / 255 for bytes.
inline std::uint32_t mulDiv255(std::uint32_t c, std::uint32_t a) {
    const std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// 65536 * 255 / a, rounded: c * table[a] >> 16 is c * 255 / a rounded.
const std::array<std::uint32_t, 256>& reciprocalTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

std::string lowerExtension(const std::string& name) {
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

// libjpeg happily pads a cut-off file with grey; refuse it instead when the end-of-image marker is missing.
bool jpegLooksComplete(const std::vector<std::uint8_t>& bytes) {
    std::size_t end = bytes.size();
    while (end > 2 && bytes[end - 1] == 0) --end;
    return end >= 4 && bytes[end - 2] == 0xff && bytes[end - 1] == 0xd9;
}

bool withinPictureLimit(std::uint32_t width, std::uint32_t height, std::string& error) {
    if (width <= static_cast<std::uint32_t>(kMaxPictureSide) && height <= static_cast<std::uint32_t>(kMaxPictureSide))
        return true;
    error = "the picture claims " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels, larger than the limit of " + std::to_string(kMaxPictureSide) + " x " +
            std::to_string(kMaxPictureSide);
    return false;
}

// The size in a JPEG's frame header, found by walking its markers up to the first frame; false if there is
// none before the scan. Stray bytes between segments are skipped, as the decoder itself skips them: stopping
// there would let the decoder find a frame header this walk never looked at.
bool jpegFrameSize(const std::vector<std::uint8_t>& bytes, std::uint32_t& width, std::uint32_t& height) {
    std::size_t i = 2;  // after the start-of-image marker
    while (i + 1 < bytes.size()) {
        if (bytes[i] != 0xff) {
            ++i;
            continue;
        }
        const std::uint8_t marker = bytes[i + 1];
        if (marker == 0xff) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // markers without a length
        if (marker == 0xd9 || marker == 0xda || i + 1 >= bytes.size()) return false;
        const std::size_t length = (static_cast<std::size_t>(bytes[i]) << 8) | bytes[i + 1];
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7 || i + 6 >= bytes.size()) return false;
            height = (static_cast<std::uint32_t>(bytes[i + 3]) << 8) | bytes[i + 4];
            width = (static_cast<std::uint32_t>(bytes[i + 5]) << 8) | bytes[i + 6];
            return true;
        }
        if (length < 2) return false;
        i += length;
    }
    return false;
}

// The size in a PNG's header chunk, which must come first: before libpng, which reads on to the first data.
bool pngHeaderSize(const std::vector<std::uint8_t>& bytes, std::uint32_t& width, std::uint32_t& height) {
    constexpr std::size_t kHeaderType = 12, kWidth = 16, kHeight = 20;
    if (bytes.size() < kHeight + 4 || std::memcmp(bytes.data() + kHeaderType, "IHDR", 4) != 0) return false;
    auto bigEndian = [&bytes](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    };
    width = bigEndian(kWidth);
    height = bigEndian(kHeight);
    return true;
}

// libpng takes a chunk's length on trust and allocates it before reading the chunk (a tEXt chunk in a file of
// 100 bytes asked for 2 GB): every chunk must fit in the bytes there are, which bounds what any chunk costs.
bool pngChunksFit(const std::vector<std::uint8_t>& bytes, std::string& error) {
    constexpr std::size_t kChunkFrame = 12;  // length, type and CRC
    std::size_t at = kPngSignature.size();
    while (at + kChunkFrame <= bytes.size()) {
        const std::uint32_t length = (static_cast<std::uint32_t>(bytes[at]) << 24) |
                                     (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
                                     (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
        if (length > bytes.size() - at - kChunkFrame) {
            error = "damaged PNG (a chunk claims " + std::to_string(length) + " bytes, more than the file holds)";
            return false;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += kChunkFrame + length;
    }
    return true;  // cut short: libpng says so
}

bool decodePng(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string& error) {
    std::uint32_t width = 0, height = 0;
    if (pngHeaderSize(bytes, width, height) && !withinPictureLimit(width, height, error)) return false;
    if (!pngChunksFit(bytes, error)) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a readable PNG (") + image.message + ")";
        return false;
    }
    image.format = PNG_FORMAT_BGRA;  // = a8r8g8b8 in memory on little-endian machines
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
    if (!pixels) {
        png_image_free(&image);
        error = "out of memory";
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, pixels.get(), static_cast<png_int_32>(image.width * 4), nullptr)) {
        error = std::string("damaged or truncated PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) pixels[i] = premultiply(pixels[i]);
    releaseClearPages(pixels.get(), count);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

#if !defined(__EMSCRIPTEN__)
// libjpeg reports a damaged file by calling its error exit, which must not return: it jumps back to the decode.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

// Its warnings (stray bytes it skips, a corrupt stretch it pads) are not errors, and go nowhere.
void jpegWarned(j_common_ptr) {}

// The JPEG's rows decoded straight into pixels (width x height, opaque a8r8g8b8): libjpeg-turbo writes the bytes
// in the order the texture keeps them, so there is no decoded surface beside the pixels (9.4 MB at 1536 x 2048)
// and no pass to convert it. Only plain data lives here, as the jump back skips destructors.
bool decodeJpegRows(const std::vector<std::uint8_t>& bytes, std::uint32_t* pixels, int width, int height,
                    std::string& error) {
    static_assert(std::endian::native == std::endian::little, "a8r8g8b8 is blue, green, red, alpha in memory");
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegWarned;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        error = std::string("damaged JPEG (") + errors.message + ")";
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        error = "unsupported JPEG (CMYK colours; the game's pictures are RGB)";
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != width || static_cast<int>(info.output_height) != height ||
        info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        error = "damaged JPEG (its picture is not the size its frame header gave)";
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + static_cast<std::size_t>(info.output_scanline) * width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
#endif

bool decodeJpeg(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string& error) {
    if (!jpegLooksComplete(bytes)) {
        error = "truncated JPEG (no end-of-image marker)";
        return false;
    }
    std::uint32_t width = 0, height = 0;
    if (!jpegFrameSize(bytes, width, height)) {
        error = "damaged JPEG (no frame header before its picture data)";
        return false;
    }
    if (!withinPictureLimit(width, height, error)) return false;
#if defined(__EMSCRIPTEN__)
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;  // the JPEG decoder only, never a sniffed other
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        error = std::string("damaged JPEG (") + IMG_GetError() + ")";
        return false;
    }
    // Converted straight into the texture's pixels: a converted surface beside them would hold a third copy of a
    // full-screen picture for the moment of the decode.
    const int w = loaded->w, h = loaded->h;
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * h]);
    if (!pixels) {
        SDL_FreeSurface(loaded);
        error = "out of memory";
        return false;
    }
    SDL_LockSurface(loaded);
    const int converted = SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch,
                                            SDL_PIXELFORMAT_ARGB8888, pixels.get(), w * 4);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    if (converted != 0) {
        error = std::string("cannot convert JPEG pixels (") + SDL_GetError() + ")";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < count; ++i) pixels[i] = premultiply(pixels[i]);
#else
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * h]);
    if (!pixels) {
        error = "out of memory";
        return false;
    }
    if (!decodeJpegRows(bytes, pixels.get(), w, h, error)) return false;
#endif
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

// One row as PNG wants it, behind its filter byte (none: on game pictures the filters cost more time than they save
// bytes at the fastest deflate level), with straight alpha. Writes pngRowBytes(width, withAlpha) bytes.
std::size_t pngRowBytes(int width, bool withAlpha) {
    return 1 + (withAlpha ? 4 : 3) * static_cast<std::size_t>(width);
}

void pngRow(const std::uint32_t* src, int width, bool withAlpha, std::uint8_t* out) {
    const auto& recip = reciprocalTable();
    *out++ = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const std::uint32_t a = p >> 24;
        std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (withAlpha && a != 255) {
            const std::uint32_t k = recip[a];
            r = std::min<std::uint32_t>((r * k + 32768) >> 16, 255);
            g = std::min<std::uint32_t>((g * k + 32768) >> 16, 255);
            b = std::min<std::uint32_t>((b * k + 32768) >> 16, 255);
        }
        *out++ = static_cast<std::uint8_t>(r);
        *out++ = static_cast<std::uint8_t>(g);
        *out++ = static_cast<std::uint8_t>(b);
        if (withAlpha) *out++ = static_cast<std::uint8_t>(a);
    }
}

std::unique_ptr<std::uint8_t[]> pngRows(int width, int height, const std::uint32_t* pixels, bool withAlpha,
                                        std::size_t& size) {
    const std::size_t stride = pngRowBytes(width, withAlpha);
    size = stride * static_cast<std::size_t>(height);
    std::unique_ptr<std::uint8_t[]> rows(new (std::nothrow) std::uint8_t[size]);
    if (!rows) return rows;
    for (int y = 0; y < height; ++y)
        pngRow(pixels + static_cast<std::size_t>(y) * width, width, withAlpha, rows.get() + stride * y);
    return rows;
}

void putBigEndian(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One PNG chunk: its length, type and data, then the CRC of type and data.
bool writeChunk(int fd, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    putBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
#ifdef STARLUME_NO_LIBDEFLATE
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), head + 4, 4));
    if (size) crc = static_cast<std::uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
#else
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (size) crc = libdeflate_crc32(crc, data, size);
#endif
    std::uint8_t tail[4];
    putBigEndian(tail, crc);
    return writeAll(fd, head, sizeof head) && (size == 0 || writeAll(fd, data, size)) && writeAll(fd, tail, 4);
}

bool writePngChunks(int fd, int width, int height, bool withAlpha, const std::uint8_t* packed, std::size_t packedSize,
                    std::string& error);

// The whole file: signature, header, the rows deflated in one stream (libdeflate, whole-buffer and several times
// faster than zlib at the same ratio), end.
bool writePng(int fd, int width, int height, const std::uint32_t* pixels, bool withAlpha, std::string& error) {
    std::size_t rawSize = 0;
    const std::unique_ptr<std::uint8_t[]> raw = pngRows(width, height, pixels, withAlpha, rawSize);
#ifdef STARLUME_NO_LIBDEFLATE
    // The browser build has zlib (for libpng) and no libdeflate: the same stream, more slowly.
    uLongf bound = raw ? compressBound(static_cast<uLong>(rawSize)) : 0;
    const std::unique_ptr<std::uint8_t[]> packed(raw ? new (std::nothrow) std::uint8_t[bound] : nullptr);
    const std::size_t packedSize =
        packed && compress2(packed.get(), &bound, raw.get(), static_cast<uLong>(rawSize), kPngCompressionLevel) == Z_OK
            ? bound
            : 0;
#else
    libdeflate_compressor* compressor = raw ? libdeflate_alloc_compressor(kPngCompressionLevel) : nullptr;
    const std::size_t bound = compressor ? libdeflate_zlib_compress_bound(compressor, rawSize) : 0;
    const std::unique_ptr<std::uint8_t[]> packed(compressor ? new (std::nothrow) std::uint8_t[bound] : nullptr);
    const std::size_t packedSize =
        packed ? libdeflate_zlib_compress(compressor, raw.get(), rawSize, packed.get(), bound) : 0;
    if (compressor) libdeflate_free_compressor(compressor);
#endif
    if (packedSize == 0) {
        error = "PNG encoder failed (out of memory)";
        return false;
    }
    return writePngChunks(fd, width, height, withAlpha, packed.get(), packedSize, error);
}

// Signature, header, the deflated rows, end.
bool writePngChunks(int fd, int width, int height, bool withAlpha, const std::uint8_t* packed, std::size_t packedSize,
                    std::string& error) {
    std::uint8_t header[13];
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;                       // bits per channel
    header[9] = withAlpha ? 6 : 2;       // RGBA or RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
    const bool written = writeAll(fd, kPngSignature.data(), kPngSignature.size()) &&
                         writeChunk(fd, "IHDR", header, sizeof header) &&
                         writeChunk(fd, "IDAT", packed, packedSize) && writeChunk(fd, "IEND", nullptr, 0);
    if (!written) error = std::string("write failed (") + std::strerror(errno) + ")";
    return written;
}

}  // namespace

std::uint32_t premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return (a << 24) | (mulDiv255((p >> 16) & 0xff, a) << 16) | (mulDiv255((p >> 8) & 0xff, a) << 8) |
           mulDiv255(p & 0xff, a);
}

std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return p;
    const std::uint32_t k = reciprocalTable()[a];
    auto channel = [k](std::uint32_t c) { return std::min<std::uint32_t>((c * k + 32768) >> 16, 255); };
    return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) | channel(p & 0xff);
}

void copyAsReadBackFromPng(const std::uint32_t* from, std::uint32_t* to, std::size_t count, bool withAlpha) {
    constexpr std::uint32_t kOpaque = 0xff000000u;
    if (!withAlpha) {
        for (std::size_t i = 0; i < count; ++i) to[i] = from[i] | kOpaque;  // the colour bytes went in as they were
        return;
    }
    // An opaque run reads back as it is (a picture of a scene is nearly all opaque): its alphas checked in a loop the
    // compiler vectorises, then copied whole, rather than pixel by pixel.
    constexpr std::size_t kRunPixels = 256;
    for (std::size_t start = 0; start < count; start += kRunPixels) {
        const std::size_t n = std::min(kRunPixels, count - start);
        const std::uint32_t* src = from + start;
        std::uint32_t* dst = to + start;
        std::uint32_t alphas = kOpaque;
        for (std::size_t i = 0; i < n; ++i) alphas &= src[i];
        if ((alphas & kOpaque) == kOpaque) {
            if (src != dst) std::memcpy(dst, src, n * sizeof(std::uint32_t));
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t p = src[i];
            dst[i] = (p & kOpaque) == kOpaque ? p : premultiply(unpremultiply(p));
        }
    }
}

void asReadBackFromPng(std::uint32_t* pixels, std::size_t count, bool withAlpha) {
    copyAsReadBackFromPng(pixels, pixels, count, withAlpha);
}

ImageFormat sniffImageFormat(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

ImageFormat imageFormatForName(const std::string& fileName) {
    const std::string ext = lowerExtension(fileName);
    if (ext == "png") return ImageFormat::Png;
    if (ext == "jpg" || ext == "jpeg") return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

const char* imageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return "PNG";
        case ImageFormat::Jpeg: return "JPEG";
        case ImageFormat::Unknown: break;
    }
    return "unknown";
}

bool readPictureSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    std::uint32_t w = 0, h = 0;
    switch (sniffImageFormat(bytes)) {
        case ImageFormat::Png:
            if (!pngHeaderSize(bytes, w, h)) return false;
            break;
        case ImageFormat::Jpeg:
            if (!jpegFrameSize(bytes, w, h)) return false;
            break;
        case ImageFormat::Unknown: return false;
    }
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool decodeImage(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    switch (sniffImageFormat(bytes)) {
        case ImageFormat::Png: return decodePng(bytes, out, error);
        case ImageFormat::Jpeg: return decodeJpeg(bytes, out, error);
        case ImageFormat::Unknown: break;
    }
    error = "neither PNG nor JPEG data";
    return false;
}

bool openPngFile(const std::string& path, PendingPngFile& file, std::string& error, ExistingFile existing) {
    // Written under a temporary name in the same folder and put in place whole, so a crash or a full disk
    // leaves the old file (or none) or the whole new one, never half a picture, and a failure removes only
    // what this call created.
    struct stat found {};
    if (existing == ExistingFile::Replace && lstat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        error = "not a regular file: it is left as it is";
        return false;
    }
    std::string temporary;
    const int fd = openSaveTemporary(path, temporary, error);
    if (fd < 0) return false;
    file.path = path;
    file.temporary = std::move(temporary);
    file.fd = fd;
    file.existing = existing;
    return true;
}

// Puts an encoded file in place, or on failure removes its temporary file.
bool closePngFile(PendingPngFile& file, bool ok, std::string& error) {
    if (ok && fsync(file.fd) != 0) {
        error = std::string("write failed (") + std::strerror(errno) + ")";
        ok = false;
    }
    // Named while still open and locked, so a cleaner in another copy of the game leaves a live save alone; the
    // bytes are on the disk already, so the close that drops the lock has nothing left to fail.
    ok = ok && claimSavedName(file.temporary, file.path, file.existing, error);
    close(file.fd);
    file.fd = -1;
    if (!ok) std::remove(file.temporary.c_str());
    return ok;
}

// Past this many bytes of rows a picture (a frame of a large screen, 12 MB at 1536 x 2048) is deflated band by
// band, more slowly than in one buffer, rather than holding all its rows at once beside the scene's pictures.
constexpr std::size_t kLargestPngInOneBuffer = std::size_t{4} << 20;

bool finishPngFile(PendingPngFile& file, int width, int height, const std::uint32_t* pixels, bool withAlpha,
                   std::string& error) {
    if (file.fd < 0) {
        error = "the file was not opened";
        return false;
    }
    if (pngRowBytes(width, withAlpha) * static_cast<std::size_t>(height) > kLargestPngInOneBuffer) {
        SlicedPngEncoder encoder(std::move(file), width, height, pixels, withAlpha);
        while (!encoder.advance(std::chrono::steady_clock::time_point::max())) continue;
        file = encoder.file();
        if (!encoder.written()) error = encoder.error();
        return encoder.written();
    }
    return closePngFile(file, writePng(file.fd, width, height, pixels, withAlpha, error), error);
}

struct SlicedPngEncoder::State {
    PendingPngFile file;
    int width = 0, height = 0, nextRow = 0;
    const std::uint32_t* pixels = nullptr;
    bool withAlpha = true, done = false, written = false;
    std::string error;
    z_stream zs{};
    bool zsOpen = false;
    std::vector<std::uint8_t> band, packed;
};

SlicedPngEncoder::SlicedPngEncoder(PendingPngFile file, int width, int height, const std::uint32_t* pixels,
                                   bool withAlpha)
    : state_(new State) {
    State& st = *state_;
    st.file = std::move(file);
    st.width = width;
    st.height = height;
    st.pixels = pixels;
    st.withAlpha = withAlpha;
    st.zsOpen = deflateInit(&st.zs, kPngCompressionLevel) == Z_OK;
}

SlicedPngEncoder::~SlicedPngEncoder() {
    State& st = *state_;
    if (st.zsOpen) deflateEnd(&st.zs);
    if (!st.done && st.file.fd >= 0) {
        st.error = "abandoned";
        closePngFile(st.file, false, st.error);
    }
}

bool SlicedPngEncoder::advance(std::chrono::steady_clock::time_point deadline) {
    State& st = *state_;
    if (st.done) return true;
    const std::size_t stride = pngRowBytes(st.width, st.withAlpha);
    bool ok = st.zsOpen && st.file.fd >= 0 && st.width > 0 && st.height > 0 && st.pixels;
    if (!ok) st.error = st.file.fd < 0 ? "the file was not opened" : "PNG encoder failed (out of memory)";
    try {
        st.band.resize(stride * kBandRows);
        do {
            const int rows = std::min(kBandRows, st.height - st.nextRow);
            for (int y = 0; y < rows; ++y)
                pngRow(st.pixels + static_cast<std::size_t>(st.nextRow + y) * st.width, st.width, st.withAlpha,
                       st.band.data() + stride * y);
            st.nextRow += rows;
            const int flush = st.nextRow == st.height ? Z_FINISH : Z_NO_FLUSH;
            st.zs.next_in = st.band.data();
            st.zs.avail_in = static_cast<uInt>(stride * rows);
            int result = Z_OK;
            do {
                const std::size_t before = st.packed.size();
                const std::size_t room = std::max<std::size_t>(stride * kBandRows, 1 << 16);
                st.packed.resize(before + room);
                st.zs.next_out = st.packed.data() + before;
                st.zs.avail_out = static_cast<uInt>(room);
                result = deflate(&st.zs, flush);
                st.packed.resize(before + room - st.zs.avail_out);
            } while (ok && result == Z_OK && (st.zs.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
            ok = ok && (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR);
            if (!ok) st.error = "PNG encoder failed (deflate)";
        } while (ok && st.nextRow < st.height && std::chrono::steady_clock::now() < deadline);
    } catch (const std::bad_alloc&) {
        ok = false;
        st.error = "PNG encoder failed (out of memory)";
    }
    if (ok && st.nextRow < st.height) return false;
    ok = ok && writePngChunks(st.file.fd, st.width, st.height, st.withAlpha, st.packed.data(), st.packed.size(),
                              st.error);
    st.written = closePngFile(st.file, ok, st.error);
    st.done = true;
    st.band = {};
    st.packed = {};
    return true;
}

bool SlicedPngEncoder::written() const { return state_->written; }
const std::string& SlicedPngEncoder::error() const { return state_->error; }
const PendingPngFile& SlicedPngEncoder::file() const { return state_->file; }

bool encodePngFile(const std::string& path, int width, int height, const std::uint32_t* pixels, std::string& error,
                   bool withAlpha) {
    if (width <= 0 || height <= 0 || !pixels) {
        error = "nothing to save (empty image)";
        return false;
    }
    PendingPngFile file;
    return openPngFile(path, file, error) && finishPngFile(file, width, height, pixels, withAlpha, error);
}

}  // namespace lume
