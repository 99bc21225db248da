/*
 * Checks which follower brings a knight something at a given hour, and what that changes on him.
 * FollowerGifts::bring reads the knight's hour, active followers and once-only flags, makes random
 * draws where a gift depends on chance, changes the knight and returns the gifts to announce. The
 * tests queue the draws beforehand and look at how many are left, which shows whether a draw was
 * made as well as how it turned out. Since flags stay on the knight between calls, the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "game/tomes/Entourage.h"
#include "game/town/FollowerGifts.h"
#include "unit/game/town/town/TownRulesTestSupport.h"

namespace gld::towntest {
namespace {

using Gifts = std::vector<FollowerGifts::Gift>;

class FollowerGiftsTest : public TownRulesTest {};

TEST_F(FollowerGiftsTest, TheCourtDandyPaysOnlyAtSevenOnAGoodDrawAndOnceInALife) {
    activeFollowers({Entourage::COURT_DANDY});
    knight->characterLevel = 4;
    struct Case {
        int hour;
        int draw;  // 0: no draw may be made
        bool pays;
    };
    // The order of the rows matters, as they share a knight: 51 fails and leaves him unpaid, 50 is
    // the highest draw that pays, and the last row would win with a 1 but comes after the payment.
    const Case cases[] = {{6, 0, false}, {8, 0, false}, {7, 51, false}, {7, 50, true}, {7, 1, false}};
    for (const Case& c : cases) {
        knight->currentHour = c.hour;
        const int gold = knight->gold;
        // A draw is queued in either branch. For hours 6 and 8 it is a winning 1, so a check that
        // ignored the hour would both pay and use it up.
        if (c.draw) queue(1, 100, c.draw);
        else queue(1, 100, 1);  // a draw that must stay queued
        const Gifts gifts = FollowerGifts::bring(*knight);
        EXPECT_EQ(knight->gold - gold, c.pays ? 300 : 0) << "hour " << c.hour << " draw " << c.draw;
        if (c.pays) {
            ASSERT_EQ(gifts.size(), 1u);
            EXPECT_EQ(gifts[0].message,
                      "The court dandy and his wealthy estate has generously provided you with 300 gold.");
            EXPECT_EQ(gifts[0].sound, "goldcoins");
        }
        // No draw is made where the conditions before it fail (another hour, or paid already).
        const bool drew = c.hour == 7 && c.draw != 1;
        EXPECT_EQ(queued(), drew ? 0u : 1u) << "hour " << c.hour << " draw " << c.draw;
        // An unused draw would otherwise be taken by the next row in place of its own.
        Random::rules().clearQueuedDraws();
    }
    EXPECT_TRUE(knight->dandyGaveCash);
}

TEST_F(FollowerGiftsTest, TheSpoiltPrincessGivesTwoStarsAtEightOnceWithoutADraw) {
    activeFollowers({Entourage::SPOILT_PRINCESS});
    const int stars = knight->stars;
    // Hours 7 and 9 lie on either side of the right one, and the second 8 tries for a repeat. The
    // list is empty even when the stars are given, so the gain shows only on the knight.
    for (int hour : {7, 9, 8, 8}) {
        knight->currentHour = hour;
        EXPECT_TRUE(FollowerGifts::bring(*knight).empty());
    }
    EXPECT_EQ(knight->stars - stars, 2);
    EXPECT_TRUE(knight->princessGaveGold);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(FollowerGiftsTest, OnlyTheFirstOfScientistPortlyChildAndBakerWhoseDrawHoldsGives) {
    struct Case {
        int scientistDraw, portlyDraw;  // 0: no draw expected
        const char* giver;              // what the message starts with
    };
    // 20 is the scientist's highest winning draw and 10 the portly child's. With 21 and 11 both
    // have failed, and the baker gives without a draw of his own.
    const Case cases[] = {
        {20, 0, "The Scientist created a potion for you!\nYou received: 1x "},
        {21, 10, "The Portly Child has stolen something for you!\nYou received: 1x "},
        {21, 11, "The Baker has made a delicious breakfast for you!\nYou eat it and feel "},
    };
    for (const Case& c : cases) {
        // Each row gets a new game and knight, so flags and hunger changed by one giver cannot
        // affect the next row. The end of the loop body takes that game down again, letting go of
        // the knight first.
        SetUp();
        activeFollowers({Entourage::SCIENTIST, Entourage::PORTLY_CHILD, Entourage::BAKER});
        knight->currentHour = 19;
        knight->currentHunger = 2;
        queue(1, 100, c.scientistDraw);
        // Only a successful scientist makes this second draw, which picks the battle item by
        // number.
        if (c.scientistDraw == 20) queue(1, 9, 4);
        if (c.portlyDraw) queue(1, 100, c.portlyDraw);
        const Gifts gifts = FollowerGifts::bring(*knight);
        ASSERT_EQ(gifts.size(), 1u) << c.giver;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the item or feeling named after it is left open.
        EXPECT_EQ(gifts[0].message.rfind(c.giver, 0), 0u) << gifts[0].message;
        EXPECT_EQ(knight->scientistMadePotion, c.scientistDraw == 20);
        EXPECT_EQ(knight->fatKidStoleSomethingToday, c.portlyDraw == 10);
        EXPECT_EQ(knight->bakerMadeBreakfast, c.portlyDraw == 11);
        EXPECT_EQ(gifts[0].sound, c.portlyDraw == 10 ? "fatKidYell" : "");
        // Breakfast adds 2.5, so 2 becomes 4.5; the other two givers leave hunger alone.
        EXPECT_EQ(knight->currentHunger, c.portlyDraw == 11 ? 4.5 : 2.0);
        EXPECT_EQ(queued(), 0u);
        knight.reset();
        GameLoopTest::TearDown();
    }
}

TEST_F(FollowerGiftsTest, TheScientistsPotionIsNamedAndPackedAndTheBakerWaitsTillAfterSeven) {
    activeFollowers({Entourage::SCIENTIST, Entourage::BAKER});
    knight->currentHour = 18;
    queue(1, 100, 5);
    // The draw of 1 is the item's number, which is why the name and the pack count below are both
    // looked up under 1.
    queue(1, 9, 1);
    const int before = knight->hasInvItem("battle", 1);
    const Gifts gifts = FollowerGifts::bring(*knight);
    ASSERT_EQ(gifts.size(), 1u);
    const std::string name = tomeOfKnowledge::getBattleItemInfo(1).get("itemName").toString();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(gifts[0].message, "The Scientist created a potion for you!\nYou received: 1x " + name + ".");
    EXPECT_EQ(knight->hasInvItem("battle", 1), before + 1);
    // Breakfast: never at 7 or before; at 10 a hungry knight is fed before the town tests him.
    for (int hour : {5, 7}) {
        knight->currentHour = hour;
        EXPECT_TRUE(FollowerGifts::bring(*knight).empty()) << hour;
    }
    knight->currentHour = 10;
    // 0.8 and the 2.5 of a breakfast make 3.3. The next call at the same hour brings nothing, as
    // he has been fed already.
    knight->currentHunger = 0.8;
    EXPECT_EQ(FollowerGifts::bring(*knight).size(), 1u);
    EXPECT_DOUBLE_EQ(knight->currentHunger, 3.3);
    EXPECT_TRUE(FollowerGifts::bring(*knight).empty());
}

TEST_F(FollowerGiftsTest, NoFollowerNoGiftAndNoDraw) {
    activeFollowers({Entourage::SQUIRE});
    // The squire brings nothing, so every hour of the day must pass without a gift.
    for (int hour = 0; hour < 24; ++hour) {
        knight->currentHour = hour;
        EXPECT_TRUE(FollowerGifts::bring(*knight).empty());
    }
    EXPECT_EQ(queued(), 0u);
}

}  // namespace
}  // namespace gld::towntest
