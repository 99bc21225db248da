#pragma once
#include <string>

#include "platform/values/Value.h"

namespace gld {

// An armour piece of a slot and grade as the catalogue works it out (tomeOfKnowledge::armour);
// scripts and saves meet it as a plain record (toValue). A new piece is whole: its current
// armour is its maximum.
struct ArmourRecord {
    std::string armourType;
    int armourLevel = 0;
    std::string itemName;
    int maxArmour = 0;
    int itemWeight = 0;
    int itemLevel = 0;
    int itemValue = 0;

    Value toValue() const;
};

}  // namespace gld
