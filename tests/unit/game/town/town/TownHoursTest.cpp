/*
 * Checks which town buttons a knight sees by level and hour, and the fixed table they come from.
 * The row helper asks TownHours::shown about each entry of TownHours::buttons and packs the
 * answers into a short string, so a whole town front can be compared at once. No game or knight is
 * needed, as level and hour are passed in directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/town/TownHours.h"

namespace gld {
namespace {

// The row of buttons a knight sees, in the order they are made: B Battle, A Armoury, W Weapons,
// T Tavern, L Alchemist, D Adventure; '-' a hidden one.
std::string row(int level, int hour) {
    static const char kLetters[] = "BAWTLD";
    std::string out;
    int i = 0;
    for (const auto& b : TownHours::buttons()) {
        // Letters are matched by position, so kLetters must follow the table's order and have a
        // letter for each button. Level 1 at hour 6 gives \"B-W---\".
        out += TownHours::shown(b.name, level, hour) ? kLetters[i] : '-';
        ++i;
    }
    return out;
}

TEST(TownHours, TheButtonsByHourAndLevel) {
    struct Case {
        int hour;
        const char* level1;
        const char* level2;
        const char* level3;
    };
    // The hours sit on both sides of each change: 5 and 6, 6 and 7, 17 and 18, 20 and 21. Armoury
    // appears from level 2 and Alchemist from level 3, while at level 1 Adventure shows only in
    // the rows for 0 and 5.
    const Case cases[] = {
        {0, "-----D", "-----D", "-----D"},  {5, "-----D", "-----D", "-----D"},  {6, "B-W---", "BAW--D", "BAW-LD"},
        {7, "B-WT--", "BAWT-D", "BAWTLD"},  {17, "B-WT--", "BAWT-D", "BAWTLD"}, {18, "--WT--", "-AWT-D", "-AWTLD"},
        {20, "--WT--", "-AWT-D", "-AWTLD"}, {21, "---T--", "---T-D", "---T-D"}, {23, "---T--", "---T-D", "---T-D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row(1, c.hour), c.level1) << "hour " << c.hour;
        EXPECT_EQ(row(2, c.hour), c.level2) << "hour " << c.hour;
        EXPECT_EQ(row(3, c.hour), c.level3) << "hour " << c.hour;
    }
}

TEST(TownHours, TheSixButtonsAreMadeInTheirOrderWithTheirCaptions) {
    const char* names[] = {"buttonCompete", "buttonArmourer",   "buttonWeaponSmith",
                           "buttonTavern",  "buttonBattleShop", "buttonAdventure"};
    const char* labels[] = {"Battle", "Armoury", "Weapons", "Tavern", "Alchemist", "Adventure"};
    const char* icons[] = {"tournament", "armoury", "buyAxe", "tavern", "battleInv", "adventure"};
    // The loop runs over the real table, so the three arrays need an entry for every button in it.
    for (std::size_t i = 0; i < TownHours::buttons().size(); ++i) {
        EXPECT_EQ(TownHours::buttons()[i].name, names[i]);
        EXPECT_EQ(TownHours::buttons()[i].label, labels[i]);
        EXPECT_EQ(TownHours::buttons()[i].icon, icons[i]);
    }
}

TEST(TownHours, AnHourOffTheClockReadsAsItsNearestEnd) {
    for (int level : {1, 2, 3}) {
        EXPECT_EQ(row(level, -4), row(level, 0));
        // 24 must not wrap round to midnight: at level 1 that would show Adventure, where 23 shows
        // the Tavern.
        EXPECT_EQ(row(level, 24), row(level, 23));
        EXPECT_EQ(row(level, 1000), row(level, 23));
    }
}

}  // namespace
}  // namespace gld
