#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/toolkit/RasterClip.h"
#include "game/toolkit/SpriteSheetGrid.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextureSource.h"
#include "platform/values/Value.h"

namespace gld {

// A run of a drawn clip's frames rasterised into cells of one size: the union of every frame's
// bounds, rounded up to whole pixels, widened by a pad on every side. Every frame keeps its place
// relative to the clip's registration point, so one offset (`cell_offset`, the cell's top-left
// corner in the clip's units) puts any of them back where the clip shows it.
//
// The cells are laid out on a sheet by SpriteSheetGrid and named in a Sparrow atlas description:
// pool, "__" and sequence (the pool alone when the sequence is empty), then the frame's index
// from 0 in at least four digits (OverlayPanel__healthBar0003).
class SpriteSequence {
public:
    using FrameCallback = std::function<void(const Value& args)>;

    // Owner and picture parts of the pack key; the maker sets them after create().
    std::string pool;
    std::string sequence;
    // One cell bitmap per frame, in frame order, each cell_width × cell_height.
    std::vector<Bitmap> sprites;
    int cell_width = 0;
    int cell_height = 0;
    Point cell_offset;
    int total_cells = 0;
    // Kept for callers; the layout works the cells per row out afresh.
    int max_width = 0;
    // The union of the frames' bounds, rounded up, without the pad.
    double source_width = 0;
    double source_height = 0;

    // Rasterises frames start_frame to end_frame (both included, counted from 1) of `clip`,
    // stepping them on `timeline` (the clip itself when null). 0 as the first frame means 1, 0 as
    // the last means the timeline's last. `filter_pad` pixels of room are added round every
    // frame's bounds; `crop`, when given, replaces the bounds of every frame and their union.
    // `onNewFrame(onNewFrameArgs)` runs after each frame is shown and before it is measured.
    //
    // A clip with a transform is drawn through it, so the pictures carry its scale, rotation and
    // position, and its colour transform is applied. A frame that draws nothing leaves its cell
    // clear.
    //
    // Throws std::out_of_range for frames outside the timeline, std::invalid_argument when the
    // cells have no size (a clip that draws nothing at a pad of 0) and std::length_error when a
    // frame or cell is larger than the platform's bitmaps.
    static SpriteSequence create(RasterClip& clip, RasterClip* timeline = nullptr, int start_frame = 0,
                                 int end_frame = 0, std::optional<Rectangle> crop = std::nullopt, int filter_pad = 5,
                                 FrameCallback onNewFrame = {}, const Value& onNewFrameArgs = {});
    // The same cells measured now and drawn when the sheet is (getSpriteSheet, sheetPainter): each
    // frame keeps a copy of the clip standing at it (RasterClip::snapshot), so what the clip does
    // afterwards does not change its pictures. `sprites` stays empty; frames of a clip that cannot
    // be copied are drawn at once. The same checks throw the same errors as create().
    static SpriteSequence createDeferred(RasterClip& clip, RasterClip* timeline = nullptr, int start_frame = 0,
                                         int end_frame = 0, std::optional<Rectangle> crop = std::nullopt,
                                         int filter_pad = 5, FrameCallback onNewFrame = {},
                                         const Value& onNewFrameArgs = {});
    // True for a sequence whose cells are drawn with its sheet.
    bool deferred() const { return pending_ != nullptr; }

    // The grid of the cells.
    SpriteSheetGrid grid() const { return SpriteSheetGrid(cell_width, cell_height, total_cells); }
    // A new sheet holding every cell at its place on the grid; with usePowerOfTwo a square of a
    // power-of-two side with the cells in its top-left corner. None without frames.
    std::optional<Bitmap> getSpriteSheet(bool usePowerOfTwo = false) const;
    // The sheet's size, as getSpriteSheet makes it (std::length_error when no bitmap can hold it);
    // 0 × 0 without frames.
    std::pair<int, int> sheetSize(bool usePowerOfTwo = false) const;
    // Makes the same sheet as getSpriteSheet when called, as late as the caller likes: it keeps
    // what it needs of the sequence (a sheet of no frames is 0 × 0).
    TextureSource::Painter sheetPainter(bool usePowerOfTwo = false) const;
    // The Sparrow description of the sheet, as text:
    //   <TextureAtlas imagePath=''><SubTexture name='P__S0000' x='0' y='0' width='w' height='h'/>…
    std::string getSparrowXML() const;
    // The atlas name of frame i (from 0).
    std::string frameName(int frame) const;
    // Frees every cell bitmap.
    void dispose();

    // The largest side and pixel count a frame, cell or sheet bitmap may have.
    static constexpr int kMaxBitmapSide = 16384;
    static constexpr long long kMaxBitmapPixels = 64ll * 1024 * 1024;

    struct PendingCells;

private:
    static SpriteSequence build(RasterClip& clip, RasterClip* timeline, int start_frame, int end_frame,
                                std::optional<Rectangle> crop, int filter_pad, const FrameCallback& onNewFrame,
                                const Value& onNewFrameArgs, bool deferCells);

    std::shared_ptr<const PendingCells> pending_;
};

}  // namespace gld
