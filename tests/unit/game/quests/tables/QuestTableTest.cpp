/*
 * Pins down the quest rewards: their totals, the seven-slot array form, the random stat and the
 * independence of returned records. Stored rewards are read raw through storedRewards, where a
 * random stat is still a placeholder, while getQuestion hands out records in which it has been
 * replaced by a drawn stat. Draws are queued on the shared rules generator to make that
 * replacement predictable, and each queued draw must be used up before the next check. No test
 * here loads the quest texts, so the text checks are written to hold with or without them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfQuests.h"
#include "platform/base/Random.h"

namespace gld {
namespace {

// One stored reward with the place it came from. The pointer refers to the table's own entry, so
// the storage behind storedRewards must outlive the list.
struct Outcome {
    int quest;
    int answer;
    bool good;
    const QuestReward* reward;
};

std::vector<Outcome> allOutcomes() {
    std::vector<Outcome> out;
    for (int q = 1; q <= tomeOfQuests::maxQuests; ++q) {
        // The four slots are ordered A good, A bad, B good, B bad. Reordering them would swap good
        // and bad in all the totals below.
        const auto& r = tomeOfQuests::storedRewards(q);
        out.push_back({q, 1, true, &r[0]});
        out.push_back({q, 1, false, &r[1]});
        out.push_back({q, 2, true, &r[2]});
        out.push_back({q, 2, false, &r[3]});
    }
    return out;
}

// The random placeholder counts as a base stat because it turns into one of these four when a
// quest is requested. Luck, crit chance and firework avoidance are left out.
bool isBaseStat(const std::string& s) {
    return s == Effects::STRENGTH || s == Effects::AGILITY || s == Effects::WITS || s == Effects::VITALITY ||
           s == tomeOfQuests::kRandomStat;
}

// The totals the table is known by, recounted from the 204 stored rewards.
TEST(QuestTable, TheTwoHundredAndFourRewardsAddUpToTheTablesTotals) {
    const auto outcomes = allOutcomes();
    // 51 quests with four outcomes each make 204. The check is fatal, since the totals mean
    // nothing for another number of rewards.
    ASSERT_EQ(outcomes.size(), 204u);

    std::map<int, int> byParts;
    std::map<std::string, int> byStat;
    int baseGood = 0, baseBad = 0;
    int luckLosses = 0, luckLossesGood = 0, luckGains = 0, luckMin = 0, luckMax = 0;
    std::multiset<int> crit, fwa;
    // The minimums start at 1000, above the largest expected amount of 500, so the first gold
    // entry replaces them.
    int goldGains = 0, goldLossesBad = 0, goldLossesGood = 0, goldMin = 1000, goldMax = 0, lossMin = 1000, lossMax = 0;
    std::set<int> starValues;
    int starCount = 0, itemCount = 0, potions = 0, amulets = 0, fireworks = 0, misc = 0, followersCount = 0;
    std::map<int, int> miscGiven;
    std::set<int> followers;
    for (const Outcome& o : outcomes) {
        const QuestReward& r = *o.reward;
        ++byParts[r.partsSet()];
        // The placeholder is filed under the plain key "random", so the expected map does not
        // depend on its actual spelling.
        if (!r.stat.empty()) ++byStat[r.stat == tomeOfQuests::kRandomStat ? "random" : r.stat];
        // The conditional picks which counter to raise. The expected 29 good and 65 bad add up to
        // 94, the same as wits 28, vitality 28, strength 18, agility 18 and random 2 together.
        if (isBaseStat(r.stat)) (o.good ? baseGood : baseBad)++;
        if (r.stat == Effects::LUCK) {
            // Both extremes start at 0, which works because the table holds losses as well as
            // gains: -50 and 25.
            luckMin = std::min(luckMin, r.amount), luckMax = std::max(luckMax, r.amount);
            if (r.amount < 0) {
                ++luckLosses;
                if (o.good) ++luckLossesGood;
            } else {
                ++luckGains;
            }
        }
        if (r.stat == Effects::CRIT_CHANCE) crit.insert(r.amount);
        if (r.stat == Effects::FIREWORK_AVOIDANCE) fwa.insert(r.amount);
        // Gold may be gained only on a good outcome, but it may be lost on either; 11 of the 46
        // losses come with a good one.
        if (r.gold > 0) {
            EXPECT_TRUE(o.good) << "quest " << o.quest;
            ++goldGains, goldMin = std::min(goldMin, r.gold), goldMax = std::max(goldMax, r.gold);
        } else if (r.gold < 0) {
            (o.good ? goldLossesGood : goldLossesBad)++;
            // Losses are measured as positive sizes, so -250 enters as 250 and lossMin is the
            // mildest loss.
            lossMin = std::min(lossMin, -r.gold), lossMax = std::max(lossMax, -r.gold);
        }
        if (r.stars) {
            EXPECT_TRUE(o.good) << "quest " << o.quest;
            ++starCount, starValues.insert(r.stars);
        }
        if (r.item) {
            EXPECT_TRUE(o.good) << "quest " << o.quest;
            ++itemCount;
            // The item number decides the group, and the order of the tests matters: up to 10,
            // then 11 to 106, then exactly 201, and everything else is misc with a quantity of 1.
            // Item 10 with quantity 5 is a potion, item 101 with quantity 10 an amulet.
            if (r.item <= 10) {
                ++potions;
                EXPECT_TRUE(r.quantity >= 3 && r.quantity <= 5) << "quest " << o.quest;
            } else if (r.item <= 106) {
                ++amulets;
                EXPECT_TRUE(r.quantity >= 2 && r.quantity <= 10) << "quest " << o.quest;
            } else if (r.item == 201) {
                ++fireworks;
                EXPECT_TRUE(r.quantity == 4 || r.quantity == 5) << "quest " << o.quest;
            } else {
                ++misc, ++miscGiven[r.item];
                EXPECT_EQ(r.quantity, 1) << "quest " << o.quest;
            }
        }
        if (r.follower) {
            EXPECT_TRUE(o.good) << "quest " << o.quest;
            ++followersCount;
            // insert reports false for a number already present, so each follower can be given by
            // one outcome in the whole table.
            EXPECT_TRUE(followers.insert(r.follower).second) << "follower " << r.follower << " given twice";
        }
    }
    // The counts add up to 204, so each reward is accounted for; a single one has no part set.
    EXPECT_EQ(byParts, (std::map<int, int>{{0, 1}, {1, 143}, {2, 58}, {3, 2}}));
    EXPECT_EQ(byStat, (std::map<std::string, int>{{"luck", 34},
                                                  {"wits", 28},
                                                  {"vitality", 28},
                                                  {"strength", 18},
                                                  {"agility", 18},
                                                  {"critChance", 6},
                                                  {"fireworkAvoidance", 5},
                                                  {"random", 2}}));
    EXPECT_EQ(baseGood, 29);
    EXPECT_EQ(baseBad, 65);
    EXPECT_EQ(luckLosses, 25);
    EXPECT_EQ(luckLossesGood, 3);
    EXPECT_EQ(luckGains, 9);
    EXPECT_EQ(luckMin, -50);
    EXPECT_EQ(luckMax, 25);
    // Multisets compare values with their repeats but without regard to quest order.
    EXPECT_EQ(crit, (std::multiset<int>{5, -5, -5, -5, -5, -10}));
    EXPECT_EQ(fwa, (std::multiset<int>{5, 5, -5, -10, -10}));
    EXPECT_EQ(goldGains, 19);
    EXPECT_EQ(goldMin, 1);
    EXPECT_EQ(goldMax, 500);
    EXPECT_EQ(goldLossesBad, 35);
    EXPECT_EQ(goldLossesGood, 11);
    EXPECT_EQ(lossMin, 20);
    EXPECT_EQ(lossMax, 500);
    EXPECT_EQ(starCount, 10);
    EXPECT_EQ(starValues, (std::set<int>{10, 20, 25}));
    // The four groups below, 12, 6, 6 and 14, add up to 38.
    EXPECT_EQ(itemCount, 38);
    EXPECT_EQ(potions, 12);
    EXPECT_EQ(amulets, 6);
    EXPECT_EQ(fireworks, 6);
    EXPECT_EQ(misc, 14);
    // Item 302 is the only misc item given twice: 13 different items, one of them repeated, make
    // 14.
    EXPECT_EQ(miscGiven[302], 2);
    EXPECT_EQ(miscGiven.size(), 13u);
    EXPECT_EQ(followersCount, 13);
    EXPECT_EQ(followers, (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19}));
}

TEST(QuestTable, RecordsCarryTheirArraysSlotBySlot) {
    struct Case {
        int quest;
        int answer;
        bool lucky;
        Value want;
    };
    // Slot order is stat, amount, gold, stars, item, quantity, follower. A reward without a stat
    // carries the number 0 in the first slot, not an empty string.
    auto arr = [](Value stat, int a, int g, int s, int i, int q, int f) {
        return Value::array({stat, Value(a), Value(g), Value(s), Value(i), Value(q), Value(f)});
    };
    // Quest 1 appears only with its good outcomes, because its bad ones carry a drawn stat and
    // would differ from one request to the next.
    const Case cases[] = {
        {4, 1, true, arr(Value("luck"), 5, -250, 0, 201, 4, 0)},
        {4, 2, false, arr(Value("wits"), 3, -250, 0, 0, 0, 0)},     // stored as given
        {5, 2, true, arr(Value("strength"), -3, 0, 0, 201, 5, 0)},  // stored as given
        {11, 2, true, arr(Value(0), 0, 0, 0, 0, 0, 0)},             // the empty reward
        {31, 1, true, arr(Value("wits"), 1, -125, 0, 0, 0, 13)},
        {47, 1, true, arr(Value(0), 0, 0, 0, 10, 5, 19)},
        {17, 1, true, arr(Value("critChance"), 5, 90, 0, 0, 0, 0)},
        {1, 1, true, arr(Value("luck"), -25, 0, 0, 0, 0, 0)},
        {1, 2, true, arr(Value(0), 0, -400, 0, 0, 0, 0)},
        {40, 1, true, arr(Value("luck"), 25, 0, 0, 101, 10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest " + std::to_string(c.quest));
        const Value got = tomeOfQuests::getQuestion(c.quest).reward(c.answer, c.lucky).toValue();
        // Fatal, so that the slot loop never indexes past a shorter array.
        ASSERT_EQ(got.length(), 7u);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(got.at(i).identical(c.want.at(i))) << "slot " << i;
    }
}

TEST(QuestTable, EveryRequestDrawsItsRandomStatFirstAndOnlyQuestOnesBadOutcomesNameIt) {
    const char* stats[] = {"strength", "agility", "wits", "vitality"};
    for (int drawn = 1; drawn <= 4; ++drawn) {
        // Fixes the next draw from 1 to 4. A draw of 2 must give stats[1], agility, in both bad
        // outcomes, which shows that they share one draw.
        Random::rules().queueDraw(1, 4, drawn);
        const QuestRecord q = tomeOfQuests::getQuestion(1);
        EXPECT_EQ(q.rewardABad.stat, stats[drawn - 1]);
        EXPECT_EQ(q.rewardBBad.stat, stats[drawn - 1]);
        // Only the stat is drawn; the gold loss beside it stays as stored.
        EXPECT_EQ(q.rewardBBad.gold, -400);
        // Nothing left in the queue shows that the request took the draw. A leftover would spoil
        // the next round.
        EXPECT_EQ(Random::rules().queuedDraws(), 0u);
    }
    // Numbers without a quest still draw, then give eight empty texts and four empty rewards.
    for (int n : {0, 52, 100, -1}) {
        // 0 and 52 lie just outside the valid 1 to 51. The draw is still used up, so an invalid
        // number moves the generator on as a valid one does.
        Random::rules().queueDraw(1, 4, 2);
        const QuestRecord q = tomeOfQuests::getQuestion(n);
        EXPECT_EQ(Random::rules().queuedDraws(), 0u) << n;
        EXPECT_TRUE(q.questionHeading.empty() && q.questionMain.empty() && q.answerA.empty() &&
                    q.answerBMainBad.empty());
        for (int a : {1, 2})
            for (bool l : {true, false}) {
                EXPECT_TRUE(q.reward(a, l).empty()) << n;
            }
    }
    // Two requests agree on every other quest.
    for (int n = 2; n <= tomeOfQuests::maxQuests; ++n) {
        // No draw is queued here, so the two requests may draw different stats; equal rewards show
        // that the draw does not reach these quests.
        const QuestRecord a = tomeOfQuests::getQuestion(n), b = tomeOfQuests::getQuestion(n);
        EXPECT_EQ(a.questionMain, b.questionMain);
        for (int ans : {1, 2})
            for (bool l : {true, false}) {
                EXPECT_EQ(a.reward(ans, l), b.reward(ans, l)) << n;
                // The placeholder must never leave the table through a record.
                EXPECT_NE(a.reward(ans, l).stat, tomeOfQuests::kRandomStat) << n;
            }
    }
}

TEST(QuestTable, ARecordBelongsToItsCaller) {
    QuestRecord q = tomeOfQuests::getQuestion(12);
    // 207 differs from the stored 201, so a record that shared its reward with the table would
    // show the change in the second request.
    q.rewardBGood.item = 207;
    q.answerA = "changed";
    const QuestRecord again = tomeOfQuests::getQuestion(12);
    EXPECT_EQ(again.rewardBGood.item, 201);
    EXPECT_NE(again.answerA, "changed");
}

TEST(QuestTable, ASevenSlotArrayReadsBackAndAnythingElseIsRefused) {
    for (int q = 1; q <= tomeOfQuests::maxQuests; ++q) {
        for (const QuestReward& r : tomeOfQuests::storedRewards(q)) {
            // The two rewards with the placeholder are skipped; getQuestion replaces it before a
            // caller can turn the reward into an array.
            if (r.stat == tomeOfQuests::kRandomStat) continue;
            EXPECT_EQ(QuestReward::fromValue(r.toValue()), r) << q;
        }
    }
    // In order: no array at all, too few slots, a name that is not a stat, a nonzero number as
    // stat, and a string where the amount belongs. Each must be refused as a whole, with no partly
    // filled reward.
    const Value bad[] = {
        Value(),
        Value::array({Value(0), Value(0)}),
        Value::array({Value("gold"), Value(1), Value(0), Value(0), Value(0), Value(0), Value(0)}),
        Value::array({Value(3), Value(1), Value(0), Value(0), Value(0), Value(0), Value(0)}),
        Value::array({Value("luck"), Value("x"), Value(0), Value(0), Value(0), Value(0), Value(0)}),
    };
    for (const Value& v : bad) EXPECT_FALSE(QuestReward::fromValue(v));
}

}  // namespace
}  // namespace gld
