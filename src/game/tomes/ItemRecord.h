#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// One item of an inventory as the catalogue describes it: a battle item, a battle skill's mark
// (buff), a follower or the jousting lance. The catalogue's queries build it from their typed
// tables; scripts and saves meet it as a plain record (toValue), with the members each category
// has always had, in their order. The views name texts of the catalogue's own tables (static
// storage); names and descriptions that are worked out are owned.
struct ItemRecord {
    enum class Category { Battle, Buff, Entourage, Jousting };

    Category category = Category::Battle;
    std::string_view invType = "battle";
    int itemNum = 0;
    std::string itemName = "Nothing";
    std::string_view subType = "none";
    std::string description = "Empty.";
    std::string flavourText = "None.";
    bool consumable = false;
    int currentQty = 0;
    int maxQty = 1;
    int itemLevel = 1;
    std::optional<int> itemValue;  // not every record has a price
    bool wearable = false;
    std::string_view effectsStat = "none";
    int effectAmount = 0;
    int effectDuration = 0;
    bool effectIsPercentage = false;
    bool effectIsBoolean = false;
    bool useOnHero = true;
    std::string_view particleEffect = "none";
    int particleNumber = 1;
    std::optional<std::string_view> specialFunction;  // null in the record when none
    bool showInShop = true;
    std::string_view anim = "Standing";
    std::string_view alignment;  // followers only

    // The plain record: battle, buff ("skill"), entourage and jousting records each list their
    // own members in their own order.
    Value toValue() const;
};

}  // namespace gld
