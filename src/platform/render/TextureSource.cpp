/*
 * Holds a picture's pixels, either a bitmap filled with 0 at construction or one made later by a
 * painter. The painted bitmap must match the declared width and height; on a mismatch or a
 * std::exception, a bitmap filled with 0 takes its place. A shared atomic counter tracks live
 * sources.
 */
#include "platform/render/TextureSource.h"

#include <atomic>
#include <exception>
#include <string>

#include "platform/base/Trace.h"

namespace gld {
namespace {
std::atomic<std::int64_t> live{0};
}

// The live count goes up here and down in the destructor; s++ returns the old value, so the first
// serial is 1.
std::uint64_t TextureSource::nextSerial() {
    static std::atomic<std::uint64_t> s{1};
    ++live;
    return s++;
}

TextureSource::TextureSource(int width, int height, Painter painter, bool smoothing)
    : painter_(std::move(painter)),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      smoothing_(smoothing),
      serial_(nextSerial()) {
    if (!painter_) bitmap_ = Bitmap(width_, height_, 0);
}

void TextureSource::paint() const {
    // Taken out first: whatever the painter does, it runs once.
    const Painter painter = std::move(painter_);
    // Moving from a callable does not promise to leave it empty, hence the explicit null.
    painter_ = nullptr;
    std::string failure;
    try {
        Bitmap made = painter();
        if (made.width == width_ && made.height == height_ &&
            made.pixels.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
            bitmap_ = std::move(made);
            return;
        }
        failure = "it painted " + std::to_string(made.width) + " x " + std::to_string(made.height);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Trace::line("TextureSource: the pixels of a " + std::to_string(width_) + " x " + std::to_string(height_) +
                " picture could not be painted (" + failure + "); it shows nothing");
    bitmap_ = Bitmap(width_, height_, 0);
}

TextureSource::~TextureSource() { --live; }

std::int64_t TextureSource::liveCount() { return live.load(); }

}  // namespace gld
