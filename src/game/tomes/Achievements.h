/*
 * Gives each achievement a compile-time handle that holds nothing but a table index. The handles
 * can be passed around by value, and the id, name, title and text are looked up in the table and
 * text store of Achievements.cpp only when asked for. Because the constants here and the rows
 * there are matched by position alone, the two lists must keep the same order and length. byName
 * and all() produce the same handles at run time, and an Entry turns into a Value list where one
 * is expected.
 */
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// The game's 178 achievements. Each is a constant entry named after its condition; the screen or
// record that sees the condition met hands the entry, whole, to doAchievement. An entry reads as
// the list [id, title, text]. Ids run 1 to 177 in table order, except that GOURD_SCORE_50 and
// GOURD_SCORE_100 share 168, so whichever is earned first also stands for the other. The titles
// (all distinct) and texts live in assets/data/achievements/achievements.json.
class Achievements {
public:
    // Sizes the name table, both text arrays and the array from all(). Raise it together with a
    // new constant and its table row: a row too many will not compile, but a row too few leaves an
    // empty name with id 0.
    static constexpr std::size_t totalEntries = 178;

    // One entry: its place in the table. Converts to a new [id, title, text] list on every use.
    struct Entry {
        // Counts from 0, so valid values are 0 to 177. The accessors trace a larger one and read
        // slot 0 instead.
        std::size_t slot;

        // Read from the table without loading the text file, as is name().
        int id() const;
        std::string_view name() const;  // the constant's name, e.g. "CATCH_10_FISH"
        // The first call may read the JSON file, so it can be slower than later ones; the returned
        // reference is into shared storage that loadTexts rewrites.
        const std::string& title() const;
        const std::string& text() const;
        Value toValue() const;
        // Left implicit so that an Entry can be passed directly where a Value is wanted.
        operator Value() const { return toValue(); }
    };

    // Each number is the zero-based row in kTable, not the id: CATCH_10_FISH is slot 0 with id 1.
    // Inserting a constant in the middle shifts the slot of every one after it; appending at the
    // end leaves them alone.
    static constexpr Entry CATCH_10_FISH{0};
    static constexpr Entry CATCH_100_FISH{1};
    static constexpr Entry CATCH_500_FISH{2};
    static constexpr Entry CATCH_RAINBOW_EEL{3};
    static constexpr Entry EAT_10_MEALS{4};
    static constexpr Entry EAT_100_MEALS{5};
    static constexpr Entry EAT_500_MEALS{6};
    static constexpr Entry SURVIVE_ONE_WEEK{7};
    static constexpr Entry SURVIVE_ONE_MONTH{8};
    static constexpr Entry SURVIVE_ONE_YEAR{9};
    static constexpr Entry EAT_FAVOURITE_FOOD{10};
    static constexpr Entry EAT_ALLERGIC_FOOD{11};
    static constexpr Entry CINDERVALE{12};
    static constexpr Entry WIN_TOURNAMENT{13};
    static constexpr Entry WIN_ALL_TOURNAMENTS{14};
    static constexpr Entry GET_FIRST_CASTLE_PIECE{15};
    static constexpr Entry GET_LAST_CASTLE_PIECE{16};
    // Slots 17 to 41 hold the battle record, with thresholds rising inside each group. The FIGHT
    // group starts at 25, not 10, so it has five entries where the WIN and LOSE totals have six.
    static constexpr Entry WIN_5_IN_A_ROW{17};
    static constexpr Entry WIN_10_IN_A_ROW{18};
    static constexpr Entry WIN_25_IN_A_ROW{19};
    static constexpr Entry WIN_50_IN_A_ROW{20};
    static constexpr Entry WIN_10_BATTLES{21};
    static constexpr Entry WIN_25_BATTLES{22};
    static constexpr Entry WIN_50_BATTLES{23};
    static constexpr Entry WIN_100_BATTLES{24};
    static constexpr Entry WIN_500_BATTLES{25};
    static constexpr Entry WIN_1000_BATTLES{26};
    static constexpr Entry FIGHT_25_BATTLES{27};
    static constexpr Entry FIGHT_50_BATTLES{28};
    static constexpr Entry FIGHT_100_BATTLES{29};
    static constexpr Entry FIGHT_500_BATTLES{30};
    static constexpr Entry FIGHT_1000_BATTLES{31};
    static constexpr Entry LOSE_5_IN_A_ROW{32};
    static constexpr Entry LOSE_10_IN_A_ROW{33};
    static constexpr Entry LOSE_25_IN_A_ROW{34};
    static constexpr Entry LOSE_50_IN_A_ROW{35};
    static constexpr Entry LOSE_10_BATTLES{36};
    static constexpr Entry LOSE_25_BATTLES{37};
    static constexpr Entry LOSE_50_BATTLES{38};
    static constexpr Entry LOSE_100_BATTLES{39};
    static constexpr Entry LOSE_500_BATTLES{40};
    static constexpr Entry LOSE_1000_BATTLES{41};
    static constexpr Entry STEAL_SOMETHING{42};
    static constexpr Entry STEAL_10_THINGS{43};
    static constexpr Entry STEAL_50_THINGS{44};
    static constexpr Entry JAILED_5_TIMES{45};
    static constexpr Entry JAILED_10_TIMES{46};
    static constexpr Entry DAPPER_GENT{47};
    static constexpr Entry ARCHERY_BULLSEYES_1{48};
    static constexpr Entry ARCHERY_BULLSEYES_10{49};
    static constexpr Entry ARCHERY_BULLSEYES_50{50};
    static constexpr Entry ARCHERY_WINSTREAK_5{51};
    static constexpr Entry ARCHERY_WINSTREAK_10{52};
    static constexpr Entry ARCHERY_WINSTREAK_50{53};
    static constexpr Entry ARCHERY_WINS_1{54};
    static constexpr Entry ARCHERY_WINS_10{55};
    static constexpr Entry ARCHERY_WINS_50{56};
    static constexpr Entry ARCHERY_LOSSES_10{57};
    static constexpr Entry ARCHERY_LOSSES_50{58};
    static constexpr Entry ARCHERY_LOSING_STREAK_5{59};
    static constexpr Entry ARCHERY_LOSING_STREAK_10{60};
    static constexpr Entry ARCHERY_LOSING_STREAK_50{61};
    // Jousting repeats the archery groups in the same order but without bullseyes, so a shared
    // name lies 11 slots further on: ARCHERY_WINSTREAK_5 is 51 and JOUSTING_WINSTREAK_5 is 62.
    static constexpr Entry JOUSTING_WINSTREAK_5{62};
    static constexpr Entry JOUSTING_WINSTREAK_10{63};
    static constexpr Entry JOUSTING_WINSTREAK_50{64};
    static constexpr Entry JOUSTING_WINS_1{65};
    static constexpr Entry JOUSTING_WINS_10{66};
    static constexpr Entry JOUSTING_WINS_50{67};
    static constexpr Entry JOUSTING_LOSSES_10{68};
    static constexpr Entry JOUSTING_LOSSES_50{69};
    static constexpr Entry JOUSTING_LOSING_STREAK_5{70};
    static constexpr Entry JOUSTING_LOSING_STREAK_10{71};
    static constexpr Entry JOUSTING_LOSING_STREAK_50{72};
    static constexpr Entry LUCK_WINSTREAK_5{73};
    static constexpr Entry LUCK_WINSTREAK_10{74};
    static constexpr Entry LUCK_LOSING_STREAK_5{75};
    static constexpr Entry LUCK_LOSING_STREAK_10{76};
    // Three groups of four, for earned, spent and total gold. The slot is 77 plus 4 per group plus
    // the step: SPEND_500000_GOLD is 77 + 4 + 2 = 83.
    static constexpr Entry EARN_10000_GOLD{77};
    static constexpr Entry EARN_100000_GOLD{78};
    static constexpr Entry EARN_500000_GOLD{79};
    static constexpr Entry EARN_1000000_GOLD{80};
    static constexpr Entry SPEND_10000_GOLD{81};
    static constexpr Entry SPEND_100000_GOLD{82};
    static constexpr Entry SPEND_500000_GOLD{83};
    static constexpr Entry SPEND_1000000_GOLD{84};
    static constexpr Entry TOTAL_10000_GOLD{85};
    static constexpr Entry TOTAL_100000_GOLD{86};
    static constexpr Entry TOTAL_500000_GOLD{87};
    static constexpr Entry TOTAL_1000000_GOLD{88};
    // Laid out like the gold block, from slot 89, but each step is ten times the last:
    // TOTAL_1000_STARS is 89 + 8 + 1 = 98.
    static constexpr Entry EARN_100_STARS{89};
    static constexpr Entry EARN_1000_STARS{90};
    static constexpr Entry EARN_10000_STARS{91};
    static constexpr Entry EARN_100000_STARS{92};
    static constexpr Entry SPEND_100_STARS{93};
    static constexpr Entry SPEND_1000_STARS{94};
    static constexpr Entry SPEND_10000_STARS{95};
    static constexpr Entry SPEND_100000_STARS{96};
    static constexpr Entry TOTAL_100_STARS{97};
    static constexpr Entry TOTAL_1000_STARS{98};
    static constexpr Entry TOTAL_10000_STARS{99};
    static constexpr Entry TOTAL_100000_STARS{100};
    static constexpr Entry TOTAL_ACHIEVEMENTS_10{101};
    static constexpr Entry TOTAL_ACHIEVEMENTS_50{102};
    static constexpr Entry TOTAL_ACHIEVEMENTS_100{103};
    static constexpr Entry FIVE_STARS_STREAK_5{104};
    static constexpr Entry ONE_STARS_STREAK_5{105};
    static constexpr Entry DEATHS_10{106};
    static constexpr Entry DEATHS_50{107};
    static constexpr Entry DEATHS_100{108};
    static constexpr Entry DEATHS_1000{109};
    static constexpr Entry FISHING_POISONED{110};
    static constexpr Entry FISHING_GLUTTONY{111};
    // The two level blocks run in parallel five slots apart: NO_DEATHS_LEVEL_30 is 114 and
    // REACH_LEVEL_30 is 119.
    static constexpr Entry NO_DEATHS_LEVEL_10{112};
    static constexpr Entry NO_DEATHS_LEVEL_20{113};
    static constexpr Entry NO_DEATHS_LEVEL_30{114};
    static constexpr Entry NO_DEATHS_LEVEL_40{115};
    static constexpr Entry NO_DEATHS_LEVEL_50{116};
    static constexpr Entry REACH_LEVEL_10{117};
    static constexpr Entry REACH_LEVEL_20{118};
    static constexpr Entry REACH_LEVEL_30{119};
    static constexpr Entry REACH_LEVEL_40{120};
    static constexpr Entry REACH_LEVEL_50{121};
    static constexpr Entry HIT_10_TIMES_IN_A_ROW{122};
    // Damage dealt and damage survived use the same five amounts, again five slots apart: 250
    // points is 125 here and 130 below.
    static constexpr Entry HIT_FOR_50_POINTS_DAMAGE{123};
    static constexpr Entry HIT_FOR_100_POINTS_DAMAGE{124};
    static constexpr Entry HIT_FOR_250_POINTS_DAMAGE{125};
    static constexpr Entry HIT_FOR_500_POINTS_DAMAGE{126};
    static constexpr Entry HIT_FOR_1000_POINTS_DAMAGE{127};
    static constexpr Entry SURVIVE_HIT_OF_50_POINTS_DAMAGE{128};
    static constexpr Entry SURVIVE_HIT_OF_100_POINTS_DAMAGE{129};
    static constexpr Entry SURVIVE_HIT_OF_250_POINTS_DAMAGE{130};
    static constexpr Entry SURVIVE_HIT_OF_500_POINTS_DAMAGE{131};
    static constexpr Entry SURVIVE_HIT_OF_1000_POINTS_DAMAGE{132};
    static constexpr Entry PUSH_ENEMY_IN_WATER{133};
    static constexpr Entry DO_SOMERSALT{134};
    static constexpr Entry PARRY_FIVE_ATTACKS{135};
    static constexpr Entry PARRY_TEN_ATTACKS{136};
    static constexpr Entry LONG_BATTLE_25{137};
    static constexpr Entry LONG_BATTLE_50{138};
    static constexpr Entry LONG_BATTLE_100{139};
    static constexpr Entry LONG_BATTLE_250{140};
    static constexpr Entry LONG_BATTLE_500{141};
    static constexpr Entry INSTANT_WIN{142};
    static constexpr Entry INSTANT_LOSS{143};
    static constexpr Entry BATTLE_LUST_1{144};
    static constexpr Entry BATTLE_LUST_5{145};
    static constexpr Entry FISHING_CATCH_5{146};
    static constexpr Entry FISHING_CATCH_10{147};
    static constexpr Entry FISHING_MISS_5{148};
    static constexpr Entry FISHING_MISS_10{149};
    static constexpr Entry RESURRECT{150};
    static constexpr Entry WIN_WITH_LOW_HEALTH{151};
    static constexpr Entry LOSE_WITH_LOW_HEALTH{152};
    static constexpr Entry LOSE_TO_NOOB{153};
    static constexpr Entry LOSE_TO_BULLY{154};
    static constexpr Entry WIN_VS_NOOB{155};
    static constexpr Entry WIN_VS_BULLY{156};
    static constexpr Entry OWN_ALL_FOUR_WEAPONS{157};
    static constexpr Entry ENCHANT_A_WEAPON_FIRE{158};
    static constexpr Entry ENCHANT_A_WEAPON_ICE{159};
    static constexpr Entry OWN_GREAT_WEAPON{160};
    static constexpr Entry OWN_FULL_ARMOUR_SET_BASIC{161};
    static constexpr Entry OWN_FULL_ARMOUR_SET_BEST{162};
    static constexpr Entry REPAIR_ARMOUR_50{163};
    static constexpr Entry REPAIR_ARMOUR_99{164};
    static constexpr Entry OWN_A_HORSE{165};
    static constexpr Entry ENTOURAGE_NOT_POPULAR{166};
    // Up to this slot the id is the slot plus one, here 168. The next row repeats 168, so from
    // GOURD_SCORE_100 on the id equals the slot: 169 for GOURD_SCORE_250 and 177 for
    // NOBLE_DEEDS_250. Code that must tell the two sharing an id apart has to compare slots or
    // names.
    static constexpr Entry GOURD_SCORE_50{167};
    static constexpr Entry GOURD_SCORE_100{168};
    static constexpr Entry GOURD_SCORE_250{169};
    static constexpr Entry FIRST_VICTORY{170};
    static constexpr Entry ENTER_FIRST_TOURNAMENT{171};
    static constexpr Entry COMPLETE_GAME{172};
    static constexpr Entry ANVIL{173};
    static constexpr Entry NOBLE_DEEDS_10{174};
    static constexpr Entry NOBLE_DEEDS_50{175};
    static constexpr Entry NOBLE_DEEDS_100{176};
    // The last slot is totalEntries - 1; a constant added after it takes 178 and needs
    // totalEntries raised to 179.
    static constexpr Entry NOBLE_DEEDS_250{177};

    // Every entry in table order.
    static const std::array<Entry, totalEntries>& all();
    // The entry of a constant's name; nothing for an unknown name.
    static std::optional<Entry> byName(std::string_view name);

    // Re-reads the titles and texts (also done on first use). False when the file was missing or
    // bad; entries it could not give read their constant's name in words, e.g. "Catch 10 Fish".
    static bool loadTexts();
};

}  // namespace gld
