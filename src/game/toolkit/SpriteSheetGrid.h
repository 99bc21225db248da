#pragma once
#include <cstdint>

namespace gld {

// The grid a sequence's cells are laid out on, shared by its sheet bitmap and its atlas
// description so the two always agree.
//
// The side P is found by trial: start at the smallest power of two not below the cell's larger
// side, put floor(P / cell width) cells in a row, and double P while the rows are taller than P.
// A sheet of two or more frames is as wide as its fullest row and as tall as its rows; a single
// frame gives exactly the cell. The power-of-two form is the square round that, cells top-left.
class SpriteSheetGrid {
public:
    // A grid with no cells when the cell has no size or there are no frames.
    SpriteSheetGrid(int cellWidth, int cellHeight, int frames);

    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int frames() const { return frames_; }
    // 0 for an empty grid.
    std::int64_t side() const { return side_; }
    int cellsPerRow() const { return perRow_; }
    int rows() const { return rows_; }

    // The top-left corner of frame i (from 0) on the sheet; (0, 0) outside the frames.
    std::int64_t cellX(int frame) const;
    std::int64_t cellY(int frame) const;

    std::int64_t sheetWidth() const;
    std::int64_t sheetHeight() const;
    // The side of the square power-of-two sheet that holds the grid.
    std::int64_t powerOfTwoSide() const;

    // The smallest power of two not below n (1 for n below 2).
    static std::int64_t nextPowerOfTwo(std::int64_t n);

private:
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int frames_ = 0;
    std::int64_t side_ = 0;
    int perRow_ = 0;
    int rows_ = 0;
};

}  // namespace gld
