/*
 * Works out what the weaponsmith says and charges, as functions that keep no state: each looks up
 * or computes what it needs and returns text, a flag or a number. Grades are compared as plain
 * integers, a higher one counting as better, and a weapon's item level doubles as the agility it
 * demands. The description, the dimming and the refusal share one strict test, item level above
 * agility, so they agree on who may wield a weapon.
 */
#include "game/town/WeaponSmithRules.h"

#include <cmath>

#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld {

bool WeaponSmithRules::isKind(std::string_view kind) {
    for (std::string_view k : kKinds)
        if (k == kind) return true;
    return false;
}

std::string WeaponSmithRules::describe(std::string_view kind, int grade, int owned, int agility) {
    const WeaponRecord w = tomeOfKnowledge::weapon(kind, grade);
    const std::string k(kind);
    // Agility equal to the level is enough: level 12 at agility 12 gets the full text, at agility
    // 11 the name and damage stay hidden. This test precedes the ownership ones, so it also
    // applies to the grade already owned.
    if (w.itemLevel > agility) {
        return "??? " + k + "\n\n" + "To wield this weapon you need at least " + std::to_string(w.itemLevel) +
               " agility. ( Yours is " + std::to_string(agility) + ")\n\n" +
               "Cost: " + snippets::addCommas(w.itemValue) + " gold.";
    }
    std::string s = w.itemName + "\n\n" + "Does " + std::to_string(w.damage) + " damage per hit.\n" +
                    "Bonus:" + std::string(w.bonusPenalty) + "\n" + "Required agility: " + std::to_string(w.itemLevel) +
                    "\n\n";
    if (grade == owned) return s + "You currently own this " + k + ".";
    if (grade < owned) return s + "Your " + k + " is better than this one.";
    return s + "Your price, " + snippets::addCommas(w.itemValue) + " gold.";
}

bool WeaponSmithRules::buyDimmed(std::string_view kind, int grade, int owned, int agility) {
    return grade == owned || tomeOfKnowledge::weapon(kind, grade).itemLevel > agility;
}

double WeaponSmithRules::stealAlpha(bool buyIsDimmed, bool priest) {
    if (buyIsDimmed) return 0;
    return priest ? 0.5 : 1;
}

std::string WeaponSmithRules::buyRefusal(std::string_view kind, int grade, int owned, int agility, int gold) {
    const WeaponRecord w = tomeOfKnowledge::weapon(kind, grade);
    // Dimming has two causes, so agility is tested again to pick the line; when both hold, being
    // too slow wins.
    if (buyDimmed(kind, grade, owned, agility)) return std::string(w.itemLevel > agility ? kTooSlow : kAlreadyOwn);
    if (w.itemValue > gold)
        return "The " + w.itemName +
               " costs more than you can afford.\n\nMy apologies, but you're just too poor ... mi'lord.";
    return {};
}

std::string WeaponSmithRules::boughtLine(const std::string& itemName) {
    return "This fine " + itemName +
           " is now yours to keep,\nFrom plains on high to dungeons deep.\nWield it strong and wield it true,\nOr "
           "return here and I'll make another for you.";
}

int WeaponSmithRules::enchantCost(int grade) {
    const double g = grade;
    // Grows with the square of the grade and rounds up to whole stars: grade 1 gives 6.6, so 7,
    // and grade 3 gives 59.4, so 60.
    return static_cast<int>(std::ceil(g * (g * 1.1) * 6));
}

std::string WeaponSmithRules::enchantOffer(std::string_view kind, std::string_view type, int cost) {
    return "To enchant your " + std::string(kind) + " with the power of " + std::string(type) + "'s might,\n\n" +
           std::to_string(cost) + " stars, that alright?";
}

std::string_view WeaponSmithRules::notOwnedLine(std::string_view kind) {
    if (kind == "sword") return "Sorry friend, it's not to be.\n\nYou've no sword in your inventory.";
    if (kind == "axe") return "Sorry friend, it's not to be.\n\nNo axes in your inventory.";
    if (kind == "club") return "Sorry friend, it's not to be.\n\nYou've no club in your inventory.";
    // Bows are the fall-through, so a kind outside kKinds would get this line too.
    return "Sorry friend, it's not to be.\n\nNo bows in your inventory.";
}

}  // namespace gld
