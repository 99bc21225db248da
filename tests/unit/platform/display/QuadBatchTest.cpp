/*
 * Exercises QuadBatch by filling one with images and quads, rendering the stage that holds it, and
 * comparing what reaches the renderer with corners, colours, blend modes and call counts worked
 * out by hand. Most tests render into a RecordingRenderer, which keeps the vertices of each draw
 * call. One draws real pixels with SoftwareRenderer, and one needs no renderer because it watches
 * texture lifetime through a weak_ptr. The batch sits in a stage wherever rendering matters, so
 * its own position, alpha and blend mode take part in the results as well as those of the copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "RecordingRenderer.h"
#include "platform/base/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/render/SoftwareRenderer.h"

namespace gld {
namespace {

using testing::RecordingRenderer;

// Top-left and bottom-right corners of quad `q` of a call.
Point topLeft(const RecordingRenderer::Call& c, std::size_t q) { return {c.vertices[q * 4].x, c.vertices[q * 4].y}; }
// Each quad takes four vertices, so quad 1 starts at vertex 4 and its bottom-right corner is
// vertex 7.
Point bottomRight(const RecordingRenderer::Call& c, std::size_t q) {
    return {c.vertices[q * 4 + 3].x, c.vertices[q * 4 + 3].y};
}

TEST(QuadBatchTest, CopiesKeepTheImageAsItStoodWhenAdded) {
    auto stage = Stage::create();
    auto batch = std::make_shared<QuadBatch>();
    batch->setPosition(100, 50);
    stage->addChild(batch);

    // One image, moved, tinted and faded between copies: each copy keeps what it was given.
    Image img(Texture::empty(10, 4));
    // With the pivot at the middle of the 10-wide image, the first copy spans x -5 to 5 inside the
    // batch, which is 95 to 105 on the stage.
    img.setPivotX(5);
    img.setPosition(0, 0);
    batch->addImage(img);
    img.setPosition(20, 10);
    img.setScale(2);
    img.setColor(0xff0000);
    img.setAlpha(0.5);
    batch->addImage(img);
    img.setPosition(-300, -300);  // the original moving later changes nothing
    img.setColor(0x00ff00);
    EXPECT_EQ(batch->numQuads(), 2);

    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u) << "one texture, one blend mode: one call";
    const auto& c = rec.calls[0];
    ASSERT_EQ(c.vertices.size(), 8u);
    EXPECT_EQ(topLeft(c, 0), (Point{95, 50}));
    EXPECT_EQ(bottomRight(c, 0), (Point{105, 54}));
    EXPECT_EQ(topLeft(c, 1), (Point{110, 60}));  // 100 + 20 - 2 × 5
    EXPECT_EQ(bottomRight(c, 1), (Point{130, 68}));
    EXPECT_EQ(int(c.vertices[0].g), 255);
    EXPECT_EQ(int(c.vertices[4].r), 128);  // red at half opacity, premultiplied
    EXPECT_EQ(int(c.vertices[4].g), 0);
    EXPECT_EQ(int(c.vertices[4].a), 128);

    // The union of both copies: x runs from 95 to 130 and y from 50 to 68, giving 35 by 18. In the
    // batch's own space the same box starts at (-5, 0), because the (100, 50) position drops out.
    EXPECT_EQ(batch->bounds(), (Rectangle{95, 50, 35, 18}));
    EXPECT_EQ(batch->getBounds(batch.get()), (Rectangle{-5, 0, 35, 18}));

    batch->reset();
    EXPECT_EQ(batch->numQuads(), 0);
    // With no quads left, the bounds shrink to a zero-sized box at the batch's position instead of
    // keeping the old extent.
    EXPECT_EQ(batch->bounds(), (Rectangle{100, 50, 0, 0}));
    // Clears the calls recorded by the first render; otherwise they would still be in the list and
    // the check for no calls would fail.
    rec.beginFrame(0);
    stage->render(rec);
    EXPECT_TRUE(rec.calls.empty());
}

TEST(QuadBatchTest, AlphaMatrixAndBlendGivenToAddImage) {
    auto stage = Stage::create();
    auto batch = std::make_shared<QuadBatch>();
    batch->setAlpha(0.5);
    batch->setBlendMode(std::string("add"));
    stage->addChild(batch);
    const BlendModes::Id add = *BlendModes::find("add"), screen = *BlendModes::find("screen"),
                         multiply = *BlendModes::find("multiply");

    Image img(Texture::empty(4, 4));
    // Far from where the copies should land, so a copy that used the image's own position could
    // not pass the (8, 0) corner check below.
    img.setPosition(1000, 1000);
    const Matrix placed = Matrix::translation(8, 0);
    batch->addImage(img, 0.5f, &placed);       // the matrix replaces the image's own
    batch->addImage(img, 1, &placed, screen);  // an explicit mode wins
    img.setBlendMode(std::string("multiply"));
    batch->addImage(img, 1, &placed);                               // else the image's own mode
    batch->addImage(img, std::numeric_limits<float>::quiet_NaN());  // not a number: nothing drawn

    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[0].blend, add) << "a copy without a mode of its own takes the batch's";
    EXPECT_EQ(rec.calls[1].blend, screen);
    EXPECT_EQ(rec.calls[2].blend, multiply);
    EXPECT_EQ(topLeft(rec.calls[0], 0), (Point{8, 0}));
    EXPECT_EQ(int(rec.calls[0].vertices[0].a), 64);  // 0.5 × 0.5
    // Image alpha 1 times batch alpha 0.5 gives 127.5 of 255, which rounds to 128.
    EXPECT_EQ(int(rec.calls[1].vertices[0].a), 128);
    // The NaN copy still counts as a quad, so numQuads() tells how many were added and not how
    // many are visible.
    EXPECT_EQ(batch->numQuads(), 4);
}

// Quads are drawn in the order they were added, and a new call starts whenever the texture or the
// blend mode differs from the quad before. Here that gives a, a with add, b, no texture, then a
// again. The last run is not merged into the first although both use the same texture, since that
// would change what is drawn over what.
TEST(QuadBatchTest, OneCallPerRunOfTextureAndBlend) {
    auto stage = Stage::create();
    auto batch = std::make_shared<QuadBatch>();
    stage->addChild(batch);
    auto a = Texture::empty(4, 4), b = Texture::empty(4, 4);
    Image ia(a), ib(b);
    Quad plain(3, 3, 0x123456);
    const BlendModes::Id add = *BlendModes::find("add");
    for (int i = 0; i < 500; ++i) batch->addImage(ia);
    batch->addImage(ia, 1, nullptr, add);
    batch->addImage(ib);
    batch->addImage(ib);
    batch->addQuad(plain);
    batch->addQuad(ia);  // an image given as a quad is still drawn as an image
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 5u);
    // 500 copies of four vertices each, all in one call.
    EXPECT_EQ(rec.calls[0].vertices.size(), 2000u);
    EXPECT_EQ(rec.calls[0].texture, a->source());
    EXPECT_EQ(rec.calls[1].blend, add);
    EXPECT_EQ(rec.calls[2].texture, b->source());
    EXPECT_EQ(rec.calls[2].vertices.size(), 8u);
    EXPECT_EQ(rec.calls[3].texture, nullptr);
    EXPECT_EQ(int(rec.calls[3].vertices[0].b), 0x56);
    EXPECT_EQ(rec.calls[4].texture, a->source());
}

TEST(QuadBatchTest, TrimmedAndRotatedCopiesDrawLikeTheImage) {
    // A trimmed sub-texture, scaled and rotated: the copy sends exactly the quad the image would.
    auto sheet = Texture::fromBitmap(Bitmap(100, 100));
    auto trimmed = std::make_shared<SubTexture>(sheet, Rectangle{10, 20, 30, 40}, Rectangle{-5, -6, 50, 60});
    auto img = std::make_shared<Image>(trimmed);
    img->setPosition(30, 40);
    img->setScale(1.5);
    img->setRotation(std::numbers::pi / 3);
    img->setColor(0x336699);

    // The image is drawn on a stage of its own to get the reference vertices, so the test needs no
    // hand-computed numbers for the trim, scale and rotation combined.
    auto direct = Stage::create();
    direct->addChild(img);
    RecordingRenderer expected;
    direct->render(expected);

    auto stage = Stage::create();
    auto batch = std::make_shared<QuadBatch>();
    stage->addChild(batch);
    batch->addImage(*img);
    RecordingRenderer rec;
    stage->render(rec);
    ASSERT_EQ(rec.calls.size(), 1u);
    ASSERT_EQ(expected.calls.size(), 1u);
    ASSERT_EQ(rec.calls[0].vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vertex &got = rec.calls[0].vertices[i], &want = expected.calls[0].vertices[i];
        EXPECT_FLOAT_EQ(got.x, want.x) << i;
        EXPECT_FLOAT_EQ(got.y, want.y) << i;
        EXPECT_FLOAT_EQ(got.u, want.u) << i;
        EXPECT_FLOAT_EQ(got.v, want.v) << i;
        EXPECT_EQ(got.r, want.r) << i;
        EXPECT_EQ(got.b, want.b) << i;
    }
    // The two can be compared directly because the batch was never moved and so adds no offset of
    // its own.
    EXPECT_EQ(batch->bounds(), img->bounds());
}

TEST(QuadBatchTest, SoftwareRendererShowsEveryCopyAtItsPlace) {
    Trace::setQuiet(true);
    auto stage = Stage::create(16, 16);
    auto batch = std::make_shared<QuadBatch>();
    batch->setPosition(2, 2);
    stage->addChild(batch);
    Image red(Texture::fromBitmap(Bitmap(4, 4, 0xffff0000), false));
    // Offsets inside the batch. Its position of (2, 2) shifts them, so the 4 by 4 squares start at
    // (2, 2), (10, 2) and (6, 10) on the canvas.
    const Point places[] = {{0, 0}, {8, 0}, {4, 8}};
    for (const Point& p : places) {
        red.setPosition(p.x, p.y);
        batch->addImage(red);
    }

    auto canvas = SoftwareRenderer::create(16, 16);
    canvas->beginFrame(0);
    stage->render(*canvas);
    canvas->endFrame();
    const Bitmap shot = canvas->snapshot();
    ASSERT_EQ(shot.width, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Squares are half-open: the first covers x 2 to 5, and x 6 already lies outside.
            // Checking all 256 pixels also catches stray drawing between the copies.
            bool inside = false;
            for (const Point& p : places)
                inside = inside || (x >= 2 + p.x && x < 6 + p.x && y >= 2 + p.y && y < 6 + p.y);
            EXPECT_EQ(shot.at(x, y) >> 24, inside ? 0xffu : 0u) << x << "," << y;
        }
    }
    // Inside the second square, which covers x 10 to 13 and y 2 to 5. The loop looked at alpha
    // alone, so this checks the colour too.
    EXPECT_EQ(shot.at(11, 3), 0xffff0000u);
    Trace::setQuiet(false);
}

TEST(QuadBatchTest, CopiesHoldTheirTextureUntilReset) {
    auto batch = std::make_shared<QuadBatch>();
    std::weak_ptr<Texture> watched;
    {
        auto texture = Texture::empty(4, 4);
        watched = texture;
        Image img(texture);
        batch->addImage(img);
        Image none(nullptr);  // an image without a texture counts but draws nothing
        batch->addImage(none);
    }
    // The local pointer and the image are both gone by now, so the batch's copy is what keeps the
    // texture alive.
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(batch->numQuads(), 2);
    batch->reset();
    EXPECT_TRUE(watched.expired());

    auto texture = Texture::empty(4, 4);
    watched = texture;
    // The temporary image dies at the end of this statement, and the reset below gives up the
    // local share, leaving the batch as the holder that dispose() must release.
    batch->addImage(Image(texture));
    texture.reset();
    batch->dispose();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(batch->numQuads(), 0);
}

}  // namespace
}  // namespace gld
