/*
 * Turns the click key of a tapped action button into a Tap record that says which battle call to
 * make and with what arguments. tap looks the key up in a fixed table, then tries to read it as a
 * numbered item button, and otherwise answers with the end of the turn. Nothing is carried out
 * here: the caller gets its own copy and acts on it.
 */
#include "game/battle/ClickKeys.h"

#include <array>
#include <charconv>
#include <utility>

namespace gld {

namespace {

struct Entry {
    // A view of a string literal, which lives as long as the program, so the static table may hold
    // it.
    std::string_view key;
    ClickKeys::Tap tap;
};

using C = ClickKeys::Call;

ClickKeys::Tap make(C call, int power = 0, bool forward = false, bool attackAfter = false, int amount = 0,
                    std::string weapon = {}) {
    ClickKeys::Tap t;
    t.call = call;
    t.power = power;
    t.forward = forward;
    t.attackAfter = attackAfter;
    t.amount = amount;
    t.weapon = std::move(weapon);
    return t;
}

const std::array<Entry, 29>& table() {
    // Built on the first call. The count is part of the type: a surplus row does not compile,
    // while a missing one leaves a row with an empty key, which an empty click key would then
    // match.
    static const std::array<Entry, 29> t{{
        {"quickAttackMelee", make(C::Attack, 1)},
        {"normalAttackMelee", make(C::Attack, 2)},
        {"powerAttackMelee", make(C::Attack, 3)},
        {"buttonJumpBack", make(C::Jump, 0, false, false)},
        {"buttonJumpForward", make(C::Jump, 0, true, false)},
        {"charge", make(C::Jump, 0, true, true)},
        {"moveForward", make(C::Walk, 0, true)},
        {"moveBackward", make(C::Walk, 0, false)},
        {"rest", make(C::Rest, 0, false, false, 2)},
        {"pushLuck", make(C::PushLuck, 0, false, false, 2)},
        {"shove", make(C::Shove)},
        {"block", make(C::Zeal)},
        {"grapple", make(C::Grapple)},
        {"chargeUpOne", make(C::ChargeUp)},
        {"chargeUpTwo", make(C::ChargeUp)},
        {"chargeUpThree", make(C::ChargeUp)},
        {"cleave", make(C::Cleave)},
        {"taunt", make(C::Taunt)},
        {"destroy", make(C::DireFart)},
        {"pointBlank", make(C::RangedAttack, 2)},
        {"normalAttackRanged", make(C::RangedAttack, 2)},
        {"powerAttackRanged", make(C::RangedAttack, 3)},
        {"rainmaker", make(C::RangedAttack, 4)},
        {"switchWeaponRanged", make(C::OpenWeaponRow)},
        {"switchWeaponMelee", make(C::OpenWeaponRow)},
        {"buttonSwitchSword", make(C::SwitchWeapon, 0, false, false, 100, "sword")},
        {"buttonSwitchAxe", make(C::SwitchWeapon, 0, false, false, 100, "axe")},
        {"buttonSwitchClub", make(C::SwitchWeapon, 0, false, false, 100, "club")},
        {"buttonSwitchBow", make(C::SwitchWeapon, 0, false, false, 100, "bow")},
    }};
    return t;
}

}  // namespace

ClickKeys::Tap ClickKeys::tap(std::string_view clickKey) {
    for (const Entry& e : table())
        if (e.key == clickKey) return e.tap;
    // The item row: "button" + k, k from 0 to 50.
    constexpr std::string_view kItem = "button";
    if (clickKey.size() > kItem.size() && clickKey.substr(0, kItem.size()) == kItem) {
        const std::string_view digits = clickKey.substr(kItem.size());
        int k = -1;
        const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
        // The number must use up the whole rest and fit the range: "button7" gives item 7, while
        // "button3x", "button-1", "button51" and a number too large for int fall through to the
        // end of the turn.
        if (err == std::errc() && end == digits.data() + digits.size() && k >= 0 && k <= 50) {
            Tap t = make(C::UseItemButton);
            t.item = k;
            return t;
        }
    }
    return make(C::EndTurn, 0, false, false, 100);
}

}  // namespace gld
