/*
 * Holds the one table of the three aims and finds rows in it by target, button or draw, so the
 * rules of a tilt are changed in a single place.
 */
#include "game/contests/JoustAim.h"

#include <algorithm>
#include <cmath>

#include "game/core/ButtonName.h"

namespace gld {

// The rows live until the program ends, so pointers to them may be kept. byDraw relies on their
// order.
const std::array<JoustAim, 3>& JoustAim::all() {
    static const std::array<JoustAim, 3> aims{{
        {"head", 3, 25, 0.75, 1.17, ButtonName::BUY_HELMET, 550, "3 POINTS", "Power 75%"},
        {"torso", 2, 50, 0.5, 1.30, ButtonName::BUY_BREASTPLATE, 400, "2 POINTS", "Normal 50%"},
        {"shield", 1, 75, 0.25, 1.43, ButtonName::BUY_SHIELD, 250, "1 POINT", "Quick 25%"},
    }};
    return aims;
}

const JoustAim* JoustAim::byTarget(std::string_view target) {
    for (const JoustAim& a : all())
        if (a.target == target) return &a;
    return nullptr;
}

const JoustAim* JoustAim::byButton(std::string_view button) {
    for (const JoustAim& a : all())
        if (a.button == button) return &a;
    return nullptr;
}

// A draw of 0 becomes 1 and gives the head; 7 becomes 3 and gives the shield.
const JoustAim& JoustAim::byDraw(int draw) { return all()[static_cast<std::size_t>(std::clamp(draw, 1, 3) - 1)]; }

int JoustAim::damageFor(int targetMaxArmour) const {
    // Against a maxArmour of 30 the head's share is 22.5, which gives 23.
    return static_cast<int>(std::floor(damageShare * static_cast<double>(targetMaxArmour) + 0.5));
}

std::string_view JoustAim::hitMovement() const {
    if (target == "head") return "RidingHitHead";
    if (target == "torso") return "RidingHitTorso";
    return "RidingHitShield";
}

}  // namespace gld
