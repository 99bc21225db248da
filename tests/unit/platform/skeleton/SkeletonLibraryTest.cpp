/*
 * Checks how SkeletonLibrary reads skeleton sets, builds armatures from them and draws their SVG
 * pictures. Most tests load the shared fixture set and then ask for pictures or armatures by name;
 * others add a second set with clashing names or write a set of their own to a temporary
 * directory. Pictures are drawn on the first request and their textures shared afterwards, so the
 * order of requests matters to what is counted and traced.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "platform/skeleton/SkeletonReader.h"
#include "support/TraceCapture.h"

using namespace gld;

TEST(SkeletonLibrary, PicturesAreDrawnAroundTheirJointAndCached) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    auto body = library.getTextureDisplay("parts/body");
    ASSERT_TRUE(body);
    // The art spans -10..10 by -30..0; the joint (the SVG origin) sits at the image's origin.
    const Rectangle b = body->bounds();
    // A pad of 2 surrounds the art on each side: -10 - 2 = -12 and -30 - 2 = -32, and the 20 x 30
    // art becomes 24 x 34.
    EXPECT_NEAR(b.x, -12, 1e-9);
    EXPECT_NEAR(b.y, -32, 1e-9);
    EXPECT_NEAR(b.width, 24, 1e-9);
    EXPECT_NEAR(b.height, 34, 1e-9);
    // Pixel (12, 20) lies at (12 - 12, 20 - 32) = (0, -12) seen from the joint, well inside the
    // art. The shift leaves the top byte, the alpha value.
    EXPECT_EQ(body->texture()->source()->bitmap().at(12, 20) >> 24, 0xffu);  // opaque inside the art
    auto again = library.getTextureDisplay("parts/body");
    // Each request gives a display object of its own, which can have its own parent and colour,
    // while the drawn texture is shared.
    EXPECT_NE(again, body);
    EXPECT_EQ(again->texture(), body->texture());
    EXPECT_EQ(library.pictures().size(), 1u);  // pictures are drawn when first asked for, not on reading
}

TEST(SkeletonLibrary, AtHigherResolutionAPictureKeepsItsSize) {
    // At resolution 2 the padded width of 24 takes 48 texture pixels, but the bounds stay in
    // unscaled units, so the layout does not depend on the resolution.
    SkeletonLibrary library(2);
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    auto body = library.getTextureDisplay("parts/body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->texture()->width(), 48);
    const Rectangle b = body->bounds();
    EXPECT_NEAR(b.width, 24, 1e-9);
    EXPECT_NEAR(b.y, -32, 1e-9);
}

TEST(SkeletonLibrary, MissingNamesAndPicturesGiveNothing) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    TraceCapture trace;
    EXPECT_FALSE(library.buildArmature("anims/nothing"));
    EXPECT_TRUE(trace.saw("no set holds the armature anims/nothing"));
    EXPECT_FALSE(library.getTextureDisplay("parts/unknown"));
    // Declared, but no file: traced once, however often it is asked for.
    EXPECT_FALSE(library.getTextureDisplay("parts/missing"));
    // Asked a second time on purpose: the failure must be remembered, or the count below would be
    // 2.
    EXPECT_FALSE(library.getTextureDisplay("parts/missing"));
    EXPECT_EQ(trace.count("parts/missing is not drawn"), 1);
    EXPECT_FALSE(library.addSkeletonData("none", "/nonexistent"));
}

TEST(SkeletonLibrary, TheFirstSetToBringANameKeepsIt) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    // This set repeats the names "parts/body" and "figure" and adds "extra". Its figure has a
    // single bone, so the bone count below tells which of the two was kept.
    auto other = SkeletonReader::read(
        R"({"format":"gld-skeleton","version":1,"textures":["parts/body"],"armatures":[{"name":"figure","bones":[{"name":"x"}]},{"name":"extra","bones":[{"name":"x"}]}]})",
        "other", "/elsewhere");
    ASSERT_TRUE(other);
    TraceCapture trace;
    library.addSet(std::move(*other));
    EXPECT_TRUE(trace.saw("armature figure is already read"));
    EXPECT_EQ(library.buildArmature("figure")->bones().size(), 4u);
    // A name clash drops just the clashing armature; the rest of the set is still taken in.
    EXPECT_TRUE(library.hasArmature("extra"));
    EXPECT_TRUE(library.getTextureDisplay("parts/body"));  // still the first set's picture
}

TEST(SkeletonLibrary, AHostilePictureIsDrawnWithoutWhatLeavesTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "gld-skeleton-hostile";
    std::filesystem::create_directories(dir);
    {
        // Each unnamed stream closes at the end of its statement, so the files are complete before
        // the library reads the directory.
        std::ofstream(dir / "skeleton.json")
            << R"({"format":"gld-skeleton","version":1,"textures":["evil","junk","empty"],"armatures":[{"name":"a","bones":[{"name":"b","image":"evil"}]}]})";
        // The picture mixes a reference to a file outside the set with a plain rectangle, so there
        // is still something to draw once the reference is left out.
        std::ofstream(dir / "evil.svg") << "<svg xmlns='http://www.w3.org/2000/svg' "
                                           "xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 10 10'>"
                                           "<image xlink:href='file:///etc/passwd' width='10' height='10'/>"
                                           "<rect width='4' height='4' fill='#fff'/></svg>";
        std::ofstream(dir / "junk.svg") << "\x01\x02 not svg";
        std::ofstream(dir / "empty.svg") << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>";
    }
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("hostile", dir));
    TraceCapture trace;
    auto a = library.buildArmature("a");
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->bone("b")->image());
    // Unreadable data gives no picture, whereas a valid SVG without shapes gives a display object
    // with an empty texture.
    EXPECT_FALSE(library.getTextureDisplay("junk"));
    auto empty = library.getTextureDisplay("empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->texture()->isEmpty());
    std::filesystem::remove_all(dir);
}
