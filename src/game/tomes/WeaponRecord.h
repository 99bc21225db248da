#pragma once
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// A weapon of a kind and grade as the catalogue works it out (tomeOfKnowledge::weapon); scripts
// and saves meet it as a plain record (toValue).
struct WeaponRecord {
    std::string weaponType;
    int weaponLevel = 0;
    std::string itemName;
    std::string_view bonusPenalty;  // a text of the catalogue's kind table
    int damage = 0;
    int itemWeight = 0;
    int itemValue = 0;
    int itemLevel = 0;

    Value toValue() const;
};

}  // namespace gld
