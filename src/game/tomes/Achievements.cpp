/*
 * Turns an achievement's slot into its id, name, title and text. Ids and names come from a
 * constant table, while titles and texts sit in one shared store filled from a JSON file. The
 * first title() or text() call loads that store through texts(); id(), name() and byName() need
 * only the table and do not touch the file. loadTexts first writes a fallback for every slot and
 * then overwrites what the file supplies, so a reader gets a usable title even when the file is
 * missing.
 */
#include "game/tomes/Achievements.h"

#include <set>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {

namespace {

// One table row; its index is the slot that an Entry carries. The name is also the key looked up
// in the JSON file, so renaming a row means renaming its key there.
struct NamedId {
    std::string_view name;
    int id;
};

// The constants in table order with their ids.
constexpr std::array<NamedId, Achievements::totalEntries> kTable = {{
    {"CATCH_10_FISH", 1},
    {"CATCH_100_FISH", 2},
    {"CATCH_500_FISH", 3},
    {"CATCH_RAINBOW_EEL", 4},
    {"EAT_10_MEALS", 5},
    {"EAT_100_MEALS", 6},
    {"EAT_500_MEALS", 7},
    {"SURVIVE_ONE_WEEK", 8},
    {"SURVIVE_ONE_MONTH", 9},
    {"SURVIVE_ONE_YEAR", 10},
    {"EAT_FAVOURITE_FOOD", 11},
    {"EAT_ALLERGIC_FOOD", 12},
    {"CINDERVALE", 13},
    {"WIN_TOURNAMENT", 14},
    {"WIN_ALL_TOURNAMENTS", 15},
    {"GET_FIRST_CASTLE_PIECE", 16},
    {"GET_LAST_CASTLE_PIECE", 17},
    {"WIN_5_IN_A_ROW", 18},
    {"WIN_10_IN_A_ROW", 19},
    {"WIN_25_IN_A_ROW", 20},
    {"WIN_50_IN_A_ROW", 21},
    {"WIN_10_BATTLES", 22},
    {"WIN_25_BATTLES", 23},
    {"WIN_50_BATTLES", 24},
    {"WIN_100_BATTLES", 25},
    {"WIN_500_BATTLES", 26},
    {"WIN_1000_BATTLES", 27},
    {"FIGHT_25_BATTLES", 28},
    {"FIGHT_50_BATTLES", 29},
    {"FIGHT_100_BATTLES", 30},
    {"FIGHT_500_BATTLES", 31},
    {"FIGHT_1000_BATTLES", 32},
    {"LOSE_5_IN_A_ROW", 33},
    {"LOSE_10_IN_A_ROW", 34},
    {"LOSE_25_IN_A_ROW", 35},
    {"LOSE_50_IN_A_ROW", 36},
    {"LOSE_10_BATTLES", 37},
    {"LOSE_25_BATTLES", 38},
    {"LOSE_50_BATTLES", 39},
    {"LOSE_100_BATTLES", 40},
    {"LOSE_500_BATTLES", 41},
    {"LOSE_1000_BATTLES", 42},
    {"STEAL_SOMETHING", 43},
    {"STEAL_10_THINGS", 44},
    {"STEAL_50_THINGS", 45},
    {"JAILED_5_TIMES", 46},
    {"JAILED_10_TIMES", 47},
    {"DAPPER_GENT", 48},
    {"ARCHERY_BULLSEYES_1", 49},
    {"ARCHERY_BULLSEYES_10", 50},
    {"ARCHERY_BULLSEYES_50", 51},
    {"ARCHERY_WINSTREAK_5", 52},
    {"ARCHERY_WINSTREAK_10", 53},
    {"ARCHERY_WINSTREAK_50", 54},
    {"ARCHERY_WINS_1", 55},
    {"ARCHERY_WINS_10", 56},
    {"ARCHERY_WINS_50", 57},
    {"ARCHERY_LOSSES_10", 58},
    {"ARCHERY_LOSSES_50", 59},
    {"ARCHERY_LOSING_STREAK_5", 60},
    {"ARCHERY_LOSING_STREAK_10", 61},
    {"ARCHERY_LOSING_STREAK_50", 62},
    {"JOUSTING_WINSTREAK_5", 63},
    {"JOUSTING_WINSTREAK_10", 64},
    {"JOUSTING_WINSTREAK_50", 65},
    {"JOUSTING_WINS_1", 66},
    {"JOUSTING_WINS_10", 67},
    {"JOUSTING_WINS_50", 68},
    {"JOUSTING_LOSSES_10", 69},
    {"JOUSTING_LOSSES_50", 70},
    {"JOUSTING_LOSING_STREAK_5", 71},
    {"JOUSTING_LOSING_STREAK_10", 72},
    {"JOUSTING_LOSING_STREAK_50", 73},
    {"LUCK_WINSTREAK_5", 74},
    {"LUCK_WINSTREAK_10", 75},
    {"LUCK_LOSING_STREAK_5", 76},
    {"LUCK_LOSING_STREAK_10", 77},
    {"EARN_10000_GOLD", 78},
    {"EARN_100000_GOLD", 79},
    {"EARN_500000_GOLD", 80},
    {"EARN_1000000_GOLD", 81},
    {"SPEND_10000_GOLD", 82},
    {"SPEND_100000_GOLD", 83},
    {"SPEND_500000_GOLD", 84},
    {"SPEND_1000000_GOLD", 85},
    {"TOTAL_10000_GOLD", 86},
    {"TOTAL_100000_GOLD", 87},
    {"TOTAL_500000_GOLD", 88},
    {"TOTAL_1000000_GOLD", 89},
    {"EARN_100_STARS", 90},
    {"EARN_1000_STARS", 91},
    {"EARN_10000_STARS", 92},
    {"EARN_100000_STARS", 93},
    {"SPEND_100_STARS", 94},
    {"SPEND_1000_STARS", 95},
    {"SPEND_10000_STARS", 96},
    {"SPEND_100000_STARS", 97},
    {"TOTAL_100_STARS", 98},
    {"TOTAL_1000_STARS", 99},
    {"TOTAL_10000_STARS", 100},
    {"TOTAL_100000_STARS", 101},
    {"TOTAL_ACHIEVEMENTS_10", 102},
    {"TOTAL_ACHIEVEMENTS_50", 103},
    {"TOTAL_ACHIEVEMENTS_100", 104},
    {"FIVE_STARS_STREAK_5", 105},
    {"ONE_STARS_STREAK_5", 106},
    {"DEATHS_10", 107},
    {"DEATHS_50", 108},
    {"DEATHS_100", 109},
    {"DEATHS_1000", 110},
    {"FISHING_POISONED", 111},
    {"FISHING_GLUTTONY", 112},
    {"NO_DEATHS_LEVEL_10", 113},
    {"NO_DEATHS_LEVEL_20", 114},
    {"NO_DEATHS_LEVEL_30", 115},
    {"NO_DEATHS_LEVEL_40", 116},
    {"NO_DEATHS_LEVEL_50", 117},
    {"REACH_LEVEL_10", 118},
    {"REACH_LEVEL_20", 119},
    {"REACH_LEVEL_30", 120},
    {"REACH_LEVEL_40", 121},
    {"REACH_LEVEL_50", 122},
    {"HIT_10_TIMES_IN_A_ROW", 123},
    {"HIT_FOR_50_POINTS_DAMAGE", 124},
    {"HIT_FOR_100_POINTS_DAMAGE", 125},
    {"HIT_FOR_250_POINTS_DAMAGE", 126},
    {"HIT_FOR_500_POINTS_DAMAGE", 127},
    {"HIT_FOR_1000_POINTS_DAMAGE", 128},
    {"SURVIVE_HIT_OF_50_POINTS_DAMAGE", 129},
    {"SURVIVE_HIT_OF_100_POINTS_DAMAGE", 130},
    {"SURVIVE_HIT_OF_250_POINTS_DAMAGE", 131},
    {"SURVIVE_HIT_OF_500_POINTS_DAMAGE", 132},
    {"SURVIVE_HIT_OF_1000_POINTS_DAMAGE", 133},
    {"PUSH_ENEMY_IN_WATER", 134},
    {"DO_SOMERSALT", 135},
    {"PARRY_FIVE_ATTACKS", 136},
    {"PARRY_TEN_ATTACKS", 137},
    {"LONG_BATTLE_25", 138},
    {"LONG_BATTLE_50", 139},
    {"LONG_BATTLE_100", 140},
    {"LONG_BATTLE_250", 141},
    {"LONG_BATTLE_500", 142},
    {"INSTANT_WIN", 143},
    {"INSTANT_LOSS", 144},
    {"BATTLE_LUST_1", 145},
    {"BATTLE_LUST_5", 146},
    {"FISHING_CATCH_5", 147},
    {"FISHING_CATCH_10", 148},
    {"FISHING_MISS_5", 149},
    {"FISHING_MISS_10", 150},
    {"RESURRECT", 151},
    {"WIN_WITH_LOW_HEALTH", 152},
    {"LOSE_WITH_LOW_HEALTH", 153},
    {"LOSE_TO_NOOB", 154},
    {"LOSE_TO_BULLY", 155},
    {"WIN_VS_NOOB", 156},
    {"WIN_VS_BULLY", 157},
    {"OWN_ALL_FOUR_WEAPONS", 158},
    {"ENCHANT_A_WEAPON_FIRE", 159},
    {"ENCHANT_A_WEAPON_ICE", 160},
    {"OWN_GREAT_WEAPON", 161},
    {"OWN_FULL_ARMOUR_SET_BASIC", 162},
    {"OWN_FULL_ARMOUR_SET_BEST", 163},
    {"REPAIR_ARMOUR_50", 164},
    {"REPAIR_ARMOUR_99", 165},
    {"OWN_A_HORSE", 166},
    {"ENTOURAGE_NOT_POPULAR", 167},
    {"GOURD_SCORE_50", 168},
    {"GOURD_SCORE_100", 168},
    {"GOURD_SCORE_250", 169},
    {"FIRST_VICTORY", 170},
    {"ENTER_FIRST_TOURNAMENT", 171},
    {"COMPLETE_GAME", 172},
    {"ANVIL", 173},
    {"NOBLE_DEEDS_10", 174},
    {"NOBLE_DEEDS_50", 175},
    {"NOBLE_DEEDS_100", 176},
    {"NOBLE_DEEDS_250", 177},
}};

constexpr const char* kTextsFile = "data/achievements/achievements.json";
constexpr std::uintmax_t kMaxDataFileBytes = 4 * 1024 * 1024;

struct Texts {
    bool loaded = false;
    std::array<std::string, Achievements::totalEntries> titles;
    std::array<std::string, Achievements::totalEntries> texts;
};

Texts& store() {
    static Texts t;
    return t;
}

// "CATCH_10_FISH" in words: "Catch 10 Fish".
std::string nameInWords(std::string_view name) {
    std::string out;
    // True until a word's first character is written. Digits count too, so in "JAILED_5_TIMES" the
    // 5 passes through unchanged and the result is "Jailed 5 Times".
    bool startOfWord = true;
    for (char c : name) {
        if (c == '_') {
            out += ' ';
            startOfWord = true;
            continue;
        }
        const bool letter = c >= 'A' && c <= 'Z';
        out += (letter && !startOfWord) ? static_cast<char>(c - 'A' + 'a') : c;
        startOfWord = false;
    }
    return out;
}

std::optional<Value> readDataFile(const char* relative) {
    return DataFile::readJson("Achievements", assetPath(relative), kMaxDataFileBytes);
}

// Loads on first use. loadTexts must itself go through store(): calling texts() before the flag is
// set would recurse without end.
Texts& texts() {
    if (!store().loaded) Achievements::loadTexts();
    return store();
}

// The slot is unsigned, so one upper bound covers all bad values. With 178 entries slot 177
// passes, while 178 is traced and becomes 0, which reads as CATCH_10_FISH.
std::size_t checkedSlot(std::size_t slot) {
    if (slot < Achievements::totalEntries) return slot;
    Trace::line("Achievements: there is no entry " + std::to_string(slot) + "; reading the first");
    return 0;
}

}  // namespace

// Goes in stages: fallbacks, file entries, then checks for unknown keys and repeated titles. The
// checks turn the result false but leave the loaded titles in place, so false does not mean that
// nothing was loaded.
bool Achievements::loadTexts() {
    Texts& t = store();
    // Marked before the read so that a missing file is tried once and not again on every title()
    // call; a direct call to loadTexts still re-reads.
    t.loaded = true;
    for (std::size_t i = 0; i < totalEntries; ++i) {
        // Every slot is reset, so a repeated load cannot leave an old title beside new ones. Row 0
        // becomes "Catch 10 Fish" with the text "Catch 10 Fish."
        t.titles[i] = nameInWords(kTable[i].name);
        t.texts[i] = t.titles[i] + ".";
    }

    const auto doc = readDataFile(kTextsFile);
    const Value entries = doc ? doc->get("achievements") : Value();
    // This also catches a failed read; doc is tested again so that only a file that was read is
    // traced here for its shape.
    if (!entries.isObject()) {
        if (doc) Trace::line(std::string("Achievements: ") + kTextsFile + " needs an object \"achievements\"");
        return false;
    }

    bool ok = true;
    for (std::size_t i = 0; i < totalEntries; ++i) {
        const Value e = entries.get(kTable[i].name);
        // The order of these tests matters: the list and its length are proved before at(0) and
        // at(1) are used. An empty title is refused, but an empty text is accepted.
        if (!e.isArray() || e.length() != 2 || !e.at(0).isString() || !e.at(1).isString() ||
            e.at(0).asString().empty()) {
            Trace::line(std::string("Achievements: ") + kTextsFile + " has no [title, text] for " +
                        std::string(kTable[i].name));
            ok = false;
            // Skipping leaves this row's fallback in place, and the rest of the file is still
            // used.
            continue;
        }
        t.titles[i] = e.at(0).asString();
        t.texts[i] = e.at(1).asString();
    }
    // The reverse check: a misspelt key is traced here as unknown and, in the loop above, as
    // missing for the row it was meant for.
    for (const auto& [name, v] : entries.objectData()->members) {
        if (!byName(name)) {
            Trace::line(std::string("Achievements: ") + kTextsFile + " names an unknown achievement " + name);
            ok = false;
        }
    }
    // The views point into t.titles, which no longer changes in this call, so they stay valid
    // while the set lives. Fallback titles are compared as well.
    std::set<std::string_view> seen;
    for (const std::string& title : t.titles) {
        if (!seen.insert(title).second) {
            Trace::line(std::string("Achievements: ") + kTextsFile + " gives the title \"" + title + "\" twice");
            ok = false;
        }
    }
    return ok;
}

// Not the same number as the slot throughout: slot 0 gives 1, while slot 177 gives 177.
int Achievements::Entry::id() const { return kTable[checkedSlot(slot)].id; }

std::string_view Achievements::Entry::name() const { return kTable[checkedSlot(slot)].name; }

// The reference points into the shared store, and a later loadTexts changes the string it refers
// to, so copy it if the old wording must be kept.
const std::string& Achievements::Entry::title() const { return texts().titles[checkedSlot(slot)]; }

const std::string& Achievements::Entry::text() const { return texts().texts[checkedSlot(slot)]; }

Value Achievements::Entry::toValue() const { return Value::array({Value(id()), Value(title()), Value(text())}); }

const std::array<Achievements::Entry, Achievements::totalEntries>& Achievements::all() {
    static const auto entries = [] {
        std::array<Entry, totalEntries> a{};
        for (std::size_t i = 0; i < totalEntries; ++i) a[i] = Entry{i};
        return a;
    }();
    return entries;
}

// A linear, case-sensitive scan of up to 178 rows: "GOURD_SCORE_100" stops at slot 168, while
// "gourd_score_100" finds nothing.
std::optional<Achievements::Entry> Achievements::byName(std::string_view name) {
    for (std::size_t i = 0; i < totalEntries; ++i) {
        if (kTable[i].name == name) return Entry{i};
    }
    return std::nullopt;
}

}  // namespace gld
