/*
 * Checks how the frames of a clip are measured, drawn into equally sized cells, laid out on one
 * sheet and described as atlas XML. Measuring comes first: the union of the frames' bounds plus a
 * pad gives the cell size and corner, and each frame is then drawn relative to that corner. The
 * early tests run fake clips with known rectangles through create and read single pixels; the
 * middle ones build sequences by hand to test the sheet, its XML and the two together. The last
 * tests hold createDeferred against create for sizes, pixels and errors.
 */
#include <gtest/gtest.h>

#include "FakeClip.h"
#include "game/toolkit/SpriteSequence.h"
#include "platform/display/TextureAtlas.h"

namespace gld {
namespace {

using testing::FakeClip;
using testing::Frames;

// Pixels are packed alpha first, then red, green and blue. Both colours are opaque, so a drawn
// pixel can't be mistaken for the 0 of a clear one.
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;

TEST(SpriteSequence, CellIsTheRoundedUnionPlusThePadWithAnUnroundedCorner) {
    FakeClip clip(Frames{{{-50.2, -25.1, 100.4, 50.2}}});
    const SpriteSequence seq = SpriteSequence::create(clip);
    // The width 100.4 is rounded up to 101 and the default pad of 5 is added on both sides, giving
    // 111; the height goes from 50.2 to 51 to 61.
    EXPECT_EQ(seq.cell_width, 111);
    EXPECT_EQ(seq.cell_height, 61);
    // Only the size is rounded. The corner stays at -50.2 - 5, so a caller that positions by it
    // keeps the fraction.
    EXPECT_DOUBLE_EQ(seq.cell_offset.x, -55.2);
    EXPECT_DOUBLE_EQ(seq.cell_offset.y, -30.1);
    EXPECT_EQ(seq.source_width, 101);
    EXPECT_EQ(seq.source_height, 51);
    EXPECT_EQ(seq.total_cells, 1);
    ASSERT_EQ(seq.sprites.size(), 1u);
    // The drawn part starts one pad in from the cell's corner.
    EXPECT_EQ(seq.sprites[0].at(4, 4), 0u);
    EXPECT_EQ(seq.sprites[0].at(6, 6), kRed);
}

TEST(SpriteSequence, GrowingFramesShareOneCellAndKeepTheirPlaces) {
    FakeClip clip(Frames{{{0, 0, 10, 10}, kRed}, {{-20, -10, 40, 20}, kBlue}, {{5, 5, 30, 30}, kRed}});
    const SpriteSequence seq = SpriteSequence::create(clip, nullptr, 0, 0, std::nullopt, 2);
    // Union (-20, -10) to (35, 35), plus 2 on every side.
    EXPECT_EQ(seq.cell_width, 59);
    EXPECT_EQ(seq.cell_height, 49);
    EXPECT_DOUBLE_EQ(seq.cell_offset.x, -22);
    EXPECT_DOUBLE_EQ(seq.cell_offset.y, -12);
    ASSERT_EQ(seq.sprites.size(), 3u);
    for (const Bitmap& cell : seq.sprites) {
        EXPECT_EQ(cell.width, 59);
        EXPECT_EQ(cell.height, 49);
    }
    // Clip point (px, py) lands on cell pixel (px + 22, py + 12) in every frame.
    auto at = [&](int f, double px, double py) {
        // The shift is the negated cell_offset, which makes every point used below non-negative
        // before the cast cuts off its fraction.
        return seq.sprites[f].at(static_cast<int>(px + 22), static_cast<int>(py + 12));
    };
    EXPECT_EQ(at(0, 5, 5), kRed);
    // Frame 0 covers only 0 to 10, so this point is inside the shared cell but outside its own
    // drawing and has to stay clear.
    EXPECT_EQ(at(0, -5, 5), 0u);
    EXPECT_EQ(at(1, -15, -5), kBlue);
    EXPECT_EQ(at(2, 30, 30), kRed);
    EXPECT_EQ(at(2, 2, 2), 0u);
}

TEST(SpriteSequence, ATransformIsBakedIntoThePictures) {
    FakeClip plain(Frames{{{-20, -10, 40, 20}}});
    FakeClip halved(Frames{{{-20, -10, 40, 20}}});
    // The matrix applies before measuring: the left edge -20 becomes -10, and the pad of 5 takes
    // it to -15, while the width 40 becomes 20.
    halved.setTransform(Matrix::scaling(0.5, 0.5));
    FakeClip moved(Frames{{{-20, -10, 40, 20}}});
    moved.setTransform(Matrix::translation(7, 3));
    const auto a = SpriteSequence::create(plain);
    const auto b = SpriteSequence::create(halved);
    const auto c = SpriteSequence::create(moved);
    EXPECT_EQ(a.source_width, 40);
    EXPECT_EQ(b.source_width, 20);
    EXPECT_EQ(b.source_height, 10);
    EXPECT_DOUBLE_EQ(b.cell_offset.x, -15);
    // The position is part of the picture's place as well.
    EXPECT_DOUBLE_EQ(c.cell_offset.x, -18);
    EXPECT_DOUBLE_EQ(c.cell_offset.y, -12);
}

TEST(SpriteSequence, FrameRangesAndTheirNames) {
    std::vector<FakeClip::Frame> frames(10, FakeClip::Frame{{0, 0, 4, 4}});
    FakeClip clip(frames);
    // Both ends of the range are included, so 3 to 7 gives five cells, and the clip is left
    // standing on the last frame drawn.
    SpriteSequence seq = SpriteSequence::create(clip, nullptr, 3, 7);
    EXPECT_EQ(seq.total_cells, 5);
    EXPECT_EQ(clip.current(), 7);
    seq.pool = "OverlayPanel";
    seq.sequence = "healthBar";
    // Names count cells from 0, not timeline frames: cell 0 here was drawn from frame 3.
    EXPECT_EQ(seq.frameName(0), "OverlayPanel__healthBar0000");
    EXPECT_EQ(seq.frameName(3), "OverlayPanel__healthBar0003");
    // Without a sequence the double underscore goes too. The number is padded to four digits, but
    // a longer one is written in full.
    seq.sequence = "";
    EXPECT_EQ(seq.frameName(4), "OverlayPanel0004");
    EXPECT_EQ(seq.frameName(12345), "OverlayPanel12345");

    // 0 and 0 mean the whole timeline.
    EXPECT_EQ(SpriteSequence::create(clip).total_cells, 10);
    // Frames outside the timeline are the caller's error.
    for (auto [first, last] : {std::pair{1, 11}, {-1, 3}, {6, 5}}) {
        // The three pairs cover an end past the tenth frame, a negative start and a range that
        // runs backwards.
        EXPECT_THROW(SpriteSequence::create(clip, nullptr, first, last), std::out_of_range) << first << ".." << last;
    }
}

TEST(SpriteSequence, FramesAreSteppedOnTheTimelineAndTheCallbackRunsEachFrame) {
    FakeClip drawn(Frames{{{0, 0, 8, 8}}});
    // The timeline's own bounds are 1 × 1 and play no part here; it only supplies the frame
    // numbers, while the other clip supplies the picture.
    FakeClip timeline(std::vector<FakeClip::Frame>(6, FakeClip::Frame{{0, 0, 1, 1}}));
    std::vector<int> seen;
    const auto seq = SpriteSequence::create(
        drawn, &timeline, 2, 4, std::nullopt, 5,
        [&](const Value& v) { seen.push_back(static_cast<int>(v.toInt()) + timeline.current()); }, Value(100));
    EXPECT_EQ(seq.total_cells, 3);
    // Each value is the passed 100 plus the timeline's current frame, so 102 first shows that the
    // timeline already stands on frame 2 when the callback runs.
    EXPECT_EQ(seen, (std::vector<int>{102, 103, 104}));
    EXPECT_EQ(drawn.steps, 0);
}

TEST(SpriteSequence, ACropReplacesEveryFramesBounds) {
    FakeClip clip(Frames{{{0, 0, 10, 10}}, {{50, 50, 10, 10}}});
    // The second frame's art at (50, 50) lies outside the crop and doesn't widen the cell: 20 + 2
    // × 1 is 22 and 30 + 2 × 1 is 32.
    const auto seq = SpriteSequence::create(clip, nullptr, 0, 0, Rectangle{-4, -4, 20, 30}, 1);
    EXPECT_EQ(seq.cell_width, 22);
    EXPECT_EQ(seq.cell_height, 32);
    EXPECT_DOUBLE_EQ(seq.cell_offset.x, -5);
    // Cell pixel (10, 10) is clip point (5, 5) with the corner at -5, which is inside the first
    // frame's square.
    EXPECT_EQ(seq.sprites[0].at(10, 10), kRed);
}

TEST(SpriteSequence, EmptyFramesLeaveClearCellsAndNothingAtAPadOfZeroIsRefused) {
    FakeClip mixed(Frames{{{0, 0, 0, 0}}, {{0, 0, 6, 6}}});
    const auto seq = SpriteSequence::create(mixed);
    // The empty first frame adds nothing to the union, so the width is 6 plus two pads of 5. It
    // still gets a cell, which keeps cell numbers in step with frames.
    EXPECT_EQ(seq.cell_width, 16);
    for (std::uint32_t p : seq.sprites[0].pixels) ASSERT_EQ(p, 0u);

    // A rectangle with no width counts as empty even though it has a height and a position. The
    // cell is then the two pads alone, with its corner at minus one pad.
    FakeClip nothing(Frames{{{0, 0, 0, 0}}, {{3, 3, 0, 5}}});
    const auto blank = SpriteSequence::create(nothing);
    EXPECT_EQ(blank.cell_width, 10);
    EXPECT_EQ(blank.cell_height, 10);
    EXPECT_DOUBLE_EQ(blank.cell_offset.x, -5);
    EXPECT_DOUBLE_EQ(blank.cell_offset.y, -5);
    // With no pad either, the cell would be 0 × 0, so there is nothing to make a bitmap of.
    EXPECT_THROW(SpriteSequence::create(nothing, nullptr, 0, 0, std::nullopt, 0), std::invalid_argument);
}

TEST(SpriteSequence, ArtBeyondTheLargestBitmapIsRefused) {
    FakeClip wide(Frames{{{0, 0, 40000, 10}}});
    EXPECT_THROW(SpriteSequence::create(wide), std::length_error);
    FakeClip broken(Frames{{{0, 0, std::numeric_limits<double>::infinity(), 10}}});
    // Bounds that are no number count as nothing drawn.
    EXPECT_EQ(SpriteSequence::create(broken).cell_width, 10);
}

// ---- the sheet and its description ----

SpriteSequence coloured(int frames, int w, int h) {
    SpriteSequence seq;
    seq.pool = "P";
    seq.sequence = "S";
    seq.cell_width = w;
    seq.cell_height = h;
    // Frame i is filled with the opaque colour i + 1, so one pixel read from a sheet tells which
    // frame lies there.
    for (int i = 0; i < frames; ++i) seq.sprites.emplace_back(w, h, 0xff000000u | static_cast<std::uint32_t>(i + 1));
    seq.total_cells = frames;
    return seq;
}

TEST(SpriteSequence, SparrowTextIsExact) {
    // Three 100 × 80 cells fit two to a row once the side reaches 256.
    SpriteSequence seq = coloured(3, 100, 80);
    seq.pool = "OverlayPanel";
    seq.sequence = "healthBar";
    // At a side of 128 only one cell fits across and three rows need 240 pixels; at 256 two rows
    // of 80 are enough, and the third cell starts the second row.
    EXPECT_EQ(seq.getSparrowXML(),
              "<TextureAtlas imagePath=''>"
              "<SubTexture name='OverlayPanel__healthBar0000' x='0' y='0' width='100' height='80'/>"
              "<SubTexture name='OverlayPanel__healthBar0001' x='100' y='0' width='100' height='80'/>"
              "<SubTexture name='OverlayPanel__healthBar0002' x='0' y='80' width='100' height='80'/>"
              "</TextureAtlas>");
    seq.sequence = "";
    // The count and the bitmaps are cut together so that they still agree.
    seq.total_cells = 1;
    seq.sprites.resize(1);
    EXPECT_EQ(seq.getSparrowXML(),
              "<TextureAtlas imagePath=''><SubTexture name='OverlayPanel0000' x='0' y='0' width='100' height='80'/>"
              "</TextureAtlas>");
}

TEST(SpriteSequence, SheetAndDescriptionPlaceEveryFrameAlike) {
    // The sizes include awkward fits. Sixteen cells of 65 × 64 go three to a row at a side of 256
    // and would need six rows, 384 pixels, so the side becomes 512.
    for (auto [frames, w, h] : {std::tuple{1, 111, 61}, {2, 30, 30}, {10, 100, 80}, {16, 65, 64}, {23, 40, 17}}) {
        const SpriteSequence seq = coloured(frames, w, h);
        const auto sheet = seq.getSpriteSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->width, seq.grid().sheetWidth());
        const auto texture = Texture::fromBitmap(*sheet);
        const TextureAtlas atlas(texture, seq.getSparrowXML());
        const auto names = atlas.getNames();
        ASSERT_EQ(static_cast<int>(names.size()), frames);
        for (int i = 0; i < frames; ++i) {
            ASSERT_EQ(names[static_cast<std::size_t>(i)], seq.frameName(i));
            const auto r = atlas.getRegion(names[static_cast<std::size_t>(i)]);
            ASSERT_TRUE(r);
            // The top-left pixel and the last pixel inside the bottom-right corner must both have
            // the frame's colour, which catches a region that is shifted or too large. The right
            // and bottom edges are exclusive, hence the minus one.
            EXPECT_EQ(sheet->at(static_cast<int>(r->x), static_cast<int>(r->y)),
                      0xff000000u | static_cast<std::uint32_t>(i + 1));
            EXPECT_EQ(sheet->at(static_cast<int>(r->right()) - 1, static_cast<int>(r->bottom()) - 1),
                      0xff000000u | static_cast<std::uint32_t>(i + 1));
        }
    }
}

TEST(SpriteSequence, PowerOfTwoSheetHoldsTheCellsInItsCorner) {
    const SpriteSequence seq = coloured(10, 100, 80);
    const auto sheet = seq.getSpriteSheet(true);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width, 512);
    EXPECT_EQ(sheet->height, 512);
    // Five cells to a row and two rows fill 500 × 160. This is the last pixel of the tenth cell;
    // the next two probes lie just past the filled part and must be clear.
    EXPECT_EQ(sheet->at(499, 159), 0xff00000au);
    EXPECT_EQ(sheet->at(500, 0), 0u);
    EXPECT_EQ(sheet->at(0, 160), 0u);
    // A sequence without cells gives no sheet at all rather than an empty bitmap.
    EXPECT_FALSE(SpriteSequence().getSpriteSheet());
}

TEST(SpriteSequence, NamesWithQuotesSurviveTheDescription) {
    SpriteSequence seq = coloured(1, 8, 8);
    seq.pool = "OverlayPanel";
    // The name holds the apostrophe that delimits the XML attributes as well as other markup
    // characters, so it only comes back whole if writer and reader agree on escaping.
    seq.sequence = "miniText<Sir Bob's & \"Co\">";
    const TextureAtlas atlas(Texture::fromBitmap(*seq.getSpriteSheet()), seq.getSparrowXML());
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{seq.frameName(0)}));
}

// Deferred cells: measured at once, drawn with the sheet from copies of the clip at each frame.
TEST(SpriteSequence, DeferredCellsAreDrawnWithTheSheetAsTheyStoodWhenMeasured) {
    const Frames frames{{{0, 0, 10, 10}, kRed}, {{-20, -10, 40, 20}, kBlue}, {{}, kRed}, {{5, 5, 30, 30}, kRed}};
    FakeClip eagerClip(frames);
    const SpriteSequence eager = SpriteSequence::create(eagerClip, nullptr, 0, 0, std::nullopt, 2);

    FakeClip clip(frames);
    clip.copyable = true;
    // A shift by whole pixels moves the corner by 3 but leaves cell size and pixels alone, so the
    // result can still be compared with the unshifted eager one.
    clip.setTransform(Matrix::translation(3, 0));
    SpriteSequence later = SpriteSequence::createDeferred(clip, nullptr, 0, 0, std::nullopt, 2);
    EXPECT_TRUE(later.deferred());
    EXPECT_EQ(*clip.allDraws, 0);
    EXPECT_TRUE(later.sprites.empty());
    EXPECT_EQ(later.total_cells, 4);
    EXPECT_EQ(later.cell_width, eager.cell_width);
    EXPECT_EQ(later.cell_height, eager.cell_height);
    EXPECT_DOUBLE_EQ(later.cell_offset.x, eager.cell_offset.x + 3);
    EXPECT_EQ(later.sheetSize(), eager.sheetSize());

    // What the clip does afterwards changes none of the pictures.
    const TextureSource::Painter painter = later.sheetPainter();
    clip.gotoAndStop(2);
    clip.setTransform(Matrix::scaling(4, 4));
    later.dispose();
    const Bitmap sheet = painter();
    EXPECT_EQ(*clip.allDraws, 3);  // the frame that draws nothing is not drawn
    ASSERT_TRUE(eager.getSpriteSheet());
    EXPECT_EQ(sheet.pixels, eager.getSpriteSheet()->pixels);
}

TEST(SpriteSequence, AClipThatCannotBeCopiedIsDrawnAtOnceAndTheSameErrorsComeEitherWay) {
    FakeClip clip(Frames{{{0, 0, 10, 10}, kRed}, {{2, 2, 4, 4}, kBlue}});
    const SpriteSequence seq = SpriteSequence::createDeferred(clip);
    // Without copyable set, createDeferred can't keep the frames for later, so both draws have
    // already happened when it returns.
    EXPECT_EQ(clip.draws, 2);
    const SpriteSequence eager = SpriteSequence::create(clip);
    EXPECT_EQ(seq.getSpriteSheet()->pixels, eager.getSpriteSheet()->pixels);

    FakeClip nothing(Frames{{{}}});
    nothing.copyable = true;
    FakeClip wide(Frames{{{0, 0, 20000, 10}}});
    wide.copyable = true;
    for (bool deferred : {false, true}) {
        // A function pointer carries no default arguments, so the calls below spell out all eight.
        const auto make = deferred ? &SpriteSequence::createDeferred : &SpriteSequence::create;
        EXPECT_THROW(make(clip, nullptr, 2, 3, std::nullopt, 5, {}, {}), std::out_of_range) << deferred;
        EXPECT_THROW(make(nothing, nullptr, 0, 0, std::nullopt, 0, {}, {}), std::invalid_argument) << deferred;
        EXPECT_THROW(make(wide, nullptr, 0, 0, std::nullopt, 5, {}, {}), std::length_error) << deferred;
    }
    // Neither way drew anything: the size is checked from the bounds before the first draw.
    EXPECT_EQ(*wide.allDraws, 0);
}

}  // namespace
}  // namespace gld
