/*
 * Covers the text manifest that lists which clips, children, labels and frame counts the game's
 * code relies on, and the check that holds this list against the art on disk. Parsing turns lines
 * into entries and skips bad ones with a trace; lookups by code then record each name the list
 * lacks. The check is strict for clips marked drawn and lenient for scheduled ones, and the last
 * test applies it to the game's own assets.
 */
#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"
#include "game/toolkit/AssetManifest.h"
#include "game/toolkit/AssetManifestCheck.h"

namespace gld {
namespace {

using testing::TraceCapture;

TEST(AssetManifest, EntriesFamiliesChildrenAndLabels) {
    // Indented lines belong to the clip line above them, and a "#" starts a comment on a line of
    // its own or after an entry.
    const auto m = AssetManifest::parse(R"(# comment
clip ProTipBoxMC scheduled
  child tipText        # the tip
  child frame/corner
  label open
  label buttonPlay in icon
  frames 3
clip SpecialFXMC_{1..5,7,9..13} drawn
clip Row{1,3}Top scheduled
)",
                                        "test");
    // Fatal on failure, because the entries are indexed further down.
    ASSERT_EQ(m.entries().size(), 3u);
    const auto* tip = m.find("ProTipBoxMC");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->status, AssetManifest::Status::Scheduled);
    EXPECT_EQ(tip->children, (std::vector<std::string>{"tipText", "frame/corner"}));
    EXPECT_EQ(tip->minFrames, 3);
    EXPECT_TRUE(m.hasLabel("ProTipBoxMC", "open"));
    EXPECT_TRUE(m.hasLabel("ProTipBoxMC", "buttonPlay", "icon"));
    // A label inside a child is a separate thing from a label of the clip itself, so asking
    // without the child finds nothing.
    EXPECT_FALSE(m.hasLabel("ProTipBoxMC", "buttonPlay"));
    // The family expands to 1..5, 7 and 9..13, which makes 5 + 1 + 5 = 11 classes within a single
    // entry.
    EXPECT_EQ(m.entries()[1].classes.size(), 11u);
    for (int n : {1, 5, 7, 9, 13}) EXPECT_TRUE(m.hasClip("SpecialFXMC_" + std::to_string(n))) << n;
    for (int n : {0, 6, 8, 14}) EXPECT_FALSE(m.hasClip("SpecialFXMC_" + std::to_string(n))) << n;
    EXPECT_EQ(m.entries()[2].classes, (std::vector<std::string>{"Row1Top", "Row3Top"}));
    // The bare prefix of a family is not itself a clip.
    EXPECT_FALSE(m.hasClip("SpecialFXMC_"));
}

TEST(AssetManifest, BadLinesAreTracedAndSkipped) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Two limits show here: 1..1000000 is already refused as a range, while 1..2000 reads as a
    // range but makes too large a family. A descending range is refused as well.
    const Case cases[] = {
        {"clip OnlyName", "a clip line is"},
        {"clip Name finished", "a clip line is"},
        {"clip ../etc/passwd drawn", "no class name"},
        {"clip Fx{1..} drawn", "no range"},
        {"clip Fx{5..2} drawn", "no range"},
        {"clip Fx{1..1000000} drawn", "no range"},
        {"clip Fx{1..2000} drawn", "more than 1000"},
        {"clip Fx{1..3 drawn", "closing brace"},
        {"clip {1..3} drawn", "no family"},
        {"clip Base drawn", "listed twice"},
        {"  child", "a child line is"},
        {"  child ../up", "a child line is"},
        {"  label a in", "a label line is"},
        {"  frames many", "a frames line is"},
        {"  frames 0", "a frames line is"},
        {"  colour red", "unknown keyword"},
    };
    for (const Case& c : cases) {
        TraceCapture trace;
        const auto m = AssetManifest::parse(std::string("clip Base drawn\n") + c.line + "\n", "bad.txt");
        EXPECT_TRUE(trace.contains("bad.txt:2: ")) << c.line;
        EXPECT_TRUE(trace.contains(c.why)) << c.line << " / " << (trace.lines.empty() ? "" : trace.lines[0]);
        // The one entry left is the good clip; a bad line neither adds an entry nor spoils the one
        // before it.
        ASSERT_EQ(m.entries().size(), 1u) << c.line;
        EXPECT_TRUE(m.entries()[0].children.empty());
    }
    TraceCapture trace;
    AssetManifest::parse("child stray\n", "orphan.txt");
    EXPECT_TRUE(trace.contains("orphan.txt:1: \"child\" outside a clip entry"));
    // A file that cannot be read gives an empty manifest instead of an exception.
    const auto missing = AssetManifest::load("/nonexistent/clips.txt");
    EXPECT_TRUE(missing.entries().empty());
}

TEST(AssetManifest, UnlistedNamesAreTracedOnce) {
    auto m = AssetManifest::parse(
        "clip SpecialFXMC_{1..3} drawn\nclip ButtonMC drawn\n  child txt\n  label yes in icon\n", "m");
    TraceCapture trace;
    // The family prefix and the number are joined into the class name, and the lookup hands back
    // the name it was asked for, listed or not.
    EXPECT_EQ(m.clip("SpecialFXMC_", 2), "SpecialFXMC_2");
    EXPECT_EQ(m.child("ButtonMC", "txt"), "txt");
    EXPECT_EQ(m.label("ButtonMC", "yes", "icon"), "yes");
    EXPECT_TRUE(trace.lines.empty());
    m.clip("SpecialFXMC_", 4);
    // The same clip as the line before, this time by its full name. Both forms share one key, so
    // five unlisted requests leave four trace lines.
    m.clip("SpecialFXMC_4");
    m.child("ButtonMC", "qty");
    m.label("ButtonMC", "no", "icon");
    m.label("ButtonMC", "yes");
    EXPECT_EQ(trace.lines.size(), 4u);
    // Keys join clip and child with "/" and put "#" before a label, so "yes" on the clip itself
    // stays distinct from the listed "yes" in icon.
    EXPECT_EQ(m.unlisted(), (std::set<std::string, std::less<>>{"SpecialFXMC_4", "ButtonMC/qty", "ButtonMC/icon#no",
                                                                "ButtonMC#yes"}));
}

TEST(AssetManifestCheck, StrictForDrawnArtAndReportingForScheduledArt) {
    // The adjacent literals join into one manifest text, so BrokenLabelsMC is simply its last
    // entry.
    const auto m = AssetManifest::parse(R"(
clip RedSquareMC drawn
  child bar
clip LabelledMC drawn
  label up
  label down
  label sword in icon
  label shield in icon
clip TenFramesMC drawn
  frames 10
clip GreenOffsetMC scheduled
clip NotYetMC scheduled
clip GoneMC drawn
clip LabelledMC_{1..2} scheduled
)"
                                        R"(clip BrokenLabelsMC scheduled
)",
                                        "check");
    TraceCapture quiet;
    const auto good = AssetManifestCheck::run(m, std::filesystem::path(GLD_TOOLKIT_FIXTURES) / "clips");
    EXPECT_EQ(good.errors, (std::vector<std::string>{"GoneMC: marked drawn but there is no GoneMC.svg or GoneMC/"}));
    // Scheduled clips whose art already exists are reported as ready to be marked drawn.
    EXPECT_EQ(good.readyToMark, (std::vector<std::string>{"GreenOffsetMC"}));
    // Names follow the order of the manifest, with the family written out member by member.
    // Missing scheduled art does not count against ok(); the GoneMC error does.
    EXPECT_EQ(good.missingScheduled,
              (std::vector<std::string>{"NotYetMC", "LabelledMC_1", "LabelledMC_2", "BrokenLabelsMC"}));
    EXPECT_FALSE(good.ok());
    EXPECT_NE(good.text().find("error: GoneMC"), std::string::npos);

    // What code asks of drawn art that the art lacks is an error; of scheduled art, a warning.
    const auto strict = AssetManifest::parse(
        "clip RedSquareMC drawn\n  child knob\n  frames 2\nclip LabelledMC scheduled\n  label sideways\n"
        "  label axe in icon\n  label up in nobody\n",
        "strict");
    const auto r = AssetManifestCheck::run(strict, std::filesystem::path(GLD_TOOLKIT_FIXTURES) / "clips");
    // The fixture has a single frame where the manifest asks for 2, and no child called knob.
    EXPECT_EQ(r.errors, (std::vector<std::string>{"RedSquareMC: 1 frames, code steps through 2",
                                                  "RedSquareMC: no child \"knob\""}));
    // The last line asks for a label inside a child that does not exist; the missing child is what
    // gets reported.
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"LabelledMC: no frame label \"sideways\"",
                                                    "LabelledMC: no frame label \"axe\" in \"icon\"",
                                                    "LabelledMC: no child \"nobody\" for the label \"up\""}));
}

// The game's own manifest against the game's own clips: what is marked drawn must be there and
// complete. Clips whose art is still to come are listed, not failed.
TEST(AssetManifestCheck, TheGamesManifestHoldsForItsArt) {
    const std::filesystem::path assets = std::filesystem::path(GLD_SOURCE_DIR) / "assets";
    TraceCapture trace;
    const auto m = AssetManifest::load(assets / AssetManifest::kFileName);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(trace.lines.empty()) << trace.lines.front();
    EXPECT_FALSE(m.entries().empty());
    const auto report = AssetManifestCheck::run(m, assets / "clips");
    // Printed on success too, so that the clips still awaiting art can be seen in a passing run.
    std::cout << report.text();
    EXPECT_TRUE(report.ok()) << report.text();
}

}  // namespace
}  // namespace gld
