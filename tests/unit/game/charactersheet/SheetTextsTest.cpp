/*
 * Checks the texts, colours and bar widths shown on the sheet, all worked out from plain numbers
 * and strings without a screen. The exact wording counts, line breaks included. Much of the care
 * goes to the edges: empty or impossible vitals, bare fists, chances at their limit and a career
 * without a single fight, where a plain division would not give a finite number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/charactersheet/SheetTexts.h"

namespace gld {
namespace {

TEST(SheetTextsTest, BarsAreTwiceThePercentageWithinTheTrack) {
    struct Case {
        double current, maximum, width;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The percentage is cut to two decimals before it is doubled: 1 of 3 is 33.33, hence 66.66 and
    // not 66.67. More than the maximum stops at 200. Negative, infinite or NaN input, and a
    // maximum of zero or less, give an empty bar.
    const Case cases[] = {
        {35, 35, 200}, {0, 35, 0},  {1, 3, 66.66}, {70, 35, 200}, {-5, 35, 0},  {5, 0, 0},
        {0, 0, 0},     {5, -10, 0}, {nan, 10, 0},  {5, inf, 0},   {inf, 10, 0},
    };
    for (const Case& c : cases) {
        const double w = SheetTexts::barWidth(c.current, c.maximum);
        EXPECT_TRUE(std::isfinite(w)) << c.current << " / " << c.maximum;
        EXPECT_NEAR(w, c.width, 1e-9) << c.current << " / " << c.maximum;
    }
}

// White when the stat equals its base, green when it is above and red when it is below.
TEST(SheetTextsTest, StatColoursCompareWithTheBase) {
    EXPECT_EQ(SheetTexts::statColour(5, 5), 0xFFFFFFu);
    EXPECT_EQ(SheetTexts::statColour(6, 5), 0x00FF00u);
    EXPECT_EQ(SheetTexts::statColour(4, 5), 0xFF0000u);
}

TEST(SheetTextsTest, StatsPageLines) {
    EXPECT_EQ(SheetTexts::vitalText(35, 35), "35 / 35");
    EXPECT_EQ(SheetTexts::vitalText(0, 0), "0 / 0");
    EXPECT_EQ(SheetTexts::levelText(3, "", "Hedge Zuvuze"), "Level 3 Hedge Zuvuze");
    // A nickname is set in quotes and moves the level into the middle of the line; an empty one
    // leaves the line to begin with the level.
    EXPECT_EQ(SheetTexts::levelText(3, "the Bold", "Hedge Zuvuze"), "'the Bold' , level 3 Hedge Zuvuze");
    EXPECT_EQ(SheetTexts::chanceText(49, "Firework avoidance"), "49% Firework avoidance");
    // From 50 upwards the number gives way to MAX, so 49 is the last figure to be shown.
    EXPECT_EQ(SheetTexts::chanceText(50, "Firework avoidance"), "MAX Firework avoidance");
    EXPECT_EQ(SheetTexts::chanceText(51, "Critical hit chance"), "MAX Critical hit chance");
    EXPECT_EQ(SheetTexts::xpText(12, 200), "12 of\n200");
}

TEST(SheetTextsTest, ArmourLinesOnlyForPiecesThatGiveArmour) {
    // The zero after the name stands for no piece worn, and the armour line is left out instead of
    // showing 0/0.
    EXPECT_EQ(SheetTexts::armourText("No Helmet", 0, 0, 0), "No Helmet");
    EXPECT_EQ(SheetTexts::armourText("Iron Pot", 1, 12, 17), "Iron Pot\n12/17 armour");
}

TEST(SheetTextsTest, WeaponLinesByCase) {
    struct Case {
        const char* enchantment;
        int itemLevel;
        const char* a;
        const char* b;
    };
    // A plain weapon splits its 21 damage into 14 of its own and 7 from strength. Fire raises the
    // total, while ice keeps it and adds a note on armour. At item level 0 or below, the weapon's
    // name and enchantment are ignored and fists are shown.
    const Case cases[] = {
        {"none", 2, "Short Sword", "21 damage\n14 dmg +7 str bonus\n+5% crit"},
        {"fire", 2, "Fire Short Sword", "27 damage\n"},  // 21 × 1.25 = 26.25, up
        {"ice", 2, "Ice Short Sword", "21 dmg +50% vs arm\n"},
        {"fire", 0, "Fists", "21 total damage\n"},
        {"none", -1, "Fists", "21 total damage\n"},
    };
    for (const Case& c : cases) {
        const auto t = SheetTexts::weaponTexts("Short Sword", c.itemLevel, 14, "+5% crit", 21, 7, c.enchantment);
        EXPECT_EQ(t.a, c.a) << c.enchantment << " " << c.itemLevel;
        EXPECT_EQ(t.b, c.b) << c.enchantment << " " << c.itemLevel;
    }
}

TEST(SheetTextsTest, HorseLines) {
    EXPECT_EQ(SheetTexts::horseName("Biscuit"), "Your horse, Biscuit");
    EXPECT_EQ(SheetTexts::horseDescription(Value(4), "dark brown", "Pony"), "A 4 year old dark brown Pony.\n\n");
}

TEST(SheetTextsTest, CareerOfANewKnight) {
    SheetTexts::Career c;
    c.days = 1;
    // The whole text is compared, which also fixes the order of the lines. There is no attack
    // success line, as he has not attacked yet, while defence still shows 0 %.
    EXPECT_EQ(SheetTexts::careerText(c),
              "Achievements: 0 of 178\n"
              "Questing for 1 days.\n"
              "No tournaments won\n"
              "Fight record: 0 wins, 0 losses\n"
              "Best winning streak: 0 wins\n"
              "Times killed: 0\n"
              "Biggest melee hit: 0 damage\n"
              "Biggest ranged hit: 0 damage\n"
              "Career defence success: 0 %\n"
              "Total gold earnt: 0\n"
              "Total gold spent: 0\n"
              "Total stars earnt: 0\n"
              "Total stars spent: 0\n");
}

TEST(SheetTextsTest, CareerOfAVeteran) {
    SheetTexts::Career c;
    c.achievements = 12;
    c.days = 40;
    // The tournament number is one ahead of the wins: 3 here reads as two won.
    c.tournament = 3;
    c.wins = 20;
    c.losses = 4;
    c.hits = 2;
    c.misses = 1;
    c.defended = 1;
    c.against = 3;
    const std::string text = SheetTexts::careerText(c);
    EXPECT_NE(text.find("Achievements: 12 of 178\n"), std::string::npos);
    EXPECT_NE(text.find("Tournaments won: 2\n"), std::string::npos);
    EXPECT_NE(text.find("Fight record: 20 wins, 4 losses\n"), std::string::npos);
    // Two hits and one miss make 2 of 3, rounded to two decimals.
    EXPECT_NE(text.find("Career attack success: 66.67 %\n"), std::string::npos);
    // Defended attacks are counted once: 1 of 3.
    EXPECT_NE(text.find("Career defence success: 33.33 %\n"), std::string::npos);
}

TEST(SheetTextsTest, CareerPercentagesNeverGoNonFinite) {
    // With no attacks at all the result is negative, which no real percentage can be, so it can be
    // told from a true 0 %. Defence answers 0 in the same case.
    EXPECT_LT(SheetTexts::attackSuccess(0, 0), 0);
    EXPECT_EQ(SheetTexts::defenceSuccess(0, 0), 0);
    EXPECT_EQ(SheetTexts::defenceSuccess(5, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(SheetTexts::attackSuccess(3, 0), 100);
}

}  // namespace
}  // namespace gld
