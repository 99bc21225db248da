/*
 * Turns a range of a clip's frames into equal cells and lays them out as a sprite sheet with a
 * matching atlas description. build steps through the frames once, measures each and joins their
 * bounds into one union, which sets the cell size for all of them. The cells are then either drawn
 * at once into sprites or left in pending_, to be drawn when a sheet is asked for. getSpriteSheet
 * and getSparrowXML place cells by the same grid, so pixels and names agree.
 */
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
    // NaN and infinity are refused here too, since casting them to int would be undefined.
    if (!std::isfinite(length) || length > SpriteSequence::kMaxBitmapSide) {
        throw std::length_error("the " + std::string(what) + " of " + describe(clip) + " is " + std::to_string(length) +
                                " pixels, more than a bitmap can hold");
    }
    // The cast drops the fraction, so 46.2 gives 46; a zero or negative length gives 0.
    return length > 0 ? static_cast<int>(length) : 0;
}

// Two sides can each be within the limit while their product is not. The product is taken in long
// long so that it cannot overflow int.
void checkArea(int w, int h, const RasterClip& clip, const char* what) {
    if (static_cast<long long>(w) * h > SpriteSequence::kMaxBitmapPixels) {
        throw std::length_error("the " + std::string(what) + " of " + describe(clip) + " (" + std::to_string(w) +
                                " × " + std::to_string(h) + ") is more than a bitmap can hold");
    }
}

// Tells whether a rectangle can be measured and joined: an infinite or NaN member would spoil the
// union for every frame.
bool usable(const Rectangle& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           !r.isEmpty();
}

// Adds the pad on all four sides: (10, 20, 30, 40) with a pad of 2 becomes (8, 18, 34, 44).
Rectangle widened(const Rectangle& bounds, double pad) {
    return Rectangle{bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad};
}

}  // namespace

// The frames of a sequence before they are placed in their cells: each one's measure and either
// its pixels or (deferred) a copy of the clip standing at it, with what placing them needs.
struct SpriteSequence::PendingCells {
    struct Frame {
        Rectangle bounds;  // measured (or the crop); empty when nothing is drawn
        int width = 0;     // the frame's bitmap: its bounds widened by the pad
        int height = 0;
        std::shared_ptr<const RasterClip> clip;  // deferred: the clip at this frame
        Bitmap pixels;                           // else the frame, drawn at once
    };
    std::vector<Frame> frames;
    Matrix placed;
    ColorTransform colors;
    double pad = 0;
    // The union of all frame bounds without the pad, or the crop. It is filled in after the last
    // frame is measured, and cell() depends on it.
    Rectangle united;
    int cellWidth = 0;
    int cellHeight = 0;

    // Draws one frame into a bitmap of its own size. The shift comes after the clip's transform
    // and brings the widened corner to pixel (0, 0): bounds starting at x = -3.5 with a pad of 2
    // are moved right by 5.5.
    Bitmap drawFrame(const RasterClip& clip, const Frame& frame) const {
        Bitmap pixels(frame.width, frame.height, 0);
        if (!pixels.empty()) {
            const Rectangle w = widened(frame.bounds, pad);
            Matrix m = placed;
            m.concat(Matrix::translation(-w.x, -w.y));
            clip.draw(pixels, m, colors, true);
        }
        return pixels;
    }

    // Builds one full cell with the frame at its place inside the union, so the figure does not
    // jump between frames. An index past the end, or a frame that draws nothing, gives an empty
    // cell.
    Bitmap cell(std::size_t i) const {
        Bitmap cell(cellWidth, cellHeight, 0);
        if (i >= frames.size()) return cell;
        const Frame& frame = frames[i];
        // The local bitmap keeps a deferred frame's pixels alive while the reference below points
        // at them.
        const Bitmap drawn = frame.clip ? drawFrame(*frame.clip, frame) : Bitmap();
        const Bitmap& pixels = frame.clip ? drawn : frame.pixels;
        if (!pixels.empty()) {
            // The frame's widened corner lies (bounds − union) from the cell's corner.
            BitmapOps::copyPixels(pixels, cell, std::llround(frame.bounds.x - united.x),
                                  std::llround(frame.bounds.y - united.y));
        }
        return cell;
    }
};

SpriteSequence SpriteSequence::create(RasterClip& clip, RasterClip* timeline, int start_frame, int end_frame,
                                      std::optional<Rectangle> crop, int filter_pad, FrameCallback onNewFrame,
                                      const Value& onNewFrameArgs) {
    return build(clip, timeline, start_frame, end_frame, crop, filter_pad, onNewFrame, onNewFrameArgs, false);
}

SpriteSequence SpriteSequence::createDeferred(RasterClip& clip, RasterClip* timeline, int start_frame, int end_frame,
                                              std::optional<Rectangle> crop, int filter_pad, FrameCallback onNewFrame,
                                              const Value& onNewFrameArgs) {
    return build(clip, timeline, start_frame, end_frame, crop, filter_pad, onNewFrame, onNewFrameArgs, true);
}

SpriteSequence SpriteSequence::build(RasterClip& clip, RasterClip* timeline, int start_frame, int end_frame,
                                     std::optional<Rectangle> crop, int filter_pad, const FrameCallback& onNewFrame,
                                     const Value& onNewFrameArgs, bool deferCells) {
    // The timeline, when given, is what gets stepped, and its length limits the range; measuring
    // and drawing still use clip.
    RasterClip& steps = timeline ? *timeline : clip;
    const int total = steps.totalFrames();
    // A start of 0 means frame 1 and an end of 0 means the last frame. Other values outside the
    // timeline, or in reverse order, throw before any frame is touched.
    const int first = start_frame == 0 ? 1 : start_frame;
    const int last = end_frame == 0 ? total : end_frame;
    if (first < 1 || last > total || first > last) {
        throw std::out_of_range("frames " + std::to_string(first) + " to " + std::to_string(last) + " of " +
                                describe(clip) + " are outside its " + std::to_string(total) + " frames");
    }
    auto cells = std::make_shared<PendingCells>();
    cells->pad = filter_pad;
    const double pad = cells->pad;

    // A clip with a transform of its own is drawn through it, so the pictures carry its scale,
    // rotation, skew and position; every member of the matrix takes part in the test.
    cells->placed = clip.transform() == Matrix() ? Matrix() : clip.transform();
    cells->colors = clip.colorTransform();

    cells->frames.reserve(static_cast<std::size_t>(last - first + 1));
    Rectangle united;
    bool haveUnion = false;
    if (crop) {
        united = *crop;
        haveUnion = usable(*crop);
    }
    for (int f = first; f <= last; ++f) {
        steps.gotoAndStop(f);
        // Called after the step and before the measuring, so changes it makes to the clip count in
        // the bounds and in the picture.
        if (onNewFrame) onNewFrame(onNewFrameArgs);
        PendingCells::Frame frame;
        frame.bounds = crop ? *crop : clip.bounds(cells->placed);
        // A frame that draws nothing still takes its place in the list, so cell i is always frame
        // first + i. It takes no part in the union.
        if (!usable(frame.bounds)) {
            frame.bounds = Rectangle{};
            cells->frames.push_back(std::move(frame));
            continue;
        }
        if (!crop) {
            // Frames spanning x 10 to 30 and 20 to 50 give a union of 10 to 50. With a crop the
            // union is fixed from the start.
            united = haveUnion ? united.unionWith(frame.bounds) : frame.bounds;
            haveUnion = true;
        }
        const Rectangle w = widened(frame.bounds, pad);
        frame.width = bitmapSide(w.width, clip, "frame");
        frame.height = bitmapSide(w.height, clip, "frame");
        checkArea(frame.width, frame.height, clip, "frame");
        // The copy has to be taken now, because the next step moves the clip on. When the clip
        // gives no copy, the frame is drawn here even in a deferred sequence.
        if (deferCells) frame.clip = clip.snapshot();
        if (!frame.clip) frame.pixels = cells->drawFrame(clip, frame);
        cells->frames.push_back(std::move(frame));
    }

    SpriteSequence seq;
    // If no frame drew anything, the cell is made of the pad alone: a pad of 3 gives empty cells
    // of 6 × 6, and a pad of 0 throws below.
    if (!haveUnion) united = Rectangle{};
    // Rounded up before the pad is added: a union 40.2 wide with a pad of 3 gives 41 and a cell of
    // 47.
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
    // Where the cell's top left corner lies in the space the bounds were measured in, with the
    // clip's own transform applied.
    seq.cell_offset = Point{united.x - pad, united.y - pad};
    seq.total_cells = static_cast<int>(cells->frames.size());
    cells->united = united;
    cells->cellWidth = cw;
    cells->cellHeight = ch;

    // sprites stays empty in a deferred sequence; getSpriteSheet looks at pending_ first.
    if (deferCells) {
        seq.pending_ = std::move(cells);
        return seq;
    }
    seq.sprites.reserve(cells->frames.size());
    for (std::size_t i = 0; i < cells->frames.size(); ++i) {
        seq.sprites.push_back(cells->cell(i));
        // Each frame's own bitmap is let go once its cell is made, so the two full sets are not
        // held together.
        cells->frames[i].pixels = Bitmap();
    }
    return seq;
}

// Gives the sheet's size without drawing it, or 0 × 0 when there are no frames. The sides are
// checked before the product, and the 64-bit numbers hold values past the int range until then.
std::pair<int, int> SpriteSequence::sheetSize(bool usePowerOfTwo) const {
    const SpriteSheetGrid g = grid();
    if (g.frames() == 0) return {0, 0};
    std::int64_t w = g.sheetWidth();
    std::int64_t h = g.sheetHeight();
    // A power-of-two sheet is square, with the grid's side used for both width and height.
    if (usePowerOfTwo) w = h = g.powerOfTwoSide();
    if (w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > kMaxBitmapPixels) {
        throw std::length_error("the sheet of " + (sequence.empty() ? pool : pool + "__" + sequence) + " (" +
                                std::to_string(w) + " × " + std::to_string(h) + ") is more than a bitmap can hold");
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Bitmap> SpriteSequence::getSpriteSheet(bool usePowerOfTwo) const {
    const SpriteSheetGrid g = grid();
    if (g.frames() == 0) return std::nullopt;
    const auto [w, h] = sheetSize(usePowerOfTwo);
    Bitmap sheet(w, h, 0);
    for (int i = 0; i < total_cells; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Deferred cells are drawn one at a time here and dropped after copying, and again on each
        // later call.
        if (pending_) {
            BitmapOps::copyPixels(pending_->cell(at), sheet, g.cellX(i), g.cellY(i));
        } else if (at < sprites.size()) {
            BitmapOps::copyPixels(sprites[at], sheet, g.cellX(i), g.cellY(i));
        }
    }
    return sheet;
}

// The painter keeps a SpriteSequence of its own, so it can still draw the sheet after this one is
// disposed. It gives an empty bitmap when there are no frames.
TextureSource::Painter SpriteSequence::sheetPainter(bool usePowerOfTwo) const {
    auto kept = std::make_shared<const SpriteSequence>(*this);
    return [kept, usePowerOfTwo] {
        std::optional<Bitmap> sheet = kept->getSpriteSheet(usePowerOfTwo);
        return sheet ? std::move(*sheet) : Bitmap();
    };
}

// Frame 7 of pool "a" and sequence "b" is "a__b0007". The zeros keep names in frame order when
// sorted as text, up to 9999; longer numbers keep all their digits.
std::string SpriteSequence::frameName(int frame) const {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%04d", frame);
    return (sequence.empty() ? pool : pool + "__" + sequence) + digits;
}

std::string SpriteSequence::getSparrowXML() const {
    const SpriteSheetGrid g = grid();
    std::string xml = "<TextureAtlas imagePath=''>";
    for (int i = 0; i < g.frames(); ++i) {
        // Names count from 0, not from the clip's first frame. The name is the only free text
        // here, so it alone goes through AtlasText::attribute.
        xml += "<SubTexture name='" + AtlasText::attribute(frameName(i)) + "' x='" + std::to_string(g.cellX(i)) +
               "' y='" + std::to_string(g.cellY(i)) + "' width='" + std::to_string(cell_width) + "' height='" +
               std::to_string(cell_height) + "'/>";
    }
    xml += "</TextureAtlas>";
    return xml;
}

// Lets go of the cells and of this sequence's hold on the deferred frames; the measures, such as
// cell_width and total_cells, stay readable.
void SpriteSequence::dispose() {
    sprites.clear();
    sprites.shrink_to_fit();
    pending_.reset();
}

}  // namespace gld
