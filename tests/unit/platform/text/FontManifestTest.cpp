/*
 * Feeds small manifest texts to FontManifest and checks the faces, the default face and the traces
 * that come out. Parsing is tested on strings with an invented folder, so no font file has to
 * exist. The common rule is that a bad line costs only itself: it is traced with its line number
 * and the other lines still count.
 */
#include "platform/text/FontManifest.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"

namespace gld {
namespace {

using testing::TraceCapture;

TEST(FontManifest, ReadsFacesFlagsAndTheDefault) {
    // The text mixes a comment, an empty line, runs of blanks, a tab, a Windows line end and
    // trailing blanks, none of which may end up in a field.
    const auto m = FontManifest::parse(
        "# a comment\n"
        "\n"
        "Heading-Bold   Heading.otf  50 bold\r\n"
        "  Caption\tfaces/Caption.ttf 24.5  \n"
        "default Caption\n",
        "/fonts", "test faces");
    ASSERT_EQ(m.faces.size(), 2u);
    EXPECT_EQ(m.faces[0].name, "Heading-Bold");
    EXPECT_EQ(m.faces[0].file, std::filesystem::path("/fonts/Heading.otf"));
    EXPECT_FLOAT_EQ(m.faces[0].nominalSize, 50);
    EXPECT_TRUE(m.faces[0].bold);
    EXPECT_EQ(m.faces[1].file, std::filesystem::path("/fonts/faces/Caption.ttf"));
    EXPECT_FLOAT_EQ(m.faces[1].nominalSize, 24.5f);
    EXPECT_FALSE(m.faces[1].bold);
    EXPECT_EQ(m.defaultFace, "Caption");
}

TEST(FontManifest, SkipsEachBadLineWithATraceAndKeepsTheRest) {
    const char* badLines[] = {
        "Face Only.otf",                   // no size
        "Face A.otf 18 bold extra",        // too many fields
        "Face A.otf eighteen",             // not a number
        "Face A.otf 0",                    // size out of range
        "Face A.otf 1e9",                  // size out of range
        "Face A.otf nan",                  // not finite
        "Face A.otf 18 italic",            // unknown flag
        "Fa<ce A.otf 18",                  // bad name
        "Face ../../etc/passwd 18",        // climbs out of the folder
        "Face /usr/share/fonts/x.ttf 18",  // absolute
        "default",                         // default without a name
    };
    for (const char* bad : badLines) {
        TraceCapture trace;
        const auto m = FontManifest::parse(std::string("Good G.otf 18\n") + bad + "\n", "/fonts", "faces.txt");
        ASSERT_EQ(m.faces.size(), 1u) << bad;
        EXPECT_EQ(m.faces[0].name, "Good") << bad;
        EXPECT_TRUE(trace.saw("faces.txt line 2")) << bad;
    }
}

TEST(FontManifest, AFaceListedTwiceKeepsItsFirstFile) {
    TraceCapture trace;
    const auto m = FontManifest::parse("Face A.otf 18\nFace B.otf 20\n", "/fonts", "faces.txt");
    ASSERT_EQ(m.faces.size(), 1u);
    // The first entry wins; the later line is dropped with a trace and does not overwrite it.
    EXPECT_EQ(m.faces[0].file.filename(), "A.otf");
    EXPECT_TRUE(trace.saw("line 2", "listed already"));
}

TEST(FontManifest, AMissingManifestIsEmptyAndTraced) {
    TraceCapture trace;
    const auto m = FontManifest::load("/nonexistent/font/folder");
    EXPECT_TRUE(m.faces.empty());
    // The trace gives the full path that was looked for, here the folder plus faces.txt.
    EXPECT_TRUE(trace.saw("/nonexistent/font/folder/faces.txt"));
}

}  // namespace
}  // namespace gld
