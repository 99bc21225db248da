#pragma once
#include <string>

#include "game/battle/DuelGeometry.h"

namespace gld {

class CharacterObject;

// The opponent's decision (`checkAI`, `checkMeleeAI`): a one-in-four chance of a battle item, then
// the tree of cells over two draws, the main draw M and the second S (each 1..100), shaped by the
// distance, the weapon, its health, its skills, a Smite charge and the edges. Deciding afresh
// draws again, item chance included; a choice that cannot be carried out (walking while held,
// jumping while held or shackled, the Sacrifice on too little armour, an item that is "Nothing")
// is handed back before it draws anything, so the decision loop decides afresh at once. After 100
// fresh decisions in one turn the fighter rests, traced.
class OpponentAi {
public:
    OpponentAi() = delete;

    enum class Action {
        DecideAfresh,
        UseItem,
        WalkForward,
        WalkBackward,
        JumpForward,
        JumpBackward,
        LeapAttack,
        Shove,
        Grapple,
        Sacrifice,
        Cleave,
        Smite,
        PushLuck,
        Taunt,
        Rest,
        SwitchWeapon,
        Attack,  // melee, with `power`
        Shot,    // ranged, with `power`
    };

    struct Choice {
        Action action = Action::DecideAfresh;
        int power = 0;       // Attack, Shot
        int itemNum = 0;     // UseItem
        std::string weapon;  // SwitchWeapon: the record's backup weapon or "bow"
        int decisions = 1;   // fresh decisions it took
        bool operator==(const Choice& o) const {
            return action == o.action && power == o.power && itemNum == o.itemNum && weapon == o.weapon;
        }
    };

    // What a cell reads, all taken at decision time.
    struct State {
        bool badlyHurt = false;
        bool withinMelee = true;
        double combatDistance = 0;
        bool holdingBow = false;
        int charge = 0;  // the "charge_up" turns left
        bool playerNearEdge = false;
        bool selfNearEdge = false;
        bool staminaForRainmaker = false;  // at 75 % of the maximum or more
        bool zeal = false, grapple = false, pushLuck = false, switchWeapon = false, smite = false, taunt = false,
             cleave = false, rainmaker = false;
        std::string backupWeapon;
    };

    static constexpr int MAX_FRESH_DECISIONS = 100;

    // Health below 25 % of the maximum (get_percentage); a maximum of 0 is not badly hurt.
    static bool isBadlyHurt(const CharacterObject& record);
    static State stateOf(const CharacterObject& self, double selfX, double playerX, const DuelGeometry& g,
                         bool badlyHurt);
    // One cell of the tree for the draws M and S.
    static Choice cell(const State& s, int M, int S);
    // The item chance: a draw of 1..100 (only with an equipped battle item) of 25 or less picks
    // one, or 0. Badly hurt: the largest healing potion held. Otherwise up to 50 uniform picks
    // (randomBetween(0, n − 1) over the equipped items with a quantity) until one is no healing
    // potion.
    static int pickItem(const CharacterObject& self, bool badlyHurt);
    // Whether the fighter can carry out the choice now (the hand-backs).
    static bool canCarryOut(const CharacterObject& self, const Choice& c);
    // The whole decision, fresh decisions included.
    static Choice decide(const CharacterObject& self, double selfX, double playerX, const DuelGeometry& g);
};

}  // namespace gld
