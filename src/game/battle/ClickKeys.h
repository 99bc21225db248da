#pragma once
#include <string>
#include <string_view>

namespace gld {

// What a tap on one of the player's action buttons calls, by the button's click key (its
// ButtonName value, or the click key the button tables give it): the table the duel screen's
// buttons and the headless runner's scripted policy both read.
class ClickKeys {
public:
    ClickKeys() = delete;

    enum class Call {
        EndTurn,        // a click key no table holds: endTurn(100)
        Attack,         // doAttack(power, true)
        RangedAttack,   // doRangedAttack(power)
        Walk,           // walk(forward)
        Jump,           // jump(forward, attackAfter)
        Rest,           // rest(2)
        Shove,          // doShove()
        Grapple,        // doGrapple(true)
        Zeal,           // doZeal()
        Cleave,         // doCleave()
        ChargeUp,       // doChargeUp()
        PushLuck,       // pushLuck(2)
        Taunt,          // doTaunt()
        DireFart,       // doDireFart()
        OpenWeaponRow,  // the "Switch" buttons
        SwitchWeapon,   // switchWeapon(weapon), then endTurn(100)
        UseItemButton,  // the item row's button `item` ("button" + k)
    };

    struct Tap {
        Call call = Call::EndTurn;
        int power = 0;
        bool forward = false;
        bool attackAfter = false;
        int amount = 0;  // rest(2), pushLuck(2); endTurn's 100 ms
        std::string weapon;
        int item = -1;
    };

    static Tap tap(std::string_view clickKey);
};

}  // namespace gld
