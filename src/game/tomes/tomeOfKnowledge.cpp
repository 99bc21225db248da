/*
 * Holds the catalogue's word, colour and name tables and answers look-ups in them by number.
 * setupTome fills the tables, partly from constants here and partly from two JSON files, and has
 * to run before the indexed getters give real entries. Flavour texts are the exception: they sit
 * in a private store that loads itself on first use. Bad input does not stop the game: a look-up
 * that misses falls back to a near or default value, usually with a trace line. Item queries and
 * part counts are found by building a name from the caller's word and searching a map for it.
 */
#include "game/tomes/tomeOfKnowledge.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "game/core/snippets.h"
#include "game/tomes/Knights.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

constexpr const char* kFoodsFile = "data/knowledge/foods.json";
constexpr const char* kFlavourFile = "data/knowledge/flavour.json";
// The data file must hold exactly this many dishes, and the house menu is built to the same
// length. It cannot drop below 52 while fallbackFoods writes to index 51.
constexpr std::size_t kFoodCount = 52;

// The prose that lives in data files: flavour texts of battle items and followers.
struct Prose {
    // Means that a load was tried, not that it succeeded; the maps may be empty while this is
    // true.
    bool loaded = false;
    std::map<int, std::string> battle;
    std::map<int, std::string> entourage;
};

// A function-local static is built on first use, so a flavour text can be asked for at any point,
// even before setupTome.
Prose& prose() {
    static Prose p;
    return p;
}

// Reads and parses one JSON data file; every failure traces a line naming the file.
std::optional<Value> readDataFile(const char* relative) {
    return DataFile::readJson("tomeOfKnowledge", assetPath(relative));
}

// The dish table when the data file is unusable: every index still names a dish.
std::vector<std::string> fallbackFoods() {
    // All the places are filled first, so the four assignments below only replace entries that
    // exist; index 51 is the last of the 52.
    std::vector<std::string> foods(kFoodCount, std::string(tomeOfKnowledge::dishOfTheHouse));
    foods[5] = "beef marrow fritters";
    foods[14] = "cold bread and water";
    foods[32] = "four and twenty blackbirds, baked in a pie";
    foods[51] = "roasted peacock and apple sauce";
    return foods;
}

// All or nothing: the result is either the whole file or the whole house menu, never a mixture,
// and it has kFoodCount entries in both cases.
std::vector<std::string> loadFoods() {
    auto data = readDataFile(kFoodsFile);
    if (!data) return fallbackFoods();
    // The array test comes first, so the length is only compared for a list. A list of 51 or 53
    // dishes is refused as a whole, since the loop below reads exactly 52.
    if (!data->isArray() || data->length() != kFoodCount) {
        Trace::line(std::string("tomeOfKnowledge: ") + kFoodsFile + " must be a list of " + std::to_string(kFoodCount) +
                    " dishes; using the house menu");
        return fallbackFoods();
    }
    std::vector<std::string> foods;
    foods.reserve(kFoodCount);
    for (std::size_t i = 0; i < kFoodCount; ++i) {
        const Value dish = data->at(i);
        // An empty text counts as a bad dish, and a single bad one discards those already read.
        if (!dish.isString() || dish.asString().empty()) {
            Trace::line(std::string("tomeOfKnowledge: ") + kFoodsFile + " dish " + std::to_string(i) +
                        " is not a text; using the house menu");
            return fallbackFoods();
        }
        foods.push_back(dish.asString());
    }
    return foods;
}

// Reads one group of flavour texts ("battle" or "entourage") keyed by item number.
std::map<int, std::string> loadFlavourGroup(const Value& root, const char* group, const std::vector<int>& numbers) {
    std::map<int, std::string> out;
    const Value texts = root.get(group);
    if (!texts.isObject()) {
        Trace::line(std::string("tomeOfKnowledge: ") + kFlavourFile + " has no \"" + group + "\" object");
        return out;
    }
    // Gathers the numbers without a usable text, so that a group with gaps traces one line ending
    // in, say, "3, 7" rather than a line for each item.
    std::string missing;
    // Only the expected numbers are looked up; other keys in the file are ignored without a trace.
    for (int n : numbers) {
        const Value text = texts.get(std::to_string(n));
        if (text.isString() && !text.asString().empty()) {
            out[n] = text.asString();
        } else {
            missing += (missing.empty() ? "" : ", ") + std::to_string(n);
        }
    }
    if (!missing.empty())
        Trace::line(std::string("tomeOfKnowledge: ") + kFlavourFile + " lacks " + group + " flavour for " + missing);
    return out;
}

// The numbers that have an entry, per category.
std::vector<int> battleNumbers() {
    std::vector<int> v;
    // These bands repeat SpecialItems::all: 10 + 6 + 10 + 17 = 43 numbers. An item added there but
    // not here would never have its flavour text read from the file.
    for (int n = 1; n <= 10; ++n) v.push_back(n);
    for (int n = 101; n <= 106; ++n) v.push_back(n);
    for (int n = 201; n <= 210; ++n) v.push_back(n);
    for (int n = 301; n <= 317; ++n) v.push_back(n);
    return v;
}

std::vector<int> entourageNumbers() {
    std::vector<int> v;
    // Follower numbers start at 1 and include maxEntourage itself, hence the <= in the test.
    for (int n = 1; n <= tomeOfKnowledge::maxEntourage; ++n) v.push_back(n);
    return v;
}

// Reads entry `index` of a table; an index past either end reads the nearest end and traces.
template <class T>
T clampedAt(const std::vector<T>& table, long long index, std::string_view tableName) {
    // An empty table has no nearest end to give, and front() or back() on it would be undefined,
    // so this test must come first. The result is an empty text, or 0 for a colour.
    if (table.empty()) {
        Trace::line("tomeOfKnowledge: " + std::string(tableName) + " read before setupTome");
        return T{};
    }
    // The size is cast to a signed type so that a negative index compares as negative. In a table
    // of 11 entries, -1 gives entry 0 and 11 gives entry 10.
    if (index < 0 || index >= static_cast<long long>(table.size())) {
        Trace::line("tomeOfKnowledge: " + std::string(tableName) + " has no entry " + std::to_string(index));
        return index < 0 ? table.front() : table.back();
    }
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Can be run again: the tables are assigned afresh rather than added to, and both data files are
// read anew.
void tomeOfKnowledge::setupTome() {
    fillSharedTables();
    fillNameTables();
    foodsArray = loadFoods();
    loadProse();
}

// The getters return entries by position, so inserting or reordering a value changes what every
// later index means.
void tomeOfKnowledge::fillSharedTables() {
    skinColors = {0xFED8C8, 0xF5BFAC, 0xFFB79D, 0xEEA487, 0xDD8B69, 0xFFDFC6, 0xF6C9AC, 0xFFC0A1,
                  0xF6AD7C, 0xE4966D, 0xCCAB9E, 0xC59683, 0xC99279, 0xBC8268, 0xAA6E59, 0xC1725B,
                  0x995641, 0x7A4734, 0x602D22, 0x3F170F, 0xC57A52, 0x9E604B, 0x7D5030, 0x5F3921,
                  0x412110, 0x7A4D3F, 0x744639, 0x5D3729, 0x5D3729, 0x46271D, 0x2D170E};
    hairColors = {0xA17B15, 0xC59000, 0xE7A900, 0xEFDC00, 0x672119, 0xFFDEC4, 0x4C3025, 0x4E3530, 0x513935, 0x3E352C,
                  0x6E5244, 0x8B3921, 0x380C03, 0x300800, 0x897769, 0x995641, 0x7A4734, 0x7B4835, 0x612E23, 0x3E1711,
                  0xEFA47B, 0xE77638, 0xB03E00, 0x730404, 0x3A0000, 0xFFFFFF, 0x999A9C, 0x716F70, 0x353535, 0x000000};
    // The two horse tables run in parallel: colour i is described by name i, so a change to one
    // needs the same change to the other. Index 3, for example, is 0x282116 and "black".
    horseSkinColors = {0xBC9A66, 0x723600, 0x472200, 0x282116, 0x424242, 0x8E8E8E, 0xFFFFFF};
    horseSkinColorNames = {"light brown", "brown", "dark brown", "black", "dark grey", "light grey", "white"};

    // Resets the table to its zero entry before the loop appends 1 to 50, so the index equals the
    // number and a second setup does not double the list. It ends with 51 entries.
    romanNumeralsArray.assign(1, "0");
    for (int n = 1; n <= 50; ++n) romanNumeralsArray.push_back(toRoman(n));

    // Both honour lists have 28 words, running from mild to extreme. "Worthy" stands at two
    // positions, so a word cannot be turned back into its index.
    honoursGood = {"Amiable",    "Agreeable", "Kind",    "Pleasant",  "Respectable", "Compassionate", "Genuine",
                   "Benevolent", "Moral",     "Upright", "Lawful",    "Gracious",    "Dashing",       "Worthy",
                   "Noble",      "Worthy",    "Gallant", "Admirable", "Valiant",     "Chivalrous",    "Enlightened",
                   "Virtuous",   "Righteous", "Revered", "Heroic",    "Saintly",     "Angelic",       "Good Incarnate"};
    honoursEvil = {"Disagreeable", "Unpleasant", "Boorish",     "Nasty",      "Odious",  "Repellant", "Spiteful",
                   "Cruel",        "Lawless",    "Vindictive",  "Wicked",     "Chaotic", "Dastardly", "Malcontent",
                   "Despicable",   "Malevolent", "Bastardly",   "Villainous", "Hateful", "Insidious", "Nefarious",
                   "Reviled",      "Fiendish",   "Diablolical", "Horrific",   "Abysmal", "Demonic",   "Evil Incarnate"};

    // Hunger and fatigue each have 11 words, index 0 being the worst state and 10 the best. The
    // last four fatigue words are the same, so 7 to 10 all read "wide awake".
    hungerArray = {"starving", "near starving", "famished", "very hungry",   "hungry", "slightly hungry",
                   "peckish",  "content",       "well fed", "very well fed", "full"};
    fatigueArray = {"asleep",         "falling asleep", "bone tired", "fatigued",   "drowsy",    "tired",
                    "a little tired", "wide awake",     "wide awake", "wide awake", "wide awake"};

    fishArray = {"rainbow trout", "sunfish", "angelfish", "anglerfish", "carp",      "glassfish",
                 "mackerel",      "cod",     "eel",       "herring",    "salmon",    "trout",
                 "salmon",        "dory",    "snapper",   "brim",       "swordfish", "goldfish"};
    fishSizesArray = {"", "", "a tiny", "a laughably small", "a small", "a fair sized", "an impressive"};

    // Helmet numbers rather than positions in a table; their order does not matter, because
    // helmetShowsFacialHair compares them one by one.
    helmetsShowingFacialHair = {0, 1, 2, 3, 4, 6, 7, 11, 13, 15, 18, 21, 24};
}

void tomeOfKnowledge::fillNameTables() {
    // The sword, axe, club and bow lists have 11 entries each: index 0 is the empty hand, "Fists",
    // and 1 to 10 are the weapons. Armour, shields and helmets follow the same pattern, with their
    // own word for nothing at index 0.
    swordNames = {"Fists",      "Short Sword", "Falchion",      "Gladius",         "Spatha",    "Claymore",
                  "Broadsword", "Long Sword",  "Bastard Sword", "Barbarian Sword", "Greatsword"};
    axeNames = {"Fists",      "Viking Axe",    "Wagoner Axe", "Battle Axe", "Roman Axe", "Lochaber Axe",
                "Spiked Axe", "Barbarian Axe", "Bardiche",    "Halberd",    "Greataxe"};
    clubNames = {"Fists",       "Wooden Club",  "Cudgel",       "Iron Hammer",  "Spiked Cudgel", "Warhammer",
                 "Spiked Mace", "Steel Hammer", "Morning Star", "Flanged Mace", "Greathammer"};
    bowNames = {"Fists",        "Ash Short Bow", "Oak Short Bow", "Yew Short Bow", "Ash Self Bow", "Oak Self Bow",
                "Yew Self Bow", "Ash Longbow",   "Oak Longbow",   "Yew Longbow",   "Yew Greatbow"};
    bossWeaponNames = {"Legendary Weapon"};
    lanceNames = {"Lance", "Lance"};
    armourNames = {"No",          "Cloth",    "Leather", "Splint", "Crusader", "Templar",
                   "Hospitaller", "Teutonic", "Lordly",  "Ornate", "Chivalric"};
    shieldNames = {"None",       "Ash Buckler", "Oak Buckler",   "Iron Buckler", "Iron Heater",     "Steel Heater",
                   "Steel Kite", "Steel Targe", "Polished Kite", "Ornate Tower", "Chivalric Shield"};
    helmetNames = {"No Helmet",        "Feather Cap",   "Leather Cap", "Sturdy Cap",  "Crusader Helm", "Templar Helm",
                   "Hospitaller Helm", "Teutonic Helm", "Lordly Helm", "Ornate Helm", "Chivalric Helm"};
}

// Reads both groups of flavour texts in one go. setupTome calls it outright, while the two text
// getters call it only if no load has been tried yet.
void tomeOfKnowledge::loadProse() {
    Prose& p = prose();
    // Old texts go first, so a reload that fails leaves the maps empty rather than out of date.
    p.battle.clear();
    p.entourage.clear();
    // Set before the file is read, so a missing or broken file is tried and traced once instead of
    // at each request for a text. Only a direct call, as from setupTome, tries again.
    p.loaded = true;
    auto data = readDataFile(kFlavourFile);
    if (!data) return;
    if (!data->isObject()) {
        Trace::line(std::string("tomeOfKnowledge: ") + kFlavourFile + " must hold one object");
        return;
    }
    p.battle = loadFlavourGroup(*data, "battle", battleNumbers());
    p.entourage = loadFlavourGroup(*data, "entourage", entourageNumbers());
}

std::string tomeOfKnowledge::battleFlavourText(int itemNum) {
    if (!prose().loaded) loadProse();
    const auto& texts = prose().battle;
    auto it = texts.find(itemNum);
    // The fallback matches the default flavour text of ItemRecord. An unknown number and an item
    // whose text is lacking look the same to the caller.
    return it != texts.end() ? it->second : std::string("None.");
}

std::string tomeOfKnowledge::entourageFlavourText(int itemNum) {
    if (!prose().loaded) loadProse();
    const auto& texts = prose().entourage;
    auto it = texts.find(itemNum);
    return it != texts.end() ? it->second : std::string("None");
}

// The item queries by their full names, wrapped in lambdas so that all share one call with a
// number and a quantity. The map is built on the first call and the same one is returned from then
// on.
const std::map<std::string, tomeOfKnowledge::ItemInfoOperation, std::less<>>& tomeOfKnowledge::itemInfoOperations() {
    static const std::map<std::string, ItemInfoOperation, std::less<>> ops{
        {"getBattleItemInfo", [](int n, int q) { return getBattleItemInfo(n, q); }},
        {"getBuffItemInfo", [](int n, int q) { return getBuffItemInfo(n, q); }},
        {"getEntourageItemInfo", [](int n, int q) { return getEntourageItemInfo(n, q); }},
        {"getJoustingItemInfo", [](int n, int q) { return getJoustingItemInfo(n, q); }},
    };
    return ops;
}

// Puts the part limits within reach of a text key. maxCount builds its keys to match these
// spellings, so renaming a key here breaks the look-up without a compile error.
const std::map<std::string, int, std::less<>>& tomeOfKnowledge::partCounts() {
    static const std::map<std::string, int, std::less<>> counts{
        {"maxSwords", maxSwords},
        {"maxAxes", maxAxes},
        {"maxClubs", maxClubs},
        {"maxBows", maxBows},
        {"maxWeapons", maxWeapons},
        {"maxHelmets", maxHelmets},
        {"maxBreastplates", maxBreastplates},
        {"maxBoots", maxBoots},
        {"maxGauntlets", maxGauntlets},
        {"maxShields", maxShields},
        {"maxShoulderguards", maxShoulderguards},
        {"maxCapes", maxCapes},
        {"maxGreaves", maxGreaves},
        {"maxShinguards", maxShinguards},
        {"maxHair", maxHair},
        {"maxFaceHair", maxFaceHair},
        {"maxFeatures", maxFeatures},
        {"maxEyes", maxEyes},
        {"maxMouths", maxMouths},
        {"maxEntourage", maxEntourage},
    };
    return counts;
}

// Picks the typed query for a category word and runs it; getItemInfo passes the result on as a
// plain record.
ItemRecord tomeOfKnowledge::item(std::string_view category, int number, int addQty) {
    using Query = ItemRecord (*)(int, int);
    static const std::map<std::string, Query, std::less<>> queries{
        {"getBattleItemInfo", [](int n, int q) { return battleItem(n, q); }},
        {"getBuffItemInfo", [](int n, int) { return buffItem(n); }},
        {"getEntourageItemInfo", [](int n, int q) { return entourageItem(n, q); }},
        {"getJoustingItemInfo", [](int n, int q) { return joustingItem(n, q); }},
    };
    // The category "battle" becomes "getBattleItemInfo", which must match a key above to the
    // letter.
    const std::string name = "get" + snippets::firstToUpper(category) + "ItemInfo";
    if (auto it = queries.find(name); it != queries.end()) return it->second(number, addQty);
    Trace::line("tomeOfKnowledge: no item category \"" + std::string(category) + "\" (" + name + ")");
    // An unknown category still yields a usable record, the battle default, so callers get no sign
    // of the failure other than the trace.
    return makeBattleDefault(number, addQty);
}

Value tomeOfKnowledge::getItemInfo(std::string_view category, int number, int addQty) {
    return item(category, number, addQty).toValue();
}

// A part is asked for in the singular: "sword" becomes "maxSwords". An unknown name gives 0, which
// a caller cannot tell from a part with no pictures.
int tomeOfKnowledge::maxCount(std::string_view name) {
    const std::string key = "max" + snippets::firstToUpper(name) + "s";
    const auto& counts = partCounts();
    if (auto it = counts.find(key); it != counts.end()) return it->second;
    Trace::line("tomeOfKnowledge: no part count " + key);
    return 0;
}

// Reads one whole number from the player's record. The fallback covers three cases: no knight, no
// such field, and a value that is not a number. Only the last is traced, as the first two are
// taken as ordinary.
int tomeOfKnowledge::playerInt(std::string_view field, int fallback) {
    // The shared pointer is held for the whole call, so the record stays alive while its field is
    // read.
    const auto player = Knights::currentPlayer();
    if (!player) return fallback;  // no knight yet
    const std::optional<Value> v = player->readField(field);
    if (!v) return fallback;
    if (!v->isNumber()) {
        Trace::line("tomeOfKnowledge: the player's " + std::string(field) + " is not a number");
        return fallback;
    }
    return static_cast<int>(v->toInt());
}

// Works greedily, taking the largest part that still fits until nothing is left. For 49 it takes
// XL, leaving 9, then IX, giving "XLIX".
std::string tomeOfKnowledge::toRoman(int number) {
    // The order must stay descending, with pairs such as 900 and 4 in their places: without the 4,
    // the number 4 would come out as "IIII".
    static constexpr std::pair<int, const char*> kParts[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    // Roman numerals have no sign for zero, so zero and negative numbers are written "0", as in
    // the table's first entry.
    if (number <= 0) return "0";
    std::string out;
    for (const auto& [value, letters] : kParts) {
        while (number >= value) {
            out += letters;
            number -= value;
        }
    }
    return out;
}

// These getters share clampedAt, so an index outside the table gives the nearest end with a trace,
// and a table not yet filled gives an empty text or 0. Each passes its table's name only for that
// trace line.
std::string tomeOfKnowledge::getHungerWord(int index) { return clampedAt(hungerArray, index, "hungerArray"); }
std::string tomeOfKnowledge::getFatigueWord(int index) { return clampedAt(fatigueArray, index, "fatigueArray"); }
std::string tomeOfKnowledge::getHonourGood(int index) { return clampedAt(honoursGood, index, "honoursGood"); }
std::string tomeOfKnowledge::getHonourEvil(int index) { return clampedAt(honoursEvil, index, "honoursEvil"); }
std::string tomeOfKnowledge::getFood(int index) { return clampedAt(foodsArray, index, "foodsArray"); }
std::string tomeOfKnowledge::getFish(int index) { return clampedAt(fishArray, index, "fishArray"); }
std::string tomeOfKnowledge::getFishSize(int index) { return clampedAt(fishSizesArray, index, "fishSizesArray"); }
std::uint32_t tomeOfKnowledge::getSkinColor(int index) { return clampedAt(skinColors, index, "skinColors"); }
std::uint32_t tomeOfKnowledge::getHairColor(int index) { return clampedAt(hairColors, index, "hairColors"); }
std::uint32_t tomeOfKnowledge::getHorseSkinColor(int index) {
    return clampedAt(horseSkinColors, index, "horseSkinColors");
}
std::string tomeOfKnowledge::getHorseSkinColorName(int index) {
    return clampedAt(horseSkinColorNames, index, "horseSkinColorNames");
}

// Reads 0 to 50 from the table. Other numbers are worked out and traced, so 51 still gives "LI";
// before setupTome the table is empty and every number takes that path.
std::string tomeOfKnowledge::getRomanNumeral(int number) {
    if (number >= 0 && number < static_cast<int>(romanNumeralsArray.size()))
        return romanNumeralsArray[static_cast<std::size_t>(number)];
    Trace::line("tomeOfKnowledge: romanNumeralsArray has no entry " + std::to_string(number));
    // Numbers the table does not reach are still written properly; a negative one reads as "0".
    return toRoman(std::min(number, 3999));
}

// A helmet that is not listed hides the hair, and so does every helmet until setupTome has filled
// the list; neither case is traced.
bool tomeOfKnowledge::helmetShowsFacialHair(int helmet) {
    for (int h : helmetsShowingFacialHair)
        if (h == helmet) return true;
    return false;
}

}  // namespace gld
