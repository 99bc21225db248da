/*
 * Pins down the sixteen-step tournament ladder and the sixteen legends that go with it, both in
 * their numbers and in the texts read from the JSON data files. The texts and the difficulty
 * modifier live in static state of tomeOfZuvuzes, so what one test loads or sets is visible to the
 * next, and tests that need the real texts call loadTexts themselves or through the fixture.
 * Legends 1 to 15 are built from a table and a level, while number 16 is copied from the player's
 * record supplied by the installed Knights. Bad numbers and bad data are expected to leave a trace
 * and a usable fallback, not a failure.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TomeTestSupport.h"
#include "support/FakeKnights.h"
#include "game/tomes/tomeOfZuvuzes.h"

namespace gld {
namespace {

using testing::FakeRecord;
using testing::TempAssetRoot;
using testing::TraceCapture;

// Counts blank-line separators and adds one, so "a\n\nb" gives 2 and a text without a blank line,
// even an empty one, gives 1. The search resumes two characters on, so three newlines in a row
// still count as one break.
std::size_t paragraphs(const std::string& s) {
    std::size_t n = 1;
    for (std::size_t at = s.find("\n\n"); at != std::string::npos; at = s.find("\n\n", at + 2)) ++n;
    return n;
}

// Without a space, find returns npos and substr then yields the whole string, so a one-word name
// is its own first word.
std::string firstWord(const std::string& s) { return s.substr(0, s.find(' ')); }

// Gives each test freshly loaded texts and its own fake Knights, and collects in calls the order
// in which getZuvuze drives the record's hooks.
class Legends : public ::testing::Test {
protected:
    void SetUp() override {
        tomeOfZuvuzes::reset();
        tomeOfZuvuzes::loadTexts();
        Knights::install(knights);
    }
    // Uninstalls the fake Knights and resets the static state, so that neither this test's player
    // nor its difficulty modifier reaches the next test.
    void TearDown() override {
        tomeOfZuvuzes::reset();
        Knights::install(nullptr);
    }

    // A record for a legend whose kit and recomputation write down what they saw.
    std::shared_ptr<FakeRecord> newRecord() {
        auto r = std::make_shared<FakeRecord>();
        r->onRandomizeItems = [this](FakeRecord& rec, bool doMax) {
            // The kit is chosen after the legend flag and his own helmet are on the record.
            calls.push_back("randomizeItems " + std::string(doMax ? "true" : "false") + " legend " +
                            rec["zuvuzeOfLegend"].toString() + " helmet " + rec["helmet"].toString());
        };
        // Noting the strength at the moment of the call proves that the legend's stats were
        // already written when the recomputation started. Like the hook above, this one captures
        // the fixture, so the record must not be used after the test ends.
        r->onGetCurrentStats = [this](FakeRecord& rec, bool init) {
            calls.push_back("getCurrentStats " + std::string(init ? "true" : "false") + " strength " +
                            rec["strength"].toString());
        };
        return r;
    }

    // No player record is set here, so a test of legend 16 has to fill in playerRecord first
    // unless it wants the case without a player.
    std::shared_ptr<testsupport::FakeKnights> knights = std::make_shared<testsupport::FakeKnights>();
    std::vector<std::string> calls;
};

TEST(Tournaments, PrizeCostAndSizeGrowWithTheTournament) {
    struct Case {
        int t, prize, cost, size;
    };
    // The prize is 10 times the number and the cost 5 times, except that the first tournament
    // costs 3. The size is the number plus 2, capped at 10, so 7 gives 9 and both 8 and 9 give 10;
    // the sixteenth drops to 1.
    const Case cases[] = {
        {1, 10, 3, 3},   {2, 20, 10, 4},  {3, 30, 15, 5},    {7, 70, 35, 9},
        {8, 80, 40, 10}, {9, 90, 45, 10}, {15, 150, 75, 10}, {16, 160, 80, 1},
    };
    for (const Case& c : cases) {
        const Value r = tomeOfZuvuzes::getTournament(c.t);
        EXPECT_EQ(r.get("tournamentStarsPrize").toInt(), c.prize) << c.t;
        EXPECT_EQ(r.get("tournamentStarsCost").toInt(), c.cost) << c.t;
        EXPECT_EQ(r.get("maxZuvuzes").toInt(), c.size) << c.t;
    }
}

TEST(Tournaments, EveryRequestMakesANewRecord) {
    Value first = tomeOfZuvuzes::getTournament(5);
    // Changing the returned Value must not reach a shared table: tournament 5 costs 5 * 5 = 25,
    // and has to cost 25 again when asked for after this write.
    first.set("tournamentStarsCost", Value(12));  // the map halves the cost for one follower
    EXPECT_EQ(tomeOfZuvuzes::getTournament(5).get("tournamentStarsCost").toInt(), 25);
}

// Numbers are clamped to 1..16: 0 and -40 read as the first tournament, with its special cost of
// 3, and 17 as the last, with its size of 1.
TEST(Tournaments, ANumberOffTheLadderReadsAsTheNearestTournament) {
    TraceCapture trace;
    EXPECT_EQ(tomeOfZuvuzes::getTournament(0).get("tournamentName").toString(),
              tomeOfZuvuzes::getTournament(1).get("tournamentName").toString());
    EXPECT_EQ(tomeOfZuvuzes::getTournament(17).get("maxZuvuzes").toInt(), 1);
    EXPECT_EQ(tomeOfZuvuzes::getTournament(-40).get("tournamentStarsCost").toInt(), 3);
    // Three requests above are off the ladder and each has to leave a trace; the lower bound
    // leaves room for further lines.
    EXPECT_GE(trace.lines.size(), 3u);
}

TEST(Tournaments, NamesAndStoriesFollowTheLegends) {
    // This test has no fixture to load the texts, and without them the names and stories below
    // could not be compared.
    ASSERT_TRUE(tomeOfZuvuzes::loadTexts());
    // Indexed by tournament number minus one. The second slot merely keeps the others in place:
    // the loop skips it, and that name is checked after the loop.
    const std::vector<std::string> names = {
        "Pilgrims' Path",     "",
        "To Jerusalem",       "Stormin' Normans",
        "Sons of Scotland",   "The Pipes of Freedom",
        "Scotland the Brave", "The Canterbury Tales",
        "Blackened Steel",    "Agincourt",
        "Holy Crusader",      "The Kingdom of Heaven",
        "Throne of the Lion", "The Sultan's Guest",
        "Dragonslayer",       "Final Fight",
    };
    std::set<std::string> distinct;
    for (int t = 1; t <= 16; ++t) {
        const Value r = tomeOfZuvuzes::getTournament(t);
        const std::string name = r.get("tournamentName").toString();
        const std::string story = r.get("tournamentDesc").toString();
        distinct.insert(name);
        if (t != 2) {
            EXPECT_EQ(name, names[static_cast<std::size_t>(t - 1)]);
        }
        EXPECT_FALSE(story.empty()) << t;
        EXPECT_LE(paragraphs(story), 2u) << t;
        // An opening brace must not survive into the text a player reads; the second tournament's
        // name is held to the same rule below.
        EXPECT_EQ(story.find('{'), std::string::npos) << t;
        // Tournaments and legends share their numbers, so story t has to name legend t. The
        // sixteenth has the player as its opponent and gets its own checks at the end.
        if (t <= 15) {
            std::string legend = tomeOfZuvuzes::legendTexts(t).characterName;
            // A match at position 0 means the name starts with the title. Its five characters are
            // cut off because a story may name a king without calling him one.
            if (legend.rfind("King ", 0) == 0) legend = legend.substr(5);
            EXPECT_NE(story.find(legend), std::string::npos) << "tournament " << t << " does not name " << legend;
        }
    }
    EXPECT_EQ(distinct.size(), 16u);

    // The second tournament is named after its legend's first name.
    const std::string second = tomeOfZuvuzes::getTournament(2).get("tournamentName").toString();
    const std::string legendFirstName = firstWord(tomeOfZuvuzes::legendTexts(2).characterName);
    EXPECT_NE(second.find(legendFirstName), std::string::npos) << second;
    EXPECT_EQ(second.find('{'), std::string::npos) << second;

    const std::string last = tomeOfZuvuzes::getTournament(16).get("tournamentDesc").toString();
    EXPECT_NE(last.find("Sir Zuvuze"), std::string::npos);
    EXPECT_NE(last.find("the Zuvuze of The Self"), std::string::npos);
}

TEST_F(Legends, EachLegendGrowsWithHisLevelAndWearsHisOwnHelmet) {
    struct Case {
        int k, level, strength, vitality, agility, wits;
    };
    // Levels run 3 * k + 3, from 6 for the first legend to 48 for the fifteenth. The other four
    // numbers are the finished stats at that level, so a change to the growth rule or the base
    // table shows up here.
    const Case cases[] = {
        {1, 6, 4, 4, 5, 8},       {2, 9, 13, 7, 8, 4},      {3, 12, 10, 10, 10, 9},   {4, 15, 22, 15, 3, 15},
        {5, 18, 14, 22, 13, 16},  {6, 21, 10, 10, 14, 20},  {7, 24, 35, 4, 35, 26},   {8, 27, 4, 19, 46, 37},
        {9, 30, 27, 27, 27, 27},  {10, 33, 32, 12, 20, 36}, {11, 36, 63, 46, 13, 25}, {12, 39, 87, 57, 14, 31},
        {13, 42, 57, 46, 34, 57}, {14, 45, 36, 47, 94, 71}, {15, 48, 74, 74, 74, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("legend " + std::to_string(c.k));
        // The list belongs to the fixture and would otherwise still hold the two calls of the
        // previous legend.
        calls.clear();
        auto record = newRecord();
        // Set beforehand as a probe: getZuvuze fills in the record it is given and has to leave
        // fields it does not own as they were.
        record->setField("horseObject", Value("his own horse"));
        const auto returned = tomeOfZuvuzes::getZuvuze(c.k, record);
        EXPECT_EQ(returned, record);
        const FakeRecord& r = *record;
        // The table counts from 0, the legends from 1.
        const tomeOfZuvuzes::Legend& looks = tomeOfZuvuzes::legends[static_cast<std::size_t>(c.k - 1)];

        EXPECT_EQ(r["characterLevel"].toInt(), c.level);
        EXPECT_EQ(r["baseStrength"].toInt(), c.strength);
        EXPECT_EQ(r["baseVitality"].toInt(), c.vitality);
        EXPECT_EQ(r["baseAgility"].toInt(), c.agility);
        EXPECT_EQ(r["baseWits"].toInt(), c.wits);
        // Base and current stats are equal here, because the fake recomputation records its call
        // without changing any numbers.
        EXPECT_EQ(r["strength"].toInt(), c.strength);
        EXPECT_EQ(r["vitality"].toInt(), c.vitality);
        EXPECT_EQ(r["agility"].toInt(), c.agility);
        EXPECT_EQ(r["wits"].toInt(), c.wits);
        // The modifier is shared by all legends and reflects the latest getZuvuze call, so it is
        // read before the next one. Level 6 gives 1.18 and level 48 gives 2.44.
        EXPECT_DOUBLE_EQ(tomeOfZuvuzes::difficultyModifier, 1 + 0.03 * c.level);

        // Each legend's armour number is his own plus ten, so they run from 11 to 25.
        EXPECT_EQ(r["helmet"].toInt(), c.k + 10);
        EXPECT_EQ(r["breastplate"].toInt(), c.k + 10);
        EXPECT_TRUE(r["zuvuzeOfLegend"].asBool());
        // The type is checked apart from the value, so that the false on the next line has to be a
        // stored boolean.
        EXPECT_TRUE(r["hideHelmet"].isBool());
        EXPECT_FALSE(r["hideHelmet"].asBool());
        EXPECT_EQ(r["currentHonour"].toInt(), looks.currentHonour);
        EXPECT_EQ(r["baseHairColor"].toInt(), static_cast<std::int64_t>(looks.hairColor));
        EXPECT_EQ(r["baseSkinColor"].toInt(), static_cast<std::int64_t>(looks.skinColor));
        EXPECT_EQ(r["characterName"].toString(), tomeOfZuvuzes::legendTexts(c.k).characterName);
        EXPECT_EQ(r["horseObject"].toString(), "his own horse");

        // Comparing the whole list fixes the order as well as the count: the kit is chosen once,
        // then the stats are recomputed once. Both hooks must receive true.
        const std::vector<std::string> want = {
            "randomizeItems true legend true helmet " + std::to_string(c.k + 10),
            "getCurrentStats true strength " + std::to_string(c.strength),
        };
        EXPECT_EQ(calls, want);
    }
}

TEST_F(Legends, TheZuvuzeOfTheSelfIsThePlayerUnscaled) {
    auto player = std::make_shared<FakeRecord>();
    // These fields have to arrive under the same names and with the same values. The distinct
    // colours and the negative honour would expose swapped fields or lost signs.
    const std::pair<const char*, int> copied[] = {
        {"characterLevel", 30},
        {"baseStrength", 20},
        {"baseVitality", 15},
        {"baseAgility", 10},
        {"baseWits", 5},
        {"hair", 12},
        {"facehair", 3},
        {"features", 7},
        {"hairColor", 0x123456},
        {"faceHairColor", 0x654321},
        {"skinColor", 0xFFDFC6},
        {"currentHonour", -45},
        {"weapon", 2},
        {"axe", 3},
        {"club", 4},
        {"sword", 5},
        {"bow", 6},
        {"lance", 1},
        {"breastplate", 7},
        {"boot", 2},
        {"gauntlet", 3},
        {"helmet", 4},
        {"shoulderguard", 5},
        {"shield", 6},
        {"cape", 8},
    };
    for (const auto& [field, v] : copied) player->setField(field, Value(v));
    player->setField("nickname", Value("the Unwashed"));
    // Both records carry battleItems with different texts, so the check at the end can tell whose
    // potions survived.
    player->setField("battleItems", Value("the player's potions"));
    knights->playerRecord = player;

    auto record = newRecord();
    record->setField("battleItems", Value("his own potions"));
    record->setField("weaponInHand", Value("club"));
    tomeOfZuvuzes::getZuvuze(16, record);
    const FakeRecord& r = *record;

    for (const auto& [field, v] : copied) EXPECT_EQ(r[field].toInt(), v) << field;
    EXPECT_EQ(r["strength"].toInt(), 20);
    EXPECT_EQ(r["vitality"].toInt(), 15);
    EXPECT_EQ(r["agility"].toInt(), 10);
    EXPECT_EQ(r["wits"].toInt(), 5);
    EXPECT_EQ(r["baseHairColor"].toInt(), 0x123456);
    EXPECT_EQ(r["baseSkinColor"].toInt(), 0xFFDFC6);
    // The player's level is 30, which by the rule for the other legends would give 1.9; the copy
    // stays at 1 because it is not scaled.
    EXPECT_DOUBLE_EQ(tomeOfZuvuzes::difficultyModifier, 1);
    EXPECT_TRUE(r["zuvuzeOfLegend"].asBool());
    // The nickname goes into the greeting, while characterName remains the legend's own title.
    EXPECT_EQ(r["characterName"].toString(), "Zuvuze Of The Self");
    EXPECT_EQ(r["greetingsText"].toString(), "Pretender. Usurper.\n\nI am the Unwashed.");
    EXPECT_FALSE(r["charDesc"].toString().empty());
    EXPECT_FALSE(r["charAftermath"].toString().empty());
    // What the player's record does not lend stays his own.
    EXPECT_EQ(r["battleItems"].toString(), "his own potions");
    EXPECT_EQ(r["weaponInHand"].toString(), "club");
    // A single call: the gear comes from the player, so randomizeItems must not run and replace
    // it, but the stats are still recomputed.
    EXPECT_EQ(calls, std::vector<std::string>{"getCurrentStats true strength 20"});
}

TEST_F(Legends, MissingKnightsAndNumbersOffTheLadderAreTracedNotFatal) {
    TraceCapture trace;
    auto record = std::make_shared<FakeRecord>();
    tomeOfZuvuzes::getZuvuze(16, record);  // no player to copy
    // Without a player the nickname is empty, and the greeting keeps its form around the gap.
    EXPECT_EQ((*record)["greetingsText"].toString(), "Pretender. Usurper.\n\nI am .");
    EXPECT_TRUE(trace.mentions("Zuvuze Of The Self"));

    // An empty pointer of the right type goes in and a null result comes out, with a trace to
    // explain it.
    EXPECT_EQ(tomeOfZuvuzes::getZuvuze(1, std::shared_ptr<FakeRecord>()), nullptr);
    EXPECT_TRUE(trace.mentions("no record"));

    auto far = std::make_shared<FakeRecord>();
    tomeOfZuvuzes::getZuvuze(40, far);  // read as the last legend
    EXPECT_EQ((*far)["characterName"].toString(), "Zuvuze Of The Self");
    // Reuses the record that has just been made the last legend, so the second call must overwrite
    // the level with the first legend's 6.
    tomeOfZuvuzes::getZuvuze(-2, far);  // read as the first
    EXPECT_EQ((*far)["characterLevel"].toInt(), 6);
}

TEST(LegendTexts, EveryLegendHasANamePortraitAftermathAndGreetingInTheirForms) {
    ASSERT_TRUE(tomeOfZuvuzes::loadTexts());
    std::set<std::string> names;
    for (int k = 1; k <= 16; ++k) {
        const auto& l = tomeOfZuvuzes::legendTexts(k);
        SCOPED_TRACE(l.characterName);
        names.insert(l.characterName);
        EXPECT_FALSE(l.characterName.empty());
        std::string desc = l.charDesc;
        // Lower-casing lets a sentence opening with "You" count too. The cast to unsigned char is
        // needed because tolower is undefined for negative char values.
        for (char& ch : desc) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(desc.find("you"), std::string::npos);  // addressed to the player
        EXPECT_EQ(paragraphs(l.charDesc), 1u);
        EXPECT_LE(paragraphs(l.charAftermath), 2u);
        EXPECT_FALSE(l.charAftermath.empty());
        EXPECT_FALSE(l.greetingsText.empty());
        // Legends 2 and 16 are the exceptions: one shouts on two lines, the other's greeting has a
        // blank line in it.
        if (k != 2 && k != 16) {
            EXPECT_EQ(l.greetingsText.find('\n'), std::string::npos);
        }
        // Compares two truth values, so the title is required of legends 5 and 8 and forbidden to
        // the other fourteen.
        EXPECT_EQ(l.characterName.rfind("Sir ", 0) == 0, k == 5 || k == 8);
    }
    EXPECT_EQ(names.size(), 16u);

    // Legend 2 shouts his name twice, in capitals, on two lines.
    std::string shout = firstWord(tomeOfZuvuzes::legendTexts(2).characterName);
    for (char& ch : shout) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(tomeOfZuvuzes::legendTexts(2).greetingsText, shout + "!\n" + shout + "!");
    EXPECT_EQ(tomeOfZuvuzes::legendTexts(16).characterName, "Zuvuze Of The Self");
}

TEST(LegendTexts, BadDataFilesAreTracedAndTheLadderStillStands) {
    {
        // The temporary root and the trace live in this inner block, so the game's own assets are
        // in place again before the final load.
        TempAssetRoot assets("zuvuzes");
        assets.write("data/zuvuzes/legends.json", R"({"legends": [{"characterName": "Only One"}]})");
        assets.write("data/zuvuzes/tournaments.json", "{ not json");
        TraceCapture trace;
        // Both files are bad and both must be mentioned, which means that a failure in one does
        // not stop the other from being tried.
        EXPECT_FALSE(tomeOfZuvuzes::loadTexts());
        EXPECT_TRUE(trace.mentions("legends.json"));
        EXPECT_TRUE(trace.mentions("tournaments.json"));

        // Numbers do not depend on the texts: tournament 3 still pays 30 and legend 4 still has
        // strength 22, while the names fall back to ones made from the number.
        const Value t = tomeOfZuvuzes::getTournament(3);
        EXPECT_EQ(t.get("tournamentName").toString(), "Tournament 3");
        EXPECT_EQ(t.get("tournamentStarsPrize").toInt(), 30);
        auto r = std::make_shared<FakeRecord>();
        tomeOfZuvuzes::getZuvuze(4, r);
        EXPECT_EQ((*r)["characterName"].toString(), "Zuvuze of Legend 4");
        EXPECT_EQ((*r)["baseStrength"].toInt(), 22);

        // One entry without its greeting: that entry alone falls back.
        std::string legends = R"({"legends": [)";
        // Writes the full sixteen entries, with a comma before each but the first, and omits the
        // greeting from entry 9 alone.
        for (int k = 1; k <= 16; ++k) {
            legends += std::string(k > 1 ? "," : "") + R"({"characterName": "Knight )" + std::to_string(k) +
                       R"(", "charDesc": "d", "charAftermath": "a")" +
                       (k == 9 ? std::string() : std::string(R"(, "greetingsText": "g")")) + "}";
        }
        assets.write("data/zuvuzes/legends.json", legends + "]}");
        trace.lines.clear();
        // The tournaments file is still malformed, so a false result is due in any case; the
        // mention of entry 9 is what shows that the gap itself was noticed.
        EXPECT_FALSE(tomeOfZuvuzes::loadTexts());
        EXPECT_TRUE(trace.mentions("entry 9"));
        EXPECT_EQ(tomeOfZuvuzes::legendTexts(9).characterName, "Knight 9");
        EXPECT_EQ(tomeOfZuvuzes::legendTexts(9).greetingsText, "");
        EXPECT_EQ(tomeOfZuvuzes::legendTexts(8).greetingsText, "g");
    }
    EXPECT_TRUE(tomeOfZuvuzes::loadTexts());
}

}  // namespace
}  // namespace gld
