/*
 * Compares the manifest, a text list of sets with their armatures, bones, movements and textures,
 * with real skeleton data. The first test loads the list from the assets folder and checks it
 * against the skeletons there; the second parses a small list and checks it against the fixture
 * set in a library. Either way check returns one message for each fault, and an empty result means
 * that nothing is missing.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "platform/skeleton/SkeletonManifest.h"
#include "support/TraceCapture.h"

using namespace gld;

namespace {
const std::filesystem::path kAssets = std::filesystem::path(GLD_SOURCE_DIR) / "assets";
}

TEST(SkeletonManifest, TheGameSetsHoldEveryNameTheCodeAsksFor) {
    const auto manifest = SkeletonManifest::load(kAssets / SkeletonManifest::kFileName);
    EXPECT_TRUE(manifest.problems().empty());
    // ASSERT ends the test here on a wrong count, because sets()[0] is indexed further down.
    ASSERT_EQ(manifest.sets().size(), 5u);
    TraceCapture quiet;
    const auto missing = manifest.check(kAssets / "skeletons");
    for (const auto& m : missing) ADD_FAILURE() << m;
    // The knight's sixteen top-level bones and every part the figure tints or dresses are listed.
    const auto& knight = manifest.sets()[0].armatures.at(0);
    EXPECT_EQ(knight.name, "anims/characterAnims");
    EXPECT_NE(std::find(knight.bones.begin(), knight.bones.end(), "Lfoot/boot"), knight.bones.end());
    EXPECT_GE(knight.movements.size(), 70u);
    EXPECT_EQ(manifest.sets()[0].textures.size(), 308u);
    EXPECT_TRUE(quiet.lines.empty()) << quiet.lines.front();
}

TEST(SkeletonManifest, EveryMissingNameIsReported) {
    const auto manifest = SkeletonManifest::parse(R"(# a test list
set basic
  armature figure
    bone head/hat
    bone head/cap
    bone tail
    movement wave
    movement m{1..2}
  texture parts/body
  texture parts/missing
  texture parts/none
set absent
  armature anything
nonsense line here
  texture x{5..2}
)");
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    TraceCapture quiet;
    const auto missing = manifest.check(library);
    // The faults of the list itself come first, by line, then the sets in list order. m{1..2}
    // stands for m1 and m2 and so gives two messages, while x{5..2} runs downwards and gives one.
    const std::vector<std::string> want = {
        "line 14: not \"<kind> <name>\"",
        "line 15: a bad range in x{5..2}",
        "basic: figure has no bone head/cap",
        "basic: figure has no bone tail",
        "basic: figure has no movement m1",
        "basic: figure has no movement m2",
        "basic: the picture of parts/missing cannot be drawn",
        "basic: no texture parts/none",
        "set absent is not read",
        "absent: no armature anything",
    };
    EXPECT_EQ(missing, want);
}
