/*
 * Answers questions about catalogue items from function-local tables, filled one slot at a time.
 * Each query turns its item into an array index, reads tomeOfKnowledge only if that slot is still
 * empty, and returns the stored result from then on. An unknown kind or a number out of range
 * bypasses the tables and reads the catalogue every time.
 */
#include "game/characters/CatalogueFacts.h"

#include <array>
#include <map>
#include <optional>

#include "game/tomes/tomeOfKnowledge.h"
#include "platform/values/NumberFormat.h"

namespace gld {

namespace {

// Grades kept: every grade a record can hold and more (legends' pieces reach 25).
constexpr int kGrades = 64;
constexpr std::array<std::string_view, 7> kPieces{"breastplate", "boot",   "gauntlet", "helmet",
                                                  "shoulderguard", "shield", "cape"};
constexpr std::array<std::string_view, 5> kWeapons{"sword", "axe", "club", "bow", "lance"};
// Battle item numbers run from 1 to 317.
constexpr int kBattleNumbers = 400;

template <std::size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    // -1 stands for an unknown name; callers must test for it before casting to size_t, where it
    // would become a huge index.
    return -1;
}

CatalogueFacts::BattleItem readBattleItem(int itemNum) {
    const Value r = tomeOfKnowledge::getBattleItemInfo(itemNum);
    CatalogueFacts::BattleItem f;
    f.subType = r.get("subType").toString();
    f.wearable = r.get("wearable").toBool();
    f.effectsStat = r.get("effectsStat").toString();
    f.effectAmount = r.get("effectAmount").toNumber();
    f.effectIsPercentage = r.get("effectIsPercentage").toBool();
    f.itemLevel = toInt32(r.get("itemLevel").toNumber());
    f.maxQty = toInt32(r.get("maxQty").toNumber());
    return f;
}

}  // namespace

int CatalogueFacts::armourMax(std::string_view piece, int level) {
    auto lookUp = [&] { return toInt32(tomeOfKnowledge::getArmourInfo(piece, level).get("maxArmour").toNumber()); };
    const int p = indexOf(kPieces, piece);
    if (p < 0 || level < 0 || level >= kGrades) return lookUp();
    // An empty optional means not asked yet, so a maximum of 0 is remembered like any other value.
    // Row p follows the order of kPieces: "boot" at level 5 is known[1][5].
    static std::array<std::array<std::optional<int>, kGrades>, kPieces.size()> known;
    auto& slot = known[static_cast<std::size_t>(p)][static_cast<std::size_t>(level)];
    if (!slot) slot = lookUp();
    return *slot;
}

int CatalogueFacts::weaponDamage(std::string_view kind, int level) {
    auto lookUp = [&] { return toInt32(tomeOfKnowledge::getWeaponInfo(kind, level).get("damage").toNumber()); };
    const int k = indexOf(kWeapons, kind);
    if (k < 0 || level < 0 || level >= kGrades) return lookUp();
    static std::array<std::array<std::optional<int>, kGrades>, kWeapons.size()> known;
    auto& slot = known[static_cast<std::size_t>(k)][static_cast<std::size_t>(level)];
    if (!slot) slot = lookUp();
    return *slot;
}

const CatalogueFacts::BattleItem& CatalogueFacts::battleItem(int itemNum) {
    static std::array<std::optional<BattleItem>, kBattleNumbers> known;
    // Number 0 and the numbers up to 399 get a slot; 400 and above, or negative ones, do not.
    if (itemNum < 0 || itemNum >= kBattleNumbers) {
        // Kept in one slot of its own: read afresh every time.
        static BattleItem other;
        other = readBattleItem(itemNum);
        // The reference points to the shared slot, so the next out-of-range query overwrites what
        // an earlier caller still holds.
        return other;
    }
    auto& slot = known[static_cast<std::size_t>(itemNum)];
    if (!slot) slot = readBattleItem(itemNum);
    return *slot;
}

}  // namespace gld
