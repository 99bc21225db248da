/*
 * Checks that ClipRasterCache changes the speed of drawing and measuring but not the result.
 * Results are first taken cold, right after clear, and then compared with those served from the
 * cache. Clips draw and measure through the one shared cache, so tests clear it first and judge
 * hits by the difference between two readings. The budget test builds a small cache of its own and
 * stores pictures by hand, without drawing a clip.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClipTestSupport.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ClipRasterCache.h"

namespace gld {
namespace {

using gld::testing::goodClips;
using gld::testing::inkOf;
using gld::testing::TraceCapture;

constexpr int kWidth = 220;
constexpr int kHeight = 120;
const ClipMatrix kCentred = ClipMatrix::translation(110, 60);

// One full set of inputs to a draw of the button. Whatever can change the pixels has to be part of
// the cache key, so a new drawing option needs a Look of its own.
struct Look {
    std::string what;
    std::function<void(Clip&)> set;  // applied to a fresh button
    ClipMatrix matrix;
    ColorTransform color;
    bool smoothing;
    int width;
};

Bitmap drawn(const Look& look) {
    Clip clip = goodClips().instantiate("button");
    // Looks without a change leave set empty, and calling an empty std::function throws.
    if (look.set) look.set(clip);
    Bitmap b(look.width, kHeight);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a Bitmap.
    EXPECT_TRUE(clip.draw(b, look.matrix, look.color, look.smoothing)) << look.what;
    return b;
}

// Pictures that differ by one thing each. Drawn cold one by one, then all again from a cache that
// holds them all: a key that left something out would hand one of them another's pixels.
TEST(ClipRasterCache, EachLookIsKeptApartAndAHitGivesTheColdPixels) {
    ColorTransform reddened;
    reddened.redOffset = 120;
    ColorTransform faded;
    faded.alphaMultiplier = 0.5;
    const ColorTransform plain;
    const std::vector<Look> looks{
        {"as it stands", {}, kCentred, plain, true, kWidth},
        {"other text", [](Clip& c) { c.textField("txt").setText("Onward"); }, kCentred, plain, true, kWidth},
        {"other icon", [](Clip& c) { c.child("icon").gotoAndStop("no"); }, kCentred, plain, true, kWidth},
        {"tinted shine", [](Clip& c) { c.child("shine").setTint(0xffe0a0); }, kCentred, plain, true, kWidth},
        {"pressed", [](Clip& c) { c.gotoAndStop("down"); }, kCentred, plain, true, kWidth},
        {"moved half a pixel", {}, ClipMatrix::translation(110.5, 60), plain, true, kWidth},
        {"scaled", {}, ClipMatrix::scaleThenTranslate(0.5, 0.5, 110, 60), plain, true, kWidth},
        {"squashed", {}, ClipMatrix::scaleThenTranslate(1, 0.75, 110, 60), plain, true, kWidth},
        {"reddened", {}, kCentred, reddened, true, kWidth},
        {"faded", {}, kCentred, faded, true, kWidth},
        {"unsmoothed", {}, kCentred, plain, false, kWidth},
        {"wider bitmap", {}, kCentred, plain, true, kWidth + 1},
    };
    ClipRasterCache& cache = ClipRasterCache::shared();
    std::vector<Bitmap> cold;
    for (const Look& look : looks) {
        cache.clear();  // nothing to be served from: a real rasterisation
        cold.push_back(drawn(look));
        // Guards the comparisons below: blank pictures would equal each other and prove nothing.
        ASSERT_GT(inkOf(cold.back()).count, 1000) << look.what;
    }
    // Each change must be visible against the first look. If it were not, two looks sharing a key
    // would go unnoticed, since the pixels would agree anyway.
    for (std::size_t i = 1; i < looks.size(); ++i)
        EXPECT_NE(cold[i].pixels, cold[0].pixels) << looks[i].what << " looks like the button as it stands";

    cache.clear();
    for (const Look& look : looks) drawn(look);
    // Twelve looks must leave twelve entries. Two looks with the same key would share one and
    // bring the count down.
    EXPECT_EQ(cache.entries(), looks.size()) << "fewer when keys ran together";
    // Read after the filling round, so the difference covers the second round alone.
    const auto hitsBefore = cache.hits();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(drawn(looks[i]).pixels, cold[i].pixels) << looks[i].what;
    }
    EXPECT_EQ(cache.hits() - hitsBefore, looks.size()) << "every second draw comes from the cache";
}

TEST(ClipRasterCache, BoundsFromTheCacheMatchAColdMeasurement) {
    ClipRasterCache& cache = ClipRasterCache::shared();
    Clip clip = goodClips().instantiate("button");
    clip.textField("txt").setText("A longer label");
    const std::vector<std::function<ClipRect()>> measures{
        [&] { return clip.bounds(); },
        [&] { return clip.child("icon").bounds(); },
        [&] { return clip.child("shine").bounds(); },
    };
    for (const auto& measure : measures) {
        // Clearing before each measure matters: a box left from an earlier test would make the
        // first reading warm too.
        cache.clear();
        const ClipRect cold = measure();
        ASSERT_FALSE(cold.empty());
        const auto hits = cache.hits();
        const ClipRect warm = measure();
        EXPECT_EQ(cache.hits(), hits + 1);
        // Exact comparison of the numbers is right here, as a hit returns the stored box and
        // calculates nothing anew.
        EXPECT_EQ(warm.x, cold.x);
        EXPECT_EQ(warm.y, cold.y);
        EXPECT_EQ(warm.width, cold.width);
        EXPECT_EQ(warm.height, cold.height);
    }
}

// Drawing lays the clip over what a bitmap holds, so only a blank bitmap can take cached pixels.
TEST(ClipRasterCache, ABitmapWithAnythingOnItIsDrawnOnNotServed) {
    ClipRasterCache& cache = ClipRasterCache::shared();
    const Clip clip = goodClips().instantiate("squares");
    const ClipMatrix m = ClipMatrix::translation(50, 50);
    cache.clear();
    const Bitmap alone = clip.render(100, 100, m);  // cached now
    // A single faint pixel in the first block, in the middle of one, and in the short tail.
    for (const std::size_t at : {std::size_t{0}, std::size_t{5000}, std::size_t{100 * 100 - 1}}) {
        Bitmap b(100, 100);
        // Alpha 1 without colour is about the least a pixel can hold. If blank overlooked it, the
        // cached picture would replace it and the mark would be lost.
        b.pixels[at] = 0x01000000u;
        EXPECT_FALSE(ClipRasterCache::blank(b)) << at;
        const auto hits = cache.hits();
        ASSERT_TRUE(clip.draw(b, m));
        EXPECT_EQ(cache.hits(), hits) << at;
        EXPECT_EQ(b.pixels[at], 0x01000000u) << "the clip leaves pixel " << at << " alone";
        EXPECT_EQ(b.at(50, 50), alone.at(50, 50));
    }
    Bitmap green(100, 100, 0xff00ff00u);
    ASSERT_TRUE(clip.draw(green, m));
    EXPECT_EQ(green.at(5, 5), 0xff00ff00u);
    EXPECT_EQ(green.at(50, 50), 0xffff0000u);
    EXPECT_TRUE(ClipRasterCache::blank(Bitmap(100, 100)));
}

// Keys differ in the x translation alone, so forty numbers give forty keys for the same text and
// size.
std::string keyNumber(int i) {
    return ClipRasterCache::pixelsKey("<svg/>", 64, 64, ClipMatrix::translation(i, 0), {}, true, 0);
}

TEST(ClipRasterCache, TheLeastRecentlyUsedGoFirstAndTheBudgetHolds) {
    constexpr std::size_t kBudget = 256 * 1024;
    ClipRasterCache cache(kBudget);
    const Bitmap picture(64, 64, 0xff123456u);  // 16 KiB of pixels
    // Forty pictures of 16 KiB come to 640 KiB against a budget of 256 KiB, so entries have to be
    // dropped on the way. Copying number 0 after each store keeps it among the recently used,
    // although it is the oldest.
    for (int i = 0; i < 40; ++i) {
        cache.storePixels(keyNumber(i), picture);
        EXPECT_LE(cache.bytes(), kBudget) << i;
        Bitmap out(64, 64);
        EXPECT_TRUE(cache.copyPixels(keyNumber(0), out)) << "the entry used after every store stays, " << i;
        EXPECT_EQ(out.pixels, picture.pixels);
    }
    EXPECT_GT(cache.entries(), 10u);
    // By pixels alone exactly 16 pictures would fit, 262144 / 16384. The keys count towards the
    // budget as well, so there must be fewer.
    EXPECT_LT(cache.entries(), 16u);
    Bitmap out(64, 64);
    EXPECT_FALSE(cache.copyPixels(keyNumber(1), out)) << "the oldest left unused went first";
    EXPECT_TRUE(cache.copyPixels(keyNumber(39), out));
    Bitmap shorter(64, 63);
    EXPECT_FALSE(cache.copyPixels(keyNumber(39), shorter)) << "nor into a bitmap of another size";

    const std::size_t entries = cache.entries();
    // 128 * 128 * 4 is 65536 bytes, exactly a quarter of the budget, and the key tips it over.
    // Keeping such an entry would drive out several smaller ones.
    cache.storePixels("large", Bitmap(128, 128));  // 64 KiB: a quarter of the budget with its key
    EXPECT_EQ(cache.entries(), entries) << "an entry over a quarter of the budget is not kept";
    EXPECT_TRUE(cache.copyPixels(keyNumber(0), out)) << "and it pushed nothing out";
    EXPECT_LE(ClipRasterCache::shared().budget(), 40u * 1024u * 1024u);
}

TEST(ClipRasterCache, AFailedDrawIsTracedEachTimeItHappens) {
    // librsvg cannot draw a layer with opacity under a turning matrix: a failure to be met again.
    std::string problem;
    auto doc = ClipDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
        "<g opacity='0.5'><rect width='4' height='4' fill='#ff0000'/></g></svg>",
        "layered", problem);
    ASSERT_TRUE(doc) << problem;
    const Clip clip(doc);
    // A quarter turn that takes (x, y) to (10 - y, x). The square lands on x 6 to 10 and y 0 to 4,
    // inside the bitmap, so there is something to draw.
    const ClipMatrix turned{0, 1, -1, 0, 10, 0};
    TraceCapture trace;
    for (int i = 0; i < 3; ++i) {
        Bitmap b(10, 10);
        ASSERT_FALSE(clip.draw(b, turned)) << "this needs a draw that fails";
        EXPECT_TRUE(ClipRasterCache::blank(b));
    }
    // Three attempts, three lines: a failure must not be stored as a blank picture, or the second
    // draw would report success with nothing drawn.
    EXPECT_EQ(trace.count("could not draw clip 'layered'"), 3) << ::testing::PrintToString(trace.lines);
}

}  // namespace
}  // namespace gld
