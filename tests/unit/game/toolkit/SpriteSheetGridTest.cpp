#include <gtest/gtest.h>

#include "game/toolkit/SpriteSheetGrid.h"

namespace gld {
namespace {

struct GridCase {
    int cellW, cellH, frames;
    std::int64_t side;
    int perRow;
    std::int64_t sheetW, sheetH, pow2;
};

class SpriteSheetGridTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(SpriteSheetGridTable, SideRowsAndSheet) {
    const GridCase c = GetParam();
    const SpriteSheetGrid g(c.cellW, c.cellH, c.frames);
    EXPECT_EQ(g.side(), c.side);
    EXPECT_EQ(g.cellsPerRow(), c.perRow);
    EXPECT_EQ(g.sheetWidth(), c.sheetW);
    EXPECT_EQ(g.sheetHeight(), c.sheetH);
    EXPECT_EQ(g.powerOfTwoSide(), c.pow2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SpriteSheetGridTable,
                         ::testing::Values(
                             // The three worked layouts: rows are tried at 128, 256 and 512.
                             GridCase{100, 80, 10, 512, 5, 500, 160, 512}, GridCase{64, 64, 16, 256, 4, 256, 256, 256},
                             GridCase{65, 64, 16, 512, 7, 455, 192, 512},
                             // One frame is exactly the cell, whatever the side tried.
                             GridCase{111, 61, 1, 128, 1, 111, 61, 128},
                             // A short run does not widen the sheet to a full row.
                             GridCase{10, 10, 3, 32, 3, 30, 10, 32},
                             // A cell already a power of two: its own side is enough for one frame.
                             GridCase{256, 256, 1, 256, 1, 256, 256, 256},
                             // Tall thin cells: the height sets the side and a whole run fits across it.
                             GridCase{10, 100, 12, 128, 12, 120, 100, 128},
                             // A wide strip of frames that only fits once P reaches 1024.
                             GridCase{300, 20, 30, 1024, 3, 900, 200, 1024}));

TEST(SpriteSheetGrid, CellsWalkRowsLeftToRight) {
    const SpriteSheetGrid g(100, 80, 10);
    const std::pair<int, std::pair<int, int>> cells[] = {{0, {0, 0}},    {4, {400, 0}}, {5, {0, 80}},
                                                         {9, {400, 80}}, {10, {0, 0}},  {-1, {0, 0}}};
    for (const auto& [frame, pos] : cells) {
        EXPECT_EQ(g.cellX(frame), pos.first) << frame;
        EXPECT_EQ(g.cellY(frame), pos.second) << frame;
    }
}

TEST(SpriteSheetGrid, NoCellsGiveAnEmptyGrid) {
    for (auto [w, h, n] : {std::tuple{0, 10, 3}, {10, 0, 3}, {10, 10, 0}, {-5, 10, 2}}) {
        const SpriteSheetGrid g(w, h, n);
        EXPECT_EQ(g.frames(), 0);
        EXPECT_EQ(g.sheetWidth(), 0);
        EXPECT_EQ(g.sheetHeight(), 0);
        EXPECT_EQ(g.powerOfTwoSide(), 0);
    }
}

}  // namespace
}  // namespace gld
