// A new knight, the save ids, the opponents' levels and talent points, and the lifecycle.
#include <algorithm>
#include <cmath>

#include "CharacterTestSupport.h"
#include "platform/values/Reflection.h"
#include "game/tomes/Entourage.h"

namespace gld {
namespace {

using testing::CharacterTest;

// Builds knights and opponents through the fixture helpers and checks them field by field, as
// values or as JSON text. A created player becomes GlobalVars::myCharacterObject, and opponents
// take their level range from his level, tournament number and running tournament, so those must
// be set before newOpponent is called. Save ids come from a counter and a list of saved rows, also
// in GlobalVars, which must be in place before the knight is made. The last tests change a
// finished record by hand and check what resetVariables and rejuvinate put back.
class NewKnight : public CharacterTest {};

// The expected values are JSON text, so one table can cover numbers, flags and strings and still
// tell null from "" and from []. A changed default in the record has to be changed here too.
TEST_F(NewKnight, StartsWithTheDefaultsOfALevelOneKnight) {
    const auto k = newKnight();
    struct Case {
        const char* field;
        const char* json;
    };
    const Case cases[] = {
        {"characterID", "1"},
        {"characterName", "\"Percival\""},
        {"characterLevel", "1"},
        {"isPlayer", "true"},
        {"isAlive", "true"},
        {"talentPoints", "5"},
        {"maxTalentPoints", "5"},
        {"luck", "1"},
        {"baseStrength", "1"},
        {"baseVitality", "1"},
        {"baseAgility", "1"},
        {"baseWits", "1"},
        {"strength", "1"},
        {"wits", "1"},
        {"equippedWeapon", "\"club\""},
        {"weapon", "0"},
        {"lance", "1"},
        {"backupEquippedWeapon", "null"},
        {"breastplate", "0"},
        {"helmet", "0"},
        {"currentArmour", "0"},
        {"maxArmour", "0"},
        {"maxHealth", "35"},
        {"currentHealth", "35"},
        {"maxStamina", "45"},
        {"currentStamina", "45"},
        {"fireworkAvoidance", "11"},
        {"critChance", "1"},
        {"weaponDamage", "5"},
        {"damage", "8"},
        {"nextXP", "200"},
        {"nextTournamentXP", "400"},
        {"xpValue", "200"},
        {"goldValue", "222"},
        {"honourString", "\"Amiable\""},
        {"notorietyString", "\"Disagreeable\""},
        {"currentTournament", "1"},
        {"tournamentRound", "4"},
        {"tournamentLevelRequired", "4"},
        {"currentDay", "1"},
        {"totalDays", "1"},
        {"mostPowerfulEnemy", "\"None\""},
        {"ownsHorse", "false"},
        {"horseObject", "null"},
        {"battleType", "null"},
        {"greetingsText", "null"},
        {"causeOfDeath", "null"},
        {"bestStat", "null"},
        {"nickname", "\"\""},
        {"charDesc", "\"\""},
        {"skillsArray", "[]"},
        {"effectsArray", "null"},
        {"nobleDeedsArray", "null"},
        {"tournamentPhaseArray", "null"},
        {"questsComplete", "[]"},
        {"spellEffects", "[]"},
        {"maxArenas", "2"},
        {"repairQuality", "100"},
        {"currentHunger", "10"},
        {"currentFatigue", "10"},
        {"skinColor", "16763839"},
        {"hairColor", "9068832"},
        {"hair", "8"},
        {"maxBattleEquippedSlots", "1"},
        {"maxBattleInventorySlots", "28"},
        {"maxJoustingInventorySlots", "20"},
        {"stars", "0"},
        {"gold", "0"},
        {"questSuccessChance", "100"},
    };
    // json() reads through getField, so a name missing from the field table fails there as well as
    // in the comparison.
    for (const Case& c : cases) EXPECT_EQ(json(*k, c.field), c.json) << c.field;
    EXPECT_DOUBLE_EQ(k->characterScale, 1.258);
    EXPECT_EQ(GlobalVars::myCharacterObject, k);
    EXPECT_NE(k->foodFavourite, k->foodAllergy);

    // Only the squire, standing first among the followers; the other lists are empty.
    EXPECT_EQ(k->hasEntourage(), 1);
    EXPECT_EQ(k->entourageInventory.at(0).get("itemNum").toInt(), Entourage::SQUIRE);
    // The lists are as long as the slot maxima in the table, 28 and 20, yet hasInventory() is
    // false: it looks for items, not for positions.
    EXPECT_EQ(k->battleInventory.length(), 28u);
    EXPECT_EQ(k->joustingInventory.length(), 20u);
    EXPECT_FALSE(k->hasInventory());
}

// The stored names and their order are a contract with existing saves and with reflection.
// Renaming, adding or moving a field breaks one of these checks.
TEST_F(NewKnight, TheSavedFormHoldsEveryFieldUnderItsStoredName) {
    const auto k = newKnight();
    const Value saved = k->saveFields();
    ASSERT_TRUE(saved.isObject());
    // A new stored field changes this count, the length of the reflected list and the index of its
    // last name, so the three figures move together.
    EXPECT_EQ(saved.objectData()->members.size(), 229u);
    // The names are the save format, misspellings and all; the figure's back-link is not stored.
    for (const char* name : {"gotTourmanentInvite", "mostPowerfulEnemyXPvalue", "totalGoldEarnt", "facehair",
                             "shinguardUndamaged", "daysUpgradeReady", "zuvuzeOfLegend", "achievementsEarnt"})
        EXPECT_TRUE(saved.has(name)) << name;
    EXPECT_FALSE(saved.has("myCharacter"));
    // Reflection lists the same fields in the same order.
    const Value names = getClassVariables(*k);
    ASSERT_EQ(names.length(), 229u);
    EXPECT_EQ(names.at(0).toString(), "characterID");
    // Index 228 is the last of 229, so the first and last names pin both ends of the order.
    EXPECT_EQ(names.at(228).toString(), "achievementsEarnt");
    // Lists keep null apart from empty.
    EXPECT_TRUE(saved.get("effectsArray").isNull());
    EXPECT_TRUE(saved.get("proTips").isArray());
}

// The id is the first free one at or after the counter, and the counter is then left one past it.
// With counter 5 and ids 5, 6 and 8 saved, 5 and 6 are passed over, 7 is given and the counter
// becomes 8. That 8 is taken does not matter yet, since the search is made when an id is needed.
// After 99,999,999 the count goes back to 1: with 99,999,999 and 1 both saved, the next id is 2.
TEST_F(NewKnight, TakesTheNextFreeSaveId) {
    struct Case {
        int counter;
        std::vector<int> saved;
        std::uint32_t id;
        int counterAfter;
    };
    const Case cases[] = {
        {1, {}, 1, 2},
        {41, {7, 12}, 41, 42},
        {99'999'999, {}, 99'999'999, 1},
        // A saved knight's id is never given again.
        {5, {5, 6, 8}, 7, 8},
        {99'999'999, {99'999'999, 1}, 2, 3},
        // A counter that makes no sense starts again at 1.
        {0, {}, 1, 2},
        {-12, {1}, 2, 3},
    };
    for (const Case& c : cases) {
        // Creation reads both the counter and the saved rows, so they are set before newKnight().
        GlobalVars::characterIDCounter = c.counter;
        GlobalVars::mySavedCharacters = Value::array();
        // The id stands first in a saved row.
        for (int id : c.saved)
            GlobalVars::mySavedCharacters.push(Value::array({Value(id), Value("Sir Old"), Value(3), Value("Saved")}));
        const auto k = newKnight();
        EXPECT_EQ(k->characterID, c.id) << c.counter;
        EXPECT_EQ(GlobalVars::characterIDCounter, c.counterAfter) << c.counter;
    }
}

// A bare string, an empty row, a null and a row without a numeric id must neither stop the search
// nor reserve an id. The string "3" matches the counter but is no row, so 3 is still free.
TEST_F(NewKnight, IgnoresSavedRowsThatAreNotRows) {
    GlobalVars::characterIDCounter = 3;
    GlobalVars::mySavedCharacters =
        Value::array({Value("3"), Value::array(), Value::null(), Value::array({Value("junk")})});
    EXPECT_EQ(newKnight()->characterID, 3u);
}

// Opponents carry id 0, which lies below the first id a player can get, so the two cannot be
// confused.
TEST_F(NewKnight, AnOpponentTakesNoIdAndLeavesTheCounter) {
    newKnight();
    const int counter = GlobalVars::characterIDCounter;
    const auto o = newOpponent();
    EXPECT_EQ(o->characterID, 0u);
    EXPECT_FALSE(o->isPlayer);
    EXPECT_EQ(GlobalVars::characterIDCounter, counter);
    EXPECT_NE(GlobalVars::myCharacterObject, o);
}

class Opponents : public CharacterTest {};

// Both ends of the range are checked for equality, not just as limits, so a range that is too
// narrow fails as well as one too wide. At level 10 in the tenth tournament the draw runs from 10
// - 3 to 10 + 3. At level 50 the upper end would be 53 but is held at 50, and at level 2 the lower
// end would be -1 but is held at 1.
TEST_F(Opponents, LevelsStayNearThePlayersByHisProgress) {
    struct Case {
        int level, tournament;
        bool running;
        int lowest, highest;
    };
    const Case cases[] = {
        {1, 1, false, 1, 1},                              // a new knight meets only level-1 knights
        {1, 10, true, 1, 1},    {2, 1, false, 1, 2},      // never below level 1
        {10, 1, false, 7, 10},                            // before the second tournament none is above him
        {10, 4, false, 7, 11},  {10, 5, false, 7, 12},    // from the fifth, two above
        {10, 10, false, 7, 13},                           // from the tenth, three above
        {10, 1, true, 9, 11},                             // in a tournament, at most one below
        {10, 7, true, 9, 12},   {50, 16, false, 47, 50},  // never above the cap
    };
    for (const Case& c : cases) {
        // The new knight replaces the last case's as the current player, and opponents are
        // measured against him.
        const auto p = newKnight();
        p->characterLevel = c.level;
        p->currentTournament = c.tournament;
        p->tournamentInProgress = c.running;
        // Both start outside the levels that can be drawn, so the first opponent replaces them.
        int lowest = 99, highest = -99;
        // The widest range here has seven levels, so 300 draws leave little chance of missing an
        // end, and the seeded dice make the outcome repeatable.
        for (int i = 0; i < 300; ++i) {
            const int level = newOpponent(false)->characterLevel;
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
        EXPECT_EQ(lowest, c.lowest) << c.level << " " << c.tournament << " " << c.running;
        EXPECT_EQ(highest, c.highest) << c.level << " " << c.tournament << " " << c.running;
    }
}

// In these cases a level is worth three points, 28 at level 9 and 31 at level 10, and a running
// tournament adds three more, 34 at level 10 and 37 at level 11.
TEST_F(Opponents, TalentPointsGrowWithTheLevelAndMoreSoInATournament) {
    struct Case {
        bool running;
        int level;
        int points;
    };
    const Case cases[] = {{false, 10, 31}, {true, 10, 34}, {false, 9, 28}, {true, 11, 37}};
    for (const Case& c : cases) {
        const auto p = newKnight();
        p->characterLevel = 10;
        p->currentTournament = 6;
        p->tournamentInProgress = c.running;
        std::shared_ptr<CharacterObject> o;
        // An opponent's level is drawn, not chosen, so opponents are made until one has the level
        // wanted. The first pass always runs because o starts out null.
        for (int i = 0; i < 500 && (!o || o->characterLevel != c.level); ++i) o = newOpponent(false);
        // If 500 draws never gave the level, the points below would be compared for the wrong one,
        // so the test stops here.
        ASSERT_EQ(o->characterLevel, c.level);
        EXPECT_EQ(o->maxTalentPoints, c.points) << c.level << " " << c.running;
        EXPECT_EQ(o->talentPoints, c.points);  // not randomized: nothing dealt out yet
    }
}

// No newKnight() comes first, so there is no current player to measure against and the level falls
// back to 1. Unlike a new knight, the opponent has a horse at once.
TEST_F(Opponents, AreBuiltAsIfForANewKnightWhenNoneIsLoaded) {
    const auto o = newOpponent();
    EXPECT_EQ(o->characterLevel, 1);
    EXPECT_TRUE(o->horseObject);
    EXPECT_EQ(o->nextXP, 200);
}

class Lifecycle : public CharacterTest {};

// A win moves one tournament up, 3 to 4, but 16 is the last and a win there stays at 16. A loss
// leaves the number alone.
TEST_F(Lifecycle, ResetVariablesEndsATournamentAndAdvancesTheLadderOnlyOnAWin) {
    struct Case {
        int tournament;
        int won;
        int after;
    };
    const Case cases[] = {{3, 0, 3}, {3, 1, 4}, {15, 1, 16}, {16, 1, 16}, {16, 0, 16}};
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->currentTournament = c.tournament;
        // Everything that marks a tournament as running is set first, so a flag that
        // resetVariables misses stays true and shows.
        k->busy = k->tournamentInProgress = k->inDeathMatch = k->tournamentBossFight = true;
        k->tournamentPhase = 2;
        k->tournamentRound = 3;
        k->resetVariables(c.won);
        EXPECT_EQ(k->currentTournament, c.after) << c.tournament << " " << c.won;
        EXPECT_FALSE(k->busy || k->tournamentInProgress || k->inDeathMatch || k->tournamentBossFight);
        EXPECT_EQ(k->tournamentPhase, 0);
        // The round goes to 0, not to the 4 that a new knight starts with.
        EXPECT_EQ(k->tournamentRound, 0);
    }
}

TEST_F(Lifecycle, RejuvinateHealsAndRepairsAtTheCurrentQualityOnly) {
    const auto k = newKnight();
    k->breastplate = 2;
    // Recomputing with true fills the breastplate's current armour to its maximum, which gives the
    // 57 that the repair is measured against.
    k->getCurrentStats(true);
    ASSERT_EQ(k->breastplateCurrentArmour, 57);
    k->currentHealth = 3;
    k->currentStamina = 0;
    k->breastplateCurrentArmour = 0;
    k->repairQuality = 50;
    k->isAlive = false;
    k->rejuvinate();
    EXPECT_EQ(k->currentHealth, k->maxHealth);
    EXPECT_EQ(k->currentStamina, k->maxStamina);
    EXPECT_EQ(k->breastplateCurrentArmour, 28);  // half of 57, cut
    // Unlike repairArmour(true), rejuvinate leaves the quality as it was, so worn gear stays worn.
    EXPECT_EQ(k->repairQuality, 50);
    EXPECT_TRUE(k->isAlive);
}

}  // namespace
}  // namespace gld
