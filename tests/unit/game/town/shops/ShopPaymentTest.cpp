/*
 * Drives the shop's transactions and the outcome of a theft attempt, then reads the results from
 * the knight's record and the shop's fields. The shop calls are never handed the knight, so the
 * knight made in SetUp is the shared record that they change. A theft starts by setting
 * attemptedToSteal, and a luck result then settles it as caught or stolen. Being caught leads,
 * after a delay on the game loop, to leaving the town.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/town/ShopMenu.h"
#include "support/GameLoopTest.h"

using namespace gld;

namespace {

// The base shop's payment and theft rules on a shop that is not on a stage: no counter, no
// sounds, no luck panel; only the record and the shop's own state change.
class ShopPaymentTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        tomeOfKnowledge::setupTome();
        knight = CharacterObject::create(true, "Percival");
        shop = std::static_pointer_cast<ShopMenu>(BaseMenu::make<ShopMenu>(ScreenContext{}));
    }
    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<ShopMenu> shop;
};

TEST_F(ShopPaymentTest, BuyingTakesUpToTheWholeBalanceAndNoMore) {
    struct Case {
        int gold, stars, amount;
        const char* currency;
        bool paid;
        int goldAfter, starsAfter;
    };
    // Stars and gold are separate balances: paying 10 stars leaves gold untouched. An amount equal
    // to the balance passes and one more is refused with nothing taken. Zero counts as a purchase,
    // while -5 is refused, so a negative price cannot add gold.
    const Case cases[] = {
        {150, 0, 150, "gold", true, 0, 0},   {150, 0, 151, "gold", false, 150, 0},
        {0, 10, 10, "stars", true, 0, 0},    {0, 10, 11, "stars", false, 0, 10},
        {5, 5, 0, "gold", true, 5, 5},       {100, 100, -5, "gold", false, 100, 100},
        {100, 3, 50, "copper", true, 50, 3},  // any other currency is gold
    };
    for (const auto& c : cases) {
        knight->gold = c.gold;
        knight->stars = c.stars;
        // Cleared for each row because knight and shop are reused; a paid row would otherwise
        // leave the flag set for the refused row after it.
        shop->boughtItem = false;
        EXPECT_EQ(shop->doTransaction(c.amount, "buying", c.currency), c.paid) << c.amount << " " << c.currency;
        EXPECT_EQ(shop->boughtItem, c.paid);
        EXPECT_EQ(knight->gold, c.goldAfter);
        EXPECT_EQ(knight->stars, c.starsAfter);
    }
}

TEST_F(ShopPaymentTest, SellingCreditsAndAlsoMarksAPurchase) {
    knight->gold = 10;
    knight->stars = 2;
    EXPECT_TRUE(shop->doTransaction(2000, "selling", "gold"));
    EXPECT_TRUE(shop->boughtItem);
    EXPECT_TRUE(shop->doTransaction(1, "selling", "stars"));
    EXPECT_EQ(knight->gold, 2010);
    EXPECT_EQ(knight->stars, 3);
}

TEST_F(ShopPaymentTest, ALuckResultWithoutATheftOnlyLooksSuspicious) {
    knight->gold = 50;
    shop->showLuckResult(6, true);
    EXPECT_FALSE(knight->caughtStealing);
    EXPECT_EQ(knight->totalItemsStolen, 0);
    shop->showLuckResult(1, false);
    EXPECT_FALSE(knight->caughtStealing);
    EXPECT_EQ(knight->totalTimesCaughtStealing, 0);
    EXPECT_EQ(shop->shopScreen, "intro");
}

TEST_F(ShopPaymentTest, ACaughtThiefIsLedAwayOnceAndAStolenItemCountsOnce) {
    shop->attemptedToSteal = true;
    shop->showLuckResult(2, false);
    EXPECT_TRUE(knight->caughtStealing);
    EXPECT_EQ(knight->totalTimesCaughtStealing, 1);
    EXPECT_FALSE(shop->attemptedToSteal);
    // A second report of the same theft changes nothing more.
    shop->showLuckResult(2, false);
    EXPECT_EQ(knight->totalTimesCaughtStealing, 1);
    // The departure is timed, so the loop has to run past kGuardsMs before leaving() and the menu
    // names are checked.
    runFor(ShopMenu::kGuardsMs + 50);
    EXPECT_TRUE(shop->leaving());
    EXPECT_EQ(shop->nMenu, "QuestMenu");
    EXPECT_EQ(shop->cMenu, "TownMenu");

    auto other = std::static_pointer_cast<ShopMenu>(BaseMenu::make<ShopMenu>(ScreenContext{}));
    // The record outlives the first shop, so its caught flag is reset before the second shop tries
    // a successful theft.
    knight->caughtStealing = false;
    other->attemptedToSteal = true;
    other->showLuckResult(5, true);
    other->showLuckResult(5, true);
    EXPECT_EQ(knight->totalItemsStolen, 1);
}

TEST_F(ShopPaymentTest, TheGuardsOfACareerThiefLeadToTheGraveyard) {
    knight->timesSinceLastExecution = 10;
    shop->summonGuards();
    EXPECT_EQ(shop->nMenu, "EndGameMenu");
    ASSERT_TRUE(knight->causeOfDeath.has_value());
    // rfind with position 0 can match at the start alone, so this tests the opening words and
    // leaves the rest of the text free.
    EXPECT_EQ(knight->causeOfDeath->rfind(", now with a reputation as a career thief", 0), 0u);
}

TEST_F(ShopPaymentTest, NoReportReachesAShopThatHasGone) {
    knight->luck = 3;
    shop->attemptedToSteal = true;
    // Killing the shop comes before both reports. The theft is still pending at that point, so an
    // unchanged record shows that the reports were ignored.
    shop->killMe();
    shop->showLuckResult(1, false);
    shop->didNotSteal();
    EXPECT_FALSE(knight->caughtStealing);
    EXPECT_EQ(knight->totalTimesCaughtStealing, 0);
    EXPECT_EQ(knight->luck, 3);
}

}  // namespace
