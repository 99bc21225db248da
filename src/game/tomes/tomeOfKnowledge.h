#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// The rules catalogue: what item number N of a category is, what a weapon or armour piece of a
// grade does and costs, the part counts of the drawn figures, the look, word and dish tables, the
// reward picker and the rank titles. A static module: never instantiated, nothing in it changes
// during play, nothing in it is saved. Every query builds a new record that the caller owns.
class tomeOfKnowledge {
public:
    tomeOfKnowledge() = delete;

    // Part counts, valid from program start.
    static constexpr int maxSwords = 10;
    static constexpr int maxAxes = 10;
    static constexpr int maxClubs = 10;
    static constexpr int maxBows = 10;
    static constexpr int maxWeapons = 41;  // swords 1-10, axes 11-20, clubs 21-30, bows 31-40, lance 41
    static constexpr int maxHelmets = 25;  // 1-10 are sold, 11-25 belong to the legendary knights
    static constexpr int maxBreastplates = 25;
    static constexpr int maxBoots = 10;
    static constexpr int maxGauntlets = 10;
    static constexpr int maxShields = 10;
    static constexpr int maxShoulderguards = 10;
    static constexpr int maxCapes = 10;
    static constexpr int maxGreaves = 10;
    static constexpr int maxShinguards = 10;
    static constexpr int maxHair = 50;
    static constexpr int maxFaceHair = 24;
    static constexpr int maxFeatures = 20;
    static constexpr int maxEyes = 13;
    static constexpr int maxMouths = 15;
    static constexpr int maxEntourage = 21;

    // Shared tables, filled by setupTome and empty before it; indexes count from 0. Colours are
    // 24-bit RGB values. Read them through the bounds-checked getters below when the index comes
    // from a record or a roll.
    static inline std::vector<std::uint32_t> skinColors;
    static inline std::vector<std::uint32_t> hairColors;
    static inline std::vector<std::uint32_t> horseSkinColors;
    static inline std::vector<std::string> horseSkinColorNames;
    static inline std::vector<std::string> romanNumeralsArray;
    static inline std::vector<std::string> honoursGood;
    static inline std::vector<std::string> honoursEvil;
    static inline std::vector<std::string> hungerArray;
    static inline std::vector<std::string> fatigueArray;
    static inline std::vector<std::string> foodsArray;
    static inline std::vector<std::string> fishArray;
    static inline std::vector<std::string> fishSizesArray;
    static inline std::vector<int> helmetsShowingFacialHair;

    // Weapon and armour names by grade (index = grade), filled by setupTome.
    static inline std::vector<std::string> swordNames;
    static inline std::vector<std::string> axeNames;
    static inline std::vector<std::string> clubNames;
    static inline std::vector<std::string> bowNames;
    static inline std::vector<std::string> bossWeaponNames;
    static inline std::vector<std::string> lanceNames;
    static inline std::vector<std::string> armourNames;
    static inline std::vector<std::string> shieldNames;
    static inline std::vector<std::string> helmetNames;

    // Fills the tables above and loads the prose of assets/data/knowledge/. Run once at start-up,
    // before the clock draws its first dish of the day; a second run rebuilds the same tables.
    static void setupTome();

    // A new item record of a category ("battle", "buff", "entourage", "jousting"), found by the
    // built name "get" + Category + "ItemInfo". An unknown category gives the default battle record.
    static Value getItemInfo(std::string_view category, int number, int addQty = 0);
    // The part count named "max" + Name + "s" ("helmet" gives maxHelmets); 0 for an unknown name.
    static int maxCount(std::string_view name);

    using ItemInfoOperation = std::function<Value(int itemNum, int addQty)>;
    // The operations and counts reached by built names, keyed by those names.
    static const std::map<std::string, ItemInfoOperation, std::less<>>& itemInfoOperations();
    static const std::map<std::string, int, std::less<>>& partCounts();

    // Item categories.
    static Value getBattleItemInfo(int itemNum, int addQty = 0);
    static Value getBuffItemInfo(int itemNum, int addQty = 0);
    static Value getEntourageItemInfo(int itemNum, int addQty = 0);
    static Value getJoustingItemInfo(int itemNum, int addQty = 0);

    // Weapons, armour and lances.
    static Value getWeaponInfo(std::string_view weaponType, int weaponNum);
    static Value getArmourInfo(std::string_view armourType, int armourNum);
    static int getLanceDamage(int lanceNum);
    static std::string getOfferQuestInfo();

    // Rewards and rank titles.
    static int getReward();
    static std::string getRankTitle(int characterLevel, bool primary = true, bool secondary = true);

    // Bounds-checked reads of the shared tables. An index past either end reads the nearest end
    // (a belly above full is "full", below empty "starving") and traces; an empty table traces and
    // gives an empty text or 0. Roman numerals above 50 are written out in full.
    static std::string getHungerWord(int index);
    static std::string getFatigueWord(int index);
    static std::string getHonourGood(int index);
    static std::string getHonourEvil(int index);
    static std::string getFood(int index);
    static std::string getFish(int index);
    static std::string getFishSize(int index);
    static std::string getRomanNumeral(int number);
    static std::uint32_t getSkinColor(int index);
    static std::uint32_t getHairColor(int index);
    static std::uint32_t getHorseSkinColor(int index);
    static std::string getHorseSkinColorName(int index);
    static bool helmetShowsFacialHair(int helmet);

    // The catalogue reads two fields of the player's record (Knights::currentPlayer): `lance`
    // (the jousting record) and `characterLevel` (the reward picker). With no knight the lance is
    // grade 1 and the level 1, as on a new knight.

    // The dish the table repeats at indexes 0 to 4.
    static constexpr std::string_view dishOfTheHouse = "mutton stew";

private:
    static void fillSharedTables();
    static void fillNameTables();
    static void loadProse();
    static std::string battleFlavourText(int itemNum);
    static std::string entourageFlavourText(int itemNum);
    static int playerInt(std::string_view field, int fallback);
    static Value makeBattleDefault(int itemNum, int addQty);
    static std::string toRoman(int number);
};

// Registers the catalogue's queries ("tomeOfKnowledge.getWeaponInfo", ...) and its tables and id
// vocabularies (roots "tomeOfKnowledge", "Effects", "SpecialItems", "Entourage") for scripted play.
void registerTomeOfKnowledgeScript();

}  // namespace gld
