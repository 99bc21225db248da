#include "game/toolkit/SpriteSequence.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/toolkit/AtlasText.h"
#include "game/toolkit/BitmapOps.h"

namespace gld {
namespace {

std::string describe(const RasterClip& clip) {
    std::string name = clip.className();
    return name.empty() ? std::string("an unnamed clip") : "clip " + name;
}

// A bitmap side from a measured length; refuses what the platform could not hold.
int bitmapSide(double length, const RasterClip& clip, const char* what) {
    if (!std::isfinite(length) || length > SpriteSequence::kMaxBitmapSide) {
        throw std::length_error("the " + std::string(what) + " of " + describe(clip) + " is " +
                                std::to_string(length) + " pixels, more than a bitmap can hold");
    }
    return length > 0 ? static_cast<int>(length) : 0;
}

void checkArea(int w, int h, const RasterClip& clip, const char* what) {
    if (static_cast<long long>(w) * h > SpriteSequence::kMaxBitmapPixels) {
        throw std::length_error("the " + std::string(what) + " of " + describe(clip) + " (" + std::to_string(w) + " × " +
                                std::to_string(h) + ") is more than a bitmap can hold");
    }
}

bool usable(const Rectangle& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           !r.isEmpty();
}

struct DrawnFrame {
    Rectangle bounds;  // measured (or the crop); empty when nothing was drawn
    Bitmap pixels;     // the frame at its widened bounds
};

}  // namespace

SpriteSequence SpriteSequence::create(RasterClip& clip, RasterClip* timeline, int start_frame, int end_frame,
                                      std::optional<Rectangle> crop, int filter_pad, FrameCallback onNewFrame,
                                      const Value& onNewFrameArgs) {
    RasterClip& steps = timeline ? *timeline : clip;
    const int total = steps.totalFrames();
    const int first = start_frame == 0 ? 1 : start_frame;
    const int last = end_frame == 0 ? total : end_frame;
    if (first < 1 || last > total || first > last) {
        throw std::out_of_range("frames " + std::to_string(first) + " to " + std::to_string(last) + " of " +
                                describe(clip) + " are outside its " + std::to_string(total) + " frames");
    }
    const double pad = filter_pad;

    // A clip with a transform of its own is drawn through it, so the pictures carry its scale,
    // rotation, skew and position; every member of the matrix takes part in the test.
    const Matrix placed = clip.transform() == Matrix() ? Matrix() : clip.transform();
    const ColorTransform colors = clip.colorTransform();

    std::vector<DrawnFrame> frames;
    frames.reserve(static_cast<std::size_t>(last - first + 1));
    Rectangle united;
    bool haveUnion = false;
    if (crop) {
        united = *crop;
        haveUnion = usable(*crop);
    }
    for (int f = first; f <= last; ++f) {
        steps.gotoAndStop(f);
        if (onNewFrame) onNewFrame(onNewFrameArgs);
        DrawnFrame frame;
        frame.bounds = crop ? *crop : clip.bounds(placed);
        if (!usable(frame.bounds)) {
            frame.bounds = Rectangle{};
            frames.push_back(std::move(frame));
            continue;
        }
        if (!crop) {
            united = haveUnion ? united.unionWith(frame.bounds) : frame.bounds;
            haveUnion = true;
        }
        const Rectangle widened{frame.bounds.x - pad, frame.bounds.y - pad, frame.bounds.width + 2 * pad,
                                frame.bounds.height + 2 * pad};
        const int w = bitmapSide(widened.width, clip, "frame");
        const int h = bitmapSide(widened.height, clip, "frame");
        checkArea(w, h, clip, "frame");
        frame.pixels = Bitmap(w, h, 0);
        if (!frame.pixels.empty()) {
            Matrix m = placed;
            m.concat(Matrix::translation(-widened.x, -widened.y));
            clip.draw(frame.pixels, m, colors, true);
        }
        frames.push_back(std::move(frame));
    }

    SpriteSequence seq;
    if (!haveUnion) united = Rectangle{};
    seq.source_width = std::ceil(united.width);
    seq.source_height = std::ceil(united.height);
    const int cw = bitmapSide(seq.source_width + 2 * pad, clip, "cell");
    const int ch = bitmapSide(seq.source_height + 2 * pad, clip, "cell");
    if (cw <= 0 || ch <= 0) {
        throw std::invalid_argument("the cells of " + describe(clip) + " have no size (nothing drawn at a pad of " +
                                    std::to_string(filter_pad) + ")");
    }
    checkArea(cw, ch, clip, "cell");
    seq.cell_width = cw;
    seq.cell_height = ch;
    seq.cell_offset = Point{united.x - pad, united.y - pad};

    seq.sprites.reserve(frames.size());
    for (DrawnFrame& frame : frames) {
        Bitmap cell(cw, ch, 0);
        if (!frame.pixels.empty()) {
            // The frame's widened corner lies (bounds − union) from the cell's corner.
            BitmapOps::copyPixels(frame.pixels, cell, std::llround(frame.bounds.x - united.x),
                                  std::llround(frame.bounds.y - united.y));
        }
        frame.pixels = Bitmap();
        seq.sprites.push_back(std::move(cell));
    }
    seq.total_cells = static_cast<int>(seq.sprites.size());
    return seq;
}

std::optional<Bitmap> SpriteSequence::getSpriteSheet(bool usePowerOfTwo) const {
    const SpriteSheetGrid g = grid();
    if (g.frames() == 0) return std::nullopt;
    std::int64_t w = g.sheetWidth();
    std::int64_t h = g.sheetHeight();
    if (usePowerOfTwo) w = h = g.powerOfTwoSide();
    if (w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > kMaxBitmapPixels) {
        throw std::length_error("the sheet of " + (sequence.empty() ? pool : pool + "__" + sequence) + " (" +
                                std::to_string(w) + " × " + std::to_string(h) + ") is more than a bitmap can hold");
    }
    Bitmap sheet(static_cast<int>(w), static_cast<int>(h), 0);
    for (int i = 0; i < total_cells && i < static_cast<int>(sprites.size()); ++i) {
        BitmapOps::copyPixels(sprites[static_cast<std::size_t>(i)], sheet, g.cellX(i), g.cellY(i));
    }
    return sheet;
}

std::string SpriteSequence::frameName(int frame) const {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%04d", frame);
    return (sequence.empty() ? pool : pool + "__" + sequence) + digits;
}

std::string SpriteSequence::getSparrowXML() const {
    const SpriteSheetGrid g = grid();
    std::string xml = "<TextureAtlas imagePath=''>";
    for (int i = 0; i < g.frames(); ++i) {
        xml += "<SubTexture name='" + AtlasText::attribute(frameName(i)) + "' x='" + std::to_string(g.cellX(i)) + "' y='" +
               std::to_string(g.cellY(i)) + "' width='" + std::to_string(cell_width) + "' height='" +
               std::to_string(cell_height) + "'/>";
    }
    xml += "</TextureAtlas>";
    return xml;
}

void SpriteSequence::dispose() {
    sprites.clear();
    sprites.shrink_to_fit();
}

}  // namespace gld
