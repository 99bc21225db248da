/*
 * Pins the rules and wordings of the weaponsmith, armoury, tavern and alchemist without opening a
 * menu. Most tests walk a table of inputs and expected answers, passing the knight's grade,
 * ability, level or money as plain arguments, so no knight is created. Items and followers are
 * looked up in the tome, which is set up before the tests run. The texts are compared in full, so
 * a change to a price, a comma or a line break fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/characters/HorseObject.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/ItemRecord.h"
#include "game/tomes/Knights.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/town/AlchemistRules.h"
#include "game/town/ArmouryRules.h"
#include "game/town/ShopLines.h"
#include "game/town/TavernRules.h"
#include "game/town/WeaponSmithRules.h"

using namespace gld;

namespace {

class ShopRulesTest : public ::testing::Test {
protected:
    // Runs once for the whole suite instead of before each test. The tests read the tome's records
    // and share them, so a test that altered the tome would affect those after it.
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
};

// ---- The weaponsmith ----

struct WeaponText {
    // The kind is both the lookup key and a word in the text, as in "You currently own this
    // sword."
    const char* kind;
    // owned is the grade the knight has of this same kind, with 0 for none. It is compared with
    // grade to choose between the price, "currently own" and "better than this one".
    int grade, owned, agility;
    const char* text;
};

TEST_F(ShopRulesTest, WeaponDescriptionsByKindGradeOwnershipAndAgility) {
    // The prices follow damage and grade. At grade 1 a point of damage costs 18.75 gold, rounded
    // up: 8 gives 150, and 7 gives 131.25, so 132. At grade 10 a point costs 1,875: 248 gives
    // 465,000 and 215 gives 403,125. A bow needs 5 more agility than the other kinds at both
    // grades. In the last row the knight owns the club but is too slow, and the hidden text wins,
    // so agility is tested before ownership.
    const WeaponText cases[] = {
        // Grade 1 of each kind for a knight without one.
        {"sword", 1, 0, 1,
         "Short Sword\n\nDoes 8 damage per hit.\nBonus:+25% damage vs flesh\nRequired agility: 1\n\nYour price, 150 "
         "gold."},
        {"axe", 1, 0, 1,
         "Viking Axe\n\nDoes 8 damage per hit.\nBonus:+20% critical hit chance\nRequired agility: 1\n\nYour price, 150 "
         "gold."},
        {"club", 1, 0, 1,
         "Wooden Club\n\nDoes 7 damage per hit.\nBonus:+25% damage vs armour\nRequired agility: 1\n\nYour price, 132 "
         "gold."},
        {"bow", 1, 0, 6,
         "Ash Short Bow\n\nDoes 8 damage per hit.\nBonus: ranged attack\nRequired agility: 6\n\nYour price, 150 gold."},
        // The grade owned, and a grade below it.
        {"sword", 1, 1, 1,
         "Short Sword\n\nDoes 8 damage per hit.\nBonus:+25% damage vs flesh\nRequired agility: 1\n\nYou currently own "
         "this sword."},
        {"club", 1, 3, 20,
         "Wooden Club\n\nDoes 7 damage per hit.\nBonus:+25% damage vs armour\nRequired agility: 1\n\nYour club is "
         "better than this one."},
        {"axe", 1, 10, 50,
         "Viking Axe\n\nDoes 8 damage per hit.\nBonus:+20% critical hit chance\nRequired agility: 1\n\nYour axe is "
         "better than this one."},
        {"bow", 1, 1, 6,
         "Ash Short Bow\n\nDoes 8 damage per hit.\nBonus: ranged attack\nRequired agility: 6\n\nYou currently own this "
         "bow."},
        // Grade 10 for a knight quick enough, owned or not.
        {"sword", 10, 9, 41,
         "Greatsword\n\nDoes 248 damage per hit.\nBonus:+25% damage vs flesh\nRequired agility: 41\n\nYour price, "
         "465,000 gold."},
        {"axe", 10, 10, 41,
         "Greataxe\n\nDoes 226 damage per hit.\nBonus:+20% critical hit chance\nRequired agility: 41\n\nYou currently "
         "own this axe."},
        {"club", 10, 0, 60,
         "Greathammer\n\nDoes 204 damage per hit.\nBonus:+25% damage vs armour\nRequired agility: 41\n\nYour price, "
         "382,500 gold."},
        {"bow", 10, 4, 46,
         "Yew Greatbow\n\nDoes 215 damage per hit.\nBonus: ranged attack\nRequired agility: 46\n\nYour price, 403,125 "
         "gold."},
        // Too slow: the name is hidden, the need and the price shown.
        {"bow", 1, 0, 5,
         "??? bow\n\nTo wield this weapon you need at least 6 agility. ( Yours is 5)\n\nCost: 150 gold."},
        {"sword", 10, 0, 40,
         "??? sword\n\nTo wield this weapon you need at least 41 agility. ( Yours is 40)\n\nCost: 465,000 gold."},
        {"club", 10, 10, 1,
         "??? club\n\nTo wield this weapon you need at least 41 agility. ( Yours is 1)\n\nCost: 382,500 gold."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeaponSmithRules::describe(c.kind, c.grade, c.owned, c.agility), c.text)
            << c.kind << " " << c.grade << " owned " << c.owned << " agility " << c.agility;
}

struct WeaponBuy {
    const char* kind;
    int grade, owned, agility, gold;
    // An empty answer is how buyRefusal reports that nothing stands in the way; the caller has to
    // test for it before taking gold.
    const char* answer;  // "" when the purchase goes through
    // Expected opacity of the steal control: 0 when the weapon is dimmed, 1 when it is not.
    double stealAlpha;   // without the Priest
};

TEST_F(ShopRulesTest, WeaponPurchaseRefusalsComeInTheirOrder) {
    // These strings own the text that the table points to through c_str(), so they have to be
    // declared before the table and live as long as it does.
    const std::string slow(WeaponSmithRules::kTooSlow), owned(WeaponSmithRules::kAlreadyOwn);
    const WeaponBuy cases[] = {
        {"sword", 1, 0, 1, 150, "", 1},  // exactly the price
        {"sword", 1, 0, 1, 149,
         "The Short Sword costs more than you can afford.\n\nMy apologies, but you're just too poor ... mi'lord.", 1},
        {"bow", 1, 0, 5, 100000, slow.c_str(), 0},  // too slow comes before money
        {"bow", 1, 0, 5, 0, slow.c_str(), 0},
        {"axe", 3, 3, 50, 0, owned.c_str(), 0},  // owned comes before money
        {"club", 1, 4, 50, 132, "", 1},          // a lower grade may be bought
        {"club", 10, 0, 41, 382499,
         "The Greathammer costs more than you can afford.\n\nMy apologies, but you're just too poor ... mi'lord.", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeaponSmithRules::buyRefusal(c.kind, c.grade, c.owned, c.agility, c.gold), c.answer)
            << c.kind << " " << c.grade;
        // Dimming takes no gold argument. The sword at 149 gold is refused yet not dimmed, so it
        // can still be stolen, while a weapon that is too slow to wield or already owned can be
        // neither bought nor stolen.
        const bool dimmed = WeaponSmithRules::buyDimmed(c.kind, c.grade, c.owned, c.agility);
        EXPECT_EQ(WeaponSmithRules::stealAlpha(dimmed, false), c.stealAlpha) << c.kind << " " << c.grade;
        // With the Priest an available steal control drops from 1 to 0.5, and a dimmed one stays
        // at 0.
        EXPECT_EQ(WeaponSmithRules::stealAlpha(dimmed, true), dimmed ? 0 : 0.5);
    }
}

TEST_F(ShopRulesTest, EnchantingCostsStarsByGrade) {
    // The costs fit 6.6 stars times the grade squared, rounded up: grade 2 gives 26.4, so 27;
    // grade 3 gives 59.4, so 60; grade 10 gives exactly 660.
    const int costs[] = {7, 27, 60, 106, 165, 238, 324, 423, 535, 660};
    for (int g = 1; g <= 10; ++g) EXPECT_EQ(WeaponSmithRules::enchantCost(g), costs[g - 1]) << g;
    EXPECT_EQ(WeaponSmithRules::enchantOffer("axe", "ice", 27),
              "To enchant your axe with the power of ice's might,\n\n27 stars, that alright?");
}

// ---- Grades ----

TEST_F(ShopRulesTest, GradesWrapAndNeverOpenAboveTen) {
    struct Case {
        int grade, amt, count, expected;
    };
    // Grades count from 1 to count, so stepping below 1 lands on the last and stepping past the
    // last lands on 1. An amount of 0 keeps the grade. The row with 21 shows that the limit comes
    // from the argument and is not fixed at ten.
    const Case cases[] = {{1, -1, 10, 10}, {10, 1, 10, 1}, {5, 1, 10, 6},
                          {5, -1, 10, 4},  {1, 0, 10, 1},  {21, 1, 21, 1}};
    for (const auto& c : cases) EXPECT_EQ(ShopLines::wrapGrade(c.grade, c.amt, c.count), c.expected) << c.grade;
    // The shop opens on the grade after the one owned: 0 opens 1 and 3 opens 4.
    EXPECT_EQ(ShopLines::openingGrade(0), 1);
    EXPECT_EQ(ShopLines::openingGrade(3), 4);
    EXPECT_EQ(ShopLines::openingGrade(9), 10);
    EXPECT_EQ(ShopLines::openingGrade(10), 10);  // nothing above 10 has a name or a drawing
    // A stored grade is clamped to 0..10 before use, so 14 reads as 10 and -3 as no item.
    EXPECT_EQ(ShopLines::ownedGrade(14, "sword"), 10);
    EXPECT_EQ(ShopLines::ownedGrade(-3, "helmet"), 0);
    EXPECT_EQ(ShopLines::stealRoll(false), 5);
    EXPECT_EQ(ShopLines::stealRoll(true), 4);
    // The index is clamped to 1..5, so 0 gives the first line and 9 the last.
    EXPECT_EQ(ShopLines::oopsLine(0), ShopLines::oopsLine(1));
    EXPECT_EQ(ShopLines::oopsLine(9), ShopLines::oopsLine(5));
    EXPECT_EQ(ShopLines::goldText(1234567), "1,234,567 gold");
    EXPECT_EQ(ShopLines::starsText(0), "0 stars");
}

// ---- The armoury ----

struct ArmourText {
    const char* piece;
    // owned is the knight's grade of this piece, 0 for none; strength plays the part that agility
    // plays for weapons.
    int grade, owned, strength;
    const char* text;
};

TEST_F(ShopRulesTest, ArmourDescriptionsByPieceGradeOwnershipAndStrength) {
    // A grade 1 text leaves out the strength line, and from grade 2 the line appears: 5 at grade
    // 2, 41 at grade 10. Meeting the need exactly is enough, so strength 41 shows the breastplate
    // and 40 hides the boot. The hidden text keeps the kind, the need and the price but drops the
    // name and the armour value.
    const ArmourText cases[] = {
        // Grade 1 of every piece: no strength line.
        {"helmet", 1, 0, 1, "Feather Cap\n\nAdds 17 armour.\nYour price, 657 gold."},
        {"cape", 1, 0, 1, "Cloth cape\n\nAdds 6 armour.\nYour price, 117 gold."},
        {"shoulderguard", 1, 0, 1, "Cloth shoulderguard\n\nAdds 15 armour.\nYour price, 501 gold."},
        {"breastplate", 1, 0, 1, "Cloth breastplate\n\nAdds 29 armour.\nYour price, 1,773 gold."},
        {"gauntlet", 1, 0, 1, "Cloth gauntlet\n\nAdds 12 armour.\nYour price, 333 gold."},
        {"shield", 1, 0, 1, "Ash Buckler\n\nAdds 23 armour.\nYour price, 1,149 gold."},
        {"boot", 1, 0, 1, "Cloth boot\n\nAdds 9 armour.\nYour price, 213 gold."},
        // Owned, and below the owned grade.
        {"helmet", 1, 1, 1, "Feather Cap\n\nAdds 17 armour.\nYou are currently using this."},
        {"boot", 2, 2, 5, "Leather boot\n\nAdds 17 armour.\nRequired strength: 5\n\nYou are currently using this."},
        {"shield", 2, 7, 40,
         "Oak Buckler\n\nAdds 45 armour.\nRequired strength: 5\n\nYou own stronger armour than this."},
        {"cape", 1, 10, 50, "Cloth cape\n\nAdds 6 armour.\nYou own stronger armour than this."},
        // Grade 10, strong enough: exactly the need.
        {"breastplate", 10, 0, 41,
         "Chivalric breastplate\n\nAdds 282 armour.\nRequired strength: 41\n\nYour price, 167,553 gold."},
        {"gauntlet", 10, 10, 41,
         "Chivalric gauntlet\n\nAdds 113 armour.\nRequired strength: 41\n\nYou are currently using this."},
        {"shoulderguard", 10, 3, 60,
         "Chivalric shoulderguard\n\nAdds 141 armour.\nRequired strength: 41\n\nYour price, 41,925 gold."},
        {"helmet", 10, 0, 41, "Chivalric Helm\n\nAdds 169 armour.\nRequired strength: 41\n\nYour price, 60,285 gold."},
        // Too weak.
        {"boot", 10, 0, 40,
         "??? boot\n\nYou need a strength of at least 41 to wear this item. ( Yours is 40)\n\nCost: 15,201 gold."},
        {"cape", 2, 0, 4,
         "??? cape\n\nYou need a strength of at least 5 to wear this item. ( Yours is 4)\n\nCost: 333 gold."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArmouryRules::describe(c.piece, c.grade, c.owned, c.strength), c.text)
            << c.piece << " " << c.grade << " owned " << c.owned << " strength " << c.strength;
}

TEST_F(ShopRulesTest, ArmourPurchaseRefusalsAndTheRepairGreeting) {
    EXPECT_EQ(ArmouryRules::buyRefusal("gauntlet", 1, 0, 1, 333), "");
    EXPECT_EQ(ArmouryRules::buyRefusal("gauntlet", 1, 0, 1, 332),
              "No, ye don't have the gold.\n\nThe price is the price, friend - a fair deal too. I'll not part with the "
              "Cloth gauntlet less.");
    // The next three answers fix the order of the checks. A million gold does not help a knight
    // who is too weak; owning the piece does not either; and once strength reaches 5, ownership is
    // reported before the lack of gold.
    EXPECT_EQ(ArmouryRules::buyRefusal("helmet", 2, 0, 4, 1000000), std::string(ArmouryRules::kTooWeak));
    EXPECT_EQ(ArmouryRules::buyRefusal("helmet", 2, 2, 4, 0), std::string(ArmouryRules::kTooWeak));
    EXPECT_EQ(ArmouryRules::buyRefusal("helmet", 2, 2, 5, 0), std::string(ArmouryRules::kAlreadyOwn));
    // The first argument is the armour's quality in percent, and the text shows what is missing:
    // 100 - 73 = 27. At 100 the plain greeting is used. At 99 the repair is offered even at a cost
    // of 0, so quality decides and not the cost. The repair cost is written without a comma.
    EXPECT_EQ(ArmouryRules::greeting(100, 0), std::string(ArmouryRules::kGreeting));
    EXPECT_EQ(ArmouryRules::greeting(73, 1451),
              "Son, armour deteriates a little each time you get hit. Looks like your armour is 27% damaged.\n\nI can "
              "repair it for you for 1451 gold.");
    EXPECT_EQ(ArmouryRules::greeting(99, 0),
              "Son, armour deteriates a little each time you get hit. Looks like your armour is 1% damaged.\n\nI can "
              "repair it for you for 0 gold.");
    struct Repair {
        int quality;
        bool fifty, ninetyNine;
    };
    // The rows sit on both sides of each limit. Quality 49 earns the first award and 50 does not,
    // so it takes more than half damage. Quality 1 earns the second and 2 does not, so 99% damage
    // is enough. A quality of 0 earns both.
    for (const Repair r : {Repair{1, true, true}, Repair{0, true, true}, Repair{2, true, false},
                           Repair{49, true, false}, Repair{50, false, false}}) {
        EXPECT_EQ(ArmouryRules::earnsRepair50(r.quality), r.fifty) << r.quality;
        EXPECT_EQ(ArmouryRules::earnsRepair99(r.quality), r.ninetyNine) << r.quality;
    }
    EXPECT_EQ(ArmouryRules::repairedLine(1234),
              "All done! Yer armour has been repaired at a cost of 1234 gold.\n\nBe more careful out there!");
}

// ---- The tavern ----

struct MealCase {
    // dish is the number that enters the price formula, at 4 gold for each step.
    int level, dish;
    bool abbot, strongman;
    int price;
    // These say which follower's message goes with the price. With both followers present the
    // abbot's is set and the strongman's is not, though both change the price.
    bool abbotMessage, strongmanMessage;
};

TEST_F(ShopRulesTest, TavernMealPricesByLevelDishAndFollowers) {
    // The base price is 5.5 * level + 4 * dish - 50, cut to a whole number and raised to at least
    // 10. Level 10 with dish 20 gives 55 + 80 - 50 = 85. The abbot halves it, rounding up, to 43;
    // the strongman doubles it to 170. With both, halving comes first: 43 * 2 = 86. Doubling first
    // would give back 85, so the order shows in odd prices.
    const MealCase cases[] = {
        {1, 0, false, false, 10, false, false},    {1, 13, false, false, 10, false, false},
        {1, 51, false, false, 159, false, false},  // 5.5 + 204 - 50 = 159.5, cut to 159
        {1, 51, true, false, 80, true, false},     // halved and rounded up
        {1, 51, false, true, 318, false, true},    {1, 51, true, true, 160, true, false},
        {10, 0, false, false, 10, false, false},  // 55 - 50 = 5, at least 10
        {10, 20, false, false, 85, false, false},  {10, 20, true, false, 43, true, false},
        {10, 20, false, true, 170, false, true},   {10, 20, true, true, 86, true, false},
        {10, 3, true, true, 18, true, false},  // 17, halved up to 9, doubled
        {50, 51, false, false, 429, false, false}, {50, 51, true, false, 215, true, false},
        {50, 51, false, true, 858, false, true},   {50, 51, true, true, 430, true, false},
        {50, 0, false, false, 225, false, false},  {50, 0, true, true, 226, true, false},
        {2, 0, false, false, 10, false, false},  // -39 stays below the floor
    };
    for (const auto& c : cases) {
        const auto m = TavernRules::mealCost(c.level, c.dish, c.abbot, c.strongman);
        EXPECT_EQ(m.price, c.price) << "level " << c.level << " dish " << c.dish << " abbot " << c.abbot
                                    << " strongman " << c.strongman;
        EXPECT_EQ(m.abbotMessage, c.abbotMessage);
        EXPECT_EQ(m.strongmanMessage, c.strongmanMessage);
    }
}

TEST_F(ShopRulesTest, TavernRoomAndCupsPricesByLevel) {
    struct Case {
        int level, room, cups;
    };
    // Both prices are linear in the level. A room is 162 * level - 50, so level 10 gives 1,570,
    // and the cups are 25 * level + 75, so level 10 gives 325.
    for (const Case c : {Case{1, 112, 100}, Case{10, 1570, 325}, Case{50, 8050, 1325}}) {
        EXPECT_EQ(TavernRules::roomCost(c.level), c.room) << c.level;
        EXPECT_EQ(TavernRules::cupsFee(c.level), c.cups) << c.level;
    }
    EXPECT_EQ(
        TavernRules::roomOffer(1570),
        "I have a lovely cosy room available upstairs for a mere 1,570 gold.\n\nIf you stay the night, you'll get "
        "a complimentary roast dinner here at the tavern too.\n\nAre you interested?");
    // The cups offer prints 1325 without a comma, unlike the room offer above; the two texts
    // format their numbers separately.
    EXPECT_EQ(TavernRules::cupsOffer(1325),
              "You look like a knight who would enjoy a game of Magic Cups!\n\nChoose which cup the item is under, and "
              "win the prize!\n\nJust 1325 gold to play. Interested?");
}

TEST_F(ShopRulesTest, TavernFoodWordingsNameTheDishAndPriceWithCommas) {
    // The first argument picks the wording; the dish and price are placed into whichever sentence
    // is chosen.
    EXPECT_EQ(TavernRules::foodOffer(1, "Eel Pie", 1234),
              "You're in luck... the chef's special tonight is Eel Pie.\n\nOnly 1,234 gold. Hungry?");
    EXPECT_EQ(TavernRules::foodOffer(4, "Eel Pie", 10),
              "Come, take a load off your feet and sit down by the fire. You look like a knight who might enjoy a "
              "hearty serve of Eel Pie.\n\nOnly 10 gold. What say you, hungry?");
    EXPECT_EQ(TavernRules::foodOffer(5, "Eel Pie", 10),
              "Hungry, you say? Let me see what we've got. The chef's special this evening is Eel Pie.\n\nOnly 10 "
              "gold. How can you resist?");
    EXPECT_EQ(TavernRules::favouriteMeal("Eel Pie"),
              "Enjoy your Eel Pie...\n\n[FAVOURITE FOOD DISCOVERED!\n+2 VITALITY!]\n\nAnything else?");
}

TEST_F(ShopRulesTest, TavernDescribesHorsesAndFollowers) {
    auto horse = HorseObject::blank();
    horse->age = 4;
    horse->skinColorName = "Bay";
    horse->horseType = "Charger";
    horse->horseTypeNum = 1;
    horse->characterName = "Thunder";
    horse->itemValue = 1500;
    EXPECT_EQ(TavernRules::describeHorse(*horse),
              "A 4 year old Bay Charger called Thunder.\n\nIt can be yours for 1,500 stars.");
    // The same horse is turned into another type, so its age of 4 and value of 1500 are still set.
    // The legendary wording shows neither of them.
    horse->horseType = "Unicorn";
    horse->horseTypeNum = 3;
    EXPECT_EQ(TavernRules::describeHorse(*horse),
              "A legendary fantasy Unicorn known as Thunder.\n\nThis horse is yours take with you if you choose.");

    // Level 9 is one short of the Baker's need, so the level notice replaces the description and
    // ends with two line breaks. The Abbot is open at level 1, so the record's own description
    // follows, with a single break.
    const ItemRecord baker = tomeOfKnowledge::entourageItem(20);
    EXPECT_EQ(TavernRules::describeFollower(baker, 9),
              "The Baker ( 250 stars )\n\nThis follower will only follow knights of at least level 10.\n\n");
    const ItemRecord abbot = tomeOfKnowledge::entourageItem(2);
    EXPECT_EQ(TavernRules::describeFollower(abbot, 1), "The Abbot ( 25 stars )\n\n" + abbot.description + "\n");
}

// ---- The alchemist ----

TEST_F(ShopRulesTest, AlchemistGridPlacesRowsOfFour) {
    struct Case {
        int s;
        double x, y;
    };
    // Slots count from 1. The column is (s - 1) % 4 at 100 apart and the row is (s - 1) / 4 at 85
    // apart. Slot 10 gives column 1 and row 2: x = 430 + 100 = 530, y = 300 + 170 = 470.
    for (const Case c : {Case{1, 430, 300}, Case{4, 730, 300}, Case{5, 430, 385}, Case{8, 730, 385}, Case{9, 430, 470},
                         Case{10, 530, 470}}) {
        const auto p = AlchemistRules::gridPlace(c.s);
        EXPECT_EQ(p.x, c.x) << c.s;
        EXPECT_EQ(p.y, c.y) << c.s;
    }
}

TEST_F(ShopRulesTest, AlchemistDescriptionsAndPurchaseAnswers) {
    const ItemRecord medium = tomeOfKnowledge::battleItem(2);
    EXPECT_EQ(AlchemistRules::describe(medium, 0, 3),
              "Medium Healing Potion\nThis item is only available to knights of at least level 4.\nCost: 10 stars.");
    // The arguments after the item are the number owned, the knight's level, the stars, and the
    // free places in the backpack. Here level 3 is below the needed 4, and the 100 stars make no
    // difference.
    EXPECT_EQ(AlchemistRules::buyRefusal(medium, 0, 3, 100, 5), std::string(AlchemistRules::kTooPowerful));
    const ItemRecord small = tomeOfKnowledge::battleItem(1);
    EXPECT_EQ(AlchemistRules::describe(small, 3, 1), "Small Healing Potion\n" + small.flavourText + " " +
                                                         small.description +
                                                         "\nYou own 3 of 5 of these.\nYour price, 5 stars.");
    // The count passed is the one after the purchase. Below the limit the text shows 4/5, and at
    // the limit it changes to the wording that ends the buying.
    EXPECT_EQ(AlchemistRules::bought(small, 4),
              "Thanks for your purchase. You now own 4/5 of this item.\n\nWant to buy any more?");
    EXPECT_EQ(
        AlchemistRules::bought(small, 5),
        "Small Healing Potion purchased.\n\nYou've bought all the Small Healing Potions you can carry.\n\nAnything "
        "else you're after?");
    EXPECT_EQ(AlchemistRules::buyRefusal(small, 5, 1, 100, 5), "You cannot purchase any more of this item ( max 5.)");
    EXPECT_EQ(AlchemistRules::buyRefusal(small, 0, 1, 4, 5),
              "You do not have enough stars to buy the Small Healing Potion.");
    // A full backpack refuses an item not carried first, even a dimmed one, and not one carried.
    EXPECT_EQ(AlchemistRules::buyRefusal(medium, 0, 3, 100, 0), std::string(AlchemistRules::kBackpackFull));
    // Two of these are already carried, so another needs no new place and a full backpack does not
    // refuse it.
    EXPECT_EQ(AlchemistRules::buyRefusal(small, 2, 1, 100, 0), "");
    const ItemRecord belt = tomeOfKnowledge::battleItem(301);
    // An item with a limit of 1 has its own wordings: owning it replaces the "3 of 5" count, and
    // buying it leaves out the remark about carrying no more.
    EXPECT_EQ(AlchemistRules::describe(belt, 1, 1), "Strongman Belt\nYou already own this item.");
    EXPECT_EQ(AlchemistRules::buyRefusal(belt, 1, 1, 1000, 5), "You cannot purchase any more of this item ( max 1.)");
    EXPECT_EQ(AlchemistRules::bought(belt, 1), "Strongman Belt purchased.\n\nCan I interest you in any other items?");
}

TEST_F(ShopRulesTest, TransmutingRatesAndTexts) {
    struct Case {
        const char* name;
        int stars, gold;
        bool affordable;
    };
    // Rates 1 to 3 are paid in stars and 4 to 6 in gold, and the other balance does not count:
    // 99999 gold cannot pay for transmute1. Having exactly the price is enough, as 100 stars for
    // transmute3 shows.
    for (const Case c :
         {Case{"transmute1", 1, 0, true}, Case{"transmute1", 0, 99999, false}, Case{"transmute2", 9, 0, false},
          Case{"transmute3", 100, 0, true}, Case{"transmute4", 0, 499, false}, Case{"transmute5", 0, 1000, true},
          Case{"transmute6", 99, 4999, false}}) {
        const auto* r = AlchemistRules::rate(c.name);
        // An unknown name would give a null pointer, so the test stops here before the rate is
        // dereferenced.
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(AlchemistRules::rateAffordable(*r, c.stars, c.gold), c.affordable) << c.name;
    }
    // The larger rates keep the unit rate: 100 stars at 200 gold each give 20000. Changing back
    // costs 500 gold a star, so one star turned into gold and back does not return a whole star.
    EXPECT_EQ(AlchemistRules::rate("transmute3")->gives, 20000);
    EXPECT_EQ(AlchemistRules::rate("transmute6")->gives, 10);
    EXPECT_EQ(AlchemistRules::rateText(),
              "500 gold can be turned into one star.\n\n1 star can be turned into 200 gold.\n\nWill you transmute your "
              "currencies?");
    // A single star is written as a word, larger amounts as digits. The gold balance has commas,
    // but the amount exchanged and the star balance do not, as 20000 and 1500 show in the next
    // text.
    EXPECT_EQ(
        AlchemistRules::starsTransmuted("KABOOM", 1, 200, 1200, 4),
        "**KABOOM!**\n\nI just transmuted one star into 200 gold pieces.\n\nYou now have 1,200 gold and 4 stars.");
    EXPECT_EQ(AlchemistRules::starsTransmuted("XANFAR", 100, 20000, 25000, 1500),
              "**XANFAR!**\n\nI just transmuted 100 stars into 20000 gold pieces.\n\nYou now have 25,000 gold and 1500 "
              "stars.");
    EXPECT_EQ(AlchemistRules::goldTransmuted("ALAKAZAM", 5000, 10, 1000, 12),
              "**ALAKAZAM!**\n\nI just transmuted 5000 gold into 10 stars.\n\nYou now have 1,000 gold and 12 stars.");
    EXPECT_EQ(AlchemistRules::exclamation(0), "IT'S LIKE POETRY!");
    EXPECT_EQ(AlchemistRules::exclamation(8), "YO HO HO IT'S MAGIC");
}

}  // namespace
