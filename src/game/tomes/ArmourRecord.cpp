/*
 * Writes an armour piece out as a plain record of eight members, with currentArmour filled from
 * maxArmour because the struct keeps no worn value.
 */
#include "game/tomes/ArmourRecord.h"

#include "game/tomes/RecordWriter.h"

namespace gld {

Value ArmourRecord::toValue() const {
    RecordWriter w(8);
    w.add("armourType", armourType).add("armourLevel", armourLevel).add("itemName", itemName);
    w.add("maxArmour", maxArmour).add("currentArmour", maxArmour).add("itemWeight", itemWeight);
    w.add("itemLevel", itemLevel).add("itemValue", itemValue);
    return w.done();
}

}  // namespace gld
