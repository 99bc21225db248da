/*
 * Checks how rectangles of mixed sizes are packed into the smallest power-of-two square and how
 * several sequences are merged onto one sheet. The arrange tests pass bare rectangles, whose
 * positions are written back in place. The last test goes through consolidateSprites, which packs
 * every cell of every sequence, then yields the sheet, its XML and an offset for each sequence
 * name.
 */
#include <gtest/gtest.h>

#include "game/toolkit/SpriteSheetHelper.h"

namespace gld {
namespace {

using Rect = SpriteSheetHelper::PackedRect;

SpriteSequence cells(std::string name, int frames, int w, int h, double offsetX = 0) {
    SpriteSequence s;
    s.sequence = std::move(name);
    s.pool = "Pool";
    s.cell_width = w;
    s.cell_height = h;
    s.cell_offset = {offsetX, 0};
    // Colours start again at 1 for each sequence, so a pixel tells the frame within its sequence
    // but not which sequence it came from.
    for (int i = 0; i < frames; ++i) s.sprites.emplace_back(w, h, 0xff000000u | static_cast<std::uint32_t>(i + 1));
    s.total_cells = frames;
    return s;
}

bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge don't overlap: with widths
    // of 2 at x = 0 and x = 2, the test 2 < 0 + 2 fails.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SpriteSheetHelper, ArrangeFindsTheSmallestSquare) {
    struct Case {
        std::vector<std::pair<int, int>> sizes;
        int side;
    };
    // Four squares of 16 fill 32 × 32 exactly, so one more pixel doubles the side to 64. In the
    // last case the areas sum to 1712, more than the 1024 of a side of 32.
    const Case cases[] = {
        {{{1, 1}}, 2},
        {{{2, 2}, {2, 2}}, 4},
        {{{3, 3}}, 4},
        {{{16, 16}, {16, 16}, {16, 16}, {16, 16}}, 32},
        {{{16, 16}, {16, 16}, {16, 16}, {16, 16}, {1, 1}}, 64},
        {{{100, 10}, {10, 100}}, 128},
        {{{20, 20}, {20, 20}, {20, 20}, {16, 16}, {16, 16}}, 64},
    };
    for (const Case& c : cases) {
        std::vector<Rect> rects;
        for (auto [w, h] : c.sizes) rects.push_back({0, 0, w, h});
        EXPECT_EQ(SpriteSheetHelper::arrange(rects), c.side);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].x, 0);
            EXPECT_LE(rects[i].x + rects[i].width, c.side);
            EXPECT_LE(rects[i].y + rects[i].height, c.side);
            for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(overlap(rects[i], rects[j]));
        }
    }
}

TEST(SpriteSheetHelper, LargestFirstAtTheFirstFreePlace) {
    // Area first (36, then three of 16, the wider first); each goes to the first free place
    // scanning x from the left and y from the top. A square of 8 cannot hold them.
    std::vector<Rect> rects = {{0, 0, 4, 4}, {0, 0, 8, 2}, {0, 0, 2, 8}, {0, 0, 6, 6}};
    // The areas sum to 84, above the 64 of a side of 8. Placing goes by size, but each result
    // stays at its rectangle's original index, which is why the checks below jump about.
    EXPECT_EQ(SpriteSheetHelper::arrange(rects), 16);
    EXPECT_EQ(std::pair(rects[3].x, rects[3].y), std::pair(0, 0));  // 6 × 6
    EXPECT_EQ(std::pair(rects[1].x, rects[1].y), std::pair(0, 6));  // 8 × 2, under it
    EXPECT_EQ(std::pair(rects[0].x, rects[0].y), std::pair(0, 8));  // 4 × 4, under that
    EXPECT_EQ(std::pair(rects[2].x, rects[2].y), std::pair(4, 8));  // 2 × 8: too tall for x = 0
}

TEST(SpriteSheetHelper, TooLargeForAnyBitmap) {
    std::vector<Rect> rects = {{0, 0, 20000, 4}};
    EXPECT_THROW(SpriteSheetHelper::arrange(rects), std::length_error);
}

TEST(SpriteSheetHelper, ConsolidatedNamesPositionsAndOffsets) {
    std::vector<SpriteSequence> seqs;
    seqs.push_back(cells("A", 3, 20, 20, -3));
    seqs.push_back(cells("B", 2, 16, 16, -7));
    seqs.push_back(cells("A", 1, 4, 4, -99));
    const SpriteSheetHelper layout = SpriteSheetHelper::consolidateSprites(std::move(seqs));
    EXPECT_EQ(layout.pool, "Pool");
    // The name A is listed twice because sequences with equal names are kept apart, not merged.
    EXPECT_EQ(layout.sequences(), (std::vector<std::string>{"A", "B", "A"}));
    ASSERT_TRUE(layout.spritesheet);
    EXPECT_EQ(layout.spritesheet->width, 64);
    // The letters count pictures across all sequences, so the sixth picture ends in six of them. B
    // starts at x = 20 because under the three A cells y = 60 leaves only 4 pixels, just enough
    // for the last 4 × 4 cell.
    EXPECT_EQ(layout.sparrow_xml,
              "<TextureAtlas imagePath=''>"
              "<SubTexture name='A_a' x='0' y='0' width='20' height='20' />"
              "<SubTexture name='A_aa' x='0' y='20' width='20' height='20' />"
              "<SubTexture name='A_aaa' x='0' y='40' width='20' height='20' />"
              "<SubTexture name='B_aaaa' x='20' y='0' width='16' height='16' />"
              "<SubTexture name='B_aaaaa' x='20' y='16' width='16' height='16' />"
              "<SubTexture name='A_aaaaaa' x='0' y='60' width='4' height='4' />"
              "</TextureAtlas>");
    // This point is inside the second B cell, which covers x from 20 to 36 and y from 16 to 32.
    EXPECT_EQ(layout.spritesheet->at(25, 20), 0xff000002u);
    EXPECT_DOUBLE_EQ(layout.getOffset("B")->x, -7);
    // When a name occurs twice the first sequence's offset is returned, not the -99 of the later
    // one.
    EXPECT_DOUBLE_EQ(layout.getOffset("A")->x, -3);
    EXPECT_FALSE(layout.getOffset("C"));
}

}  // namespace
}  // namespace gld
