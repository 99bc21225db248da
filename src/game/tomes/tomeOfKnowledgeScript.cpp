// What scripted play can reach of the catalogue: its queries under their own names, and the
// tables, part counts and id vocabularies as roots whose members are read by path
// (tomeOfKnowledge.foodsArray[5], Effects.CHARGE_UP, SpecialItems.SCROLL_OF_KINGS).
#include <climits>
#include <string>
#include <vector>

#include "game/tomes/Effects.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Copies a table into a script array in its own order, so element 5 of the vector is index 5 in
// script. The array is built afresh at each call, and an empty vector gives an empty array.
template <class T>
Value listOf(const std::vector<T>& items) {
    Value list = Value::array();
    for (const T& x : items) list.push(Value(x));
    return list;
}

// Handed to addRoot as a function, not as a finished value, so the tables are read whenever the
// registry calls it and show what they hold at that moment.
Value tablesRoot() {
    using K = tomeOfKnowledge;
    Value root = Value::object();
    // Part counts become members of the root itself, beside the tables, so a part count must not
    // share its name with a table set below.
    for (const auto& [name, count] : K::partCounts()) root.set(name, count);
    // The quoted names are what scripts spell in a path. Renaming a vector in C++ leaves its
    // script name alone, while changing a string here breaks the scripts that use it.
    root.set("skinColors", listOf(K::skinColors));
    root.set("hairColors", listOf(K::hairColors));
    root.set("horseSkinColors", listOf(K::horseSkinColors));
    root.set("horseSkinColorNames", listOf(K::horseSkinColorNames));
    root.set("romanNumeralsArray", listOf(K::romanNumeralsArray));
    root.set("honoursGood", listOf(K::honoursGood));
    root.set("honoursEvil", listOf(K::honoursEvil));
    root.set("hungerArray", listOf(K::hungerArray));
    root.set("fatigueArray", listOf(K::fatigueArray));
    root.set("foodsArray", listOf(K::foodsArray));
    root.set("fishArray", listOf(K::fishArray));
    root.set("fishSizesArray", listOf(K::fishSizesArray));
    root.set("helmetsShowingFacialHair", listOf(K::helmetsShowingFacialHair));
    root.set("swordNames", listOf(K::swordNames));
    root.set("axeNames", listOf(K::axeNames));
    root.set("clubNames", listOf(K::clubNames));
    root.set("bowNames", listOf(K::bowNames));
    root.set("bossWeaponNames", listOf(K::bossWeaponNames));
    root.set("lanceNames", listOf(K::lanceNames));
    root.set("armourNames", listOf(K::armourNames));
    root.set("shieldNames", listOf(K::shieldNames));
    root.set("helmetNames", listOf(K::helmetNames));
    return root;
}

Value effectsRoot() {
    Value root = Value::object();
    // Set on its own, so it reaches the root in its own type and not as one of the string views
    // listed below.
    root.set("NONE", Effects::NONE);
    // The list is written by hand: a new effect stays out of reach of scripts by name until it has
    // a line here. The array takes its size from its entries, so no count needs changing.
    const std::pair<const char*, std::string_view> ids[] = {
        {"STRENGTH", Effects::STRENGTH},
        {"AGILITY", Effects::AGILITY},
        {"WITS", Effects::WITS},
        {"VITALITY", Effects::VITALITY},
        {"CRIT_CHANCE", Effects::CRIT_CHANCE},
        {"FIREWORK_AVOIDANCE", Effects::FIREWORK_AVOIDANCE},
        {"CURRENT_HEALTH", Effects::CURRENT_HEALTH},
        {"MAX_HEALTH", Effects::MAX_HEALTH},
        {"CURRENT_STAMINA", Effects::CURRENT_STAMINA},
        {"MAX_STAMINA", Effects::MAX_STAMINA},
        {"LUCK", Effects::LUCK},
        {"LUCKY", Effects::LUCKY},
        {"ENRAGED", Effects::ENRAGED},
        {"TERRIFIED", Effects::TERRIFIED},
        {"ASLEEP", Effects::ASLEEP},
        {"GIANT", Effects::GIANT},
        {"SHRINK", Effects::SHRINK},
        {"CANNOT_MOVE", Effects::CANNOT_MOVE},
        {"CANNOT_JUMP", Effects::CANNOT_JUMP},
        {"CHARGE_UP", Effects::CHARGE_UP},
    };
    for (const auto& [name, id] : ids) root.set(name, id);
    return root;
}

// Gives scripts the item numbers under the names of the constants, so a script can pass
// SpecialItems.LUCK_POTION where a query wants a number.
Value specialItemsRoot() {
    using S = SpecialItems;
    // Each name repeats the spelling of its constant, ELIXR included, and scripts must spell it
    // the same way.
    const std::pair<const char*, int> ids[] = {
        {"SMALL_HEALING_POTION", S::SMALL_HEALING_POTION},
        {"MEDIUM_HEALING_POTION", S::MEDIUM_HEALING_POTION},
        {"LARGE_HEALING_POTION", S::LARGE_HEALING_POTION},
        {"LUCK_POTION", S::LUCK_POTION},
        {"FOCUS_POTION", S::FOCUS_POTION},
        {"STAMINA_POTION", S::STAMINA_POTION},
        {"ELIXR_OF_STRENGTH", S::ELIXR_OF_STRENGTH},
        {"ELIXR_OF_AGILITY", S::ELIXR_OF_AGILITY},
        {"ELIXR_OF_WITS", S::ELIXR_OF_WITS},
        {"ELIXR_OF_VITALITY", S::ELIXR_OF_VITALITY},
        {"BAUBLE_OF_TELEPORTING", S::BAUBLE_OF_TELEPORTING},
        {"HORN_OF_GUSTS", S::HORN_OF_GUSTS},
        {"SYMBOL_OF_SUMMONING", S::SYMBOL_OF_SUMMONING},
        {"ARABIAN_SANDS", S::ARABIAN_SANDS},
        {"DEVILS_HORSESHOE", S::DEVILS_HORSESHOE},
        {"SHACKLES_OF_BURDEN", S::SHACKLES_OF_BURDEN},
        {"FIRECRACKER_1", S::FIRECRACKER_1},
        {"FIRECRACKER_2", S::FIRECRACKER_2},
        {"FIRECRACKER_3", S::FIRECRACKER_3},
        {"FIRECRACKER_4", S::FIRECRACKER_4},
        {"FIRECRACKER_5", S::FIRECRACKER_5},
        {"FIRECRACKER_6", S::FIRECRACKER_6},
        {"FIRECRACKER_7", S::FIRECRACKER_7},
        {"FIRECRACKER_8", S::FIRECRACKER_8},
        {"FIRECRACKER_9", S::FIRECRACKER_9},
        {"FIRECRACKER_10", S::FIRECRACKER_10},
        {"STRONGMAN_BELT", S::STRONGMAN_BELT},
        {"WINGS_OF_SWIFTNESS", S::WINGS_OF_SWIFTNESS},
        {"THE_WISE_BOOK", S::THE_WISE_BOOK},
        {"CUP_OF_LIFE", S::CUP_OF_LIFE},
        {"BLACK_ZUVUZE_SIGNET", S::BLACK_ZUVUZE_SIGNET},
        {"THIEF_RING", S::THIEF_RING},
        {"BURRITO_BRACELET", S::BURRITO_BRACELET},
        {"IVORY_HORSE", S::IVORY_HORSE},
        {"SAPPHIRE_NECKLACE", S::SAPPHIRE_NECKLACE},
        {"RAINBOW_COMB", S::RAINBOW_COMB},
        {"STAG_ANTLERS", S::STAG_ANTLERS},
        {"BANNER_OF_COURAGE", S::BANNER_OF_COURAGE},
        {"SILVER_CROSS", S::SILVER_CROSS},
        {"GRAIL_ZUVUZE_RING", S::GRAIL_ZUVUZE_RING},
        {"ANKH_AMULET", S::ANKH_AMULET},
        {"XP_DOUBLER", S::XP_DOUBLER},
        {"SCROLL_OF_KINGS", S::SCROLL_OF_KINGS},
    };
    Value root = Value::object();
    for (const auto& [name, num] : ids) root.set(name, num);
    return root;
}

// Same shape as specialItemsRoot, with the numbers of the Entourage constants.
Value entourageRoot() {
    using E = Entourage;
    const std::pair<const char*, int> ids[] = {
        {"SQUIRE", E::SQUIRE},
        {"ABBOT", E::ABBOT},
        {"SCIENTIST", E::SCIENTIST},
        {"COURT_DANDY", E::COURT_DANDY},
        {"HERALD", E::HERALD},
        {"SILVER_STAG", E::SILVER_STAG},
        {"BARD", E::BARD},
        {"PRIEST", E::PRIEST},
        {"FAIR_MAIDEN", E::FAIR_MAIDEN},
        {"DUKE", E::DUKE},
        {"KITTEN", E::KITTEN},
        {"GLADIATOR", E::GLADIATOR},
        {"CRUSADER", E::CRUSADER},
        {"STRONGMAN", E::STRONGMAN},
        {"BEAR", E::BEAR},
        {"ASTRONOMER", E::ASTRONOMER},
        {"WIZARD", E::WIZARD},
        {"VAMPIRE", E::VAMPIRE},
        {"PORTLY_CHILD", E::PORTLY_CHILD},
        {"BAKER", E::BAKER},
        {"SPOILT_PRINCESS", E::SPOILT_PRINCESS},
    };
    Value root = Value::object();
    for (const auto& [name, num] : ids) root.set(name, num);
    return root;
}

// An item query: (number, quantity = 0).
ScriptRegistry::Function itemQuery(std::string name, Value (*query)(int, int)) {
    // The closure owns its copy of the name and holds the query as a plain pointer, so it stays
    // valid after itemQuery has returned.
    return [name = std::move(name), query](const Args& a) {
        // The count is checked before any argument is read, so index 0 is known to exist below.
        ScriptArgs::count(name, a, 1, 2);
        // A script call with (7) runs query(7, 0), and (7, 3) runs query(7, 3). C++ does not fix
        // which argument is read first, so nothing should rely on that order.
        return query(ScriptArgs::int32(name, a, 0), ScriptArgs::int32Or(name, a, 1, 0));
    };
}

// A bounds-checked table read: (index).
ScriptRegistry::Function tableWord(std::string name, std::string (*read)(int)) {
    return [name = std::move(name), read](const Args& a) {
        ScriptArgs::count(name, a, 1, 1);
        // The index is passed on as it came. What a negative or too large one yields is decided by
        // the read function, not here.
        return Value(read(ScriptArgs::int32(name, a, 0)));
    };
}

}  // namespace

// Enters the constant roots and the callable queries in the shared registry. It does not set up
// the tome itself: that is a separate call, which scripts can make too.
void registerTomeOfKnowledgeScript() {
    using K = tomeOfKnowledge;
    ScriptRegistry& reg = ScriptRegistry::instance();
    // The functions below are registered under full dotted names of their own, so tablesRoot needs
    // no entries for them although they share its prefix.
    reg.addRoot("tomeOfKnowledge", tablesRoot);
    reg.addRoot("Effects", effectsRoot);
    reg.addRoot("SpecialItems", specialItemsRoot);
    reg.addRoot("Entourage", entourageRoot);

    reg.addFunction("tomeOfKnowledge.setupTome", [](const Args& a) {
        ScriptArgs::count("tomeOfKnowledge.setupTome", a, 0, 0);
        K::setupTome();
        // There is no result to pass on, so the script gets an empty Value.
        return Value();
    });
    // Written out instead of using itemQuery because a string, the item's type, comes before the
    // number. The quantity is again optional and 0 when left out.
    reg.addFunction("tomeOfKnowledge.getItemInfo", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfKnowledge.getItemInfo";
        ScriptArgs::count(fn, a, 2, 3);
        return K::getItemInfo(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1),
                              ScriptArgs::int32Or(fn, a, 2, 0));
    });
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // itemQuery takes. Adding a capture would stop it compiling.
    reg.addFunction(
        "tomeOfKnowledge.getBattleItemInfo",
        itemQuery("tomeOfKnowledge.getBattleItemInfo", [](int n, int q) { return K::getBattleItemInfo(n, q); }));
    reg.addFunction("tomeOfKnowledge.getBuffItemInfo", itemQuery("tomeOfKnowledge.getBuffItemInfo", [](int n, int q) {
                        return K::getBuffItemInfo(n, q);
                    }));
    reg.addFunction(
        "tomeOfKnowledge.getEntourageItemInfo",
        itemQuery("tomeOfKnowledge.getEntourageItemInfo", [](int n, int q) { return K::getEntourageItemInfo(n, q); }));
    // For item 1 the answer depends on the current menu as well as the arguments: in the tavern it
    // describes the lance one grade above the player's.
    reg.addFunction(
        "tomeOfKnowledge.getJoustingItemInfo",
        itemQuery("tomeOfKnowledge.getJoustingItemInfo", [](int n, int q) { return K::getJoustingItemInfo(n, q); }));
    // Both arguments are required. A negative grade is read as 0; ("axe", 2) gives 4 × 2.2 = 8.8,
    // rounded up to 9, plus 5, so 14 damage.
    reg.addFunction("tomeOfKnowledge.getWeaponInfo", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfKnowledge.getWeaponInfo";
        ScriptArgs::count(fn, a, 2, 2);
        return K::getWeaponInfo(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1));
    });
    // ("helmet", 2) gives 6 × 7.5 × 1.5 × 0.5 = 33.75, rounded up to 34 armour. An unknown slot
    // counts with modifier 1.
    reg.addFunction("tomeOfKnowledge.getArmourInfo", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfKnowledge.getArmourInfo";
        ScriptArgs::count(fn, a, 2, 2);
        return K::getArmourInfo(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1));
    });
    // Grade 3 gives 3 × 0.75 × 5 = 11.25, rounded up to 12, plus 1, so 13. Grade 0 gives 1.
    reg.addFunction("tomeOfKnowledge.getLanceDamage", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfKnowledge.getLanceDamage";
        ScriptArgs::count(fn, a, 1, 1);
        return Value(K::getLanceDamage(ScriptArgs::int32(fn, a, 0)));
    });
    reg.addFunction("tomeOfKnowledge.getOfferQuestInfo", [](const Args& a) {
        ScriptArgs::count("tomeOfKnowledge.getOfferQuestInfo", a, 0, 0);
        return Value(K::getOfferQuestInfo());
    });
    // Takes no level, because getReward reads the player's own. At level 23 it draws from the
    // third list, and the number returned is one of the SpecialItems constants.
    reg.addFunction("tomeOfKnowledge.getReward", [](const Args& a) {
        ScriptArgs::count("tomeOfKnowledge.getReward", a, 0, 0);
        return Value(K::getReward());
    });
    // A lone level gives the full title: 23 is "Lord Zuvuze Bachelor". With (23, true, false) only
    // "Lord Zuvuze" is left, with (23, false) only "Bachelor".
    reg.addFunction("tomeOfKnowledge.getRankTitle", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfKnowledge.getRankTitle";
        ScriptArgs::count(fn, a, 1, 3);
        // The size is tested first so that an omitted flag counts as true and is never read. Both
        // flags are read before the level.
        const bool primary = a.size() > 1 ? ScriptArgs::boolean(fn, a, 1) : true;
        const bool secondary = a.size() > 2 ? ScriptArgs::boolean(fn, a, 2) : true;
        return Value(K::getRankTitle(ScriptArgs::int32(fn, a, 0), primary, secondary));
    });
    reg.addFunction("tomeOfKnowledge.maxCount", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfKnowledge.maxCount";
        ScriptArgs::count(fn, a, 1, 1);
        return Value(K::maxCount(ScriptArgs::string(fn, a, 0)));
    });
    // The name is given twice, once as the registry key and once for the argument checks, so the
    // two must be kept the same. The reader must fit the std::string (int) pointer tableWord
    // takes.
    reg.addFunction("tomeOfKnowledge.getHungerWord", tableWord("tomeOfKnowledge.getHungerWord", K::getHungerWord));
    reg.addFunction("tomeOfKnowledge.getFatigueWord", tableWord("tomeOfKnowledge.getFatigueWord", K::getFatigueWord));
    reg.addFunction("tomeOfKnowledge.getHonourGood", tableWord("tomeOfKnowledge.getHonourGood", K::getHonourGood));
    reg.addFunction("tomeOfKnowledge.getHonourEvil", tableWord("tomeOfKnowledge.getHonourEvil", K::getHonourEvil));
    reg.addFunction("tomeOfKnowledge.getFood", tableWord("tomeOfKnowledge.getFood", K::getFood));
    reg.addFunction("tomeOfKnowledge.getRomanNumeral",
                    tableWord("tomeOfKnowledge.getRomanNumeral", K::getRomanNumeral));
}

}  // namespace gld
