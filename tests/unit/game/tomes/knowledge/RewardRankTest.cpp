/*
 * Pins down the rank titles, the random rewards and the quest invitations that tomeOfKnowledge
 * gives out. The reward cases install a fake knight that answers the level query, then draw
 * repeatedly and compare the set of prizes seen with the expected list. The knight and the rules
 * generator are both shared state, so the fixture reseeds the generator before a case and removes
 * the knight after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "support/FakeKnights.h"
#include "support/TraceCapture.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"

using gld::tomeOfKnowledge;
using gld::Value;

namespace {

class RewardRankTest : public ::testing::Test {
protected:
    // The same seed before each case keeps its starting point independent of the cases that ran
    // earlier.
    void SetUp() override { gld::Random::rules().reseed(11); }
    void TearDown() override { gld::Knights::install(nullptr); }

    // Answers only characterLevel and gives nothing for other fields. An empty level gives nothing
    // there too, which stands for having no knight yet. The lambda copies level because it is
    // called after this function has returned.
    static void playerOfLevel(std::optional<int> level) {
        gld::Knights::install(
            gld::testsupport::knightsAnswering([level](std::string_view field) -> std::optional<Value> {
                if (field != "characterLevel" || !level) return std::nullopt;
                return Value(*level);
            }));
    }

    // Every prize drawn in enough tries.
    static std::set<int> prizes() {
        // The set drops repeats, leaving the distinct prizes. Even a prize with a 5 % chance would
        // be missed in 400 draws only about once in 800 million runs (0.95 to the 400th).
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(tomeOfKnowledge::getReward());
        return seen;
    }
};

TEST_F(RewardRankTest, RankTitles) {
    struct Case {
        int level;
        const char* both;
        const char* primary;
        const char* secondary;
    };
    // The tens digit picks the first part and the units digit the second: 23 gives "Lord Zuvuze"
    // and "Bachelor". A units digit of 0 has no second part, yet the full title keeps the joining
    // space. Levels below 0 read as 0, and 57 reads as 50.
    const Case cases[] = {
        {-3, "Hedge Zuvuze ", "Hedge Zuvuze", ""},
        {0, "Hedge Zuvuze ", "Hedge Zuvuze", ""},
        {1, "Hedge Zuvuze Aspirant", "Hedge Zuvuze", "Aspirant"},
        {9, "Hedge Zuvuze Commander", "Hedge Zuvuze", "Commander"},
        {10, "Realm Zuvuze ", "Realm Zuvuze", ""},
        {12, "Realm Zuvuze Errant", "Realm Zuvuze", "Errant"},
        {23, "Lord Zuvuze Bachelor", "Lord Zuvuze", "Bachelor"},
        {34, "Seneschal Brother", "Seneschal", "Brother"},
        {35, "Seneschal Sergeant", "Seneschal", "Sergeant"},
        {46, "Grand Marshall Banneret", "Grand Marshall", "Banneret"},
        {47, "Grand Marshall Elite", "Grand Marshall", "Elite"},
        {48, "Grand Marshall Companion", "Grand Marshall", "Companion"},
        {49, "Grand Marshall Commander", "Grand Marshall", "Commander"},
        {50, "Grail Zuvuze ", "Grail Zuvuze", ""},
        {57, "Grail Zuvuze ", "Grail Zuvuze", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(tomeOfKnowledge::getRankTitle(c.level), c.both);
        EXPECT_EQ(tomeOfKnowledge::getRankTitle(c.level, true, false), c.primary);
        EXPECT_EQ(tomeOfKnowledge::getRankTitle(c.level, false, true), c.secondary);
    }
}

TEST_F(RewardRankTest, RewardsDrawFromTheLevelsList) {
    struct Case {
        std::optional<int> level;  // nothing: no knight yet
        std::set<int> list;
    };
    // The levels sit on both sides of the list changes at 10, 20 and 40, and having no knight
    // draws from the level 1 list.
    const Case cases[] = {
        {std::nullopt, {101, 201, 1, 4}}, {1, {101, 201, 1, 4}},    {9, {101, 201, 1, 4}},
        {10, {102, 202, 1, 7}},           {19, {102, 202, 1, 7}},   {20, {103, 203, 4, 8}},
        {39, {105, 204, 6, 10}},          {40, {106, 205, 3, 208}}, {50, {106, 205, 3, 208}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level ? *c.level : -1);
        playerOfLevel(c.level);
        EXPECT_EQ(prizes(), c.list);
    }
}

TEST_F(RewardRankTest, AStrangeLevelFieldFallsBackToANewKnight) {
    // The level comes back as text here, so the draw must use the level 1 list and leave a trace.
    gld::Knights::install(
        gld::testsupport::knightsAnswering([](std::string_view) -> std::optional<Value> { return Value("forty"); }));
    TraceCapture trace;
    EXPECT_EQ(prizes(), (std::set<int>{101, 201, 1, 4}));
    EXPECT_TRUE(trace.any("characterLevel is not a number"));
}

TEST_F(RewardRankTest, QuestInvitationIsAlwaysOneOfTheFiveLines) {
    const std::set<std::string> lines{
        "Will you venture into the unknown in search of glory and honour?",
        "Beyond these hills lie danger, heroism and glory. Will you follow?",
        "The sun is shining and the road glints with the promise of glory for the brave.",
        "Forge your legend down unknown roads, or rest easy in the safety of the town?",
        "Adventure, fame and fortune await those who would sieze the opportunity.",
    };
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) seen.insert(tomeOfKnowledge::getOfferQuestInfo());
    // Set equality checks both directions: an unlisted line fails, and so does a listed line that
    // never came up.
    EXPECT_EQ(seen, lines);
}

}  // namespace
