#pragma once
#include <string>

namespace gld {

class CharacterObject;

// Taking up another weapon, on the record: the one rule the figure's switchWeapon and the duel's
// fighter both call (the figure then dresses itself again). "backup" takes the kept weapon back;
// any other weapon kind ("sword", "axe", "club", "bow", "lance") makes the weapon in hand the
// backup unless it is the lance, and the record takes that kind with its own number and
// enchantment (from the lance: no enchantment, the backup kept). The record then recomputes its
// stats. A name that is no weapon kind changes nothing, traced.
class WeaponSwitch {
public:
    WeaponSwitch() = delete;

    // True when the record changed.
    static bool apply(CharacterObject& record, const std::string& wType);
};

}  // namespace gld
