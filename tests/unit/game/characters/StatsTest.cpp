// The record's formulas: the recomputation with its bonus pass, experience, money, honour,
// hunger and fatigue, vitals, skills and talents.
#include <map>
#include <set>

#include "CharacterTestSupport.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/BattleItemNumbers.h"

namespace gld {
namespace {

using testing::CharacterTest;

class Recomputation : public CharacterTest {};

TEST_F(Recomputation, ChancesAndMaximaFollowTheLevelAndTheStats) {
    // The critical chance adds a share for the level, the quest-won part and half the strength,
    // rounded up. Level 12 with strength 1 gives 5 + 5 + 1 = 11, and level 16 with strength 10
    // gives 15 + 5 = 20.
    struct Case {
        int level, strength, wits, vitality, baseCrit, baseFirework;
        int crit, firework, maxHealth, maxStamina;
    };
    // In each row the maximum health is 10 + 5 per level + 20 per point of vitality, and the
    // maximum stamina is 10 more. Level 12 with vitality 2 gives 10 + 60 + 40 = 110 health and 120
    // stamina.
    const Case cases[] = {
        {1, 1, 1, 1, 0, 0, 1, 11, 35, 45},
        {5, 1, 1, 1, 0, 0, 1, 11, 55, 65},
        {6, 3, 3, 1, 0, 0, 7, 12, 60, 70},      // half of 3 rounds up to 2
        {12, 1, 1, 2, 5, 3, 11, 19, 110, 120},  // quest-won chances add to the level's share
        {15, 10, 1, 1, 0, 0, 10, 16, 105, 115},
        {16, 10, 1, 1, 0, 0, 20, 16, 110, 120},  // the critical share jumps from 5 to 15
        {22, 1, 1, 1, 0, 0, 16, 21, 140, 150},
        {46, 40, 40, 1, 0, 0, 50, 50, 260, 270},
        {50, 60, 1, 1, 0, 0, 50, 31, 280, 290},  // capped at 50
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->characterLevel = c.level;
        k->baseStrength = c.strength;
        k->baseWits = c.wits;
        k->baseVitality = c.vitality;
        k->baseCritChance = c.baseCrit;
        k->baseFireworkAvoidance = c.baseFirework;
        k->getCurrentStats(false);
        EXPECT_EQ(k->critChance, c.crit) << c.level;
        EXPECT_EQ(k->fireworkAvoidance, c.firework) << c.level;
        EXPECT_EQ(k->maxHealth, c.maxHealth) << c.level;
        EXPECT_EQ(k->maxStamina, c.maxStamina) << c.level;
        EXPECT_EQ(k->currentHealth, c.maxHealth) << "an idle knight is restored";
        EXPECT_EQ(k->nextXP, (c.level + 1) * 100);
        // Integer division gives one title step per ten levels: level 46 falls in step 4.
        EXPECT_EQ(k->primaryTitle, c.level / 10);
    }
}

TEST_F(Recomputation, WornItemsCountOnlyOnTheEquippedBar) {
    // The field is named by text, so a single table can check different members of the record.
    struct Case {
        std::size_t position;
        int item;
        const char* field;
        int expected;
    };
    using S = SpecialItems;
    // Strength starts at 10 and the other stats at 1. The ring raises vitality from 1 to 6, so the
    // maximum health is 10 + 5 + 120 = 135, which shows that items are applied before the maxima
    // are worked out.
    const Case cases[] = {
        {0, S::SAPPHIRE_NECKLACE, "fireworkAvoidance", 50},  // +100, capped
        {4, S::SAPPHIRE_NECKLACE, "fireworkAvoidance", 50},  // all five positions count
        {5, S::SAPPHIRE_NECKLACE, "fireworkAvoidance", 11},  // the backpack does not
        {0, S::STAG_ANTLERS, "strength", 15},                // +50 %
        {0, S::BLACK_ZUVUZE_SIGNET, "strength", 20},         // +10
        {0, S::SILVER_CROSS, "agility", 2},                  // +10 % of 1, rounded up
        {0, S::GRAIL_ZUVUZE_RING, "maxHealth", 135},         // +5 vitality feeds the maximum
        {0, S::SMALL_HEALING_POTION, "strength", 10},        // not worn
        {0, S::THIEF_RING, "strength", 10},                  // worn, but changes no stat
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->baseStrength = 10;
        // The item is put straight into the slot, so its position alone decides whether it counts.
        k->battleInventory.setAt(c.position, battleItem(c.item));
        k->getCurrentStats(false);
        EXPECT_EQ(field(*k, c.field).toInt(), c.expected) << c.item << " at " << c.position;
    }
}

TEST_F(Recomputation, LiveEffectRowsApplyInListOrder) {
    // The rows are plain values rather than a row type, so that entries which are no rows at all
    // can be tried too.
    struct Case {
        const char* what;
        std::vector<Value> rows;
        const char* field;
        Value expected;
    };
    // The fourth argument of a row is the amount, the fifth makes it a percentage and the sixth
    // marks a status. Order matters: 10 strength with 50 % and then 10 more is 15 + 10 = 25, but
    // with the 10 first it is 20 + 10 = 30.
    const Case cases[] = {
        {"focus potion", {effectRow(5, "critChance", 4, 20, false, false)}, "critChance", Value(25)},
        {"capped", {effectRow(5, "critChance", 4, 60, false, false)}, "critChance", Value(50)},
        {"elixir", {effectRow(7, "strength", 10, 50, true, false)}, "strength", Value(15)},
        {"no item", {effectRow(0, "strength", 10, 50, true, false)}, "strength", Value(10)},
        {"a status", {effectRow(104, "asleep", 2, 1, false, true)}, "strength", Value(10)},
        {"a stat marked as status", {effectRow(7, "strength", 10, 50, true, true)}, "strength", Value(10)},
        {"no stat", {effectRow(7, "none", 10, 50, false, false)}, "strength", Value(10)},
        {"not a stat field", {effectRow(7, "characterName", 3, 5, false, false)}, "characterName", Value("Percival")},
        {"not a row", {Value(5), Value("x")}, "strength", Value(10)},
        {"percent then flat",
         {effectRow(7, "strength", 10, 50, true, false), effectRow(305, "strength", 10, 10, false, false)},
         "strength",
         Value(25)},
        {"flat then percent",
         {effectRow(305, "strength", 10, 10, false, false), effectRow(7, "strength", 10, 50, true, false)},
         "strength",
         Value(30)},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->baseStrength = 10;
        k->effectsArray = Value::array(c.rows);
        k->getCurrentStats(false);
        // Comparing as JSON lets numbers and the untouched name go through the same check.
        EXPECT_EQ(toJson(field(*k, c.field)), toJson(c.expected)) << c.what;
    }
}

TEST_F(Recomputation, BonusesOnCurrentValuesAddUpAtEveryRecomputation) {
    // Strength is rebuilt from its base at a recomputation, but luck has no such restart: it goes
    // from 1 to 6 and then to 11. An extra call to getCurrentStats() therefore changes the
    // outcome.
    const auto k = newKnight();
    k->effectsArray = Value::array({effectRow(4, "luck", 0, 5, false, false)});
    // The duel recomputes twice before the luck potion's row is counted down: 5 becomes 10.
    k->getCurrentStats(false);
    k->getCurrentStats(false);
    EXPECT_EQ(k->luck, 11);

    // A healing potion gives its share of the health left, rounded up, up to the maximum; a
    // knight in a duel is not restored by the recomputation.
    const auto h = newKnight();
    // Without the busy flag the first recomputation would restore the knight to 35 and hide the
    // potion's work.
    h->busy = true;
    h->currentHealth = 20;
    h->effectsArray = Value::array({effectRow(1, "currentHealth", 0, 25, true, false)});
    std::vector<int> health;
    for (int i = 0; i < 3; ++i) {
        h->getCurrentStats(false);
        health.push_back(h->currentHealth);
    }
    // A quarter of 20 is 5, giving 25. A quarter of 25 is 6.25, rounded up to 7, giving 32. A
    // quarter of 32 is 8, which would give 40 and is held at the maximum of 35.
    EXPECT_EQ(health, (std::vector<int>{25, 32, 35}));
}

class Experience : public CharacterTest {};

TEST_F(Experience, AddXPGainsOneLevelAtMost) {
    struct Case {
        int level, xp;
        bool pending;
        int amount;
        int level2, xp2;
        bool pending2;
    };
    // Level 1 needs 200 experience, so 199 falls short and 150 + 50 just reaches it. However large
    // the gain, the knight rises one level and his experience stops at the threshold. With a
    // promotion pending it runs on past that, from 250 to 350, with no further level.
    const Case cases[] = {
        {50, 0, false, 10000, 50, 0, false},  // experience no longer counts at the cap
        {1, 0, false, 10000, 2, 200, true},   // the excess is dropped
        {1, 0, false, 199, 1, 199, false},   {1, 150, false, 50, 2, 200, true},
        {2, 250, true, 100, 2, 350, true},  // a pending promotion keeps counting
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->characterLevel = c.level;
        // The recomputation sets the threshold for the new level, so it must run after the level
        // is set and before any experience is added.
        k->getCurrentStats(true);
        k->currentXP = c.xp;
        k->readyToLevelUp = c.pending;
        k->talentPoints = 0;
        k->addXP(c.amount);
        EXPECT_EQ(k->characterLevel, c.level2) << c.level << " +" << c.amount;
        EXPECT_EQ(k->currentXP, c.xp2) << c.level << " +" << c.amount;
        EXPECT_EQ(k->readyToLevelUp, c.pending2);
        // Gaining a level brings 3 talent points, counted from the 0 set above.
        EXPECT_EQ(k->talentPoints, c.level2 > c.level ? 3 : 0);
    }
}

TEST_F(Experience, TournamentsOpenEveryThreeLevelsUpToTheCap) {
    struct Case {
        int level, required;
        bool opens;
        int requiredAfter;
    };
    // Reaching the required level opens the tournament and moves the requirement up by three: 4
    // becomes 7. From 49 it would become 52 and is held at 50, the highest level.
    const Case cases[] = {{3, 4, true, 7}, {4, 7, false, 7}, {48, 49, true, 50}, {49, 50, true, 50}};
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->characterLevel = c.level;
        k->tournamentLevelRequired = c.required;
        k->getCurrentStats(true);
        // Adding the full threshold makes certain that the knight rises by one level.
        k->addXP(k->nextXP);
        EXPECT_EQ(k->readyForTournament, c.opens) << c.level;
        EXPECT_EQ(k->tournamentLevelRequired, c.requiredAfter) << c.level;
    }
}

TEST_F(Experience, AKnightOfLevelLNeedsExactlyLPlainWins) {
    for (int level : {1, 2, 3, 10, 25, 49}) {
        const auto k = newKnight();
        k->characterLevel = level;
        k->getCurrentStats(true);
        // The pay is read once before the loop, so the wins are all worth the same even if a
        // recomputation changes the record's value.
        const int pay = k->xpValue;
        int wins = 0;
        // The bound of 100 ends the loop should the level never change, so that the test fails
        // instead of hanging.
        while (k->characterLevel == level && wins < 100) {
            k->addXP(pay);
            ++wins;
        }
        EXPECT_EQ(wins, level) << "level " << level << " pays " << pay;
    }
}

// This fixture stands in for the screens: it registers a listener with the records and keeps what
// the listener is told, so that tests can check messages along with sums.
class Money : public CharacterTest {
protected:
    struct Text {
        double amount, x, y;
        int style;
    };
    // The screens' side as the records see it: what they were told, in order.
    class Screens : public CharacterEvents {
    public:
        // The listener writes into the fixture's own lists through this reference and so must not
        // outlive the test.
        explicit Screens(Money& test) : test_(test) {}
        void achievementEarned(const Achievements::Entry& e) override { test_.asked.emplace_back(e.name()); }
        void floatingAmount(double amount, double x, double y, int style) override {
            test_.texts.push_back({amount, x, y, style});
        }

    private:
        Money& test_;
    };
    void SetUp() override {
        CharacterTest::SetUp();
        screens = std::make_shared<Screens>(*this);
        CharacterObject::setEvents(screens);
    }
    // This is the reference that keeps the listener alive. Registering it does not, so dropping
    // this pointer silences the messages.
    std::shared_ptr<Screens> screens;
    std::vector<std::string> asked;
    std::vector<Text> texts;
};

TEST_F(Money, GoldAndStarsCountWhatIsEarntSpentAndHeld) {
    // The first five numbers of a row are the state before and the amount; the next three are the
    // state after.
    struct Case {
        bool stars;
        int held, earnt, spent, amount;
        int held2, earnt2, spent2;
        std::vector<std::string> achievements;
        int style;
    };
    // Holdings stop at 0 while the spent total takes the full amount: 200 less 500 leaves 0 with
    // 500 spent. Achievements go by the sum reached, not by crossing a limit, so one coin paid out
    // of 20000 still reports TOTAL_10000_GOLD. Lower limits are reported along with higher ones.
    const Case cases[] = {
        {false, 200, 0, 0, -500, 0, 0, 500, {}, 11},  // paying more than held still counts in full
        {false, 0, 0, 0, 0, 0, 0, 0, {}, 11},         // 0 is a payment of 0
        {false, 0, 9000, 0, 1000, 1000, 10000, 0, {"EARN_10000_GOLD"}, 10},
        {false, 95000, 0, 0, 5000, 100000, 5000, 0, {"TOTAL_10000_GOLD", "TOTAL_100000_GOLD"}, 10},
        {false, 20000, 0, 9999, -1, 19999, 0, 10000, {"SPEND_10000_GOLD", "TOTAL_10000_GOLD"}, 11},
        {false,
         0,
         999999,
         0,
         1,
         1,
         1000000,
         0,
         {"EARN_10000_GOLD", "EARN_100000_GOLD", "EARN_500000_GOLD", "EARN_1000000_GOLD"},
         10},
        {true, 0, 0, 0, 100, 100, 100, 0, {"EARN_100_STARS", "TOTAL_100_STARS"}, 12},
        {true, 50, 0, 0, -60, 0, 0, 60, {}, 13},
        {true,
         0,
         0,
         99990,
         -10,
         0,
         0,
         100000,
         {"SPEND_100_STARS", "SPEND_1000_STARS", "SPEND_10000_STARS", "SPEND_100000_STARS"},
         13},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        // References to the chosen members let gold and stars share the same steps and checks.
        std::int32_t& held = c.stars ? k->stars : k->gold;
        std::int32_t& earnt = c.stars ? k->totalStarsEarnt : k->totalGoldEarnt;
        std::int32_t& spent = c.stars ? k->totalStarsSpent : k->totalGoldSpent;
        held = c.held;
        earnt = c.earnt;
        spent = c.spent;
        // Both lists are emptied for each case, since the comparisons below expect only what this
        // one payment reported.
        asked.clear();
        texts.clear();
        if (c.stars) k->addStars(c.amount);
        else k->addGold(c.amount);
        EXPECT_EQ(held, c.held2) << c.amount;
        EXPECT_EQ(earnt, c.earnt2) << c.amount;
        EXPECT_EQ(spent, c.spent2) << c.amount;
        // The order counts as well: what was earned or spent is reported before what is held.
        EXPECT_EQ(asked, c.achievements) << c.amount;
        // The checks below read the first entry, so the test has to stop here if there is none.
        ASSERT_EQ(texts.size(), 1u);
        // The text shows the amount asked for, -500 in the first case, although only 200 could be
        // taken.
        EXPECT_EQ(texts[0].amount, c.amount);
        EXPECT_EQ(texts[0].x, 400);
        EXPECT_EQ(texts[0].y, c.stars ? 510 : 550);
        EXPECT_EQ(texts[0].style, c.style);
    }
}

TEST_F(Money, WithoutAScreenNothingIsAskedOfOne) {
    screens.reset();  // the listener has gone: the records do not reach it
    const auto k = newKnight();
    // An amount this large would report several achievements if the listener were still reached,
    // so the empty lists below mean something.
    k->addGold(2'000'000);
    k->addStars(-5);
    EXPECT_EQ(k->gold, 2'000'000);
    EXPECT_EQ(k->totalStarsSpent, 5);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(texts.empty());
}

TEST_F(Money, HugeSumsWrapAsTheStoredIntegersDo) {
    const auto k = newKnight();
    k->totalGoldEarnt = 2'147'483'000;
    k->addGold(1000);
    // The sum 2147484000 is above the 32-bit maximum of 2147483647, and taking off 2^32 =
    // 4294967296 leaves -2147483296.
    EXPECT_EQ(k->totalGoldEarnt, -2'147'483'296);
}

class Honour : public CharacterTest {};

TEST_F(Honour, ChangesAreCutAndClampedAndPickTheWords) {
    struct Case {
        int start;
        double amount;
        int returned, honour;
        const char* good;  // nullptr: no word
        const char* evil;
    };
    // Amounts are cut towards zero, so -2.9 counts as -2 and 18.9 as 18. Honour stays between
    // -1000 and 1000, but the returned figure is the cut amount before that limit: 2000 comes back
    // although honour stops at 1000.
    const Case cases[] = {
        {0, -2.9, -2, -2, "Amiable", "Disagreeable"},
        {0, 18.9, 18, 18, "Amiable", "Disagreeable"},
        {0, 19, 19, 19, "Agreeable", "Unpleasant"},  // 0.5 of a step rounds up
        {0, -20, -20, -20, nullptr, "Unpleasant"},   // below zero there is no good word
        {500, -57, -57, 443, "Dashing", "Dastardly"},
        {0, 2000, 2000, 1000, "Angelic", "Demonic"},  // the last words are never reached
        {-990, -50, -50, -1000, nullptr, "Demonic"},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->currentHonour = c.start;
        EXPECT_EQ(k->changeHonour(c.amount), c.returned) << c.amount;
        EXPECT_EQ(k->currentHonour, c.honour) << c.amount;
        // The good word is optional, so its presence is checked before it is read. The evil word
        // is there in all cases, even at high honour.
        EXPECT_EQ(k->honourString.has_value(), c.good != nullptr) << c.amount;
        if (c.good) {
            EXPECT_EQ(*k->honourString, c.good) << c.amount;
        }
        EXPECT_EQ(k->notorietyString, c.evil) << c.amount;
    }
}

class Body : public CharacterTest {};

// One table serves both scales, which run from 0 to 10 and are told apart by the hunger flag.
TEST_F(Body, HungerAndFatigueStayOnTheirScalesAndTheWizardChangesThem) {
    struct Case {
        bool wizard, hunger;
        double start, amount, after;
        const char* word;
    };
    // With the wizard a loss of food is ignored but a gain counts as usual, while fatigue changes
    // double both ways: 10 - 2 = 8 and 5 + 2 = 7. Doubling comes before the limit, so 9.5 + 6
    // stops at 10.
    const Case cases[] = {
        {false, true, 10, -1, 9, "very well fed"},
        {true, true, 10, -1, 10, "full"},  // the wizard keeps him fed
        {true, true, 5, 1, 6, "peckish"},
        {false, true, 0.5, -3, 0, "starving"},
        {false, true, 0.45, 0, 0.45, "starving"},
        {false, true, 0.5, 0, 0.5, "near starving"},
        {false, false, 10, -1, 9, "wide awake"},
        {true, false, 10, -1, 8, "wide awake"},  // and tires him twice as fast
        {true, false, 5, 1, 7, "wide awake"},    // and rests him twice as fast
        {false, false, 3, 0, 3, "fatigued"},
        {true, false, 9.5, 3, 10, "wide awake"},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        if (c.wizard) {
            // Two equipped slots are needed for the wizard to count, because he is placed at index
            // 1, the second one.
            k->maxEntourageEquippedSlots = 2;
            k->entourageInventory.setAt(1, tomeOfKnowledge::getEntourageItemInfo(Entourage::WIZARD, 1));
        }
        // The reference is bound to the member itself, so it shows the new value after the change
        // below.
        double& value = c.hunger ? k->currentHunger : k->currentFatigue;
        value = c.start;
        const std::string word = c.hunger ? k->changeHunger(c.amount) : k->changeFatigue(c.amount);
        EXPECT_DOUBLE_EQ(value, c.after) << c.hunger << " " << c.start << " " << c.amount;
        EXPECT_EQ(word, c.word) << c.hunger << " " << c.start << " " << c.amount;
    }
}

TEST_F(Body, VitalsLuckAndJoustValuesKeepTheirBounds) {
    const auto k = newKnight();
    // The calls in this test build on one another, so their order matters: the healing below
    // starts from the full 35 health that the call before it left.
    EXPECT_EQ(k->changeLuck(-5), -5);  // the amount asked, not the luck left
    EXPECT_EQ(k->luck, 0);
    k->changeStamina(100);
    EXPECT_EQ(k->currentStamina, 45);
    k->changeStamina(-100);
    EXPECT_EQ(k->currentStamina, 0);
    k->heal(100);
    EXPECT_EQ(k->currentHealth, 35);
    k->heal(-100);
    EXPECT_EQ(k->currentHealth, -65);  // healing has no lower bound
    // Unlike the luck change, these two return the new value. Damage is held at 1 or more, so the
    // next 5 give 6, and the chance stays between 1 and 99.
    EXPECT_EQ(k->addImpactDamage(-10), 1);
    EXPECT_EQ(k->addImpactDamage(5), 6);
    EXPECT_EQ(k->addImpactChance(500), 99);
    EXPECT_EQ(k->addImpactChance(-500), 1);
}

class Skills : public CharacterTest {};

TEST_F(Skills, TheLevelUnlocksSkillsInOrder) {
    struct Case {
        int level;
        const char* skills;
    };
    // Four skills are open at level 9, six at 15 and ten at 21. Level 50 lists the same ten, so
    // nothing more is unlocked after 21.
    const Case cases[] = {
        {1, "[]"},
        {4, R"(["pushLuck"])"},
        {9, R"(["pushLuck","taunt","grapple","direfart"])"},
        {15, R"(["pushLuck","taunt","grapple","direfart","switchWeapon","smite"])"},
        {21, R"(["pushLuck","taunt","grapple","direfart","switchWeapon","smite","rainmaker","cleave","pointBlank",)"
             R"("zeal"])"},
        {50, R"(["pushLuck","taunt","grapple","direfart","switchWeapon","smite","rainmaker","cleave","pointBlank",)"
             R"("zeal"])"},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->characterLevel = c.level;
        k->getLevelSkills();
        EXPECT_EQ(toJson(k->skillsArray), c.skills) << c.level;
    }
    const auto k = newKnight();
    k->characterLevel = 9;
    k->getLevelSkills();
    EXPECT_TRUE(k->hasSkill("direfart"));
    EXPECT_FALSE(k->hasSkill("switchWeapon"));
    // A record may hold null instead of a list, for instance after a load without that member, and
    // the question must still be answered with no.
    k->skillsArray = Value::null();
    EXPECT_FALSE(k->hasSkill("direfart"));
}

TEST_F(Skills, TitlesComeFromTheCatalogue) {
    const auto k = newKnight();
    // The level is set without a recomputation, so the title has to follow the level itself.
    k->characterLevel = 15;
    EXPECT_EQ(k->getTitle(true, false), "Realm Zuvuze");
    k->characterLevel = 50;
    EXPECT_EQ(k->getTitle(true, false), "Grail Zuvuze");
}

class Talents : public CharacterTest {};

TEST_F(Talents, LosingATalentTakesOnePointFromTheNamedStat) {
    // Each message is tied to the base and the current value of the stat it names, through member
    // pointers, so one loop can check all four pairs.
    const std::map<std::string, std::pair<std::int32_t CharacterObject::*, std::int32_t CharacterObject::*>> stats{
        {"Weaker! 1 Strength lost.", {&CharacterObject::baseStrength, &CharacterObject::strength}},
        {"Sicklier! 1 Vitality lost.", {&CharacterObject::baseVitality, &CharacterObject::vitality}},
        {"Slower! 1 Agility lost.", {&CharacterObject::baseAgility, &CharacterObject::agility}},
        {"Duller! 1 Wits lost.", {&CharacterObject::baseWits, &CharacterObject::wits}},
    };
    std::set<std::string> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        const auto k = newKnight();
        // Starting from 5 leaves room for a loss, since a stat already at 1 would not show one.
        k->baseStrength = k->baseVitality = k->baseAgility = k->baseWits = 5;
        k->getCurrentStats(false);
        // Seeding after the knight is made means his creation cannot shift the draw under test.
        Random::seedAll(static_cast<std::uint64_t>(seed));
        const std::string message = k->loseRandomTalent();
        ASSERT_TRUE(stats.count(message)) << message;
        seen.insert(message);
        for (const auto& [text, members] : stats) {
            // Both values of the named stat must drop to 4 and the other three stay at 5, with no
            // recomputation called here.
            const int expected = text == message ? 4 : 5;
            EXPECT_EQ(k.get()->*members.first, expected) << message;
            EXPECT_EQ(k.get()->*members.second, expected) << message;
        }
    }
    // Forty seeds are enough to see all four messages, so no stat is left out of the draw.
    EXPECT_EQ(seen.size(), 4u);

    // A stat at 1 stays at 1, and a message still comes back.
    const auto weak = newKnight();
    EXPECT_TRUE(stats.count(weak->loseRandomTalent()));
    // Four stats at their lower bound of 1 add up to 4.
    EXPECT_EQ(weak->baseStrength + weak->baseVitality + weak->baseAgility + weak->baseWits, 4);
}

TEST_F(Talents, ARandomSpreadDealsOutEveryPoint) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random::seedAll(static_cast<std::uint64_t>(seed));
        const auto k = newKnight();
        // The seeds give from 12 to 145 points, so small and large spreads are both tried.
        k->maxTalentPoints = 5 + seed * 7;
        k->randomizeTalents();
        EXPECT_EQ(k->talentPoints, 0);
        // The four stats start at 1, which is the 4 on top of the points dealt out.
        EXPECT_EQ(k->baseStrength + k->baseVitality + k->baseAgility + k->baseWits, 4 + k->maxTalentPoints);
        EXPECT_EQ(k->strength, k->baseStrength) << "recomputed";
    }
    const auto k = newKnight();
    k->baseStrength = 9;
    // With no points left to start from, the 5 found below must have been handed back by the
    // reset.
    k->talentPoints = 0;
    k->resetTalents();
    EXPECT_EQ(k->baseStrength, 1);
    EXPECT_EQ(k->talentPoints, 5);
}

TEST_F(Talents, TheBestStatIsTheHighestBaseAndTiesGoToTheFirst) {
    struct Case {
        int strength, agility, wits, vitality;
        const char* best;
    };
    // The order for ties is strength, agility, wits, vitality. Agility and wits both at 3 give
    // agility, and wits and vitality both at 5 give wits.
    const Case cases[] = {
        {1, 1, 1, 1, "strength"}, {2, 1, 2, 1, "strength"}, {1, 3, 3, 1, "agility"},
        {1, 1, 5, 5, "wits"},     {1, 1, 1, 2, "vitality"},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->baseStrength = c.strength;
        k->baseAgility = c.agility;
        k->baseWits = c.wits;
        k->baseVitality = c.vitality;
        EXPECT_EQ(k->getBestStat(), c.best);
    }
}

}  // namespace
}  // namespace gld
