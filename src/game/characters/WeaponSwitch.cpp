/*
 * Changes the weapon in hand on a record, reading the new number and enchantment through the field
 * table by names built from the kind.
 */
#include "game/characters/WeaponSwitch.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/characters/CharacterObject.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {
namespace {
constexpr std::string_view kWeaponKinds[] = {"sword", "axe", "club", "bow", "lance"};
}  // namespace

bool WeaponSwitch::apply(CharacterObject& record, const std::string& wType) {
    if (wType == "backup") {
        record.switchToBackupWeapon();
    } else {
        // The kind is used below as a field name, so an unknown one must stop here.
        if (std::find(std::begin(kWeaponKinds), std::end(kWeaponKinds), wType) == std::end(kWeaponKinds)) {
            Trace::line("WeaponSwitch: no weapon kind \"" + wType + "\"; the weapon stays");
            return false;
        }
        const auto& table = CharacterObject::fieldTable();
        const int number = toInt32(table.get(record, wType).value_or(Value(0)).toNumber());
        // A lance in hand is not stored as the backup: going from sword to lance to axe leaves the
        // sword as the backup.
        if (record.equippedWeapon.value_or("") != "lance") {
            record.backupEquippedWeapon = record.equippedWeapon;
            record.backupEquippedWeaponNum = record.weapon;
            record.weaponEnchanted = table.get(record, wType + "Enchanted").value_or(Value("none")).toString();
        } else {
            record.weaponEnchanted = "none";
        }
        record.equippedWeapon = wType;
        record.weapon = number;
    }
    record.getCurrentStats(false);
    return true;
}

}  // namespace gld
