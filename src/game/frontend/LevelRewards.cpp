/*
 * Turns a knight's level into a reward row and applies that row to the record. rowFor clamps the
 * level, then tests fixed sets of levels until one matches; levels in no set get a stars bonus.
 * Building a row changes nothing in the record, so a row can be shown first and handed to grant
 * afterwards. That order matters, because the slot texts and the new arena's number are worked out
 * from the counts before the grant. The horse gift is a separate call that grant does not make.
 */
#include "game/frontend/LevelRewards.h"

#include <algorithm>
#include <array>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/ScreenNames.h"
#include "game/tomes/Arenas.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

using SN = ScreenNames;

// One entry of the table below: level is the key, and the other three are copied into the reward
// row. Levels must be unique and absent from the tests that rowFor makes earlier, since the first
// match wins; an entry for level 10 or 15 would never be reached.
struct Announcement {
    int level;
    std::string_view icon;
    std::string_view heading;
    std::string_view subText;
};

// The shops that open by level and the battle skills, each with the button whose picture shows it.
constexpr std::array<Announcement, 12> kAnnouncements{{
    {2, ButtonName::BUY_HELMET, "New shop unlocked: Armoury!",
     "You can now visit the armoury. At the armoury you can purchase armour, helmets, capes and shields to protect "
     "you in battle."},
    {3, ButtonName::BUY_POTIONS, "New shop unlocked: Alchemist!",
     "You can now visit the alchemist! At the alchemist you can buy many interesting items that will aid you in "
     "combat."},
    {4, ButtonName::PUSH_LUCK, "New battle skill unlocked: Push Luck!",
     "Uses 1 LUCK point and makes you more lucky for 2 turns. Lucky characters hit more often and for more damage, "
     "heal faster and are harder to hit."},
    {6, ButtonName::TAUNT, "New battle skill unlocked: Taunt!",
     "Yell carefully worded at threats and taunts at your enemy. Taunts can enrage, terrify or even cause physical "
     "damage to your foes."},
    {8, ButtonName::GRAPPLE, "New battle skill unlocked: Grapple!",
     "If you are within melee range of your enemy, grappling will allow you to grab and swing them around so you "
     "switch places."},
    {9, ButtonName::DESTROY, "New battle skill unlocked: Coup De Fart!",
     "Whenever your enemy reaches 10% or lower health, you can now unleash a devastating fart. This fart has a 50% "
     "chance of killing your foe instantly or doing damage to you instead."},
    {11, ButtonName::SWITCH_WEAPON_MELEE, "New battle skill unlocked: Switch Weapon!",
     "You can now switch weapons in the middle of a battle. Want to use a bow? No problem. Switching weapons takes "
     "one turn."},
    {12, ButtonName::CHARGE_UP_ONE, "New battle skill unlocked: Smite!",
     "This melee attack takes three turns to charge up, but once unleashed it has an 80% chance of hitting for "
     "severe damage."},
    {16, ButtonName::RAINMAKER, "New battle skill unlocked: Rainmaker!",
     "A powerful ranged attack that has 90% change of hitting but can only be used when your stamina is at least 3 "
     "quarters full."},
    {17, ButtonName::CLEAVE, "New battle skill unlocked: Cleave!",
     "This powerful melee attack has 90% chance of hitting but also does great damage to you each time you perform "
     "it."},
    {19, ButtonName::BASH, "New battle skill unlocked: Point Blank!",
     "You can now shoot ranged weapons from point blank range. These attacks act just like a NORMAL melee attack "
     "with a base 50% chance to hit."},
    {21, ButtonName::BLOCK, "New battle skill unlocked: Sacrifice!",
     "Sacrifice a third of your armour to regain a third of your health. Only works if you're next to your foe and "
     "you have at least 33% armour."},
}};

bool isOneOf(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Integer division rounded up, for a numerator of zero or more and a positive denominator. Level
// 31 gives 31 * 3 = 93, and (93 + 1) / 2 = 47 stars, where plain division would give 46.
int ceilDiv(int numerator, int denominator) { return (numerator + denominator - 1) / denominator; }

}  // namespace

// Levels inside the range pass through untraced; 0 becomes 1 and 51 becomes 50, each with a trace
// line.
int LevelRewards::clampLevel(int level) {
    if (level >= kFirstLevel && level <= kLastLevel) return level;
    const int bound = level < kFirstLevel ? kFirstLevel : kLastLevel;
    Trace::line("level rewards: there is no level " + std::to_string(level) + "; level " + std::to_string(bound) +
                "'s reward stands in");
    return bound;
}

LevelRewards::Counts LevelRewards::countsOf(const CharacterObject& knight) {
    return Counts{knight.maxBattleEquippedSlots, knight.maxEntourageEquippedSlots, knight.maxArenas};
}

LevelRewards::Row LevelRewards::rowFor(const CharacterObject& knight) {
    return rowFor(knight.characterLevel, countsOf(knight));
}

// Each branch fills the row and returns, and the sets of levels do not overlap, so a level gets
// one kind of reward. LEVELUP_MENU, set at the top, stays the next screen unless a branch replaces
// it.
LevelRewards::Row LevelRewards::rowFor(int requested, const Counts& counts) {
    Row row;
    const int level = clampLevel(requested);
    row.level = level;
    row.nextScreen = SN::LEVELUP_MENU;
    if (level == 1) {
        row.frame = 10;
        row.heading = "The King gives you 500 gold and a gift:";
        row.subText = "Sharp sword, sturdy shield or a fine horse?";
        row.gold = 500;
        row.gifts = true;
        return row;
    }
    // Level 20, for example, gives 20 * 500 = 10,000 gold and 20 * 5 / 2 = 50 stars.
    if (level % 10 == 0) {
        row.frame = 8;
        row.gold = level * 500;
        row.stars = ceilDiv(level * 5, 2);
        row.heading = "New order: " + tomeOfKnowledge::getRankTitle(level, true, false);
        row.subText = "You have been presented with a gift of " + std::to_string(row.gold) + " gold and " +
                      std::to_string(row.stars) + " stars.";
        return row;
    }
    // Level 45 is not in this list and falls through to the stars bonus at the end.
    if (isOneOf(level, {5, 15, 25, 35})) {
        row.frame = 2;
        row.battleSlots = 1;
        row.heading = "Extra battle slot unlocked!";
        // The count is the one before the grant, so the text adds the new slot itself: a knight
        // with 1 slot reads 2. A row built after grant would promise one too many.
        row.subText = "You can now carry " + std::to_string(counts.maxBattleEquippedSlots + 1) + " items into battle.";
        return row;
    }
    for (const Announcement& a : kAnnouncements) {
        if (a.level != level) continue;
        row.frame = 1;
        row.icon = a.icon;
        row.heading = std::string(a.heading);
        row.subText = std::string(a.subText);
        // Level 9 keeps its skill announcement but also asks for a nickname, so its next screen
        // differs.
        if (level == 9) {
            row.addNickname = true;
            row.nextScreen = SN::NICKNAME_MENU;
        }
        return row;
    }
    if (isOneOf(level, {14, 24, 34, 44})) {
        row.frame = 2;
        row.entourageSlots = 1;
        row.heading = "Extra entourage slot unlocked!";
        row.subText = "You can now have " + std::to_string(counts.maxEntourageEquippedSlots + 1) + " active followers.";
        return row;
    }
    if (isOneOf(level, {22, 32, 42})) {
        row.frame = 7;
        row.heading = "Firework avoidance increased!";
        row.subText = "Your chance to avoid attacks from fireworks in battle went up by 10%.";
        return row;
    }
    if (isOneOf(level, {26, 36, 46})) {
        row.frame = 6;
        row.heading = "Critical hit increased!";
        row.subText = "Your chance to inflict critical hits in battle went up by 5%.";
        return row;
    }
    if (isOneOf(level, {7, 13, 18, 23, 27, 38})) {
        row.frame = 9;
        // The arena's number comes from the knight's own count, not from the level: with maxArenas
        // at 2 the row opens arena 3, whichever of these levels it is.
        row.newArena = counts.maxArenas + 1;
        row.heading = "New arena unlocked: " + Arenas::arenaName(row.newArena) + "!";
        row.subText = "A new arena is now available for knights to duel in!";
        row.nextScreen = SN::DUNGEON_PREVIEW_MENU;
        return row;
    }
    if (level == 29) {
        row.frame = 11;
        row.heading = "Horse Upgraded!";
        row.subText = "Your horse can now be upgraded to a fantasy steed!";
        row.upgradeHorse = true;
        row.nextScreen = SN::UPGRADE_HORSE_MENU;
        return row;
    }
    // Levels that no test above matched, such as 28: 28 * 3 = 84, which gives 42 stars.
    row.frame = 5;
    row.stars = ceilDiv(level * 3, 2);
    row.heading = "Stars bonus!";
    row.subText = "A superstar knight needs stars. Here is " + std::to_string(row.stars) + " to spend!";
    return row;
}

// Gold, stars and slots are added, so granting the same row twice pays twice; the arena is
// assigned and would stay the same. The gifts, addNickname and upgradeHorse flags are not acted on
// here and are left to the caller.
void LevelRewards::grant(const Row& row, CharacterObject& knight) {
    if (row.gold > 0) knight.addGold(row.gold);
    if (row.stars > 0) knight.addStars(row.stars);
    knight.maxBattleEquippedSlots += row.battleSlots;
    knight.maxEntourageEquippedSlots += row.entourageSlots;
    // Zero means no new arena, and must not overwrite the knight's count.
    if (row.newArena > 0) {
        knight.maxArenas = row.newArena;
        knight.myNewArena = row.newArena;
    }
}

bool LevelRewards::giveFirstStableHorse(CharacterObject& knight) {
    tomeOfTime::setupHorses();
    const auto& stock = tomeOfTime::horsesForSaleToday;
    // An empty stock and an empty first place both end here, before the record is touched, so the
    // knight keeps whatever horse he had.
    if (stock.empty() || !stock.front()) {
        Trace::line("level rewards: the stable has no horse to give");
        return false;
    }
    // The clone is the knight's own horse, separate from the one in the shared stock.
    knight.horseObject = stock.front()->clone();
    knight.ownsHorse = true;
    return true;
}

}  // namespace gld
