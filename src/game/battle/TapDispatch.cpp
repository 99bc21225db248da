/*
 * Turns one tap into one call on the fighter and tells the caller whether it was handled. Most
 * actions see to the end of the turn on their own paths; where they do not, endTurn is called
 * here.
 */
#include "game/battle/TapDispatch.h"

#include "game/battle/Zuvuze.h"

namespace gld {

bool TapDispatch::perform(Zuvuze& z, const ClickKeys::Tap& t) {
    using C = ClickKeys::Call;
    switch (t.call) {
        case C::EndTurn: z.endTurn(100); return true;
        case C::Attack: z.doAttack(t.power, true); return true;
        case C::RangedAttack: z.doRangedAttack(t.power); return true;
        case C::Walk: z.walk(t.forward); return true;
        case C::Jump: z.jump(t.forward, t.attackAfter); return true;
        case C::Rest: z.rest(2); return true;
        case C::Shove: z.doShove(); return true;
        case C::Grapple: z.doGrapple(true); return true;
        case C::Zeal: z.doZeal(); return true;
        case C::Cleave: z.doCleave(); return true;
        case C::ChargeUp: z.doChargeUp(); return true;
        case C::PushLuck: z.pushLuck(2); return true;
        case C::Taunt: z.doTaunt(); return true;
        case C::DireFart: z.doDireFart(); return true;
        // Swapping the weapon costs the turn, with the same 100 ms wait as a plain end of turn.
        case C::SwitchWeapon:
            z.switchWeapon(t.weapon);
            z.endTurn(100);
            return true;
        case C::OpenWeaponRow:
        case C::UseItemButton: return false;
    }
    return false;
}

}  // namespace gld
