/*
 * Writes a weapon out as a plain record of eight members, in a fixed order that ends with value
 * and then level.
 */
#include "game/tomes/WeaponRecord.h"

#include "game/tomes/RecordWriter.h"

namespace gld {

Value WeaponRecord::toValue() const {
    RecordWriter w(8);
    w.add("weaponType", weaponType).add("weaponLevel", weaponLevel).add("itemName", itemName);
    w.add("bonusPenalty", bonusPenalty).add("damage", damage).add("itemWeight", itemWeight);
    w.add("itemValue", itemValue).add("itemLevel", itemLevel);
    return w.done();
}

}  // namespace gld
