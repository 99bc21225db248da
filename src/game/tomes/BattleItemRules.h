#pragma once
#include <string_view>

namespace gld {

// What a battle item does and asks in the rules' terms, read straight from the catalogue's typed
// table (tomeOfKnowledge::battleItemRules) without building its texts: the knight's figures read
// these whenever his stats are worked out or an opponent is kitted out. Unknown numbers give the
// empty item's rules.
struct BattleItemRules {
    std::string_view subType = "none";  // "potion", "amulet", "firework", "misc"; "none" for no item
    bool consumable = false;
    bool wearable = false;
    std::string_view effectsStat = "none";
    int effectAmount = 0;
    int effectDuration = 0;
    bool effectIsPercentage = false;
    int itemLevel = 1;
    int maxQty = 1;
};

}  // namespace gld
