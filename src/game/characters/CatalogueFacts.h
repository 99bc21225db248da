#pragma once
#include <string>
#include <string_view>

namespace gld {

// The few numbers of the catalogue that a record's rules read over and over (an armour piece's
// maximum, a weapon's damage, what a battle item is and gives), remembered after the first look-up.
// The catalogue builds a whole new record for every query; these numbers follow from the item's
// kind and number alone and never change during a run, so each is asked for once. Numbers outside
// the catalogue's own ranges are always looked up afresh (nothing unbounded is kept).
class CatalogueFacts {
public:
    CatalogueFacts() = delete;

    // maxArmour of getArmourInfo(piece, level).
    static int armourMax(std::string_view piece, int level);
    // damage of getWeaponInfo(kind, level).
    static int weaponDamage(std::string_view kind, int level);

    struct BattleItem {
        std::string subType;
        bool wearable = false;
        std::string effectsStat;
        double effectAmount = 0;
        bool effectIsPercentage = false;
        int itemLevel = 0;
        int maxQty = 0;
    };
    // The facts of getBattleItemInfo(itemNum).
    static const BattleItem& battleItem(int itemNum);
};

}  // namespace gld
