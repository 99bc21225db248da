#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// The texts the record pages of the character sheet fill in, as plain functions of the numbers
// they show, so the pages stay a matter of placing them.
class SheetTexts {
public:
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kGreen = 0x00FF00;
    static constexpr std::uint32_t kRed = 0xFF0000;
    // Chances print as "MAX" from this value up.
    static constexpr int kMaxChance = 50;
    static constexpr int kAchievementCount = 178;

    // A bar's width for current over maximum: twice the percentage, 0..200; a maximum of 0 (or
    // anything that gives no number) an empty bar.
    static double barWidth(double current, double maximum);
    // White at the base value, green above it, red below it.
    static std::uint32_t statColour(int value, int base);

    // The Stats page.
    static std::string vitalText(int current, int maximum);  // "35 / 35"
    static std::string levelText(int level, const std::string& nickname, const std::string& title);
    static std::string chanceText(int value, const std::string& what);  // "12% Critical hit chance"
    static std::string xpText(int current, int next);

    // The Armour page: a piece's name and, when it gives armour, its armour line.
    static std::string armourText(const std::string& itemName, int pieceMaxArmour, int current, int maximum);
    struct WeaponTexts {
        std::string a;
        std::string b;
    };
    // The weapon lines for the weapon record's name, level, base damage and bonus text, the
    // knight's total damage, strength and enchantment.
    static WeaponTexts weaponTexts(const std::string& name, int itemLevel, int baseDamage,
                                   const std::string& bonusPenalty, int damage, int strength,
                                   const std::string& enchantment);

    // The Misc page.
    static std::string horseName(const std::string& name);
    static std::string horseDescription(const Value& age, const std::string& colour, const std::string& type);
    // The career percentages, or a negative number when the line is left out.
    static double attackSuccess(double hits, double misses);
    static double defenceSuccess(double defended, double against);
    struct Career {
        double achievements = 0;
        double days = 0;
        double tournament = 1;
        double wins = 0, losses = 0, bestStreak = 0, deaths = 0;
        double biggestMelee = 0, biggestRanged = 0;
        double hits = 0, misses = 0, defended = 0, against = 0;
        double goldEarnt = 0, goldSpent = 0, starsEarnt = 0, starsSpent = 0;
    };
    static Career careerOf(const CharacterObject& knight);
    static std::string careerText(const Career& c);

    // A whole number as the page prints it (a real without trailing zeros).
    static std::string number(double d);
};

}  // namespace gld
