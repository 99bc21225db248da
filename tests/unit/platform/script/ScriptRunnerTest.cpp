/*
 * Runs short command scripts against a fake game and checks what comes out: the exit code, the
 * text on both output streams, the input each frame received and what the host was asked to do. A
 * test presets the public fields of a FakeGame, runs one script text, then reads the recorded
 * frames and streams. Most tests are tables whose rows each get a fresh FakeGame, so a script that
 * changes the game cannot affect the next row. Across the tables, exit 0 means success, 1 an unmet
 * expectation, 2 a script error, 3 an exception and 4 a timeout.
 */
#include "platform/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptTestSupport.h"

namespace gld {
namespace {

using testing::FakeGame;
using Button = ScriptHost::Button;
using Screen = ScriptHost::Screen;

std::vector<std::string> repeat(const std::string& s, int n) { return std::vector<std::string>(n, s); }

// The first list is taken by value, so the insert grows a private copy and the caller's list stays
// as it was.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One entry per stepped frame, in order. An empty string is a frame that ran without input, "*"
// accepts whatever the frame held, and an empty vector means that no frame ran at all.
struct TimingCase {
    const char* script;
    std::vector<std::string> frames;  // the events seen by each frame
};

// Pins down both what a command sends and how many frames it takes, since later commands in a
// script depend on that timing.
TEST(ScriptRunner, InputCommandsAndTheirFrames) {
    // A frame is 1000/60 ms and waits round up: 1000 ms gives 60 frames, 17 ms gives 2. A 50 ms
    // drag makes 3 moves, the first in the same frame as the touch-down, and the release takes a
    // fourth frame. With no duration the drag makes 15 moves, 10 units each over 150, hence 2 + 13
    // + 1 frames. A wheel without a position uses the last touch point, which an explicit wheel
    // position does not change. Typing sends one event per character, all in one frame, and empty
    // text still takes a frame. The last row's commands take none.
    const TimingCase cases[] = {
        {"wait 1000", repeat("", 60)},
        {"wait 17", repeat("", 2)},
        {"wait 0\nframes 0", {}},
        {"frames 3", repeat("", 3)},
        {"tap-at 10 20.5", {"began 10 20.5", "ended 10 20.5"}},
        {"drag 0 0 90 30 50", {"began 0 0|moved 30.00 10.00", "moved 60.00 20.00", "moved 90.00 30.00", "ended 90 30"}},
        {"drag 0 0 150 0",
         join(join({"began 0 0|moved 10.00 0.00"}, {"moved 20.00 0.00"}), join(repeat("*", 13), {"ended 150 0"}))},
        {"wheel 3", {"wheel 3 at 0 0"}},
        {"tap-at 5 6\nwheel -1.5", {"began 5 6", "ended 5 6", "wheel -1.5 at 5 6"}},
        {"wheel 2 300 40.5\nwheel 1", {"wheel 2 at 300 40.5", "wheel 1 at 0 0"}},
        {"touch-down 1 2\nframes 2\ntouch-move 3 4\ntouch-up 5.25 6\nwheel 1",
         {"began 1 2", "", "", "moved 3.00 4.00", "ended 5.25 6", "wheel 1 at 5.25 6"}},
        {"type Sir Æ", {"text S|text i|text r|text  |text \xC3\x86"}},
        {"type \"\"", {""}},
        {"key Return", {"down Return", "up Return"}},
        {"key Back", {"down Back", "up Back"}},
        {"app focus-lost\napp focus-gained", {"focus-lost", "focus-gained"}},
        {"app resize 1024 768", {"resize 1024x768"}},
        {"expect stageWC == 400\nset stageHC 1\ncall stageWC\ndump stageWC\nevents x\nallow-errors", {}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.script);
        FakeGame g;
        ASSERT_EQ(g.run(c.script), 0) << g.err.str();
        const std::vector<std::string> got = g.frameTexts();
        // The sizes must agree before the loop, which indexes both lists with the same i. A failed
        // ASSERT leaves the whole test, so the remaining rows are not run either.
        ASSERT_EQ(got.size(), c.frames.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (c.frames[i] != "*") {
                EXPECT_EQ(got[i], c.frames[i]) << "frame " << i;
            }
        }
    }
}

// The touch goes to the centre of the chosen button's bounds. For the second buttonOk that is 200
// + 60/2 = 230 and 100 + 20/2 = 110; for buttonBack it is 10 and 510.
TEST(ScriptRunner, TapFindsTheTopMostReachableButtonOfThatName) {
    FakeGame g;
    // List order is drawing order. The third button comes last among those named buttonOk but is
    // not reachable, so it must not be chosen over the second.
    g.host.buttonList = {
        Button{1, "buttonOk", true, {0, 0, 100, 40}},
        Button{2, "buttonOk", true, {200, 100, 60, 20}},   // drawn later: on top
        Button{3, "buttonOk", false, {400, 400, 10, 10}},  // hidden or untouchable
        Button{4, "buttonBack", true, {0, 500, 20, 20}},
    };
    ASSERT_EQ(g.run("tap buttonOk\ntap buttonBack"), 0) << g.err.str();
    EXPECT_EQ(g.frameTexts(),
              (std::vector<std::string>{"began 230 110", "ended 230 110", "began 10 510", "ended 10 510"}));
}

// A tap has two ways to fail: no reachable button bears the name, or one does but something else
// wins the hit test at its centre. Both are unmet expectations, not script errors, because the
// outcome depends on what is on stage.
TEST(ScriptRunner, TapThatCannotHappenIsUnmetAndListsWhatCouldBeTapped) {
    struct Case {
        const char* script;
        const char* message;
    };
    // buttonUnder has its centre at (310, 10), inside buttonOk, which spans 300 to 400 by 0 to 100
    // and is drawn later. buttonVeiled is covered at (510, 510) by something that is not a button.
    // The closing list names only buttons that win their own centre, which leaves out the hidden,
    // the covered and the veiled one.
    const Case cases[] = {
        {"tap buttonGo",
         "test.txt:1: unmet: wanted a visible, touchable button \"buttonGo\", found none; buttons that could be "
         "tapped: buttonOk, buttonBack\n"},
        {"tap buttonHidden",
         "test.txt:1: unmet: wanted a visible, touchable button \"buttonHidden\", found none; buttons that could be "
         "tapped: buttonOk, buttonBack\n"},
        {"tap buttonUnder",
         "test.txt:1: unmet: wanted button \"buttonUnder\" to get the touch at (310, 10), found button \"buttonOk\" "
         "getting it; buttons that could be tapped: buttonOk, buttonBack\n"},
        {"tap buttonVeiled",
         "test.txt:1: unmet: wanted button \"buttonVeiled\" to get the touch at (510, 510), found Image \"veil\" "
         "getting it; buttons that could be tapped: buttonOk, buttonBack\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FakeGame g;
        g.host.buttonList = {
            Button{1, "buttonUnder", true, {300, 0, 20, 20}}, Button{2, "buttonOk", true, {300, 0, 100, 100}},
            Button{3, "buttonHidden", false, {0, 0, 10, 10}}, Button{4, "buttonVeiled", true, {500, 500, 20, 20}},
            Button{5, "buttonBack", true, {0, 300, 10, 10}},
        };
        // The key has to be spelled the way FakeHost::hitTest builds it from the two coordinates,
        // without decimals for whole numbers, or the veil is not found.
        g.host.coveredAt["510,510"] = "Image \"veil\"";
        // The added wait would step six frames if the run went on after the failed tap. The empty
        // frame list below shows that neither the tap nor the wait got that far.
        EXPECT_EQ(g.run(std::string(c.script) + "\nwait 100"), 1);
        EXPECT_EQ(g.err.str(), c.message);
        EXPECT_TRUE(g.host.frames.empty());
    }
}

// The newest screen is the last in the list. It must have exactly the wanted name, be set up and
// not be leaving; an older match underneath does not count, and an empty stage is unmet.
TEST(ScriptRunner, ExpectScreenLooksAtTheNewestScreenOnly) {
    struct Case {
        std::vector<Screen> screens;
        int exit;
    };
    // The two flags of a Screen are "set up" and then "leaving". In the second row the leaving
    // SplashMenu does no harm because it is not the newest.
    const Case cases[] = {
        {{{"TownMenu", true, false}}, 0},
        {{{"SplashMenu", true, true}, {"TownMenu", true, false}}, 0},
        {{{"TownMenu", true, false}, {"ShopMenu", true, false}}, 1},
        {{{"TownMenu", true, true}}, 1},
        {{{"TownMenu", false, false}}, 1},
        {{{"TownMenuX", true, false}}, 1},
        {{}, 1},
    };
    for (const Case& c : cases) {
        FakeGame g;
        g.host.screenList = c.screens;
        EXPECT_EQ(g.run("expect-screen TownMenu"), c.exit) << g.err.str();
    }
    FakeGame g;
    // Both defects appear here, one per screen, so the message has to show each remark beside the
    // right name.
    g.host.screenList = {{"TownMenu", true, true}, {"ShopMenu", false, false}};
    // Only the host's menu name is changed; the currentMenuName field of the fake GlobalVars still
    // says TownMenu. The message must therefore quote the host.
    g.host.menuName = "ShopMenu";
    EXPECT_EQ(g.run("\nexpect-screen TownMenu"), 1);
    EXPECT_EQ(g.err.str(),
              "test.txt:2: unmet: wanted the newest screen to be a TownMenu, set up and not leaving, found "
              "currentMenuName \"ShopMenu\", screens on stage: [TownMenu (leaving), ShopMenu (not set up)]\n");
}

struct EvalCase {
    const char* script;
    int exit;
    const char* output;  // standard output, or a piece of the diagnostic when the run fails
};

// Shared by the expression, dump and set tables. On success the whole standard output must match,
// so an empty string claims that the script printed nothing; on failure a fragment of the
// diagnostic is enough.
void check(const EvalCase& c) {
    SCOPED_TRACE(c.script);
    FakeGame g;
    const int exit = g.run(c.script);
    EXPECT_EQ(exit, c.exit) << g.err.str();
    // The branch follows the expected exit code, not the actual one. A row that should succeed but
    // fails is still compared with its output, and reports both differences.
    if (c.exit == 0) {
        EXPECT_EQ(g.out.str(), c.output);
    } else {
        EXPECT_NE(g.err.str().find(c.output), std::string::npos) << g.err.str();
    }
}

// Covers reading paths through roots, fields, indexes, calls and constructors, and draws the line
// between exit 1 and exit 2. Null on the way or an index out of range is unmet, as the state could
// have been otherwise; an unknown name, a wrong argument or indexing a number is a script error.
TEST(ScriptRunner, ExpressionPaths) {
    // A dump line starts with the script line number and repeats the expression as written, inner
    // spaces included. Negative indexes count from the end: in a list of 3, -1 is the helm and -3
    // the sword, while 3 and -4 both fall outside. addXP(2500) adds 2 whole levels to the starting
    // 3 and returns 5.
    const EvalCase cases[] = {
        {"dump GlobalVars.stageWC", 0, "1: GlobalVars.stageWC = 400\n"},
        {"dump stageWC", 0, "1: stageWC = 400\n"},  // a bare name is a field of GlobalVars
        {"dump myCharacterObject.characterName", 0, "1: myCharacterObject.characterName = \"Percival\"\n"},
        {"dump myCharacterObject.items.length", 0, "1: myCharacterObject.items.length = 3\n"},
        {"dump myCharacterObject.items[0]", 0, "1: myCharacterObject.items[0] = \"sword\"\n"},
        {"dump myCharacterObject.items[-1]", 0, "1: myCharacterObject.items[-1] = \"helm\"\n"},
        {"dump myCharacterObject.items[ -3 ]", 0, "1: myCharacterObject.items[ -3 ] = \"sword\"\n"},
        {"dump Knight(\"\\u00c6lfred\").characterName.length", 0,
         "1: Knight(\"\\u00c6lfred\").characterName.length = 6\n"},  // characters, not bytes
        {"dump Knight(\"Gawain\").characterName[-1]", 0, "1: Knight(\"Gawain\").characterName[-1] = \"n\"\n"},
        {"dump tomeOfTime.day", 0, "1: tomeOfTime.day = 7\n"},
        {"dump tomeOfKnowledge.getWeaponInfo(3).itemName", 0,
         "1: tomeOfKnowledge.getWeaponInfo(3).itemName = \"Blade 3\"\n"},
        {"dump tomeOfKnowledge.getWeaponInfo(stageWC).itemNum", 0,
         "1: tomeOfKnowledge.getWeaponInfo(stageWC).itemNum = 400\n"},
        {"dump tomeOfTime.describe()", 0, "1: tomeOfTime.describe() = \"day 7\"\n"},  // function before member
        {"dump myCharacterObject.addXP(2500)", 0, "1: myCharacterObject.addXP(2500) = 5\n"},
        {"dump currentMenuName.toUpperCase()", 0, "1: currentMenuName.toUpperCase() = \"TOWNMENU\"\n"},
        {"dump noKnight", 0, "1: noKnight = null\n"},
        // A member of null is unmet; a name nothing knows is a script error.
        {"dump noKnight.level", 1, "test.txt:1: unmet: wanted a value at noKnight.level, found noKnight is null"},
        {"expect noKnight.level == 3", 1, "unmet: wanted noKnight.level == 3, found noKnight is null"},
        {"dump noKnight.addXP(1)", 1, "found noKnight is null"},
        {"dump noKnight[0]", 1, "found noKnight is null"},
        {"dump myCharacterObject.items[3]", 1, "found a list of 3"},
        {"dump myCharacterObject.items[-4]", 1, "found a list of 3"},
        {"dump myCharacterObject.horse", 2,
         "error: wanted a field horse of Knight, found none (fields: characterName, level, gold, items)"},
        {"dump tomeOfTime.month", 2, "wanted a member month of tomeOfTime, found none (members: day, season)"},
        {"dump wizard", 2, "wanted a root or a field of GlobalVars named wizard"},
        {"dump stageWC.x", 2, "wanted a field x of stageWC, found stageWC is a number without it"},
        {"dump stageWC[0]", 2, "stageWC is a number, not a list"},
        {"dump tomeOfMagic.cast(1)", 2, "wanted a function tomeOfMagic.cast or a value tomeOfMagic, found neither"},
        {"dump myCharacterObject.fly()", 2, "wanted a function myCharacterObject.fly or a method Knight.fly"},
        {"dump Dragon(1)", 2, "wanted a function or constructor Dragon"},
        {"dump tomeOfKnowledge.getWeaponInfo(\"x\")", 2,
         "error: wanted arguments that fit, found tomeOfKnowledge.getWeaponInfo argument 1: wanted a whole number, "
         "found \"x\""},
        {"dump tomeOfKnowledge.getWeaponInfo()", 2, "wanted 1 arguments, found 0"},
        {"call boom()", 3, "test.txt:1: error: wanted no exception, found an exception escaped: kaboom"},
    };
    for (const EvalCase& c : cases) check(c);
}

// An unquoted word is looked up first and becomes plain text only if its root is unknown.
TEST(ScriptRunner, BareWordsAreExpressionsOnlyWhenTheirRootIsKnown) {
    // TownMenu names no root or field, so it is compared as text, while stageWC on the right is
    // read as 400. Blade reaches getWeaponInfo as text and is refused there. In the last row the
    // root is known, so the missing nickname is an error and the path does not fall back to text.
    // A string compared with a number is unmet even for !=.
    const EvalCase cases[] = {
        {"expect currentMenuName == TownMenu", 0, ""},
        {"expect stageWC == stageWC", 0, ""},
        {"expect stageWC > stageHC", 0, ""},
        {"expect currentMenuName != GlobalVars.stageWC", 1, "found \"TownMenu\" against 400 (a string, not a number)"},
        {"expect tomeOfKnowledge.getWeaponInfo(Blade).itemName == 1", 2, "found \"Blade\""},
        {"expect myCharacterObject.characterName == myCharacterObject.nickname", 2, "a field nickname of Knight"},
    };
    for (const EvalCase& c : cases) check(c);
}

// Dumps are meant to be compared as text, so each value needs one fixed spelling.
TEST(ScriptRunner, DumpWritesCanonicalJson) {
    // The "int" sample lies just beyond 2^53, where a double would lose the last digit, so the
    // 64-bit integer has to survive unconverted. JSON has no number for NaN or the infinities,
    // hence the quoted words, and undefined is written as null. The button is written as class and
    // instance name only, though its alpha can be read by path. In the last row two empty lines
    // move the number to 3, and the extra spaces and the trailing remark are dropped.
    const EvalCase cases[] = {
        {"dump sample(\"whole\")", 0, "1: sample(\"whole\") = 3\n"},
        {"dump sample(\"third\")", 0, "1: sample(\"third\") = 0.3333333333333333\n"},
        {"dump sample(\"tiny\")", 0, "1: sample(\"tiny\") = 5e-324\n"},
        {"dump sample(\"big\")", 0, "1: sample(\"big\") = 1e+21\n"},
        {"dump sample(\"int\")", 0, "1: sample(\"int\") = -9007199254740993\n"},
        {"dump sample(\"nan\")", 0, "1: sample(\"nan\") = \"NaN\"\n"},
        {"dump sample(\"inf\")", 0, "1: sample(\"inf\") = \"Infinity\"\n"},
        {"dump sample(\"-inf\")", 0, "1: sample(\"-inf\") = \"-Infinity\"\n"},
        {"dump sample(\"text\")", 0, "1: sample(\"text\") = \"say \\\"hi\\\"\\n\\ttab \\\\ \xC3\xA9\"\n"},
        {"dump sample(\"none\")", 0, "1: sample(\"none\") = null\n"},
        {"dump sample(\"bytes\")", 0, "1: sample(\"bytes\") = [1,255]\n"},
        {"dump myCharacterObject", 0,
         "1: myCharacterObject = {\"characterName\":\"Percival\",\"level\":3,\"gold\":12.5,\"items\":[\"sword\","
         "\"shield\",\"helm\"]}\n"},
        {"dump tomeOfTime", 0, "1: tomeOfTime = {\"day\":7,\"season\":\"spring\"}\n"},
        {"dump button", 0, "1: button = {\"class\":\"DuzarButton\",\"name\":\"buttonOk\"}\n"},
        {"\n\ndump   button.alpha   # dimmed", 0, "3: button.alpha = 0.5\n"},
    };
    for (const EvalCase& c : cases) check(c);
}

// Each successful row reads its target back with dump, so a store that was accepted but lost would
// show.
TEST(ScriptRunner, SetStoresThroughTheFieldTables) {
    // Truncation is toward zero: 400.9 becomes 400 and -2.5 becomes -2. A plain object such as
    // tomeOfTime accepts the new member moon, whereas a Knight refuses horse because its field
    // table lacks it. The root settable can be replaced as a whole since it was registered with a
    // setter; tomeOfTime has none, so only its members can be set. Null on the way and a bad index
    // are unmet here too.
    const EvalCase cases[] = {
        {"set stageWC 400.9\ndump stageWC", 0, "2: stageWC = 400\n"},  // an int field truncates
        {"set GlobalVars.stageWC -2.5\ndump stageWC", 0, "2: stageWC = -2\n"},
        {"set stageWC stageHC\ndump stageWC", 0, "2: stageWC = 300\n"},
        {"set myCharacterObject.level 7.99\ndump myCharacterObject.level", 0, "2: myCharacterObject.level = 7\n"},
        {"set myCharacterObject.characterName \"Sir Bors\"\ndump myCharacterObject.characterName", 0,
         "2: myCharacterObject.characterName = \"Sir Bors\"\n"},
        {"set myCharacterObject.items[-1] \"lance\"\ndump myCharacterObject.items", 0,
         "2: myCharacterObject.items = [\"sword\",\"shield\",\"lance\"]\n"},
        {"set tomeOfTime.day 9\nset tomeOfTime.moon \"full\"\ndump tomeOfTime", 0,
         "3: tomeOfTime = {\"day\":9,\"season\":\"spring\",\"moon\":\"full\"}\n"},
        {"set settable [1]\ndump settable", 0, "2: settable = [1]\n"},
        {"set currentMenuName ShopMenu\ndump currentMenuName", 0, "2: currentMenuName = \"ShopMenu\"\n"},
        {"set myCharacterObject.level \"high\"", 2, "wanted a value that fits Knight.level, found \"high\""},
        {"set stageWC true", 2, "wanted a value that fits GlobalVars.stageWC, found true"},
        {"set myCharacterObject.horse 1", 2, "wanted a field horse of Knight"},
        {"set wizard 1", 2, "wanted a root or a field of GlobalVars named wizard"},
        {"set tomeOfTime 1", 2, "wanted a root that can be set, found tomeOfTime cannot be set"},
        {"set myCharacterObject.items.length 0", 2, "the length of myCharacterObject.items"},
        {"set noKnight.level 1", 1, "found noKnight is null"},
        {"set myCharacterObject.items[3] 1", 1, "found a list of 3"},
    };
    for (const EvalCase& c : cases) check(c);
}

TEST(ScriptRunner, ExitCodesAndTheFirstFailureStopsTheRun) {
    struct Case {
        const char* script;
        int exit;
        std::size_t frames;
        const char* err;
    };
    // "wait 100" accounts for the 6 frames. The rows with bogus and with the key Enter expect 0
    // frames although waits come first: the whole script is checked before any command runs.
    // "quit" ends with success and skips the false expectation after it. The ~= comparison still
    // tells 400 from 400.000001. Ordering a number against a string is unmet, while ordering a
    // list is a script error.
    const Case cases[] = {
        {"wait 100\nexpect stageWC == 400", 0, 6, ""},
        {"quit\nexpect stageWC == 1\nwait 100", 0, 0, ""},
        {"wait 100\nexpect stageWC == 401\nwait 100", 1, 6, "test.txt:2: unmet: wanted stageWC == 401, found 400\n"},
        {"expect stageWC ~= 400.000001", 1, 0, "test.txt:1: unmet: wanted stageWC ~= 400.000001, found 400\n"},
        {"expect currentMenuName == 5", 1, 0,
         "test.txt:1: unmet: wanted currentMenuName == 5, found \"TownMenu\" (a string, not a number)\n"},
        {"wait 100\nwait 100\nbogus", 2, 0,
         "test.txt:3: error: wanted a command (wait, frames, tap, tap-at, drag, wheel, touch-down, touch-move, "
         "touch-up, type, key, app, expect-screen, expect, set, call, dump, shot, events, allow-errors, quit), found "
         "\"bogus\"\n"},
        {"wait 100\nkey Enter", 2, 0,
         "test.txt:2: error: wanted a key name (an SDL key name, Back, Home or Menu), found \"Enter\"\n"},
        {"expect myCharacterObject.level < currentMenuName", 1, 0, "(a number, not a string)"},
        {"expect myCharacterObject.items < tomeOfTime", 2, 0, "wanted a comparison that applies to a list, found <"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FakeGame g;
        EXPECT_EQ(g.run(c.script), c.exit);
        EXPECT_EQ(g.host.frames.size(), c.frames);
        // An expected text that starts with the file name is a complete diagnostic and must match
        // exactly, and success must leave the error stream empty. Other texts are fragments to
        // search for.
        if (c.exit == 0 || std::string(c.err).find("test.txt") == 0) {
            EXPECT_EQ(g.err.str(), c.err);
        } else {
            EXPECT_NE(g.err.str().find(c.err), std::string::npos) << g.err.str();
        }
    }
}

// The host only counts swallowed exceptions, so the runner has to notice that the counter rose and
// blame the command that was running.
TEST(ScriptRunner, SwallowedExceptionsFailTheRunUnlessAllowed) {
    struct Case {
        const char* script;
        int exit;
    };
    // The fault comes in frame 3 of the 6 that "wait 100" steps. allow-errors works only for what
    // follows it: placed after the wait, it comes too late.
    const Case cases[] = {
        {"wait 100\nexpect stageWC == 400", 3},
        {"allow-errors\nwait 100\nexpect stageWC == 400", 0},
        {"wait 100\nallow-errors", 3},
        {"frames 2", 0},  // before the faulty frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FakeGame g;
        // Frame numbers start at 1, because FakeHost records a frame before it calls onFrame.
        g.host.onFrame = [&g](std::size_t frame) {
            if (frame == 3) ++g.host.swallowed;
        };
        EXPECT_EQ(g.run(c.script), c.exit);
        if (c.exit == 3) {
            EXPECT_EQ(g.err.str(),
                      "test.txt:1: error: wanted no exception swallowed by the error boundary, found 1 swallowed (see "
                      "the trace lines above)\n");
        }
    }
    // Exceptions swallowed before the run began are not the script's.
    FakeGame g;
    // With a count of 5 at the start and no rise during the run, the script succeeds. The runner
    // must compare with the starting value, not with zero.
    g.host.swallowed = 5;
    EXPECT_EQ(g.run("wait 100"), 0);
}

// Unlike a swallowed one, this exception leaves stepFrame itself. The runner catches it, stops and
// names the command whose frame threw.
TEST(ScriptRunner, AnExceptionFromAFrameEscapes) {
    FakeGame g;
    g.host.onFrame = [](std::size_t frame) {
        if (frame == 2) throw std::logic_error("broken frame");
    };
    EXPECT_EQ(g.run("wait 1000"), 3);
    EXPECT_EQ(g.err.str(), "test.txt:1: error: wanted no exception, found an exception escaped: broken frame\n");
}

TEST(ScriptRunner, TimeoutIsCheckedBetweenFrames) {
    FakeGame g;
    // A hand-driven clock replaces real time, so the test neither sleeps nor depends on the speed
    // of the machine.
    double wall = 0;
    ScriptRunner::Options options;
    options.timeoutSeconds = 2;
    options.wallSeconds = [&wall] { return wall; };
    // After 8 frames the clock reads exactly 2 s, which is not yet past the limit; the ninth
    // brings it to 2.25 s. Nine frames of 1000/60 ms make the 150 ms of virtual time in the
    // message.
    g.host.onFrame = [&wall](std::size_t) { wall += 0.25; };
    // The last line is false and would give exit 1, so exit 4 also shows that it was not reached.
    EXPECT_EQ(g.run("expect stageWC == 400\nwait 100000\nexpect stageWC == 1", options), 4);
    EXPECT_EQ(g.host.frames.size(), 9u);  // the ninth frame passed the limit
    EXPECT_EQ(g.err.str(),
              "test.txt:2: error: wanted the run to end within 2 s of wall-clock time, found it still running at "
              "virtual time 150 ms\n");
}

TEST(ScriptRunner, AStopRequestEndsTheRunBetweenFrames) {
    FakeGame g;
    bool stop = false;
    ScriptRunner::Options options;
    options.stopRequested = [&stop] { return stop; };
    // The flag is true only after frame 4 and a fifth frame would clear it again, so the runner
    // has to look after each frame. The virtual time in the message is 4 * 1000/60 ms.
    g.host.onFrame = [&stop](std::size_t frame) { stop = frame == 4; };
    EXPECT_EQ(g.run("wait 1000\nexpect stageWC == 1", options), ScriptRunner::kStopped);
    EXPECT_EQ(g.host.frames.size(), 4u);  // the frame in which the signal came still ran to its end
    EXPECT_EQ(
        g.err.str(),
        "test.txt:1: error: wanted the run to go on, found it asked to stop at virtual time 66.66666666666667 ms\n");
}

TEST(ScriptRunner, ShotCreatesFoldersAndReportsFailures) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gld_script_shot_test";
    // Leftovers of an aborted earlier run would make the folder check pass without the runner
    // having created anything.
    std::filesystem::remove_all(dir);
    {
        FakeGame g;
        const std::string file = (dir / "deep" / "title.png").string();
        EXPECT_EQ(g.run("shot \"" + file + "\""), 0) << g.err.str();
        EXPECT_EQ(g.host.shots, std::vector<std::string>{file});
        EXPECT_TRUE(std::filesystem::is_directory(dir / "deep"));
    }
    {
        FakeGame g;
        // The host's own reason must reach the diagnostic. Getting that far also shows that an
        // upper-case extension is accepted.
        g.host.shotProblem = "disk full";
        EXPECT_EQ(g.run("shot " + (dir / "a.PNG").string()), 2);
        EXPECT_NE(g.err.str().find("found disk full"), std::string::npos) << g.err.str();
    }
    {
        // A regular file stands where the folder should be, so no folder can be made and the host
        // must not be asked for a picture. The stream is a temporary and is closed before the run
        // starts. The directory itself exists because the first block created it.
        std::ofstream(dir / "file") << "x";
        FakeGame g;
        EXPECT_EQ(g.run("shot " + (dir / "file" / "a.png").string()), 2);
        EXPECT_NE(g.err.str().find("wanted a folder for the shot"), std::string::npos) << g.err.str();
        EXPECT_TRUE(g.host.shots.empty());
    }
    std::filesystem::remove_all(dir);
}

// The payloads are put into the fake host beforehand, so this checks lookup and printing, not how
// a game collects events. A name without payloads prints an empty list and is not an error.
TEST(ScriptRunner, EventsPrintsThePayloadsSeenSoFar) {
    FakeGame g;
    Value click = Value::object();
    click.set("button", Value("buttonOk"));
    g.host.events["buttonClick"] = {click, Value(2)};
    ASSERT_EQ(g.run("events buttonClick\nevents nothingHappened"), 0);
    EXPECT_EQ(g.out.str(),
              "1: events buttonClick = [{\"button\":\"buttonOk\"},2]\n"
              "2: events nothingHappened = []\n");
    // The host was told before the first command which names the script reads, and only those.
    EXPECT_EQ(g.host.watched, (std::vector<std::string>{"buttonClick", "nothingHappened"}));
    FakeGame quiet;
    ASSERT_EQ(quiet.run("wait 10\ndump stageWC"), 0);
    EXPECT_TRUE(quiet.host.watched.empty());
}

TEST(ScriptRunner, RunReadsTheFile) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "gld_script_run_test.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << "wait 50\ndump stageWC\n";
    FakeGame g;
    ScriptRunner::Options options;
    // FakeGame::run normally fills in the registry; calling ScriptRunner::run directly means doing
    // it here.
    options.registry = &g.registry;
    EXPECT_EQ(ScriptRunner::run(file.string(), g.host, g.out, g.err, options), 0);
    EXPECT_EQ(g.out.str(), "2: stageWC = 400\n");
    EXPECT_EQ(g.host.frames.size(), 3u);
    std::filesystem::remove(file);
    EXPECT_EQ(ScriptRunner::run(file.string(), g.host, g.out, g.err, options), 2);
    // rfind with position 0 tests for a prefix. It relies on the first run having written nothing
    // to the same error stream.
    EXPECT_EQ(g.err.str().rfind(file.string() + ":0: error: wanted a readable script file", 0), 0u) << g.err.str();
}

}  // namespace
}  // namespace gld
