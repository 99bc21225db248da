#include <gtest/gtest.h>

#include <set>

#include "game/quests/QuestOfferRules.h"
#include "platform/base/Random.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

Value numbers(int from, int to, int except = 0) {
    Value v = Value::array();
    for (int n = from; n <= to; ++n)
        if (n != except) v.push(Value(n));
    return v;
}

TEST(QuestOfferRules, TheDrawSkipsTheDoneListAndStartsAfreshWhenAllAreDone) {
    Random::seedAll(3);
    // With 49 on the list the draw always yields the remaining one.
    for (int missing : {2, 27, 51}) {
        Value list = numbers(2, 51, missing);
        EXPECT_EQ(QuestOfferRules::drawQuest(list), missing);
        EXPECT_EQ(list.length(), 50u);
        EXPECT_EQ(list.at(49).toInt(), missing);
    }
    // All fifty done: the list is emptied first and any quest may come, the last one included.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        Value list = numbers(2, 51);
        const int q = QuestOfferRules::drawQuest(list);
        EXPECT_EQ(list.length(), 1u);
        EXPECT_EQ(list.at(0).toInt(), q);
        seen.insert(q);
    }
    EXPECT_EQ(seen.size(), 50u);
    // Queued draws on the list are drawn again.
    Value list = Value::array({Value(5), Value(6)});
    Random::rules().queueDraw(2, 51, 5);
    Random::rules().queueDraw(2, 51, 6);
    Random::rules().queueDraw(2, 51, 7);
    EXPECT_EQ(QuestOfferRules::drawQuest(list), 7);
    EXPECT_EQ(Random::rules().queuedDraws(), 0u);
}

TEST(QuestOfferRules, ADamagedListIsCleanedTracedAndNeverLoopsForEver) {
    struct Case {
        Value list;
        Value clean;
    };
    const Case cases[] = {
        {Value("oops"), Value::array()},
        {Value::array({Value(3), Value(3), Value(1), Value(52), Value("x"), Value(4.5), Value(9)}),
         Value::array({Value(3), Value(9)})},
    };
    for (const Case& c : cases) {
        bool mended = false;
        EXPECT_EQ(QuestOfferRules::cleanDoneList(c.list, mended).toString(), c.clean.toString());
        EXPECT_TRUE(mended);
        TraceCapture trace;
        Value list = c.list;
        QuestOfferRules::drawQuest(list);
        EXPECT_TRUE(trace.contains("damaged"));
    }
    // Fifty entries with repeats are not all fifty quests: the draw finds the ones missing.
    Value repeats = numbers(2, 50);
    repeats.push(Value(50));
    EXPECT_EQ(QuestOfferRules::drawQuest(repeats), 51);
    bool mended = true;
    QuestOfferRules::cleanDoneList(Value::array(), mended);
    EXPECT_FALSE(mended);
}

}  // namespace
}  // namespace gld
