/*
 * Chooses how many equal cells go in a row and derives cell corners and sheet sizes from that
 * choice. The constructor does the search once, and the corner and size methods only read its
 * results. An empty grid keeps its fields at 0, and the frame range test then keeps cellX and
 * cellY from dividing by 0.
 */
#include "game/toolkit/SpriteSheetGrid.h"

#include <algorithm>
#include <limits>

namespace gld {

std::int64_t SpriteSheetGrid::nextPowerOfTwo(std::int64_t n) {
    std::int64_t p = 1;
    while (p < n && p < (std::int64_t{1} << 62)) p <<= 1;
    return p;
}

SpriteSheetGrid::SpriteSheetGrid(int cellWidth, int cellHeight, int frames) {
    if (cellWidth <= 0 || cellHeight <= 0 || frames <= 0) return;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    frames_ = frames;
    std::int64_t p = nextPowerOfTwo(std::max(cellWidth, cellHeight));
    std::int64_t perRow = 0;
    std::int64_t rows = 0;
    // Ends: the rows' height shrinks as P grows, so some P holds them.
    for (;;) {
        // p is not below the cell width, so perRow is at least 1. Five cells of 100 × 40: at 128,
        // one per row needs a height of 200; at 256, two per row need three rows, 120 high, and
        // the search ends.
        perRow = p / cellWidth;
        rows = (frames + perRow - 1) / perRow;
        if (rows * cellHeight <= p) break;
        p *= 2;
    }
    side_ = p;
    // For a cell 1 wide perRow equals p, which can exceed an int.
    perRow_ = static_cast<int>(std::min<std::int64_t>(perRow, std::numeric_limits<int>::max()));
    rows_ = static_cast<int>(rows);
}

std::int64_t SpriteSheetGrid::cellX(int frame) const {
    if (frame < 0 || frame >= frames_) return 0;
    return static_cast<std::int64_t>(frame % perRow_) * cellWidth_;
}

std::int64_t SpriteSheetGrid::cellY(int frame) const {
    if (frame < 0 || frame >= frames_) return 0;
    return static_cast<std::int64_t>(frame / perRow_) * cellHeight_;
}

std::int64_t SpriteSheetGrid::sheetWidth() const {
    if (frames_ == 0) return 0;
    return static_cast<std::int64_t>(cellWidth_) * std::min(frames_, perRow_);
}

std::int64_t SpriteSheetGrid::sheetHeight() const {
    if (frames_ == 0) return 0;
    return static_cast<std::int64_t>(cellHeight_) * rows_;
}

std::int64_t SpriteSheetGrid::powerOfTwoSide() const {
    if (frames_ == 0) return 0;
    return nextPowerOfTwo(std::max(sheetWidth(), sheetHeight()));
}

}  // namespace gld
