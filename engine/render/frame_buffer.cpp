// The frame buffer: the window-sized surface every frame is composited into, and its PNG snapshot.
#include "engine/render/frame_buffer.h"

#include <pixman.h>

#include <algorithm>
#include <memory>
#include <new>

#include "engine/render/image.h"
#include "engine/render/texture_data.h"

namespace lume {

struct FrameBuffer::Impl {
    int width = 0, height = 0;
    // A pixel buffer as every other surface's, so it starts at a page as they do: a copy between a
    // page-aligned surface and a heap block 16 bytes past a page (the settled copy into the frame) ran at a
    // fifth of memcpy's speed, each load waiting on a store it only seemed to alias.
    PixelBuffer pixels;
    RenderTarget target;

    void release() {
        target.settle();
        if (target.image) pixman_image_unref(target.image);
        // Forgetting the image keeps a second release() from dropping the same reference twice.
        target = RenderTarget{};
    }
};

FrameBuffer::FrameBuffer() : impl_(new Impl) {}

FrameBuffer::~FrameBuffer() {
    impl_->release();
    delete impl_;
}

void FrameBuffer::resize(int widthPixels, int heightPixels) {
    widthPixels = std::max(widthPixels, 0);
    heightPixels = std::max(heightPixels, 0);
    if (widthPixels == impl_->width && heightPixels == impl_->height && impl_->pixels.get()) return;
    impl_->release();
    impl_->pixels = PixelBuffer();
    impl_->width = impl_->height = 0;
    const std::size_t count = static_cast<std::size_t>(widthPixels) * heightPixels;
    if (count == 0) return;
    try {
        impl_->pixels = PixelBuffer::zeroed(count);
    } catch (const std::bad_alloc&) {
        return;
    }
    impl_->width = widthPixels;
    impl_->height = heightPixels;
    impl_->target.image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, widthPixels, heightPixels,
                                                            impl_->pixels.get(), widthPixels * 4);
    impl_->target.width = widthPixels;
    impl_->target.height = heightPixels;
}

int FrameBuffer::width() const { return impl_->width; }
int FrameBuffer::height() const { return impl_->height; }

void FrameBuffer::clear(Color4B color) {
    if (!impl_->pixels.get()) return;
    impl_->target.settle();
    const std::uint32_t straight = (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) |
                                   (std::uint32_t{color.g} << 8) | color.b;
    // Written when first read or drawn over; a frame whose background covers it never writes it.
    impl_->target.fillPixel = premultiply(straight);
    impl_->target.fillPending = true;
}

RenderTarget* FrameBuffer::target() { return impl_->target.image ? &impl_->target : nullptr; }

// Const, yet it may write the pending fill into the pixels. The pointer lasts until a resize() to
// another size.
const std::uint32_t* FrameBuffer::pixels() const {
    impl_->target.settle();
    return impl_->pixels.get();
}

bool FrameBuffer::savePng(const std::string& path, std::string& error) const {
    impl_->target.settle();
    // An empty buffer passes null pixels here, which the encoder refuses with a reason in error.
    return encodePngFile(path, impl_->width, impl_->height, impl_->pixels.get(), error);
}

}  // namespace lume
