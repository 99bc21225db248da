#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/CharacterEvents.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/HorseObject.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/KnightRecord.h"
#include "platform/values/FieldRecord.h"
#include "platform/values/FieldTable.h"
#include "platform/values/Value.h"

namespace gld {

// The one record of a knight: the player's own and every opponent's, from a roadside ruffian to
// a legend. Stats and vitals, looks, weapons and armour with their wear, three inventories,
// money, counters and streaks, the tournament ladder, the story, the day's town flags and the
// live battle effects all live here, and nowhere else.
//
// The fields are declared once, in fieldTable(), in their stored order; their names are the save
// format (misspellings included). Saving, restoring by name, stats changed by a stat id, the
// inventories reached by built names ("battle" + "Inventory", "max" + "Battle" + "EquippedSlots"),
// reflection and scripted play all go through that table.
//
// Derived values (effective stats, maxima, chances, armour sums, damage, experience needs and
// rewards) hold only after getCurrentStats; whoever changes a base stat, a weapon, a piece of
// armour, an equipped item or an effect row recomputes afterwards.
//
// Records live in std::shared_ptr: make them with create().
class CharacterObject : public FieldRecord<CharacterObject>, public KnightRecord {
    struct Key {
        explicit Key() = default;
    };

public:
    // ---- Making a record ----

    // The constructor of the rules: a player's record (player true) registers itself as
    // GlobalVars::myCharacterObject before anything else and takes the next save id; an opponent
    // (player false) gets a level near the player's and, with randomize, a random look, talents,
    // kit, battle items, a horse and full armour. gNum is accepted and not used.
    static std::shared_ptr<CharacterObject> create(bool player = true, const std::string& gName = "",
                                                   std::uint32_t gNum = 1, bool randomize = false);
    explicit CharacterObject(Key) {}
    // A record is one knight: copying one would share its lists.
    CharacterObject(const CharacterObject&) = delete;
    CharacterObject& operator=(const CharacterObject&) = delete;
    // An exact, independent copy of a record (every field of the field table, lists and the horse
    // copied deeply, the same id), registered nowhere: what a duel fought off stage fights with.
    static std::shared_ptr<CharacterObject> duplicate(const CharacterObject& source);

    static const FieldTable<CharacterObject>& fieldTable();

    // ---- Lifecycle ----
    void resetVariables(int wonTheTournament = 0);
    void rejuvinate();
    // Copies a decoded stored record over this one by field name and recomputes.
    void loadVariables(const Value& stored);

    // ---- Stats, experience, money and skills ----
    void getCurrentStats(bool init) override;
    void getPowerupStats();
    void changeBonusStat(std::string_view statName, double amount, bool isPercent);
    void minMaxStats();
    int getNextXP(int level) const;
    void addXP(int amount);
    void addGold(int amount);
    void addStars(int amount);
    int changeHonour(double amount);
    int changeLuck(int amount);
    std::string changeHunger(double amount);
    std::string changeFatigue(double amount);
    void changeStamina(int amount);
    void heal(int amount);
    void getLevelSkills();
    bool hasSkill(std::string_view skill) const;
    std::string getTitle(bool primary, bool secondary) const;
    std::string loseRandomTalent();
    void resetTalents();
    int addImpactDamage(int amount);
    int addImpactChance(int amount);

    // ---- Generation of opponents and looks ----
    void randomizeCharacter();
    void randomizeTalents();
    void randomizeItems(bool doMax) override;
    void randomizeMiscItems();
    void randomizeName();
    std::string getBestStat() const;
    std::string randomizeNickname(bool bizarre = false);

    // ---- Inventories (kind "battle", "entourage" or "jousting") ----
    void addInvItem(std::string_view kind, int n, int quantity);
    void removeInvItem(std::string_view kind, int n, int quantity = 1);
    int hasInvItem(std::string_view kind, int n) const;
    int hasEquippedItem(std::string_view kind, int n, std::string_view subType = "") const;
    bool hasEquippedSomething(std::string_view kind) const;
    std::vector<int> getAllEquippedItems(std::string_view kind) const;
    Value getInvInfo(int n, std::string_view kind, std::string_view field) const;
    int getMaxEquippedSpace(std::string_view kind) const;
    int getMaxInventorySpace(std::string_view kind) const;
    int getUsedInventorySpace(std::string_view kind) const;
    int getFreeInventorySpace(std::string_view kind) const;
    int hasEntourage() const;
    bool hasInventory() const;

    // ---- Armour and weapons ----
    int getArmourStats(bool max);
    void repairArmour(bool fullrepair = false);
    int getRepairCost() const;
    int armourDamaged(std::string_view bone, std::string_view field, int amount, bool isVisible = true);
    bool takeDamage(int amount, bool bypassArmour = false, bool isVisible = true);
    void checkHasWeapon();
    void getWeaponStats();
    void switchToBackupWeapon();

    // ---- KnightRecord: the tomes' reach into the record ----
    std::optional<Value> readField(std::string_view name) const override { return getField(name); }
    bool writeField(std::string_view name, const Value& value) override { return setField(name, value); }
    void chargeHunger(double amount) override { changeHunger(amount); }
    void chargeFatigue(double amount) override { changeFatigue(amount); }

    // ---- What the records tell the screens ----
    // Every record tells the one CharacterEvents set here (by the composition root); while none
    // is set, or it has gone, achievements and floating amounts go nowhere.
    static void setEvents(std::weak_ptr<CharacterEvents> events);
    static std::weak_ptr<CharacterEvents> events();

    // Floating-text styles of money.
    static constexpr int GOLD_GAINED_STYLE = 10;
    static constexpr int GOLD_PAID_STYLE = 11;
    static constexpr int STARS_GAINED_STYLE = 12;
    static constexpr int STARS_PAID_STYLE = 13;

    // The figure that currently draws this record; not game state and never saved.
    std::weak_ptr<CharacterFigure> myCharacter;

    // ---- Fields, in their stored order ----

    // Identity and legend texts.
    std::uint32_t characterID = 0;
    std::string characterName;
    double characterScale = 0;
    std::string charDesc;
    std::string charAftermath;

    // Stats.
    std::int32_t baseStrength = 1;
    std::int32_t baseVitality = 1;
    std::int32_t baseAgility = 1;
    std::int32_t baseWits = 1;
    std::int32_t strength = 1;
    std::int32_t vitality = 1;
    std::int32_t agility = 1;
    std::int32_t wits = 1;

    // Honour.
    std::int32_t currentHonour = 0;
    std::int32_t maxHonour = 1000;
    std::int32_t minHonour = -1000;
    std::optional<std::string> honourString = "Amiable";  // null below zero honour
    std::string notorietyString = "Disagreeable";

    // Single flags and luck.
    bool caughtStealing = false;
    std::int32_t luck = 0;

    // Vitals and damage.
    std::int32_t currentHealth = 0;
    std::int32_t maxHealth = 0;
    std::int32_t currentArmour = 0;
    std::int32_t maxArmour = 0;
    std::int32_t currentStamina = 0;
    std::int32_t maxStamina = 0;
    std::int32_t damage = 0;
    std::int32_t weaponDamage = 0;

    // Level and species.
    std::int32_t characterLevel = 1;
    std::int32_t species = 1;

    // Looks (24-bit RGB colours).
    std::int32_t hair = 8;
    std::int32_t facehair = 1;
    std::int32_t features = 1;
    std::uint32_t skinColor = 0xFFCBBF;
    std::uint32_t hairColor = 0x8A6120;
    std::uint32_t faceHairColor = 0x8A6120;
    std::uint32_t baseSkinColor = 0xFFCBBF;
    std::uint32_t baseHairColor = 0x8A6120;
    std::uint32_t baseFaceHairColor = 0x8A6120;

    // Weapons (levels 0..10; 0 is fists). Null in hand makes the recomputation pick one.
    std::optional<std::string> equippedWeapon = "club";
    std::optional<std::string> backupEquippedWeapon;
    std::int32_t backupEquippedWeaponNum = 0;
    std::int32_t weapon = 0;
    std::int32_t axe = 0;
    std::int32_t club = 0;
    std::int32_t sword = 0;
    std::int32_t bow = 0;
    std::int32_t lance = 1;

    // Armour levels (0 = not worn; above 10 the legends' own pieces).
    std::int32_t breastplate = 0;
    std::int32_t boot = 0;
    std::int32_t gauntlet = 0;
    std::int32_t helmet = 0;
    std::int32_t shoulderguard = 0;
    std::int32_t shield = 0;
    std::int32_t cape = 0;

    // Enchantments: "none", "fire" or "ice".
    std::string axeEnchanted = "none";
    std::string clubEnchanted = "none";
    std::string swordEnchanted = "none";
    std::string bowEnchanted = "none";
    std::string lanceEnchanted = "none";
    std::string weaponEnchanted = "none";
    std::int32_t daysUpgradeReady = 0;

    // Inventories: positions 0-4 are the equipped bar, 5 up to max<Kind>InventorySlots the backpack.
    Value joustingInventory = Value::null();
    std::int32_t maxJoustingInventorySlots = 20;
    std::int32_t maxJoustingEquippedSlots = 1;
    Value battleInventory = Value::null();
    std::int32_t maxBattleInventorySlots = 28;
    std::int32_t maxBattleEquippedSlots = 1;
    Value entourageInventory = Value::null();
    std::int32_t maxEntourageInventorySlots = 28;
    std::int32_t maxEntourageEquippedSlots = 1;

    // Score and experience.
    std::int32_t currentScore = 0;
    std::int32_t bestScore = 0;
    std::int32_t oldXP = 0;
    std::int32_t currentXP = 0;
    std::int32_t nextXP = 0;
    std::int32_t xpValue = 0;

    // Duel record.
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::int32_t winningStreak = 0;
    std::int32_t bestWinningStreak = 0;
    std::int32_t losingStreak = 0;
    std::int32_t hitsInARow = 0;

    // Tournament ladder.
    std::int32_t currentTournament = 1;
    std::int32_t tournamentLevelRequired = 4;
    std::int32_t tournamentRound = 4;
    std::int32_t tournamentPhase = 0;
    std::int32_t tournamentPhaseWins = 0;
    std::int32_t tournamentPhaseLosses = 0;
    Value tournamentPhaseArray = Value::null();
    bool tournamentInProgress = false;
    bool tournamentBossFight = false;
    std::int32_t lastTournamentRound = 1;
    bool gotTourmanentInvite = false;

    // Time and body (hunger and fatigue 0..10, high is good).
    std::int32_t hoursPassed = 0;
    std::int32_t currentHour = 0;
    std::int32_t currentDay = 0;
    std::int32_t totalDays = 1;
    double currentHunger = 10;
    double currentFatigue = 10;
    double maxHunger = 10;
    double maxFatigue = 10;

    // Money, hits, talents, enemies.
    std::int32_t gold = 0;
    std::int32_t biggestHitMelee = 0;
    std::int32_t biggestHitRanged = 0;
    std::int32_t biggestHitSpell = 0;
    std::int32_t talentPoints = 0;
    std::int32_t maxTalentPoints = 0;
    Value spellEffects = Value::array();
    std::string mostPowerfulEnemy;
    std::int32_t mostPowerfulEnemyXPvalue = 0;
    std::int32_t mostPowerfulEnemyLevel = 0;

    // Lifetime counters.
    std::int32_t totalDeaths = 0;
    std::int32_t totalGoldEarnt = 0;
    std::int32_t totalGoldSpent = 0;
    std::int32_t totalStarsEarnt = 0;
    std::int32_t totalStarsSpent = 0;
    std::int32_t totalMealsEaten = 0;
    std::int32_t totalFishCaught = 0;
    std::int32_t totalHits = 0;
    std::int32_t totalMisses = 0;
    std::int32_t totalAttacksDefended = 0;
    std::int32_t totalAttacksAgainst = 0;
    std::int32_t totalItemsStolen = 0;
    std::int32_t totalLuckUsed = 0;
    std::int32_t luckyStreak = 0;
    std::int32_t unluckyStreak = 0;
    std::int32_t totalTimesCaughtStealing = 0;
    std::int32_t timesSinceLastExecution = 0;
    std::int32_t totalJoustsWon = 0;
    std::int32_t joustsWinningStreak = 0;
    std::int32_t totalJoustsLost = 0;
    std::int32_t joustsLosingStreak = 0;
    std::int32_t totalArcheryWon = 0;
    std::int32_t archeryWinningStreak = 0;
    std::int32_t totalArcheryLost = 0;
    std::int32_t archeryLosingStreak = 0;
    std::int32_t archeryBullseyes = 0;
    std::int32_t fiveStarsStreak = 0;
    std::int32_t oneStarsStreak = 0;

    // Role, titles, horse, location.
    bool isPlayer = false;
    std::int32_t primaryTitle = 0;
    std::int32_t secondaryTitle = 0;
    bool ownsHorse = false;
    std::shared_ptr<HorseObject> horseObject;
    std::string currentLocation = "town";

    // Armour pieces: armour left, maximum, and whether the piece is still on the figure.
    std::int32_t breastplateCurrentArmour = 0;
    std::int32_t bootCurrentArmour = 0;
    std::int32_t gauntletCurrentArmour = 0;
    std::int32_t helmetCurrentArmour = 0;
    std::int32_t shoulderguardCurrentArmour = 0;
    std::int32_t shieldCurrentArmour = 0;
    std::int32_t capeCurrentArmour = 0;
    std::int32_t breastplateMaxArmour = 0;
    std::int32_t bootMaxArmour = 0;
    std::int32_t gauntletMaxArmour = 0;
    std::int32_t helmetMaxArmour = 0;
    std::int32_t shoulderguardMaxArmour = 0;
    std::int32_t shieldMaxArmour = 0;
    std::int32_t capeMaxArmour = 0;
    bool breastplateUndamaged = true;
    bool bootUndamaged = true;
    bool gauntletUndamaged = true;
    bool helmetUndamaged = true;
    bool shinguardUndamaged = true;
    bool shoulderguardUndamaged = true;
    bool shieldUndamaged = true;
    bool capeUndamaged = true;

    // Joust, chances and state flags.
    std::int32_t impactDamage = 0;
    std::int32_t impactChance = 0;
    std::int32_t critChance = 0;
    std::int32_t fireworkAvoidance = 0;
    bool hideHelmet = false;
    bool isAlive = true;
    bool readyToLevelUp = false;
    bool readyForTournament = false;
    bool zuvuzeOfLegend = false;
    bool busy = false;
    std::optional<std::string> battleType;
    bool inDeathMatch = false;
    std::optional<std::string> causeOfDeath;
    std::optional<std::string> greetingsText;
    std::int32_t sleepQuality = 0;
    std::int32_t stars = 0;
    std::int32_t foodFavourite = 0;
    std::int32_t foodAllergy = 0;
    Value effectsArray = Value::null();
    Value questsComplete = Value::array();
    Value skillsArray = Value::array();
    std::int32_t baseCritChance = 0;
    std::int32_t baseFireworkAvoidance = 0;
    bool permadeath = false;
    bool introInProgress = false;
    std::string nickname;
    std::optional<std::string> bestStat;
    std::int32_t introPart = 1;
    std::int32_t castlePieces = 0;
    bool castlePieceEarnt = false;
    bool gourdflingPlayedToday = false;
    std::int32_t questSuccessChance = 100;
    std::int32_t maxArenas = 2;
    std::int32_t nextTournamentXP = 0;
    std::optional<std::string> lastEventCompetedIn;
    std::int32_t totalAchievementsEarnt = 0;
    std::int32_t repairQuality = 100;
    std::int32_t myNewArena = 0;
    bool fatKidStoleSomethingToday = false;
    bool bakerMadeBreakfast = false;
    bool scientistMadePotion = false;
    bool dandyGaveCash = false;
    bool princessGaveGold = false;
    std::int32_t goldValue = 0;
    bool giftChosen = false;
    std::int32_t maxCharacterLevel = 50;
    bool wonGamePart1 = false;
    bool wonGamePart2 = false;
    bool wonGamePart3 = false;
    bool wonGamePart4 = false;
    bool viewEndGame1 = false;
    bool viewEndGame2 = false;
    bool viewEndGame3 = false;
    bool viewEndGame4 = false;
    std::int32_t nobleDeedsToday = 0;
    std::int32_t nobleDeedsTotal = 0;
    Value nobleDeedsArray = Value::null();
    bool usedScroll = false;
    Value tournamentEvents = Value::array();
    Value proTips = Value::array();
    Value achievementsEarnt = Value::array();

private:
    // What an opponent reads of the player's record while it is built and recomputed.
    struct PlayerView {
        std::int32_t characterLevel = 1;
        std::int32_t currentTournament = 1;
        bool tournamentInProgress = false;
        bool introInProgress = false;
        std::int32_t nextXP = 200;
        std::string nickname;
    };
    PlayerView playerView() const;
    const CharacterObject* registeredPlayer() const;

    void construct(bool player, const std::string& gName, bool randomize);
    void takeNextCharacterID();

    // A bonus the recomputation holds back until the value it changes has been computed.
    struct Bonus {
        std::string stat;
        double amount;
        bool isPercent;
    };
    void applyBonus(const std::string& stat, double amount, bool isPercent);
    std::vector<Bonus> heldBonuses_;

    void requestAchievement(const Achievements::Entry& entry) const;

    // The list of an inventory kind ("battle" + "Inventory"), created when it is missing; null for
    // a kind that does not exist.
    Value inventory(std::string_view kind, bool create);
    Value inventory(std::string_view kind) const;
    int slotCount(std::string_view kind, std::string_view which) const;
    int lastSlot(std::string_view kind) const { return slotCount(kind, "InventorySlots"); }
    int usableEquippedSlots(std::string_view kind) const;
    int sumCurrentArmour() const;
    int weaponLevel(std::string_view kind) const;
};

}  // namespace gld
