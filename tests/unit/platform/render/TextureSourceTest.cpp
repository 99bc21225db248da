/*
 * Tests that a texture source paints lazily and copes with painters that fail. A source gets its
 * size and a callback up front; the callback runs when the pixels are first asked for, and its
 * result must have the promised size or a clear picture takes its place.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RenderTestSupport.h"
#include "platform/render/TextureSource.h"

namespace gld {
namespace {

using test::TraceCapture;

TEST(TextureSource, APaintedSourceKnowsItsSizeAndPaintsOnceWhenItsPixelsAreFirstAsked) {
    int paints = 0;
    TextureSource source(3, 2, [&] {
        ++paints;
        return Bitmap(3, 2, 0xff00ff00);
    });
    EXPECT_EQ(source.width(), 3);
    EXPECT_EQ(source.height(), 2);
    EXPECT_FALSE(source.painted());
    EXPECT_EQ(paints, 0);

    EXPECT_EQ(source.bitmap().at(2, 1), 0xff00ff00u);
    EXPECT_TRUE(source.painted());
    (void)source.bitmap();
    // The write lands in the stored picture, so the later read sees it and the painter does not
    // run again.
    source.mutableBitmap().set(0, 0, 0xffffffffu);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(source.bitmap().at(0, 0), 0xffffffffu);
}

TEST(TextureSource, APainterThatFailsLeavesAClearPictureOfItsSizeAndATrace) {
    struct Case {
        const char* name;
        TextureSource::Painter painter;
    };
    const Case cases[] = {
        {"another size", [] { return Bitmap(5, 5, 0xffffffffu); }},
        {"nothing", [] { return Bitmap(); }},
        {"a throw", []() -> Bitmap { throw std::runtime_error("the ink ran out"); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the expected trace count at exactly one.
        TraceCapture traces;
        TextureSource source(4, 3, c.painter);
        const Bitmap& b = source.bitmap();
        EXPECT_EQ(b.width, 4) << c.name;
        EXPECT_EQ(b.height, 3) << c.name;
        EXPECT_EQ(b.pixels.size(), 12u) << c.name;
        EXPECT_EQ(b.at(1, 1), 0u) << c.name;
        EXPECT_EQ(traces.count("could not be painted"), 1) << c.name;
    }
}

}  // namespace
}  // namespace gld
