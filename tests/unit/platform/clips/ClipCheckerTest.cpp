/*
 * Runs ClipChecker over whole folders and over single SVG texts and compares its reports with what
 * the input should give. The clips under the assets folder and the good fixtures must yield no
 * issue; a temporary folder and the broken fixtures must yield certain messages. Messages are
 * matched by a fragment, so wording around it may change freely. Where an expectation fails, the
 * list that was found is printed through listed, which tells a reworded message from one that was
 * not reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClipTestSupport.h"
#include "platform/base/AssetPath.h"
#include "platform/clips/ClipChecker.h"
#include "platform/clips/ClipLibrary.h"

namespace gld {
namespace {

using gld::testing::fixtures;

// An empty list gives an empty string, in which any search fails. A check that some text is absent
// therefore passes on no issues at all, and needs a check for a present text beside it.
std::string listed(const std::vector<ClipIssue>& issues) {
    std::string s;
    for (const ClipIssue& i : issues) s += i.line() + "\n";
    return s;
}

TEST(ClipChecker, TheGameClipsFollowTheConvention) {
    const auto issues = ClipChecker::checkFolder(assetPath("clips"));
    EXPECT_TRUE(issues.empty()) << listed(issues);
}

TEST(ClipChecker, TheTestClipsFollowTheConvention) {
    const auto issues = ClipChecker::checkFolder(fixtures() / "clips");
    EXPECT_TRUE(issues.empty()) << listed(issues);
}

TEST(ClipChecker, AliasesMustNameClassesThatAreThere) {
    gld::testing::TempFolder dir("checkaliases");
    dir.write("fx1.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='4'/></svg>");
    dir.write("own.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='4'/></svg>");
    // One line per outcome: Effect_1 points at fx1.svg and is in order, own clashes with own.svg,
    // Lost points at a class with no file, and the last line has three words where two belong.
    dir.write(std::string(ClipLibrary::kAliasFile), "Effect_1 fx1\nown fx1\nLost nothing\nnot a pair\n");
    const std::string found = listed(ClipChecker::checkFolder(dir.path()));
    EXPECT_NE(found.find("own is a class of its own as well"), std::string::npos) << found;
    EXPECT_NE(found.find("Lost names nothing, which is no class"), std::string::npos) << found;
    EXPECT_NE(found.find("not \"<Name> <class>\""), std::string::npos) << found;
    EXPECT_EQ(found.find("Effect_1"), std::string::npos) << found;
    EXPECT_EQ(found.find("is not a clip"), std::string::npos) << found;  // the alias file is no clip
}

TEST(ClipChecker, EachBreachIsReportedAgainstItsFile) {
    const auto issues = ClipChecker::checkFolder(fixtures() / "broken");
    struct Case {
        const char* file;
        const char* message;
    };
    // Files listed more than once hold several breaches, so the checker has to go on after the
    // first it finds. Issues beyond this table do not fail the test.
    const std::vector<Case> cases{
        {"malformed.svg", "not well-formed XML"},
        {"notsvg.svg", "not <svg>"},
        {"noviewbox.svg", "no viewBox"},
        {"noviewbox.svg", "unknown attribute data-lable"},
        {"badframes.svg", "frame \"3\" where frame 2 should be"},
        {"badframes.svg", "both \"idle\""},
        {"badframes.svg", "outside a timeline"},
        {"badids.svg", "\"twice\" is named more than once in one frame"},
        {"badids.svg", "\"gld-mine\" starts with \"gld-\""},
        {"badids.svg", "\"2bad\" is not a name"},
        {"badtext.svg", "nobox\"> is a text field without data-box"},
        {"badtext.svg", "data-align \"justify\""},
        {"badtext.svg", "\"Comic Sans Forever\", which is not registered"},
        {"badtext.svg", "notext\"> has data-box but is no <text>"},
        {"hostile.svg", "a <script> element"},
        {"hostile.svg", "a raster <image>"},
        {"hostile.svg", "onload"},
        {"hostile.svg", "other.svg#red"},
        {"hostile.svg", "<style> that refers to another file"},
        {"hostile.svg", "editor attribute inkscape:version"},
        {"hostile.svg", "DOCTYPE"},
        {"missingembed.svg", "'noSuchClip', which does not exist"},
        {"cycleA", "embeds itself: cycleA -> cycleB -> cycleA"},
        {"badfamily", "has frame 3.svg but no 2.svg"},
        {"notes.txt", "not a numbered frame"},
    };
    for (const Case& c : cases) {
        // File and message must match within one issue; the right message against the wrong file
        // does not count.
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const ClipIssue& i) {
            return i.file.find(c.file) != std::string::npos && i.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.file << ": " << c.message << "\nreported:\n" << listed(issues);
    }
    // The same id in different frames of one timeline is one child, not a clash.
    for (const ClipIssue& i : issues) EXPECT_EQ(i.message.find("\"once\""), std::string::npos) << i.line();
}

TEST(ClipChecker, AFamilyFrameHoldsOneFrameAndMayLabelItsRoot) {
    struct Case {
        const char* svg;
        bool familyFrame;
        const char* issue;  // nullptr: none
    };
    // Two texts, each checked with the flag on and off, and the verdict flips: a label on the root
    // suits a family frame but leaves a clip of its own without frame groups, while a data-frame
    // group suits the clip and is a breach in the family frame.
    const std::vector<Case> cases{
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' data-label='one'/>", true, nullptr},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' data-label='one'/>", false, "no frame group"},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><g data-frame='1'/></svg>", true,
         "holds one frame"},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><g data-frame='1'/></svg>", false, nullptr},
    };
    for (const Case& c : cases) {
        const auto issues = ClipChecker::checkText(c.svg, "f.svg", c.familyFrame);
        if (!c.issue) {
            EXPECT_TRUE(issues.empty()) << c.svg << "\n" << listed(issues);
        } else {
            // Exactly one issue, so a breach may not set off follow-up reports. It has to be
            // ASSERT, since issues[0] is read next.
            ASSERT_EQ(issues.size(), 1u) << c.svg << "\n" << listed(issues);
            EXPECT_NE(issues[0].message.find(c.issue), std::string::npos) << listed(issues);
        }
    }
}

}  // namespace
}  // namespace gld
