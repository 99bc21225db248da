#pragma once
#include <array>

namespace gld {

// The battle-item numbers that have an entry in the catalogue, in four bands: potions 1-10,
// amulets 101-106, fireworks 201-210 and worn items 301-317. The number is also the frame of the
// item's picture in the battle icon clip. (The file is named for what the numbers are.)
struct SpecialItems {
    // Potions.
    static constexpr int SMALL_HEALING_POTION = 1;
    static constexpr int MEDIUM_HEALING_POTION = 2;
    static constexpr int LARGE_HEALING_POTION = 3;
    static constexpr int LUCK_POTION = 4;
    static constexpr int FOCUS_POTION = 5;
    static constexpr int STAMINA_POTION = 6;
    static constexpr int ELIXR_OF_STRENGTH = 7;
    static constexpr int ELIXR_OF_AGILITY = 8;
    static constexpr int ELIXR_OF_WITS = 9;
    static constexpr int ELIXR_OF_VITALITY = 10;

    // Amulets.
    static constexpr int BAUBLE_OF_TELEPORTING = 101;
    static constexpr int HORN_OF_GUSTS = 102;
    static constexpr int SYMBOL_OF_SUMMONING = 103;
    static constexpr int ARABIAN_SANDS = 104;
    static constexpr int DEVILS_HORSESHOE = 105;
    static constexpr int SHACKLES_OF_BURDEN = 106;

    // Fireworks: firework k is number 200 + k.
    static constexpr int FIRECRACKER_1 = 201;
    static constexpr int FIRECRACKER_2 = 202;
    static constexpr int FIRECRACKER_3 = 203;
    static constexpr int FIRECRACKER_4 = 204;
    static constexpr int FIRECRACKER_5 = 205;
    static constexpr int FIRECRACKER_6 = 206;
    static constexpr int FIRECRACKER_7 = 207;
    static constexpr int FIRECRACKER_8 = 208;
    static constexpr int FIRECRACKER_9 = 209;
    static constexpr int FIRECRACKER_10 = 210;

    // Worn items.
    static constexpr int STRONGMAN_BELT = 301;
    static constexpr int WINGS_OF_SWIFTNESS = 302;
    static constexpr int THE_WISE_BOOK = 303;
    static constexpr int CUP_OF_LIFE = 304;
    static constexpr int BLACK_ZUVUZE_SIGNET = 305;
    static constexpr int THIEF_RING = 306;
    static constexpr int BURRITO_BRACELET = 307;
    static constexpr int IVORY_HORSE = 308;
    static constexpr int SAPPHIRE_NECKLACE = 309;
    static constexpr int RAINBOW_COMB = 310;
    static constexpr int STAG_ANTLERS = 311;
    static constexpr int BANNER_OF_COURAGE = 312;
    static constexpr int SILVER_CROSS = 313;
    static constexpr int GRAIL_ZUVUZE_RING = 314;
    static constexpr int ANKH_AMULET = 315;
    static constexpr int XP_DOUBLER = 316;
    static constexpr int SCROLL_OF_KINGS = 317;

    static constexpr std::array<int, 43> all{1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  101, 102, 103, 104, 105,
                                             106, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 301, 302, 303, 304,
                                             305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317};
};

}  // namespace gld
