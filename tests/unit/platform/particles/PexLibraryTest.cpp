/*
 * Checks PexLibrary against a small scratch folder holding a good document, a broken one, a text
 * file and a document one level up. Lookups go by plain name, and both successes and failures are
 * remembered.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ParticleTestSupport.h"
#include "platform/particles/PexLibrary.h"

namespace gld {
namespace {

using testing::TraceCapture;

TEST(PexLibraryTest, FindsByPlainNameOnceAndRefusesPaths) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("pexlibrary-" + std::to_string(::getpid())) / "inner";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "particleGood.pex")
        << "<particleEmitterConfig><maxParticles value=\"5\"/></particleEmitterConfig>";
    std::ofstream(dir / "particleBad.pex") << "<particleEmitterConfig>";
    // Exists and would parse, so the failing "../outside" lookup below shows that the name is
    // refused, not that the file is missing.
    std::ofstream(dir.parent_path() / "outside.pex") << "<particleEmitterConfig/>";
    std::ofstream(dir / "notes.txt") << "not an emitter";
    PexLibrary library(dir);

    const auto good = library.find("particleGood");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->maxParticles, 5);
    EXPECT_EQ(library.find("particleGood"), good) << "shared, not read again";
    // The list is sorted, skips notes.txt and includes particleBad: being listed doesn't mean a
    // document parses.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"particleBad", "particleGood"}));

    for (const char* name : {"particleBad", "particleMissing", "../outside", "inner/particleGood", "", "a b"}) {
        TraceCapture trace;
        EXPECT_FALSE(library.find(name)) << name;
        EXPECT_FALSE(trace.lines.empty()) << name;
        TraceCapture again;
        // Must come after find(), whose failure is what contains() answers from, without a second
        // trace.
        EXPECT_FALSE(library.contains(name)) << name;
        EXPECT_TRUE(again.lines.empty()) << name << " is answered from memory";
    }
}

}  // namespace
}  // namespace gld
