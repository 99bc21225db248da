/*
 * Turns a knight's numbers into the strings, colours and bar widths of the character sheet. The
 * functions keep no state, and the numbers in the texts pass through number(), so formatting and
 * the handling of damaged values sit in one place. The career block takes two steps: careerOf
 * copies the record into a plain Career, and careerText prints that copy without needing the
 * record.
 */
#include "game/charactersheet/SheetTexts.h"

#include <cmath>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/widgets/FoodSleepPanel.h"
#include "platform/values/NumberFormat.h"

namespace gld {

double SheetTexts::barWidth(double current, double maximum) {
    // A maximum of nought (or a damaged one) would give an infinite share: the bar stays empty.
    if (!std::isfinite(current) || !std::isfinite(maximum) || maximum <= 0) return 0;
    return FoodSleepPanel::barWidth(current, maximum);
}

std::uint32_t SheetTexts::statColour(int value, int base) {
    if (value > base) return kGreen;
    if (value < base) return kRed;
    return kWhite;
}

// NaN and infinity print as "0", so a damaged record never shows them on the page.
std::string SheetTexts::number(double d) { return std::isfinite(d) ? formatNumber(d) : "0"; }

std::string SheetTexts::vitalText(int current, int maximum) { return number(current) + " / " + number(maximum); }

// Without a nickname level 3 gives "Level 3 " and the title; with the nickname Red it gives "'Red'
// , level 3 " and the title.
std::string SheetTexts::levelText(int level, const std::string& nickname, const std::string& title) {
    if (nickname.empty()) return "Level " + number(level) + " " + title;
    return "'" + nickname + "' , level " + number(level) + " " + title;
}

// The cap is inclusive: 49 prints as "49% " and the text, 50 as "MAX " and the text, without the
// number.
std::string SheetTexts::chanceText(int value, const std::string& what) {
    if (value >= kMaxChance) return "MAX " + what;
    return number(value) + "% " + what;
}

std::string SheetTexts::xpText(int current, int next) { return number(current) + " of\n" + number(next); }

// The piece's own maximum only decides whether the second line appears; the figures printed there
// are current and maximum.
std::string SheetTexts::armourText(const std::string& itemName, int pieceMaxArmour, int current, int maximum) {
    if (pieceMaxArmour <= 0) return itemName;
    return itemName + "\n" + number(current) + "/" + number(maximum) + " armour";
}

// The cases are tried in order and the first match returns. A level of 0 or less means bare fists
// and wins over any enchantment, and only a weapon without enchantment gets the breakdown into
// base damage, strength and bonus text.
SheetTexts::WeaponTexts SheetTexts::weaponTexts(const std::string& name, int itemLevel, int baseDamage,
                                                const std::string& bonusPenalty, int damage, int strength,
                                                const std::string& enchantment) {
    if (itemLevel <= 0) return {"Fists", number(damage) + " total damage\n"};
    // Fire raises the printed damage by a quarter, rounded up: 10 gives 12.5 and prints 13.
    if (enchantment == "fire")
        return {"Fire " + name, number(std::ceil(static_cast<double>(damage) * 1.25)) + " damage\n"};
    // Ice leaves the printed number as it is and states its effect in words only.
    if (enchantment == "ice") return {"Ice " + name, number(damage) + " dmg +50% vs arm\n"};
    // An enchantment may be absent as an empty string or as the word "none"; any other name is put
    // before the weapon's with its first letter in upper case.
    if (!enchantment.empty() && enchantment != "none")
        return {snippets::firstToUpper(enchantment) + " " + name, number(damage) + " damage\n"};
    return {name, number(damage) + " damage\n" + number(baseDamage) + " dmg +" + number(strength) + " str bonus\n" +
                      bonusPenalty};
}

std::string SheetTexts::horseName(const std::string& name) { return "Your horse, " + name; }

// The age may be a number or something else; a number goes through the page's formatting, the rest
// through its own text form.
std::string SheetTexts::horseDescription(const Value& age, const std::string& colour, const std::string& type) {
    const std::string years = age.isNumber() ? number(age.toNumber()) : age.toString();
    return "A " + years + " year old " + colour + " " + type + ".\n\n";
}

// Three hits and one miss give 3 / 4 = 75; one hit and two misses give 33.33. A knight who never
// attacked gets -1, which careerText takes as the sign to leave the line out.
double SheetTexts::attackSuccess(double hits, double misses) {
    const double all = hits + misses;
    // Written as a negated comparison so that NaN is caught too: every comparison with NaN is
    // false.
    if (!(all > 0) || !std::isfinite(all)) return -1;
    return snippets::roundToDecimal(hits / all * 100, 2);
}

// Two defended out of eight attacks give 25. With no attacks the result is 0 and not -1, so the
// defence line is printed even for a knight who was never attacked.
double SheetTexts::defenceSuccess(double defended, double against) {
    // Defended attacks are among the attacks against the knight: counting them again in the
    // divisor (as an old formula did) would understate every defence.
    if (!(against > 0) || !std::isfinite(against) || !std::isfinite(defended)) return 0;
    return snippets::roundToDecimal(defended / against * 100, 2);
}

SheetTexts::Career SheetTexts::careerOf(const CharacterObject& k) {
    Career c;
    // A record whose achievements are not an array keeps the default count of 0.
    if (k.achievementsEarnt.isArray()) c.achievements = static_cast<double>(k.achievementsEarnt.length());
    c.days = k.totalDays;
    c.tournament = k.currentTournament;
    c.wins = k.wins;
    c.losses = k.losses;
    c.bestStreak = k.bestWinningStreak;
    c.deaths = k.totalDeaths;
    c.biggestMelee = k.biggestHitMelee;
    c.biggestRanged = k.biggestHitRanged;
    c.hits = k.totalHits;
    c.misses = k.totalMisses;
    c.defended = k.totalAttacksDefended;
    c.against = k.totalAttacksAgainst;
    c.goldEarnt = k.totalGoldEarnt;
    c.goldSpent = k.totalGoldSpent;
    c.starsEarnt = k.totalStarsEarnt;
    c.starsSpent = k.totalStarsSpent;
    return c;
}

// Each entry ends in a newline, the last one included. The order of the calls is the order on the
// page.
std::string SheetTexts::careerText(const Career& c) {
    std::string s;
    auto line = [&s](const std::string& l) { s += l + "\n"; };
    line("Achievements: " + number(c.achievements) + " of " + number(kAchievementCount));
    line("Questing for " + number(c.days) + " days.");
    // The field holds the tournament now being played, counted from 1, so the number won is one
    // less: 3 prints as 2 won, and 1 as none.
    line(c.tournament > 1 ? "Tournaments won: " + number(c.tournament - 1) : "No tournaments won");
    line("Fight record: " + number(c.wins) + " wins, " + number(c.losses) + " losses");
    line("Best winning streak: " + number(c.bestStreak) + " wins");
    line("Times killed: " + number(c.deaths));
    line("Biggest melee hit: " + number(c.biggestMelee) + " damage");
    line("Biggest ranged hit: " + number(c.biggestRanged) + " damage");
    if (const double a = attackSuccess(c.hits, c.misses); a >= 0) line("Career attack success: " + number(a) + " %");
    line("Career defence success: " + number(defenceSuccess(c.defended, c.against)) + " %");
    line("Total gold earnt: " + number(c.goldEarnt));
    line("Total gold spent: " + number(c.goldSpent));
    line("Total stars earnt: " + number(c.starsEarnt));
    line("Total stars spent: " + number(c.starsSpent));
    return s;
}

}  // namespace gld
