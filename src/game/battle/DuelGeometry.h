#pragma once
#include <algorithm>

namespace gld {

// The duel screen's numbers the fighters' rules read: the battlefield's bounds (a fighter keeps
// 200 units inside them and stands at the edge within 250), the reach of melee attacks and the
// distance between the two fighters, measured every display frame.
struct DuelGeometry {
    double arenaLeftX = 0;
    double arenaRightX = 1580;
    double meleeRange = 150;
    double combatDistance = 0;

    bool withinMelee() const { return combatDistance <= meleeRange; }
    bool nearEdge(double x) const { return x <= arenaLeftX + 250 || x >= arenaRightX - 250; }
    double clampToField(double x) const { return std::clamp(x, arenaLeftX + 200, arenaRightX - 200); }

    // The reach of two knights' weapons (their `weapon` numbers): 140 + 3 per step above 1 of
    // each, at most 200.
    static double meleeRangeFor(int playerWeapon, int opponentWeapon) {
        const double r = 140.0 + 3.0 * (playerWeapon - 1) + 3.0 * (opponentWeapon - 1);
        return std::min(r, 200.0);
    }
};

}  // namespace gld
