/*
 * Reads the shipped quest and deed texts and holds them to fixed counts, lengths and wording
 * rules, then checks that the tomes still answer when those files are damaged. The lint tests
 * parse the JSON directly through readOurs, while the outcome, record and damage tests go through
 * the tomes, which must be filled by setupTome first. The tomes and the asset root are state
 * shared by the whole process, so the damage test has to put both back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "game/tomes/TomeDataFile.h"
#include "game/tomes/tomeOfNobleDeeds.h"
#include "game/tomes/tomeOfQuests.h"
#include "platform/base/AssetPath.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

const std::string kEllipsis = "\u2026";
const std::string kApostrophe = "\u2019";

// Counts matches that do not overlap, since each search resumes after the whole piece. The piece
// must not be empty, or the search would never move on.
std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

// Characters, counting a multi-byte character once.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so only bytes outside that form start a
    // character. The ellipsis is E2 80 A6, three bytes, and adds 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The size test comes first because the subtraction is unsigned and would wrap around for a string
// shorter than its tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Nothing a writer leaves behind by mistake: no braces, percent or dollar markers, no TODO, no
// control characters but line breaks.
void expectFinishedText(const std::string& text, const std::string& where) {
    for (const char* marker : {"{", "}", "%", "$", "TODO", "XXX", "lorem", "<", ">", "\t", "\r"})
        EXPECT_EQ(text.find(marker), std::string::npos) << where << " holds \"" << marker << "\"";
    // c_str() is read up to the first NUL, so a text with a NUL inside gives a shorter copy and
    // the comparison fails.
    EXPECT_EQ(text, std::string(text.c_str())) << where;
    EXPECT_FALSE(text.empty()) << where;
    EXPECT_NE(text.front(), ' ') << where;
    EXPECT_NE(text.back(), ' ') << where;
}

// Marks the test failed on an unreadable file but still returns a default Value, because the fatal
// ASSERT macros cannot be used in a function that returns something.
Value readOurs(std::string_view file) {
    auto v = TomeDataFile::read(file, "lint", 4 << 20);
    EXPECT_TRUE(v) << file;
    return v ? *v : Value();
}

TEST(ContentLint, EveryQuestHasItsEightTextsInTheirForms) {
    const Value list = readOurs(tomeOfQuests::kDataFile).get("quests");
    ASSERT_EQ(list.length(), 51u);
    // Inclusive bounds on the characters of a text, and the largest number of line breaks it may
    // hold.
    struct Limit {
        std::size_t lo, hi, breaks;
    };
    // One row per entry of kTextNames, in the same order, because both are indexed by k. A text
    // name added or moved there needs its row added or moved here.
    const Limit limits[] = {{10, 22, 0},  {131, 539, 6}, {5, 86, 0},   {5, 86, 0},
                            {84, 554, 8}, {84, 554, 8},  {84, 554, 8}, {84, 554, 8}};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.length(); ++i) {
        const Value e = list.at(i);
        // Quest numbers start at 1 and follow the file order without gaps: index 0 must hold quest
        // 1, index 50 quest 51.
        EXPECT_EQ(e.get("quest").toInt(), static_cast<int>(i) + 1);
        for (std::size_t k = 0; k < tomeOfQuests::kTextNames.size(); ++k) {
            const std::string where = "quest " + std::to_string(i + 1) + " " + std::string(tomeOfQuests::kTextNames[k]);
            const Value t = e.get(tomeOfQuests::kTextNames[k]);
            ASSERT_TRUE(t.isString()) << where;
            const std::string& text = t.asString();
            expectFinishedText(text, where);
            EXPECT_GE(characters(text), limits[k].lo) << where;
            EXPECT_LE(characters(text), limits[k].hi) << where;
            EXPECT_LE(countOf(text, "\n"), limits[k].breaks) << where;
            // Two breaks in a row, one blank line, are allowed; three are not.
            EXPECT_EQ(text.find("\n\n\n"), std::string::npos) << where;
            // Two quests may share an answer's words, never a situation or an outcome.
            if (k != 2 && k != 3) {
                // The set spans the whole list and all the compared text kinds, so a main text
                // that reappears as an outcome of another quest is caught too.
                EXPECT_TRUE(seen.insert(text).second) << where << " repeats another text";
            }
        }
        const std::string heading = e.get("questionHeading").asString();
        // An empty heading fails here as well, since index 0 of an empty string yields the NUL
        // terminator, which lies outside A to Z.
        EXPECT_TRUE(heading[0] >= 'A' && heading[0] <= 'Z') << heading;
    }
    // The jail quest tells the court's sentence.
    EXPECT_NE(list.at(0).get("questionHeading").asString().find("Sentence"), std::string::npos);
    EXPECT_NE(list.at(0).get("answerA").asString().find("sentence"), std::string::npos);
}

// What each outcome's reward does is told in its text: a follower's coming, a named item, gold
// or stars.
TEST(ContentLint, EveryOutcomeTellsWhatItsRewardGives) {
    tomeOfQuests::setupTome();
    for (int q = 1; q <= tomeOfQuests::maxQuests; ++q) {
        const QuestRecord r = tomeOfQuests::getQuestion(q);
        // Answer 1 is A and answer 2 is B; with lucky true and false this visits the four outcomes
        // of each quest.
        for (int a : {1, 2})
            for (bool lucky : {true, false}) {
                const QuestReward& w = r.reward(a, lucky);
                const std::string& text = r.outcomeText(a, lucky);
                const std::string where =
                    "quest " + std::to_string(q) + (a == 1 ? " A" : " B") + (lucky ? " good" : " bad");
                if (w.follower) {
                    EXPECT_NE(text.find("follower"), std::string::npos) << where;
                }
                // Any nonzero amount counts, so a loss such as -250 must be told in the text just
                // as a gain must.
                if (w.gold) {
                    EXPECT_NE(text.find("gold"), std::string::npos) << where;
                }
                if (w.stars) {
                    EXPECT_NE(text.find("stars"), std::string::npos) << where;
                }
            }
    }
}

TEST(ContentLint, TheDeedsKeepTheirFormsCountsAndKinds) {
    const Value list = readOurs(tomeOfNobleDeeds::kDataFile).get("deeds");
    ASSERT_EQ(list.length(), 123u);
    std::map<int, int> kinds;
    std::set<std::string> deeds;
    // Tallies over the whole list, compared with exact totals after the loop. Rewording a single
    // deed or mishap can shift several of them, and the expected numbers must then be changed
    // together.
    std::size_t openYou = 0, dots = 0, ellipsisEnd = 0, closed = 0, but = 0, stop = 0, bang = 0, ellipses = 0,
                apostrophes = 0;
    for (std::size_t i = 0; i < list.length(); ++i) {
        const Value e = list.at(i);
        const std::string where = "deed " + std::to_string(i);
        const std::string deed = e.get("deed").asString(), mishap = e.get("mishap").asString();
        expectFinishedText(deed, where);
        expectFinishedText(mishap, where + " mishap");
        EXPECT_EQ(deed.find('\n'), std::string::npos) << where;
        EXPECT_EQ(mishap.find('\n'), std::string::npos) << where;
        EXPECT_GE(characters(deed), 30u) << where;
        EXPECT_LE(characters(deed), 104u) << where;
        EXPECT_GE(characters(mishap), 16u) << where;
        EXPECT_LE(characters(mishap), 122u) << where;
        // Only deeds must be unique; mishaps are not compared with each other.
        EXPECT_TRUE(deeds.insert(deed).second) << where << " repeats a deed";
        const int kind = static_cast<int>(e.get("kind").toInt());
        ++kinds[kind];
        // The kind is held twice, in the file and by kindOf, and the two must agree for each
        // index.
        EXPECT_EQ(kind, tomeOfNobleDeeds::kindOf(static_cast<int>(i))) << where;
        // A prefix test: rfind from position 0 can match only at the start. It also accepts deeds
        // that open with "Your".
        if (deed.rfind("You", 0) == 0) ++openYou;
        // Three typed dots and the single ellipsis character are separate endings. Each deed falls
        // into exactly one group, so the totals 108, 13 and 2 add up to 123.
        if (endsWith(deed, "...")) ++dots;
        else if (endsWith(deed, kEllipsis)) ++ellipsisEnd;
        else ++closed;
        if (mishap.rfind("but", 0) == 0) ++but;
        if (endsWith(mishap, ".")) ++stop;
        if (endsWith(mishap, "!")) ++bang;
        // Counts the single ellipsis character anywhere, not typed dots. Of the 23 expected, 13
        // are the ones that close a deed.
        ellipses += countOf(deed, kEllipsis) + countOf(mishap, kEllipsis);
        apostrophes += countOf(deed, kApostrophe) + countOf(mishap, kApostrophe);
    }
    using D = tomeOfNobleDeeds;
    // Comparing whole maps also rejects a kind that is not listed. The six counts add up to 123.
    EXPECT_EQ(
        kinds,
        (std::map<int, int>{
            {D::LUCK, 38}, {D::AGILITY, 23}, {D::WITS, 19}, {D::STARS, 16}, {D::VITALITY, 14}, {D::STRENGTH, 13}}));
    EXPECT_EQ(openYou, 116u);
    EXPECT_EQ(dots, 108u);
    EXPECT_EQ(ellipsisEnd, 13u);
    EXPECT_EQ(closed, 2u);
    EXPECT_EQ(but, 73u);
    // With the 11 exclamation marks this makes 123, so every mishap ends in one of the two.
    EXPECT_EQ(stop, 112u);
    EXPECT_EQ(bang, 11u);
    EXPECT_EQ(ellipses, 23u);
    EXPECT_EQ(apostrophes, 7u);
}

TEST(DeedTable, GetDeedGivesTheCountAndThreeElementRecords) {
    tomeOfNobleDeeds::setupTome();
    // With true as second argument the result is not a deed but a pair: the number of deeds and
    // false.
    const Value max = tomeOfNobleDeeds::getDeed(0, true);
    ASSERT_EQ(max.length(), 2u);
    EXPECT_EQ(max.at(0).toInt(), 123);
    EXPECT_TRUE(max.at(1).isBool() && !max.at(1).asBool());
    const std::set<int> kinds{1, 2, 4, 5, 6, 7};
    for (int i = 0; i < 123; ++i) {
        const Value d = tomeOfNobleDeeds::getDeed(i);
        ASSERT_EQ(d.length(), 3u);
        EXPECT_FALSE(d.at(0).asString().empty()) << i;
        EXPECT_TRUE(kinds.count(static_cast<int>(d.at(2).toInt()))) << i;
    }
    TraceCapture trace;
    // Index 123 is the first past the end, as deeds run from 0 to 122. It still gives a three-slot
    // record, with LUCK as its kind, and leaves a trace line.
    const Value outside = tomeOfNobleDeeds::getDeed(123);
    EXPECT_EQ(outside.length(), 3u);
    EXPECT_EQ(outside.at(2).toInt(), tomeOfNobleDeeds::LUCK);
    EXPECT_TRUE(trace.contains("no deed 123"));
}

// A damaged texts file empties the texts it cannot read and changes no rule.
TEST(ContentLint, DamagedFilesLeaveTextsEmptyAndRulesAlone) {
    const auto original = assetRoot();
    const auto dir = std::filesystem::temp_directory_path() / "gld_quests_damaged";
    // The directory name is fixed, so whatever an interrupted run left there is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data" / "quests");
    std::filesystem::create_directories(dir / "data" / "deeds");
    setAssetRoot(dir);
    // A copy taken before any damaged load, to be compared with what each load leaves behind.
    const QuestReward before = tomeOfQuests::storedRewards(31)[0];
    // Four kinds of damage: an empty file, broken JSON, valid JSON with an array at the top, and a
    // proper quest list whose answerA is a number instead of a string.
    for (const char* text : {"", "{not json", "[1, 2]", "{\"quests\": [{\"quest\": 2, \"answerA\": 7}]}"}) {
        SCOPED_TRACE(text);
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // setupTome reads it. Opening it also truncates the previous round's text.
        std::ofstream(dir / "data" / "quests" / "quests.json", std::ios::binary) << text;
        std::ofstream(dir / "data" / "deeds" / "deeds.json", std::ios::binary) << text;
        // A new capture each round, made before the loads, so the lines found below belong to this
        // damage alone.
        TraceCapture trace;
        tomeOfQuests::setupTome();
        tomeOfNobleDeeds::setupTome();
        EXPECT_FALSE(trace.lines.empty());
        const QuestRecord q = tomeOfQuests::getQuestion(2);
        EXPECT_TRUE(q.questionHeading.empty() && q.answerA.empty());
        EXPECT_EQ(tomeOfQuests::getQuestion(31).rewardAGood, before);
        const Value d = tomeOfNobleDeeds::getDeed(5);
        EXPECT_TRUE(d.at(0).asString().empty());
        // The text is gone but the kind still matches kindOf, so it does not depend on the file.
        EXPECT_EQ(d.at(2).toInt(), tomeOfNobleDeeds::kindOf(5));
    }
    std::filesystem::remove(dir / "data" / "quests" / "quests.json");
    {
        TraceCapture trace;
        tomeOfQuests::setupTome();
        EXPECT_TRUE(trace.contains("cannot read"));
    }
    // The root must be restored before the reloads; otherwise the tomes would keep empty texts for
    // later tests in this process. The last check confirms that the real texts are back.
    setAssetRoot(original);
    tomeOfQuests::setupTome();
    tomeOfNobleDeeds::setupTome();
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(tomeOfQuests::getQuestion(2).questionHeading.empty());
}

}  // namespace
}  // namespace gld
