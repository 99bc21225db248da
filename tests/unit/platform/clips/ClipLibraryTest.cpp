/*
 * Follows a class name through ClipLibrary to a drawable clip: which names are accepted, how
 * files, family folders and aliases are found, what is cleaned out of a file, and what stands in
 * when loading fails. Tests work on the fixture folders, or on a TempFolder where they need to
 * write files themselves. Problems show up in the trace and not as errors, so a TraceCapture is
 * set up before the call that should trace. A library remembers what it has loaded, which is why
 * tests and failure cases build their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClipTestSupport.h"
#include "platform/base/AssetPath.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ClipLibrary.h"

namespace gld {
namespace {

using gld::testing::fixtures;
using gld::testing::inkOf;
using gld::testing::TempFolder;
using gld::testing::TraceCapture;

TEST(ClipLibrary, TellsWhichClassesCanBeDrawnWithoutTracing) {
    ClipLibrary good(fixtures() / "clips");
    ClipLibrary broken(fixtures() / "broken");
    struct Case {
        ClipLibrary* library;
        const char* name;
        bool exists;
    };
    // A true answer takes more than a file of that name: malformed.svg and notsvg.svg exist in the
    // folder and still give false. The empty name and the dot would both lead to the folder
    // itself, and the slashed names to somewhere outside it.
    const std::vector<Case> cases{
        {&good, "squares", true},      {&good, "icons", true},              // a family folder
        {&good, "nothing", false},     {&good, "../clips/squares", false},  // names never leave the folder
        {&good, "/etc/passwd", false}, {&good, "", false},
        {&good, ".", false},           {&broken, "malformed", false},
        {&broken, "notsvg", false},    {&broken, "hostile", true},  // loads, cleaned
        {&broken, "badfamily", true},
    };
    TraceCapture trace;
    for (const Case& c : cases) EXPECT_EQ(c.library->has(c.name), c.exists) << c.name;
    // Rules out load failures and no other lines; the cleaning of hostile may still be traced.
    for (const auto& line : trace.lines) EXPECT_EQ(line.find("cannot be loaded"), std::string::npos) << line;
}

TEST(ClipLibrary, AClipThatCannotBeLoadedIsTracedOnceAndEmpty) {
    struct Case {
        const char* name;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"missing", "missing.svg"},
        {"malformed", "malformed XML"},
        {"notsvg", "not <svg>"},
        {"../clips/squares", "no clip class name"},
    };
    for (const Case& c : cases) {
        // A new library for each name, so that nothing remembered from an earlier case can hold
        // back the trace.
        ClipLibrary library(fixtures() / "broken");
        TraceCapture trace;
        Clip clip = library.instantiate(c.name);
        EXPECT_TRUE(trace.saw(std::string("'") + c.name + "'", c.reason)) << c.name;
        EXPECT_EQ(clip.totalFrames(), 1);
        EXPECT_TRUE(clip.bounds().empty());
        EXPECT_FALSE(clip.hasChild("anything"));
        Bitmap b(10, 10);
        EXPECT_TRUE(clip.draw(b));
        EXPECT_EQ(inkOf(b, 1).count, 0);
        // Counts lines around a second request: the failure is remembered, so asking again must
        // add nothing to the trace.
        const std::size_t traced = trace.lines.size();
        library.instantiate(c.name);
        EXPECT_EQ(trace.lines.size(), traced) << c.name << " was traced twice";
    }
}

TEST(ClipLibrary, HostileContentIsLeftOutAndTheRestDraws) {
    ClipLibrary library(fixtures() / "broken");
    TraceCapture trace;
    Clip clip = library.instantiate("hostile");
    EXPECT_TRUE(trace.saw("hostile", "left out"));
    // Looks at the text that goes to the renderer, which shows that the content was removed from
    // the document and did not merely fail to draw.
    const std::string svg = clip.svgText(20, 20);
    for (const char* gone : {"other.svg", "pixel.png", "evil.css", "script", "alert", "onload", "foreignObject",
                             "inkscape", "100000000", "DOCTYPE"}) {
        EXPECT_EQ(svg.find(gone), std::string::npos) << gone << " in " << svg;
    }
    const Bitmap b = clip.render(20, 20);
    EXPECT_EQ(b.at(15, 15), 0xff00ff00u);  // the harmless rectangle
    // Masks out the red channel. ASSERT stops at the first bad pixel, which spares up to 400
    // messages for a 20 by 20 bitmap.
    for (std::uint32_t p : b.pixels) ASSERT_EQ(p & 0x00ff0000u, 0u) << "something of other.svg's red was drawn";
}

TEST(ClipLibrary, NoFileIsReadThroughAbsoluteReferences) {
    TempFolder dir("absolute");
    dir.write("red.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'><defs><linearGradient id='p'>"
              "<stop offset='0' stop-color='#ff0000'/></linearGradient></defs>"
              "<rect id='red' width='20' height='20' fill='#ff0000'/></svg>");
    // The target really exists and is plain red, so a reference that gets followed leaves a
    // visible trace. Pointing at an absent file would prove nothing.
    const std::string url = "file://" + (dir.path() / "red.svg").string();
    // Tries the reference by several routes at once: use with both spellings of href, an image, a
    // paint in an attribute and in a style, and a filter image. One red pixel from any of them
    // fails the test.
    dir.write("sneaky.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
              "viewBox='0 0 20 20'>"
              "<use href='" +
                  url + "#red'/><use xlink:href='" + url +
                  "#red'/>"
                  "<image href='" +
                  url +
                  "' width='20' height='20'/>"
                  "<rect width='20' height='20' fill='url(" +
                  url +
                  "#p)'/>"
                  "<rect width='20' height='20' style='fill: url(\"" +
                  url +
                  "#p\")'/>"
                  "<filter id='f'><feImage href='" +
                  url +
                  "'/></filter>"
                  "<rect width='20' height='20' filter='url(#f)'/></svg>");
    ClipLibrary library(dir.path());
    TraceCapture quiet;
    const Bitmap b = library.instantiate("sneaky").render(20, 20);
    // Only red counts. A shape whose paint was dropped may come out black or not at all, and both
    // pass.
    for (std::uint32_t p : b.pixels) ASSERT_EQ(p & 0x00ff0000u, 0u) << "something red was drawn";
}

TEST(ClipLibrary, OversizedFilesAreRefused) {
    TempFolder dir("big");
    std::string big = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'>";
    // The padding alone is as long as the limit, so the tags around it take the file over. Spaces
    // keep the XML well-formed, which leaves size as the one reason to refuse it.
    big += std::string(ClipLibrary::kMaxFileBytes, ' ');
    big += "</svg>";
    dir.write("big.svg", big);
    ClipLibrary library(dir.path());
    TraceCapture trace;
    EXPECT_FALSE(library.has("big"));
    // Called for its trace: has is expected to answer without reporting a load failure, so the
    // reason is looked for after a real request.
    library.instantiate("big");
    EXPECT_TRUE(trace.saw("big", "larger than"));
}

TEST(ClipLibrary, AnAliasNamesAClassStoredUnderAnotherName) {
    TempFolder dir("aliases");
    const std::string square =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='4' fill='#f00'/></svg>";
    dir.write("fx1.svg", square);
    dir.write("frames/1.svg", square);
    dir.write("own.svg", square);
    // Mixes lines that must be passed over (a comment, a blank line, a Windows line ending) with
    // usable pairs and faulty ones. The target nothing does not exist, yet that is no problem for
    // readAliases, which objects to three other lines; the missing class shows when Lost is
    // requested.
    dir.write(std::string(ClipLibrary::kAliasFile),
              "# effects\r\nEffect_1 fx1\r\n\nFramed frames\nown fx1\nLoop Loop2\nLoop2 Loop\n"
              "Lost nothing\nbad line here\n../up fx1\nEffect_1 own\n");
    std::vector<std::string> problems;
    const ClipLibrary::Aliases aliases = ClipLibrary::readAliases(dir.path(), &problems);
    EXPECT_EQ(aliases.at("Effect_1"), "fx1");  // the first naming stands
    EXPECT_EQ(problems.size(), 3u);            // the three words, the path, the second naming
    ClipLibrary library(dir.path());
    struct Case {
        const char* name;
        bool stored, drawn;
    };
    // Loop and Loop2 name each other. As one step is the limit, the lookup ends with no class
    // instead of going round. Framed shows that an alias may lead to a family folder as well as to
    // a file.
    const Case cases[] = {
        {"Effect_1", true, true}, {"Framed", true, true},  {"own", true, true},  // its own file wins
        {"Loop", false, false},                                                  // an alias of an alias is not followed
        {"Lost", false, false},   {"../up", false, false}, {"fx1", true, true},
    };
    TraceCapture trace;
    for (const Case& c : cases) {
        EXPECT_EQ(library.isStored(c.name), c.stored) << c.name;
        EXPECT_EQ(library.has(c.name), c.drawn) << c.name;
    }
    EXPECT_EQ(library.instantiate("Effect_1").render(4, 4, ClipMatrix()).at(2, 2), 0xffff0000u);
    EXPECT_EQ(library.instantiate("Framed").totalFrames(), 1);
    library.instantiate("Lost");
    // The trace has to give the alias and its target, or a maintainer would search for a file
    // called Lost.
    EXPECT_TRUE(trace.saw("Lost", "another name of 'nothing'"));
}

TEST(ClipLibrary, AFamilyFolderIsOneClipWithAFramePerFile) {
    ClipLibrary library(fixtures() / "clips");
    Clip icons = library.instantiate("icons");
    EXPECT_EQ(icons.totalFrames(), 3);
    EXPECT_EQ(icons.labels(), (std::vector<ClipLabel>{{"sword", 1}, {"axe", 2}, {"bow", 3}}));
    // Moves the registration point to the middle of the 32 by 32 bitmap, where the colour is read.
    const ClipMatrix centre = ClipMatrix::translation(16, 16);
    for (const auto& [label, colour] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"sword", 0xffff0000}, {"axe", 0xff00ff00}, {"bow", 0xff0000ff}}) {
        ASSERT_TRUE(icons.gotoAndStop(label));
        EXPECT_EQ(icons.render(32, 32, centre).at(16, 16), colour) << label;
    }
    // A family with a gap ends at the gap.
    ClipLibrary broken(fixtures() / "broken");
    // Frame files are counted up from 1: badfamily has 3.svg but no 2.svg, so the count stops at
    // one frame.
    EXPECT_EQ(broken.instantiate("badfamily").totalFrames(), 1);
}

TEST(ClipLibrary, EmbeddedClipsThatCannotBeLoadedAreEmptyAndNamed) {
    ClipLibrary library(fixtures() / "broken");
    TraceCapture trace;
    // cycleA embeds cycleB, which embeds cycleA again. The chain is cut at that inner cycleA,
    // which is left empty, so loading ends and both squares are still drawn once.
    Clip a = library.instantiate("cycleA");
    EXPECT_TRUE(trace.saw("cycleA", "embeds it in turn"));
    const Bitmap b = a.render(10, 10);
    EXPECT_EQ(b.at(2, 2), 0xffff0000u);  // cycleA's own square
    EXPECT_EQ(b.at(7, 7), 0xff0000ffu);  // cycleB's, drawn once inside it

    library.instantiate("missingembed");
    EXPECT_TRUE(trace.saw("missingembed", "noSuchClip"));
}

TEST(ClipLibrary, TheDefaultFolderIsTheAssetsClipsFolder) {
    const ClipLibrary library;
    EXPECT_EQ(library.folder(), assetPath("clips"));
    // Compares addresses: both calls must return the same object, or clips loaded through one
    // would be unknown to the other.
    EXPECT_EQ(&ClipLibrary::shared(), &ClipLibrary::shared());
}

TEST(ClipLibrary, ClearingForgetsLoadedClassesButNotInstances) {
    TempFolder dir("clear");
    dir.write("box.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
              "<rect width='10' height='10' fill='#ff0000'/></svg>");
    ClipLibrary library(dir.path());
    const Clip before = library.instantiate("box");
    // Rewritten before clear is called, so the next draw tells the cached class from the file: red
    // means the cache answered, blue that the file was read again.
    dir.write("box.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
              "<rect width='10' height='10' fill='#0000ff'/></svg>");
    EXPECT_EQ(library.instantiate("box").render(10, 10).at(5, 5), 0xffff0000u);  // still cached
    library.clear();
    EXPECT_EQ(library.loadedCount(), 0u);
    EXPECT_EQ(library.instantiate("box").render(10, 10).at(5, 5), 0xff0000ffu);
    // The older instance still draws red after the class was forgotten and reloaded, so clearing
    // must not pull the document from under clips in use.
    EXPECT_EQ(before.render(10, 10).at(5, 5), 0xffff0000u);
}

}  // namespace
}  // namespace gld
