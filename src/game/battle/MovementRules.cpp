/*
 * Computes where a fighter's move ends, how long it takes and whether it may carry him over the
 * arena's edge. Nothing here moves anyone: each function takes positions and geometry and returns
 * a plan. Walks, jumps, shoves, summons and grapples pass their target through the same boundary
 * check, while pushing two fighters apart does its own sums. Only the jump and the footing test
 * draw random numbers.
 */
#include "game/battle/MovementRules.h"

#include <algorithm>
#include <cmath>

#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"

namespace gld {

using snippets::randomBetween;

// Holds a place at least 200 inside both arena edges. A fall is possible only in a forced move
// that crosses the margin behind the fighter's back: the left one when he faces right, the right
// one when he faces left.
MovementRules::Bounded MovementRules::checkBoundaries(double xD, bool passThroughVillain, bool forced, bool facesRight,
                                                      double villainX, const DuelGeometry& g) {
    Bounded b{xD, false};
    if (b.x < g.arenaLeftX + 200) {
        b.x = g.arenaLeftX + 200;
        if (forced && facesRight) b.canFall = true;
    }
    if (b.x > g.arenaRightX - 200) {
        b.x = g.arenaRightX - 200;
        if (forced && !facesRight) b.canFall = true;
    }
    // This limit comes last and so wins over the arena's: with the left edge at 0 and the opponent
    // at 220, a fighter facing right ends at 170, not 200.
    if (!passThroughVillain) {
        if (facesRight && b.x > villainX - 50) b.x = villainX - 50;
        if (!facesRight && b.x < villainX + 50) b.x = villainX + 50;
    }
    return b;
}

MovementRules::Walk MovementRules::walk(const CharacterObject& r, bool forward, double x, bool facesRight,
                                        double villainX, const DuelGeometry& g) {
    Walk w;
    w.distance = 50.0 + 10.0 * r.agility;
    w.pose = forward ? Pose{"WalkForward", true, Eyes::RIGHT, Mouth::NORMAL}
                     : Pose{"WalkBackward", true, Eyes::LEFT, Mouth::NORMAL};
    // Forward while facing right and backward while facing left both mean moving right.
    const bool right = forward == facesRight;
    w.destination = checkBoundaries(x + (right ? w.distance : -w.distance), false, false, facesRight, villainX, g).x;
    // Time follows the full distance even if the destination was cut short. Agility 10 gives a
    // distance of 150 and 67 ticks.
    w.ticks = static_cast<int>(std::trunc(60 + w.distance * 0.05));
    return w;
}

MovementRules::Jump MovementRules::jump(const CharacterObject& r, JumpKind kind, bool forward, double x, double /*y*/,
                                        bool facesRight, double villainX, const DuelGeometry& g) {
    Jump j;
    if (kind == JumpKind::DeathFall) {
        // The distance is drawn before the height; swapping them would change a seeded fall.
        j.distance = 80 + randomBetween(1, 300);
        j.height = randomBetween(150, 200);
        j.flightTime = 1;
    } else {
        const double h = 60.0 + 10.0 * r.agility;
        j.distance = 100.0 + 15.0 * r.agility;
        // Agility 10 gives a height from 80 to 160, halved for a leap. At 160 the flight time is
        // 0.32, and any height below 150 is raised to 0.3.
        j.height = randomBetween(std::trunc(h * 0.5), h);
        if (kind == JumpKind::Leap) j.height = std::trunc(j.height * 0.5);
        j.flightTime = std::clamp(j.height * 0.002, 0.3, 1.5);
    }
    j.shake = kind != JumpKind::DeathFall && (r.strength > 20 || r.vitality > 20);

    switch (kind) {
        case JumpKind::DeathFall: j.pose = {"DeathFall", false, Eyes::PAIN, Mouth::PAIN}; break;
        case JumpKind::Leap: j.pose = {"AttackLeap1", true, Eyes::ANGRY, Mouth::OPEN}; break;
        case JumpKind::Voluntary:
            // The second draw happens only above a height of 200, which needs agility over 14;
            // then half the jumps are somersaults.
            j.somersault = j.height > 200 && randomBetween(1, 10) > 5;
            j.pose = {j.somersault ? "Somersalt" : "Jump", true, Eyes::UP, Mouth::NORMAL};
            break;
    }

    const bool right = forward == facesRight;
    const double dest = x + (right ? j.distance : -j.distance);
    const double mid = std::trunc((x + dest) * 0.5);
    // A leap stops 50 short of the opponent, though its midpoint may pass him, and a fall flagged
    // at either point counts. Other jumps may cross him and are not forced, so they flag no fall.
    if (kind == JumpKind::Leap) {
        const Bounded d = checkBoundaries(dest, false, true, facesRight, villainX, g);
        const Bounded m = checkBoundaries(mid, true, true, facesRight, villainX, g);
        j.destination = d.x;
        j.midpoint = m.x;
        j.canFall = d.canFall || m.canFall;
    } else {
        j.destination = checkBoundaries(dest, true, false, facesRight, villainX, g).x;
        j.midpoint = checkBoundaries(mid, true, false, facesRight, villainX, g).x;
    }
    // A flight time of 0.32 lands after 192 ms, and a death fall's 1 after 600 ms.
    j.landingMs = j.flightTime * 600;
    j.stamina = kind == JumpKind::Leap ? -8 : -4;
    return j;
}

MovementRules::Slide MovementRules::shoved(double distance, double x, bool facesRight, double villainX,
                                           const DuelGeometry& g) {
    // The shove goes backwards, away from the way he faces. With the left edge at 0, a fighter at
    // 350 facing right and shoved 300 stops at 200 and may fall, after 37 ticks.
    const Bounded b = checkBoundaries(facesRight ? x - distance : x + distance, true, true, facesRight, villainX, g);
    return {b.x, static_cast<int>(std::trunc(30 + distance * 0.025)), b.canFall};
}

MovementRules::Slide MovementRules::summoned(double summonerX, bool facesRight, const DuelGeometry& g) {
    // He ends in front of the summoner and facing him, just within melee range: 180 away for a
    // range of 200. The summoner serves as the opponent in the check, so the gap is never under
    // 50.
    const double reach = 0.9 * g.meleeRange;
    const Bounded b =
        checkBoundaries(facesRight ? summonerX - reach : summonerX + reach, false, true, facesRight, summonerX, g);
    return {b.x, 54, b.canFall};
}

MovementRules::Slide MovementRules::grappled(double toX, bool facesRight, double villainX, const DuelGeometry& g) {
    const Bounded b = checkBoundaries(toX, true, true, facesRight, villainX, g);
    return {b.x, 60, b.canFall};
}

std::optional<MovementRules::Apart> MovementRules::pushApart(double selfX, double otherX, const DuelGeometry& g) {
    if (!(g.combatDistance < g.meleeRange * 0.5)) return std::nullopt;
    // Each new place is measured from the other's old one. With a melee range of 200, fighters at
    // 100 and 140 go to 40 and 200. On equal positions the first one goes left.
    const double half = g.meleeRange * 0.5;
    if (selfX <= otherX) return Apart{otherX - half, selfX + half, 30};
    return Apart{otherX + half, selfX - half, 30};
}

// Luck skips the draw altogether; otherwise 4 to 13 keeps his footing, ten chances in thirteen.
bool MovementRules::opponentKeepsFooting(bool lucky) { return lucky || randomBetween(1, 13) >= 4; }

bool MovementRules::tooFarInsideToFall(double x, const DuelGeometry& g) {
    // The margin is 50 wider than the boundary check's 200, so a fighter stopped at that limit
    // still counts as near enough to fall.
    return g.arenaLeftX + 250 < x && x < g.arenaRightX - 250;
}

}  // namespace gld
