// The record's formulas: the recomputation of every derived value, experience and levels, gold
// and stars with their achievements, honour, luck, hunger, fatigue, stamina and health, skills
// and talents. Every store into an int field cuts the fraction toward zero and wraps at 32 bits,
// as the stored form does; sums are worked out in doubles first so nothing overflows.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/characters/SkillNames.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/tomes/Effects.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

namespace {

// The one listener of every record's achievements and floating amounts.
std::weak_ptr<CharacterEvents>& characterEvents() {
    // The static is built on the first call, so it is ready whatever the start-up order of other
    // code. Because the pointer is weak, the records don't keep their listener alive: once it is
    // gone, lock() yields null and the callers skip the notification.
    static std::weak_ptr<CharacterEvents> events;
    return events;
}

// The level's share of firework avoidance and of the critical chance. The critical share jumps
// from 5 straight to 15 at level 16.
struct LevelShare {
    int fromLevel;
    int fireworkAvoidance;
    int critChance;
};
// Rows must stay in falling order of level, because shareAt takes the first one that fits.
constexpr std::array<LevelShare, 10> kLevelShares{{
    {46, 30, 30},
    {42, 30, 25},
    {36, 25, 25},
    {32, 25, 20},
    {26, 20, 20},
    {22, 20, 15},
    {16, 15, 15},
    {12, 15, 5},
    {6, 10, 5},
    {1, 10, 0},
}};

// Level 20 passes over the rows for 46 down to 22 and stops at 16, giving 15 and 15. A level below
// 1 fits no row and falls through to the last one, 10 and 0.
LevelShare shareAt(int level) {
    for (const LevelShare& s : kLevelShares)
        if (level >= s.fromLevel) return s;
    return kLevelShares.back();
}

// Bonuses on these wait until the recomputation has worked out the value they change.
bool heldBack(std::string_view stat) {
    // getCurrentStats assigns these four from scratch after getPowerupStats has run, so a bonus
    // applied during that pass would be overwritten.
    return stat == Effects::CRIT_CHANCE || stat == Effects::FIREWORK_AVOIDANCE || stat == Effects::MAX_HEALTH ||
           stat == Effects::MAX_STAMINA;
}

std::int32_t atLeast(std::int32_t v, std::int32_t lo) { return v < lo ? lo : v; }
// The lower bound is tested last, so it wins if the two ever cross: with lo 0 and hi -5 the result
// is 0.
std::int32_t within(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

// The index of the word for a share of a scale: 0 for empty, 10 for full.
int wordIndex(double current, double max) { return toInt32(roundHalfUp(snippets::get_percentage(current, max) / 10)); }

// Pointers to members let addMoney run the same rules on gold and on stars. The three achievement
// arrays are matched to the thresholds by index, so all four must keep the same order.
struct MoneyKind {
    std::int32_t CharacterObject::*money;
    std::int32_t CharacterObject::*earnt;
    std::int32_t CharacterObject::*spent;
    std::array<int, 4> thresholds;
    std::array<Achievements::Entry, 4> earn;
    std::array<Achievements::Entry, 4> spend;
    std::array<Achievements::Entry, 4> held;
    double aboveBottom;
    int gainedStyle;
    int paidStyle;
};

const MoneyKind& goldKind() {
    using A = Achievements;
    static const MoneyKind k{&CharacterObject::gold,
                             &CharacterObject::totalGoldEarnt,
                             &CharacterObject::totalGoldSpent,
                             {10000, 100000, 500000, 1000000},
                             {A::EARN_10000_GOLD, A::EARN_100000_GOLD, A::EARN_500000_GOLD, A::EARN_1000000_GOLD},
                             {A::SPEND_10000_GOLD, A::SPEND_100000_GOLD, A::SPEND_500000_GOLD, A::SPEND_1000000_GOLD},
                             {A::TOTAL_10000_GOLD, A::TOTAL_100000_GOLD, A::TOTAL_500000_GOLD, A::TOTAL_1000000_GOLD},
                             50,
                             CharacterObject::GOLD_GAINED_STYLE,
                             CharacterObject::GOLD_PAID_STYLE};
    return k;
}

const MoneyKind& starsKind() {
    using A = Achievements;
    static const MoneyKind k{&CharacterObject::stars,
                             &CharacterObject::totalStarsEarnt,
                             &CharacterObject::totalStarsSpent,
                             {100, 1000, 10000, 100000},
                             {A::EARN_100_STARS, A::EARN_1000_STARS, A::EARN_10000_STARS, A::EARN_100000_STARS},
                             {A::SPEND_100_STARS, A::SPEND_1000_STARS, A::SPEND_10000_STARS, A::SPEND_100000_STARS},
                             {A::TOTAL_100_STARS, A::TOTAL_1000_STARS, A::TOTAL_10000_STARS, A::TOTAL_100000_STARS},
                             90,
                             CharacterObject::STARS_GAINED_STYLE,
                             CharacterObject::STARS_PAID_STYLE};
    return k;
}

// Updates the lifetime total, then the purse, then reports the floating amount. Achievements are
// requested whenever a total stands at or above a threshold, not just when it crosses one: with
// 120000 gold earned in all, each further gain asks for the first two earning entries again, so
// the listener has to expect repeats.
void addMoney(CharacterObject& c, const MoneyKind& k, int amount,
              const std::function<void(const Achievements::Entry&)>& request) {
    if (amount > 0) {
        c.*k.earnt = toInt32(static_cast<double>(c.*k.earnt) + amount);
        for (std::size_t i = 0; i < k.thresholds.size(); ++i)
            if (c.*k.earnt >= k.thresholds[i]) request(k.earn[i]);
    } else {
        // Paying 0 counts as a payment of 0.
        c.*k.spent = toInt32(static_cast<double>(c.*k.spent) - amount);
        for (std::size_t i = 0; i < k.thresholds.size(); ++i)
            if (c.*k.spent >= k.thresholds[i]) request(k.spend[i]);
    }
    // Paying more than is held takes the purse to 0; the whole amount still counts as spent.
    c.*k.money = toInt32(std::max(0.0, static_cast<double>(c.*k.money) + amount));
    // Runs after gains and payments alike, on the purse as it now stands, so a payment that still
    // leaves 1000 stars asks for the first two holding entries.
    for (std::size_t i = 0; i < k.thresholds.size(); ++i)
        if (c.*k.money >= k.thresholds[i]) request(k.held[i]);

    // The locked pointer keeps the listener alive during the call. The amount passed is the signed
    // one asked for, so a payment of 50 from a purse of 30 is reported as -50.
    if (const auto events = characterEvents().lock())
        events->floatingAmount(amount, GlobalVars::stageWC, GlobalVars::stageH - k.aboveBottom,
                               amount > 0 ? k.gainedStyle : k.paidStyle);
}

}  // namespace

// There is one slot for all records, so setting a listener here replaces the previous one for each
// of them.
void CharacterObject::setEvents(std::weak_ptr<CharacterEvents> events) { characterEvents() = std::move(events); }

std::weak_ptr<CharacterEvents> CharacterObject::events() { return characterEvents(); }

void CharacterObject::requestAchievement(const Achievements::Entry& entry) const {
    if (const auto events = characterEvents().lock()) events->achievementEarned(entry);
}

// The order of steps matters. Talents are copied from their bases, bonuses go on top, maxima and
// chances are worked out from the result, and then the held-back bonuses are added to those. Since
// strength, vitality, agility and wits restart from their bases, bonuses on them don't pile up
// from one call to the next.
void CharacterObject::getCurrentStats(bool init) {
    const PlayerView p = playerView();
    const int L = characterLevel;
    // An opponent's experience scale and reward follow the player's level, not his own.
    const int P = isPlayer ? L : p.characterLevel;

    // Level 27 gives primary 2 and secondary 8; level 28 gives primary 2 and secondary 0, as the
    // secondary title cycles every nine levels.
    primaryTitle = toInt32(std::floor(L / 10.0));
    secondaryTitle = static_cast<std::int32_t>((static_cast<std::int64_t>(L) - 1) % 9);

    strength = baseStrength;
    vitality = baseVitality;
    agility = baseAgility;
    wits = baseWits;

    // Has to follow the four copies above, which would wipe its work, and come before the maxima
    // below, which use the boosted vitality.
    getPowerupStats();
    // Health and stamina are held to the maxima as they stood before this recomputation.
    minMaxStats();

    // At level 10 with vitality 5 this is 10 + 50 + 100 = 160 health, and 170 stamina.
    maxHealth = toInt32(10 + 5.0 * L + 20.0 * vitality);
    maxStamina = toInt32(20 + 5.0 * L + 20.0 * vitality);

    // At level 20 with strength 7 and no base chance, the critical chance is 15 + 4 = 19, since
    // half of 7 rounds up. Nothing is capped here; the last minMaxStats call brings both chances
    // into 1 to 50.
    const LevelShare share = shareAt(L);
    fireworkAvoidance =
        toInt32(share.fireworkAvoidance + static_cast<double>(baseFireworkAvoidance) + roundHalfUp(wits / 2.0));
    critChance = toInt32(share.critChance + static_cast<double>(baseCritChance) + roundHalfUp(strength / 2.0));
    // The held-back bonuses, in the order the bonus pass met them.
    std::vector<Bonus> held;
    // Swapping empties the member list, so these bonuses are spent once. A percentage now works on
    // the fresh value: 10 percent on a maximum health of 160 gives 176.
    held.swap(heldBonuses_);
    for (const Bonus& b : held) changeBonusStat(b.stat, b.amount, b.isPercent);

    maxArmour = getArmourStats(true);
    currentArmour = sumCurrentArmour();

    checkHasWeapon();
    getWeaponStats();

    // For a player at level 5 this sets 600, and the tournament figure to 800. An opponent's
    // current experience is drawn anew on every recomputation.
    nextXP = getNextXP(toInt32(P + 1.0));
    nextTournamentXP = toInt32((P + 3.0) * 100);
    if (!isPlayer) currentXP = randomBetween(nextXP * 0.1, nextXP - 10.0);

    // What beating this record pays: the player's next level in as many wins as his level.
    const double N = isPlayer ? nextXP : p.nextXP;
    // Rounding up keeps the promised number of wins sufficient: at player level 7, 800 / 7 becomes
    // 115, and seven wins pay 805.
    xpValue = toInt32(std::ceil(N / P));
    // Maximum health already carries its bonuses here. Level 10, 3 talent points, damage 20 and
    // health 160 give 750 + 6 + 80 + 480 = 1316.
    goldValue = toInt32(75.0 * L + 2.0 * talentPoints + 4.0 * damage + 3.0 * maxHealth);

    // The test is strict, so a record standing exactly on the threshold keeps its experience.
    if (currentXP > nextXP) currentXP = 0;

    const bool tournamentRunning = isPlayer ? tournamentInProgress : p.tournamentInProgress;
    // An ordinary recomputation refills health and stamina and repairs armour only when the record
    // is idle and no tournament runs; init forces it. For an opponent the tournament flag is the
    // player's, but busy is his own.
    if (init || (!busy && !tournamentRunning)) {
        currentHealth = maxHealth;
        currentStamina = maxStamina;
        repairArmour(false);
    }
    // The second clamp is needed because the maxima have changed since the first: a busy record
    // whose maximum fell would otherwise hold more health than it allows.
    minMaxStats();
    characterScale = 1.25 + 0.004 * strength + 0.004 * vitality;
}

void CharacterObject::getPowerupStats() {
    // Drops bonuses left over from a direct call to this method, which nothing else would have
    // spent.
    heldBonuses_.clear();

    // Worn items: all five equipped positions count, whatever the number of usable slots.
    const Value bag = inventory("battle");
    for (std::size_t i = 0; i < 5; ++i) {
        const Value item = bag.at(i);
        if (!item.isObject()) continue;
        const double num = item.get("itemNum").toNumber();
        // Written as a negation so that NaN is turned away too, since every comparison with NaN is
        // false.
        if (!(num > 0)) continue;
        // What the item gives is the catalogue's, whatever the stored record says.
        const BattleItemRules entry = tomeOfKnowledge::battleItemRules(toInt32(num));
        if (!entry.wearable || entry.effectsStat == Effects::NONE) continue;
        applyBonus(std::string(entry.effectsStat), entry.effectAmount, entry.effectIsPercentage);
    }

    // Live effects: [item, stat, turns, amount, name, percent, status].
    if (const ArrayData* rows = effectsArray.arrayData()) {
        const std::vector<Value> live = rows->dense;  // a bonus never edits the rows, but stay safe
        for (const Value& row : live) {
            if (!row.isArray() || !row.at(0).toBool()) continue;
            const Value stat = row.at(1);
            if (stat.isNullish() || stat.toString() == Effects::NONE || row.at(6).toBool()) continue;
            applyBonus(stat.toString(), row.at(3).toNumber(), row.at(5).toBool());
        }
    }
}

// Held bonuses are appended in the order met, and that order can matter: on 100, +10 then 10
// percent gives 121, the reverse gives 120.
void CharacterObject::applyBonus(const std::string& stat, double amount, bool isPercent) {
    if (heldBack(stat)) heldBonuses_.push_back({stat, amount, isPercent});
    else changeBonusStat(stat, amount, isPercent);
}

// Reads and writes the field by name through the field table. A percentage gain is rounded up, so
// 10 percent of 7 adds 1 rather than nothing. Flat amounts may be negative; percentages may not
// lower a stat.
void CharacterObject::changeBonusStat(std::string_view statName, double amount, bool isPercent) {
    if (!Effects::isStatId(statName)) {
        Trace::once("CharacterObject.changeBonusStat: \"" + std::string(statName) + "\" is no stat; bonus ignored");
        return;
    }
    // NaN or an infinity would carry through the sum into the stored field, so the bonus is
    // dropped whole.
    if (!std::isfinite(amount)) {
        Trace::once("CharacterObject.changeBonusStat: a bonus on " + std::string(statName) + " has no amount");
        return;
    }
    const auto& table = fieldTable();
    const std::optional<Value> current = table.get(*this, statName);
    if (!current) return;
    const double field = current->toNumber();
    double result = field;
    if (!isPercent) {
        result = field + amount;
    } else if (amount > 0) {
        result = field + std::ceil(field * amount / 100);
    } else {
        // A percentage of 0 or less changes nothing.
        return;
    }
    table.set(*this, statName, Value(result));
}

// The bases are raised along with the current talents, otherwise the next recomputation would copy
// a value below 1 back in. Health and stamina depend on the maxima being up to date at the time of
// the call.
void CharacterObject::minMaxStats() {
    strength = atLeast(strength, 1);
    vitality = atLeast(vitality, 1);
    agility = atLeast(agility, 1);
    wits = atLeast(wits, 1);
    baseStrength = atLeast(baseStrength, 1);
    baseVitality = atLeast(baseVitality, 1);
    baseAgility = atLeast(baseAgility, 1);
    baseWits = atLeast(baseWits, 1);
    currentHealth = within(currentHealth, 0, maxHealth);
    currentStamina = within(currentStamina, 0, maxStamina);
    fireworkAvoidance = within(fireworkAvoidance, 1, 50);
    critChance = within(critChance, 1, 50);
}

int CharacterObject::getNextXP(int level) const { return toInt32(level * 100.0); }

// Does nothing at the level cap. While readyToLevelUp is set, experience is still added but no
// second level is given. From level 5 with 580 of 600, a gain of 50 is cut back to 600, the level
// becomes 6 and the recomputation moves the threshold to 700.
void CharacterObject::addXP(int amount) {
    if (characterLevel >= maxCharacterLevel) return;
    currentXP = toInt32(static_cast<double>(currentXP) + amount);
    if (currentXP < nextXP || readyToLevelUp) return;

    // One level per call; the excess is dropped.
    currentXP = nextXP;
    readyToLevelUp = true;
    characterLevel = toInt32(characterLevel + 1.0);
    // The requirement moves up by three levels, from 6 to 9 for instance, and stops at the level
    // cap so that it can still be reached.
    if (characterLevel >= tournamentLevelRequired) {
        readyForTournament = true;
        tournamentLevelRequired = std::min(toInt32(tournamentLevelRequired + 3.0), maxCharacterLevel);
    }
    // The level must already be raised, as every formula reads it. Passing true refills health and
    // stamina even if the record is busy.
    getCurrentStats(true);
    // Assigned, not added, so points left unspent from the last level are lost.
    talentPoints = 3;
}

void CharacterObject::addGold(int amount) {
    addMoney(*this, goldKind(), amount, [this](const Achievements::Entry& e) { requestAchievement(e); });
}

void CharacterObject::addStars(int amount) {
    addMoney(*this, starsKind(), amount, [this](const Achievements::Entry& e) { requestAchievement(e); });
}

// The fraction is cut before adding, so 2.9 counts as 2 and -2.9 as -2. The return value is that
// cut amount, even when the limits let less of it through.
int CharacterObject::changeHonour(double amount) {
    const int cut = toInt32(amount);
    std::int64_t honour = static_cast<std::int64_t>(currentHonour) + cut;
    if (honour > maxHonour) honour = maxHonour;
    if (honour < minHonour) honour = minHonour;
    currentHonour = static_cast<std::int32_t>(honour);

    // One word per 38 points of honour; honour 1000 reaches word 26, so the last of each list is
    // never said.
    const int k = toInt32(roundHalfUp(currentHonour / 38.0));
    // Honour of -190 gives k = -5: no honour word, and notoriety word 5. Honour of -10 rounds to 0
    // and still gets honour word 0. Notoriety uses the size of k, so it is set for either sign.
    if (k < 0) honourString.reset();
    else honourString = tomeOfKnowledge::getHonourGood(k);
    notorietyString = tomeOfKnowledge::getHonourEvil(std::abs(k));
    return cut;
}

// Returns the amount asked for, not the real change: luck 3 with -5 goes to 0 and returns -5.
int CharacterObject::changeLuck(int amount) {
    luck = atLeast(toInt32(static_cast<double>(luck) + amount), 0);
    return amount;
}

// An amount of 0 changes nothing within the limits and simply reports the present word. At 37 of
// 100 the share of 3.7 rounds to word 4.
std::string CharacterObject::changeHunger(double amount) {
    // The wizard keeps his master fed.
    if (amount < 0 && hasEquippedItem("entourage", Entourage::WIZARD)) amount = 0;
    currentHunger += amount;
    if (currentHunger > maxHunger) currentHunger = maxHunger;
    if (currentHunger < 0) currentHunger = 0;
    return tomeOfKnowledge::getHungerWord(wordIndex(currentHunger, maxHunger));
}

std::string CharacterObject::changeFatigue(double amount) {
    // Keeping up with the wizard is twice the work, and twice the rest.
    if (hasEquippedItem("entourage", Entourage::WIZARD)) amount *= 2;
    currentFatigue += amount;
    if (currentFatigue > maxFatigue) currentFatigue = maxFatigue;
    if (currentFatigue < 0) currentFatigue = 0;
    return tomeOfKnowledge::getFatigueWord(wordIndex(currentFatigue, maxFatigue));
}

void CharacterObject::changeStamina(int amount) {
    currentStamina = within(toInt32(static_cast<double>(currentStamina) + amount), 0, maxStamina);
}

void CharacterObject::heal(int amount) {
    currentHealth = toInt32(static_cast<double>(currentHealth) + amount);
    if (currentHealth > maxHealth) currentHealth = maxHealth;
}

// The list is rebuilt from empty, so repeated calls add no duplicates, and a skill above the
// present level disappears.
void CharacterObject::getLevelSkills() {
    skillsArray = Value::array();
    for (const SkillNames::Unlock& u : SkillNames::byLevel)
        if (characterLevel >= u.level) skillsArray.push(Value(u.skill));
}

bool CharacterObject::hasSkill(std::string_view skill) const {
    const ArrayData* list = skillsArray.arrayData();
    if (!list) return false;
    for (const Value& s : list->dense)
        if (s.isString() && s.asString() == skill) return true;
    return false;
}

std::string CharacterObject::getTitle(bool primary, bool secondary) const {
    return tomeOfKnowledge::getRankTitle(characterLevel, primary, secondary);
}

// Base and current value drop together, so the loss shows at once and survives the next
// recomputation. A talent already at 1 is lifted back to 1 by minMaxStats.
std::string CharacterObject::loseRandomTalent() {
    std::string message;
    auto lose = [](std::int32_t& v) { v = toInt32(v - 1.0); };
    switch (randomBetween(1, 4)) {
        case 1:
            lose(baseStrength);
            lose(strength);
            message = "Weaker! 1 Strength lost.";
            break;
        case 2:
            lose(baseVitality);
            lose(vitality);
            message = "Sicklier! 1 Vitality lost.";
            break;
        case 3:
            lose(baseAgility);
            lose(agility);
            message = "Slower! 1 Agility lost.";
            break;
        default:
            lose(baseWits);
            lose(wits);
            message = "Duller! 1 Wits lost.";
            break;
    }
    minMaxStats();
    return message;
}

// Values derived from the talents, such as maximum health, stay as they were until getCurrentStats
// runs.
void CharacterObject::resetTalents() {
    baseStrength = baseVitality = baseAgility = baseWits = 1;
    strength = vitality = agility = wits = 1;
    talentPoints = maxTalentPoints;
}

int CharacterObject::addImpactDamage(int amount) {
    impactDamage = atLeast(toInt32(static_cast<double>(impactDamage) + amount), 1);
    return impactDamage;
}

// Stays within 1 to 99, so 95 with 10 more returns 99.
int CharacterObject::addImpactChance(int amount) {
    impactChance = within(toInt32(static_cast<double>(impactChance) + amount), 1, 99);
    return impactChance;
}

}  // namespace gld
