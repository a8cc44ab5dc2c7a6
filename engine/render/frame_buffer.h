// The frame: a premultiplied ARGB32 surface at the window's pixel size that the director draws into.
#pragma once
#include <cstdint>
#include <string>

#include "engine/base/color.h"

namespace lume {

struct RenderTarget;

class FrameBuffer {
public:
    FrameBuffer();
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    void resize(int widthPixels, int heightPixels);
    int width() const;
    int height() const;
    void clear(Color4B color);
    RenderTarget* target();
    // Top row first, stride = width * 4.
    const std::uint32_t* pixels() const;
    // PNG of the frame; false with the reason in error.
    bool savePng(const std::string& path, std::string& error) const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace lume
