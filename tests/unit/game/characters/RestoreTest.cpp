// Restoring a stored knight: every stored field back by name, the fields a load keeps from the
// new record, absent and ill-typed members, and copies that share nothing with the stored value.
#include <cmath>

#include "CharacterTestSupport.h"
#include "platform/storage/Amf3.h"

namespace gld {
namespace {

using testing::CharacterTest;
using testing::TraceCapture;

// The stored form as the save service writes and reads it back: through AMF3.
Value storedForm(const CharacterObject& c) {
    // Going through the encoder matters, because a fault in how a value is written or read would
    // not show if saveFields() were handed straight to the load.
    Amf3::Decoded d = Amf3::decode(Amf3::encode(c.saveFields()));
    // A fatal assertion cannot be used in a function that returns a value, so a failed decode is
    // reported here and null is returned instead of reading an absent result.
    EXPECT_TRUE(d) << d.error;
    return d ? *d.value : Value::null();
}

// The load works on a newly created record, so whatever the stored value does not overwrite is
// that new record's own.
std::shared_ptr<CharacterObject> load(const Value& stored) {
    const auto k = CharacterObject::create(true, "Player", 1);
    k->loadVariables(stored);
    return k;
}

class Restore : public CharacterTest {};

TEST_F(Restore, EveryStoredFieldComesBackByName) {
    const auto k = newKnight("Galahad");
    // A field lost on the way shows only if its value differs from a new record's, so a field
    // added to this test needs a value other than its default.
    k->characterLevel = 12;
    k->baseCritChance = 5;
    k->baseVitality = 7;
    k->tournamentPhaseWins = 3;
    k->joustsWinningStreak = 4;
    k->archeryWinningStreak = 2;
    k->viewEndGame1 = k->viewEndGame2 = k->viewEndGame3 = k->viewEndGame4 = true;
    k->wonGamePart1 = k->wonGamePart2 = k->wonGamePart3 = k->wonGamePart4 = true;
    k->battleType = "jousting";
    k->causeOfDeath = "was trampled by a goose.";
    k->nickname = "The Bold";
    k->gold = 1234;
    // The value is 4039151856, which would turn negative in a signed 32-bit integer. It also
    // exceeds AMF3's 29-bit integers and so has to travel as a double.
    k->skinColor = 0xF0C090F0u;  // above 2^31
    k->currentHunger = 7.25;
    k->helmet = 3;
    k->addInvItem("battle", 3, 2);
    // Position 0 is on the equipped bar, so this item counts in the recomputation and yields the
    // firework avoidance checked at the end.
    k->battleInventory.setAt(0, battleItem(309, 1));
    k->proTips.push(Value(5));
    k->achievementsEarnt.push(Value(78));
    k->effectsArray = Value::array({effectRow(5, "critChance", 4, 20, false, false)});
    k->nobleDeedsArray = Value::array({Value::array({Value(3), Value(false), Value("gold")})});
    k->horseObject = HorseObject::create();
    k->ownsHorse = true;
    // The load rebuilds the skills and recomputes the stats. Doing the same here before saving
    // makes the derived fields agree, without which the two JSON texts would differ.
    k->getLevelSkills();
    k->getCurrentStats(false);
    // Read after the first knight exists, so the only id counted from here on is the one the
    // load's new record takes.
    const int counter = GlobalVars::characterIDCounter;

    const auto loaded = load(storedForm(*k));
    EXPECT_EQ(toJson(loaded->saveFields()), toJson(k->saveFields()));
    EXPECT_EQ(GlobalVars::myCharacterObject, loaded);
    // The load took an id of its own and then put the stored one in its place.
    EXPECT_EQ(loaded->characterID, k->characterID);
    EXPECT_EQ(GlobalVars::characterIDCounter, counter + 1);
    ASSERT_TRUE(loaded->horseObject);
    EXPECT_EQ(loaded->horseObject->horseType, k->horseObject->horseType);
    // The sum is 31, below the cap of 50, so a missing or doubled share would show.
    EXPECT_EQ(loaded->critChance, 5 + 5 + 1 + 20);  // the level's, the quest's, strength's, the potion's
    EXPECT_EQ(loaded->fireworkAvoidance, 50);       // the necklace
    EXPECT_EQ(*loaded->battleType, "jousting");
}

TEST_F(Restore, ALoadKeepsTheNewRecordsWearAndScrollAndRefillsTheArmour) {
    const auto k = newKnight();
    k->helmet = 2;
    k->getCurrentStats(true);
    // The damage is set after the recomputation, which would otherwise repair the helmet of this
    // idle knight again.
    k->helmetCurrentArmour = 10;
    k->helmetUndamaged = k->shinguardUndamaged = false;
    k->repairQuality = 60;
    k->lastTournamentRound = 5;
    k->usedScroll = true;
    k->maxCharacterLevel = 40;
    k->goldValue = 999;

    const auto loaded = load(storedForm(*k));
    // The stored 60, round 5, used scroll and level cap of 40 are passed over in favour of what
    // the new record started with.
    EXPECT_EQ(loaded->repairQuality, 100);
    EXPECT_EQ(loaded->lastTournamentRound, 1);
    EXPECT_FALSE(loaded->usedScroll);
    EXPECT_EQ(loaded->maxCharacterLevel, 50);
    EXPECT_EQ(loaded->goldValue, 222);  // recomputed
    EXPECT_TRUE(loaded->helmetUndamaged && loaded->shinguardUndamaged);
    EXPECT_EQ(loaded->helmetCurrentArmour, 34);  // an idle knight's recomputation repairs in full
}

TEST_F(Restore, ARecordStoredInTheMiddleOfADuelKeepsItsVitals) {
    // The two rounds differ only in the busy flag. The idle knight is restored to the level 1
    // maxima, 35 health and 45 stamina, while the busy one keeps the stored 10 and 4.
    for (bool busy : {true, false}) {
        const auto k = newKnight();
        k->busy = busy;
        k->currentHealth = 10;
        k->currentStamina = 4;
        const auto loaded = load(storedForm(*k));
        EXPECT_EQ(loaded->currentHealth, busy ? 10 : 35);
        EXPECT_EQ(loaded->currentStamina, busy ? 4 : 45);
    }
}

TEST_F(Restore, AbsentMembersGiveTheEmptyValueOfTheirType) {
    // The value holds five members only, so the checks below on other fields show what a load
    // makes of an absent one: 0, false, not-a-number, an empty optional or a null list, by type.
    Value stored = Value::object();
    stored.set("characterID", Value(9));
    stored.set("characterName", Value("Kay"));
    stored.set("characterLevel", Value(3));
    stored.set("nickname", Value::null());
    stored.set("isPlayer", Value(true));
    const auto k = load(stored);
    EXPECT_EQ(k->characterID, 9u);
    EXPECT_EQ(k->characterName, "Kay");
    EXPECT_EQ(k->nickname, "");  // never null
    EXPECT_EQ(k->maxArenas, 0);
    EXPECT_EQ(k->currentTournament, 0);
    EXPECT_FALSE(k->isAlive);
    // Not-a-number is unequal even to itself, so it needs isnan() rather than a comparison.
    EXPECT_TRUE(std::isnan(k->currentHunger));
    EXPECT_FALSE(k->battleType.has_value());
    EXPECT_EQ(k->equippedWeapon.value_or(""), "sword");  // nothing in hand: the best owned, fists here
    EXPECT_TRUE(k->battleInventory.isNull());
    EXPECT_TRUE(k->questsComplete.isNull());
    EXPECT_FALSE(k->horseObject);
    // The absent member reads as 0 and is then lifted to the lower bound.
    EXPECT_EQ(k->baseStrength, 1);  // stats never below 1
    EXPECT_EQ(k->repairQuality, 100);
    // A record without lists still answers.
    EXPECT_EQ(k->hasInvItem("battle", 1), 0);
    EXPECT_EQ(k->hasEntourage(), 0);
}

TEST_F(Restore, UnknownMembersAreIgnoredAndIllTypedOnesCutOrRefused) {
    const auto k = newKnight();
    Value stored = storedForm(*k);
    stored.set("fooBar", Value(5));
    // Text meant for an integer is parsed and then cut, not rounded: "12.9" gives 12, just as 3.99
    // gold gives 3.
    stored.set("characterLevel", Value("12.9"));
    stored.set("characterName", Value(42));
    stored.set("gold", Value(3.99));
    stored.set("isAlive", Value("yes"));
    stored.set("currentHunger", Value("7.5"));
    // In an unsigned 32-bit field -1 wraps to 0xFFFFFFFF.
    stored.set("skinColor", Value(-1));
    // A list or a horse cannot be made from text or a number, so these two are refused with a
    // trace message instead of being converted.
    stored.set("battleInventory", Value("junk"));
    stored.set("horseObject", Value(5));

    // The capture has to be in place before the load, which is when the messages are written.
    TraceCapture trace;
    const auto loaded = load(stored);
    EXPECT_EQ(loaded->characterLevel, 12);
    EXPECT_EQ(loaded->characterName, "42");
    EXPECT_EQ(loaded->gold, 3);
    EXPECT_TRUE(loaded->isAlive);
    EXPECT_EQ(loaded->currentHunger, 7.5);
    EXPECT_EQ(loaded->skinColor, 0xFFFFFFFFu);
    EXPECT_FALSE(loaded->getField("fooBar"));
    // A list that is no list leaves the new record's own.
    EXPECT_EQ(loaded->battleInventory.length(), 28u);
    EXPECT_FALSE(loaded->horseObject);
    EXPECT_TRUE(trace.mentions("battleInventory"));
    EXPECT_TRUE(trace.mentions("horseObject"));
}

TEST_F(Restore, TheRecordSharesNothingWithTheStoredValue) {
    const auto k = newKnight();
    // The item lands at index 5, the first place behind the five equipped positions, which is why
    // the checks below look there.
    k->addInvItem("battle", 2, 1);
    k->horseObject = HorseObject::create();
    Value stored = storedForm(*k);
    const auto loaded = load(stored);

    // Sharing is tested in both directions. First the record changes and the stored value must
    // stay as it was, then the stored value changes and the record must.
    loaded->addInvItem("battle", 2, 4);
    loaded->horseObject->characterName = "Renamed";
    EXPECT_EQ(stored.get("battleInventory").at(5).get("currentQty").toInt(), 1);
    EXPECT_EQ(stored.get("horseObject").get("characterName").toString(), k->horseObject->characterName);

    // The stored list loses its item and grows by one entry. The record must still hold 1 + 4 = 5
    // of the item and its 28 places.
    stored.get("battleInventory").setAt(5, Value::null());
    stored.get("battleInventory").push(Value(1));
    stored.get("proTips").push(Value(3));
    stored.get("horseObject").set("characterName", Value("Changed"));
    EXPECT_EQ(loaded->hasInvItem("battle", 2), 5);
    EXPECT_EQ(loaded->battleInventory.length(), 28u);
    EXPECT_EQ(loaded->proTips.length(), 0u);
    EXPECT_EQ(loaded->horseObject->characterName, "Renamed");
}

TEST_F(Restore, SkillsAreRebuiltFromTheLevel) {
    const auto k = newKnight();
    k->characterLevel = 2;
    // Level 2 unlocks no skill, so if the stored two were kept they would show up in the result.
    k->skillsArray = Value::array({Value("zeal"), Value("cleave")});
    const auto loaded = load(storedForm(*k));
    EXPECT_EQ(toJson(loaded->skillsArray), "[]");
}

TEST_F(Restore, SomethingThatIsNoRecordRestoresNothing) {
    const auto k = newKnight();
    const std::string before = toJson(k->saveFields());
    TraceCapture trace;
    // A number and a text are tried in turn. Neither may touch the knight, as the unchanged
    // snapshot shows.
    k->loadVariables(Value(5));
    k->loadVariables(Value("knight"));
    EXPECT_EQ(toJson(k->saveFields()), before);
    EXPECT_TRUE(trace.mentions("no record"));
}

}  // namespace
}  // namespace gld
