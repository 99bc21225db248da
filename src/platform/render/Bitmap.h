#pragma once
#include <cstdint>
#include <vector>

namespace gld {

// A CPU picture: width × height pixels, each 0xAARRGGBB with PREMULTIPLIED alpha (cairo's
// CAIRO_FORMAT_ARGB32 layout on a little-endian machine). Backends convert as they upload.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row-major, width * height

    Bitmap() = default;
    Bitmap(int w, int h, std::uint32_t fill = 0)
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    void set(int x, int y, std::uint32_t argb) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = argb;
    }
};

}  // namespace gld
