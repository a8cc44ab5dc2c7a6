// Image files: the PNG round trip, and bad files that must log one error and give an empty texture.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_data.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

// Small pictures are deflated in one buffer, large ones (a frame of a large screen) band by band.
TEST(Image, PngRoundTripKeepsPremultipliedPixels) {
    test::Harness h;
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{37, 11} /* odd sizes catch stride mistakes */, Case{1031, 1025}}) {
        std::mt19937 random(3);
        std::vector<std::uint32_t> px(static_cast<std::size_t>(c.w) * c.h);
        for (std::uint32_t& p : px) {
            const std::uint32_t a = random() & 0xff;
            auto channel = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(random() % (a + 1)); };
            p = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
        }
        px[0] = 0xffffffff;
        px[1] = 0x00000000;
        const std::string path = h.writableDir() + "/round.png";
        std::string error;
        ASSERT_TRUE(encodePngFile(path, c.w, c.h, px.data(), error)) << error;
        DecodedImage decoded;
        ASSERT_TRUE(decodeImage(test::readBytes(path), decoded, error)) << error;
        ASSERT_EQ(decoded.width, c.w);
        ASSERT_EQ(decoded.height, c.h);
        for (std::size_t i = 0; i < px.size(); ++i) ASSERT_EQ(decoded.pixels[i], px[i]) << c.w << " pixel " << i;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.writableDir()), {}), 1) << "a temporary left";
    }
}

// The writer hands the panel a copy made as the file reads back, so the saved file need not be decoded: for every
// kind of pixel (opaque, clear, translucent, a colour above its alpha) and with or without alpha, the copy is what
// decoding the file gives, and the pixels it was made from are left as they were. The top rows are opaque, long
// enough for the runs copied whole, and one opaque run ends on a translucent pixel.
TEST(Image, ACopyAsReadBackHoldsWhatTheSavedFileDecodesTo) {
    test::Harness h;
    constexpr int kW = 29, kH = 40, kOpaqueRows = 30;
    std::mt19937 random(11);
    std::vector<std::uint32_t> px(kW * kH);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<std::uint32_t>(random()) | (i < std::size_t{kW} * kOpaqueRows ? 0xff000000u : 0);
    px[kW * kOpaqueRows / 2] = 0x80402010u;
    px[0] = 0xff102030u;
    px[1] = 0;
    px[2] = 0x10ffffffu;  // colour above alpha: straight alpha clamps it
    const std::vector<std::uint32_t> original = px;
    for (const bool withAlpha : {true, false}) {
        const std::string path = h.writableDir() + (withAlpha ? "/alpha.png" : "/opaque.png");
        std::string error;
        ASSERT_TRUE(encodePngFile(path, kW, kH, px.data(), error, withAlpha)) << error;
        DecodedImage decoded;
        ASSERT_TRUE(decodeImage(test::readBytes(path), decoded, error)) << error;
        std::vector<std::uint32_t> copy(px.size());
        copyAsReadBackFromPng(px.data(), copy.data(), px.size(), withAlpha);
        EXPECT_EQ(px, original) << "with alpha " << withAlpha;
        for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(copy[i], decoded.pixels[i]) << "pixel " << i << ", alpha " << withAlpha;
        std::vector<std::uint32_t> inPlace = px;
        asReadBackFromPng(inPlace.data(), inPlace.size(), withAlpha);
        EXPECT_EQ(inPlace, copy) << "with alpha " << withAlpha;
    }
}

namespace {
// Whether each page wholly inside count pixels from pixels is in memory now.
std::vector<bool> residentPages(const std::uint32_t* pixels, std::size_t count) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + count * sizeof(std::uint32_t)) / page * page;
    std::vector<unsigned char> in((last - first) / page);
    if (mincore(reinterpret_cast<void*>(first), last - first, in.data()) != 0) return {};
    std::vector<bool> resident;
    for (unsigned char v : in) resident.push_back((v & 1) != 0);
    return resident;
}
}  // namespace

TEST(Image, TheClearRowsOfADecodedPictureTakeNoMemoryAndStayClear) {
    test::Harness h;
    // Ink in the top quarter and a line across the middle: the rest is clear, as around much of the game's art.
    constexpr int kW = 512, kH = 640, kInked = 160, kLine = 320;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH, 0);
    for (int i = 0; i < kW * kInked; ++i) px[static_cast<std::size_t>(i)] = 0x80402010u;
    for (int x = 0; x < kW; ++x) px[static_cast<std::size_t>(kLine) * kW + x] = 0xff102030u;
    const std::string path = h.writableDir() + "/clear_rows.png";
    std::string error;
    ASSERT_TRUE(encodePngFile(path, kW, kH, px.data(), error)) << error;
    DecodedImage decoded;
    ASSERT_TRUE(decodeImage(test::readBytes(path), decoded, error)) << error;
    const std::vector<bool> resident = residentPages(decoded.pixels.get(), px.size());
    ASSERT_FALSE(resident.empty());
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(decoded.pixels.get());
    const std::size_t skipped = ((page - begin % page) % page) / sizeof(std::uint32_t);  // before the first page
    std::size_t released = 0;
    for (std::size_t k = 0; k < resident.size(); ++k) {
        const std::size_t from = skipped + k * page / sizeof(std::uint32_t);
        const bool clear = std::all_of(px.begin() + static_cast<std::ptrdiff_t>(from),
                                       px.begin() + static_cast<std::ptrdiff_t>(from + page / sizeof(std::uint32_t)),
                                       [](std::uint32_t v) { return v == 0; });
        EXPECT_EQ(resident[k], !clear) << "page " << k << (clear ? " is clear" : " holds ink");
        released += clear ? 1 : 0;
    }
    EXPECT_GT(released, resident.size() / 2);
    // Given back, the pages still read as the clear pixels they held, and take what is written into them.
    ASSERT_TRUE(std::equal(px.begin(), px.end(), decoded.pixels.get()));
    decoded.pixels[px.size() - 1] = 0xffffffffu;
    EXPECT_EQ(decoded.pixels[px.size() - 1], 0xffffffffu);
}

TEST(Image, BadFilesLogOneErrorNamingTheFileAndGiveAnEmptyTexture) {
    test::Harness h;
    const std::string dir = h.writableDir() + "/";
    test::writeSolidPng(dir + "good.png", 4, 4, 0xff336699);
    std::vector<std::uint8_t> png = test::readBytes(dir + "good.png");
    test::writeBytes(dir + "truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2));
    test::writeText(dir + "garbage.jpg", "this is not a picture at all");
    // JPEG bytes under a PNG name: a start-of-image marker and an end-of-image marker.
    test::writeBytes(dir + "jpeg_named.png", {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0xff, 0xd9});
    test::writeBytes(dir + "empty.png", {});
    struct Case {
        const char* file;
        const char* reason;  // a word the error must contain
    } cases[] = {
        {"missing.png", ""},
        {"truncated.png", "truncated"},
        {"garbage.jpg", "neither PNG nor JPEG"},
        {"jpeg_named.png", "JPEG data, not PNG"},
        {"empty.png", "empty"},
    };
    TextureCache& cache = Director::getInstance()->getTextureCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearLines();
        const std::string name = dir + c.file;
        Texture2D* t = cache.addImage(name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isEmpty());
        EXPECT_EQ(t->getContentSize(), Size(0, 0));
        cache.addImage(name);  // asked again: no second error
        ASSERT_EQ(h.errorLines().size(), 1u);
        EXPECT_NE(h.errorLines()[0].find(name), std::string::npos) << h.errorLines()[0];
        EXPECT_NE(h.errorLines()[0].find(c.reason), std::string::npos) << h.errorLines()[0];
    }
    h.clearLines();
    Texture2D* good = cache.addImage(dir + "good.png");
    EXPECT_EQ(good->getContentSize(), Size(4, 4));
    EXPECT_EQ(good->pixels()[0], 0xff336699u);
    EXPECT_TRUE(h.errorLines().empty());
}

namespace {

// The standard CRC-32 of PNG chunks, so a crafted header passes libpng's own check.
std::uint32_t pngCrc(const std::uint8_t* data, std::size_t n) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PNG signature and a valid header chunk claiming the size; no pixel data follows.
std::vector<std::uint8_t> pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putBigEndian(png, 13, 4);
    const std::size_t chunk = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    putBigEndian(png, width, 4);
    putBigEndian(png, height, 4);
    png.insert(png.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    putBigEndian(png, pngCrc(png.data() + chunk, png.size() - chunk), 4);
    return png;
}

// A real JPEG whose frame header is changed to claim the size: the scan data stays that of the real picture.
std::vector<std::uint8_t> jpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> jpeg = test::readBytes(test::Harness::assetsDir() + "/Spa_bg.jpg");
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {  // baseline frame: length, precision, height, width
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no baseline frame header in Spa_bg.jpg";
    return jpeg;
}

}  // namespace

// A few hundred bytes may claim gigabytes of pixels: the size is read from the header and refused first.
TEST(Image, PicturesLargerThanTheLimitAreRefusedBeforeTheirPixelsAreMade) {
    test::Harness h;
    std::vector<std::uint32_t> row(kMaxPictureSide + 1, 0xff204080u);
    const std::string atLimit = h.writableDir() + "/at_limit.png", overLimit = h.writableDir() + "/over_limit.png";
    std::string error;
    ASSERT_TRUE(encodePngFile(atLimit, kMaxPictureSide, 1, row.data(), error)) << error;
    ASSERT_TRUE(encodePngFile(overLimit, 1, kMaxPictureSide + 1, row.data(), error)) << error;
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } refused[] = {
        {"PNG header of 100000 x 100000", pngHeaderClaiming(100000, 100000)},
        {"whole PNG one pixel too tall", test::readBytes(overLimit)},
        {"JPEG claiming 4096 x 65452", jpegClaiming(4096, 65452)},
        {"JPEG one pixel too wide", jpegClaiming(kMaxPictureSide + 1, 16)},
        // Found by the image fuzzer: stray bytes after a segment hide the frame header from a walk that stops
        // at them, while the decoder skips them and allocates 63752 x 63495.
        {"JPEG with stray bytes before its frame header",
         {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00, 0x01, 0x01, 0xff, 0xff, 0xff,
          0xff, 0xff, 0x01, 0x00, 0x00, 0x2a, 0xff, 0xc0, 0x00, 0x0b, 0x08, 0xf8, 0x07, 0xf9, 0x08, 0x01,
          0x01, 0x11, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x30, 0xff, 0xd9}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        DecodedImage decoded;
        EXPECT_FALSE(decodeImage(c.bytes, decoded, error));
        EXPECT_NE(error.find("larger than the limit of 4096 x 4096"), std::string::npos) << error;
        EXPECT_EQ(decoded.pixels, nullptr);
    }
    DecodedImage decoded;
    ASSERT_TRUE(decodeImage(test::readBytes(atLimit), decoded, error)) << error;
    EXPECT_EQ(decoded.width, kMaxPictureSide);
    // Through the cache: one error naming the file, and an empty texture.
    Texture2D* t = Director::getInstance()->getTextureCache().addImage(overLimit);
    EXPECT_TRUE(t->isEmpty());
    ASSERT_EQ(h.errorLines().size(), 1u);
    EXPECT_NE(h.errorLines()[0].find(overLimit), std::string::npos) << h.errorLines()[0];
}

TEST(Image, SavingIntoAnUnwritableFolderReportsFailure) {
    test::Harness h;
    FrameBuffer frame;
    frame.resize(4, 4);
    frame.clear(Color4B{0, 0, 0, 255});
    std::string error;
    EXPECT_FALSE(frame.savePng("/nonexistent-folder/frame.png", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// A save goes through a temporary file renamed into place: what stood at the path is either kept whole
// (the save failed) or replaced whole, nothing else is left behind, and a path that is not a regular file
// (a device, a pipe) is never touched.
TEST(Image, SavingReplacesWholeOrLeavesEverythingAsItWas) {
    test::Harness h;
    const std::string folder = h.writableDir() + "/";
    auto entries = [&folder] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::uint32_t pixels[4] = {0xff112233, 0xff445566, 0x80000000, 0};
    std::string error;

    const std::string picture = folder + "picture.png";
    ASSERT_TRUE(encodePngFile(picture, 2, 2, pixels, error)) << error;
    const auto firstSize = std::filesystem::file_size(picture);
    EXPECT_EQ(std::filesystem::status(picture).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
    ASSERT_TRUE(encodePngFile(picture, 2, 2, pixels, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(picture), firstSize);
    EXPECT_EQ(entries(), std::vector<std::string>{"picture.png"});

    const std::string pipe = folder + "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(encodePngFile(pipe, 2, 2, pixels, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(entries(), (std::vector<std::string>{"picture.png", "pipe.png"}));

    EXPECT_FALSE(encodePngFile("/dev/null", 2, 2, pixels, error));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A write that fails part way (here a file size limit, as a full disk would) says why in the system's words,
// and leaves nothing behind.
TEST(Image, AWriteThatFailsPartWaySaysWhy) {
    test::Harness h;
    constexpr int kSide = 256;  // noise, so the file is far larger than the limit and the write buffer
    std::mt19937 random(7);
    std::vector<std::uint32_t> noise(kSide * kSide);
    for (std::uint32_t& p : noise) p = 0xff000000u | (random() & 0xffffffu);
    const std::string path = h.writableDir() + "/too_big.png";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool saved = encodePngFile(path, kSide, kSide, noise.data(), error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(h.writableDir()));
}

namespace {

// A JPEG of width x height pixels, each given by colourAt (0xRRGGBB; a grey picture takes the blue byte), at the
// best quality, so its pixels decode to within a step or two of what was written.
std::vector<std::uint8_t> writeJpeg(int width, int height, bool grey, std::uint32_t (*colourAt)(int x, int y)) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    const int channels = grey ? 1 : 3;
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colourAt(x, y);
            for (int k = 0; k < channels; ++k)  // red, green, blue; a grey picture's one byte is the lowest
                row[static_cast<std::size_t>(x * channels + k)] = static_cast<unsigned char>(c >> 8 * (channels - 1 - k));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

}  // namespace

// A JPEG decodes to opaque pixels in the texture's order (alpha, red, green, blue from the top byte), colour or grey.
TEST(Image, AJpegDecodesToOpaquePixelsInTheTexturesOrder) {
    const struct {
        const char* what;
        bool grey;
        std::uint32_t (*colourAt)(int, int);
    } cases[] = {
        {"colour, red left and blue right", false,
         [](int x, int) -> std::uint32_t { return x < 16 ? 0xc82818 : 0x1e3cdc; }},
        {"grey", true, [](int, int) -> std::uint32_t { return 0x80; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(decodeImage(writeJpeg(32, 16, c.grey, c.colourAt), image, error)) << error;
        ASSERT_EQ(image.width, 32);
        ASSERT_EQ(image.height, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x : {3, 28}) {
                const std::uint32_t want = c.grey ? 0x808080u : c.colourAt(x, y);
                const std::uint32_t got = image.pixels[static_cast<std::size_t>(y) * 32 + x];
                EXPECT_EQ(got >> 24, 0xffu);
                for (int shift : {16, 8, 0})
                    EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((want >> shift) & 0xff), 3)
                        << "pixel " << x << "," << y << " channel at bit " << shift;
            }
        }
    }
}

// A file that starts as a JPEG goes only through the JPEG decoder: SDL_image would otherwise sniff the bytes and
// hand them to whichever of its other decoders claims them (an SVG here, which leaks, found by the image fuzzer).
TEST(Image, AJpegIsDecodedOnlyAsAJpeg) {
    const std::string text = "\xff\xd8\xff<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                             "<rect width=\"4\" height=\"4\" fill=\"red\"/></svg>\xff\xd9";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    ASSERT_EQ(sniffImageFormat(bytes), ImageFormat::Jpeg);
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, image, error));
    EXPECT_EQ(error.rfind("damaged JPEG", 0), 0u) << error;
}

// Found by the image fuzzer once libpng was built into it: a text chunk of a tiny file claimed 2 GB, which libpng
// allocated before reading it. A chunk must fit in the file.
TEST(Image, APngChunkLongerThanTheFileIsRefusedBeforeAnythingIsAllocatedForIt) {
    test::Harness h;
    const std::vector<std::uint32_t> pixels(4, 0xff204080u);
    const std::string path = h.writableDir() + "/small.png";
    std::string error;
    ASSERT_TRUE(encodePngFile(path, 2, 2, pixels.data(), error)) << error;
    std::vector<std::uint8_t> bytes = test::readBytes(path);
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;  // the signature, then the header chunk
    const std::vector<std::uint8_t> claim = {0x7f, 0x00, 0x00, 0x00, 't', 'E', 'X', 't', 'a', 0, 'b'};
    bytes.insert(bytes.begin() + kAfterHeader, claim.begin(), claim.end());
    DecodedImage decoded;
    EXPECT_FALSE(decodeImage(bytes, decoded, error));
    EXPECT_NE(error.find("a chunk claims 2130706432 bytes, more than the file holds"), std::string::npos) << error;
    EXPECT_EQ(decoded.pixels, nullptr);
    bytes.erase(bytes.begin() + kAfterHeader, bytes.begin() + kAfterHeader + claim.size());
    EXPECT_TRUE(decodeImage(bytes, decoded, error)) << error;
}
