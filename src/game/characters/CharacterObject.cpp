// Making a record, its lifecycle and restoring a stored one.
#include "game/characters/CharacterObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

namespace {

constexpr std::int64_t kLastCharacterID = 99'999'999;
constexpr std::string_view kHaplessRuffian = "Hapless Ruffian";

std::int64_t nextID(std::int64_t id) { return id + 1 > kLastCharacterID ? 1 : id + 1; }

// The ids of the saved knights: the first entry of every [id, name, level, date] row.
std::set<std::int64_t> savedCharacterIDs() {
    std::set<std::int64_t> ids;
    const ArrayData* rows = GlobalVars::mySavedCharacters.arrayData();
    if (!rows) return ids;
    for (const Value& row : rows->dense) {
        if (!row.isArray() || row.length() == 0) continue;
        const double id = row.at(0).toNumber();
        if (std::isfinite(id)) ids.insert(static_cast<std::int64_t>(id));
    }
    return ids;
}

// Restoring keeps the constructor's values for these.
bool keptOnRestore(std::string_view name) {
    static constexpr std::array<std::string_view, 13> kKept = {
        "lastTournamentRound", "breastplateUndamaged",   "bootUndamaged",   "gauntletUndamaged", "helmetUndamaged",
        "shinguardUndamaged",  "shoulderguardUndamaged", "shieldUndamaged", "capeUndamaged",     "repairQuality",
        "goldValue",           "maxCharacterLevel",      "usedScroll",
    };
    return std::find(kKept.begin(), kKept.end(), name) != kKept.end();
}

}  // namespace

std::shared_ptr<CharacterObject> CharacterObject::create(bool player, const std::string& gName, std::uint32_t,
                                                         bool randomize) {
    auto record = std::make_shared<CharacterObject>(Key{});
    record->isPlayer = player;
    // A player's record is the game's knight from its first step on: the steps that read the
    // player's values then read the record itself.
    if (player) GlobalVars::myCharacterObject = record;
    record->construct(player, gName, randomize);
    return record;
}

const CharacterObject* CharacterObject::registeredPlayer() const { return GlobalVars::myCharacterObject.get(); }

CharacterObject::PlayerView CharacterObject::playerView() const {
    PlayerView view;
    const CharacterObject* p = registeredPlayer();
    if (!p) {
        if (!isPlayer)
            Trace::once(
                "CharacterObject: an opponent reads a player's record while none exists; "
                "it reads a new knight's values");
        if (isPlayer) p = this;
        else return view;
    }
    view.characterLevel = p->characterLevel;
    view.currentTournament = p->currentTournament;
    view.tournamentInProgress = p->tournamentInProgress;
    view.introInProgress = p->introInProgress;
    view.nextXP = p->nextXP;
    view.nickname = p->nickname;
    return view;
}

void CharacterObject::construct(bool player, const std::string& gName, bool randomize) {
    isAlive = true;
    characterName = gName;
    characterID = 0;
    questsComplete = Value::array();

    baseStrength = baseVitality = baseAgility = baseWits = 1;
    strength = vitality = agility = wits = 1;
    baseCritChance = baseFireworkAvoidance = 0;

    // The level: the player starts at 1; an opponent is drawn near the player's level, a little
    // higher the further the player has come in the tournament ladder.
    if (player) {
        characterLevel = 1;
    } else {
        const PlayerView p = playerView();
        const int L = p.characterLevel;
        const int T = p.currentTournament;
        const int variance = T <= 4 ? 1 : T <= 9 ? 2 : 3;
        const double low = static_cast<double>(L) - (p.tournamentInProgress ? 1 : 3);
        int level = randomBetween(low, static_cast<double>(L) + variance);
        if (!p.tournamentInProgress && T < 2 && level > L) level = L;
        characterLevel = level;
    }
    if (characterLevel < 1 || playerView().characterLevel == 1) characterLevel = 1;
    if (characterLevel > maxCharacterLevel) characterLevel = maxCharacterLevel;

    changeHonour(0);
    maxHonour = 1000;
    minHonour = -1000;

    species = 1;
    hair = 8;
    facehair = 1;
    features = 1;
    skinColor = baseSkinColor = 0xFFCBBF;
    hairColor = faceHairColor = baseHairColor = baseFaceHairColor = 0x8A6120;
    hideHelmet = false;

    equippedWeapon = "club";
    weapon = 0;
    axe = club = sword = bow = 0;
    lance = 1;
    breastplate = boot = gauntlet = helmet = shoulderguard = shield = cape = 0;
    breastplateCurrentArmour = bootCurrentArmour = gauntletCurrentArmour = helmetCurrentArmour = 0;
    shoulderguardCurrentArmour = shieldCurrentArmour = capeCurrentArmour = 0;
    breastplateMaxArmour = bootMaxArmour = gauntletMaxArmour = helmetMaxArmour = 0;
    shoulderguardMaxArmour = shieldMaxArmour = capeMaxArmour = 0;

    maxJoustingInventorySlots = 20;
    maxEntourageInventorySlots = 28;
    maxBattleInventorySlots = 28;
    maxJoustingEquippedSlots = maxEntourageEquippedSlots = maxBattleEquippedSlots = 1;
    if (!player) {
        ownsHorse = true;
        horseObject = HorseObject::create();
    }
    joustingInventory = Value::array(std::vector<Value>(20, Value::null()));
    entourageInventory = Value::array(std::vector<Value>(28, Value::null()));
    battleInventory = Value::array(std::vector<Value>(28, Value::null()));
    addInvItem("entourage", Entourage::SQUIRE, 1);

    changeLuck(characterLevel);
    gold = 0;
    if (player) {
        talentPoints = 5;
    } else if (playerView().tournamentInProgress) {
        talentPoints = toInt32(4 + std::ceil(3.0 * characterLevel));
    } else {
        talentPoints = toInt32(4 + 2.75 * characterLevel);
    }
    maxTalentPoints = talentPoints;

    maxHunger = maxFatigue = 10;
    currentHunger = currentFatigue = 10;
    const int foods = static_cast<int>(tomeOfKnowledge::foodsArray.size());
    foodFavourite = randomBetween(0, foods - 1);
    foodAllergy = randomBetween(0, foods - 1);
    if (foods >= 2) {
        while (foodAllergy == foodFavourite) foodAllergy = randomBetween(0, foods - 1);
    } else {
        Trace::once("CharacterObject: the dish table is not set up; favourite and allergy are guesses");
        foodAllergy = foodFavourite + 1;
    }
    spellEffects = Value::array();

    if (player) {
        currentScore = bestScore = oldXP = currentXP = 0;
        wins = losses = winningStreak = losingStreak = 0;
        currentTournament = 1;
        tournamentInProgress = false;
        tournamentRound = 4;
        tournamentPhase = 0;
        tournamentLevelRequired = 4;
        currentDay = 1;
        mostPowerfulEnemy = "None";
        mostPowerfulEnemyXPvalue = 0;
        mostPowerfulEnemyLevel = 0;
        takeNextCharacterID();
    }

    if (randomize) {
        randomizeCharacter();
        if (!player) {
            if (characterName != kHaplessRuffian) randomizeTalents();
            randomizeItems(false);
        }
    }
    getLevelSkills();
    getCurrentStats(true);
    if (randomize) repairArmour(true);
}

// The save id is the counter's, and the counter moves on by one, from 99,999,999 back to 1. An id
// that a saved knight already uses is skipped, so a new knight never overwrites a saved one.
void CharacterObject::takeNextCharacterID() {
    std::int64_t id = GlobalVars::characterIDCounter;
    if (id < 1 || id > kLastCharacterID) {
        Trace::line("CharacterObject: the id counter stood at " + std::to_string(id) + "; it starts again at 1");
        id = 1;
    }
    const std::set<std::int64_t> saved = savedCharacterIDs();
    for (std::size_t tries = 0; saved.count(id) && tries <= saved.size(); ++tries) id = nextID(id);
    characterID = static_cast<std::uint32_t>(id);
    GlobalVars::characterIDCounter = static_cast<int>(nextID(id));
}

void CharacterObject::resetVariables(int wonTheTournament) {
    busy = false;
    if (wonTheTournament != 0 && currentTournament < 16) ++currentTournament;
    tournamentInProgress = false;
    tournamentPhase = 0;
    inDeathMatch = false;
    tournamentRound = 0;
    tournamentBossFight = false;
}

void CharacterObject::rejuvinate() {
    heal(maxHealth);
    changeStamina(maxStamina);
    repairArmour(false);
    isAlive = true;
}

void CharacterObject::loadVariables(const Value& stored) {
    const ObjectData* object = stored.objectData();
    const ArrayData* list = stored.arrayData();
    if (!object && !list) {
        Trace::line("CharacterObject.loadVariables: the stored knight is no record; nothing was restored");
        return;
    }
    auto member = [&](std::string_view name) -> Value {
        if (object) {
            const Value* v = object->find(name);
            return v ? *v : Value();
        }
        for (const auto& [key, v] : list->assoc)
            if (key == name) return v;
        return Value();
    };

    for (const auto& f : fieldTable().fields()) {
        if (keptOnRestore(f.name)) continue;
        Value v = member(f.name);
        // Lists and the horse are copied through a serialise round trip, so the record shares
        // nothing with the stored value. The noble-deed deck is taken over as it is.
        if ((f.type == FieldType::Array || f.type == FieldType::Record) && f.name != "nobleDeedsArray")
            v = snippets::objClone(v);
        // A member the stored knight lacks gives the field its type's empty value: 0, NaN, false
        // or null.
        if (!f.store(*this, v))
            Trace::line("CharacterObject.loadVariables: " + f.name + " refused the stored value; it keeps " +
                        "the new knight's");
    }
    // nickname is a text that is never null: a missing or null one reads as "".

    getLevelSkills();
    getCurrentStats(false);
}

}  // namespace gld
