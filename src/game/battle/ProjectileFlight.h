#pragma once

namespace gld {

// A projectile's numbers (`fireBullet`): its flight, the curve's control point and the timer that
// resolves the hit. Positions are battlefield units; the projectile starts at the shooter's
// mid-height. The end point's height, a uniform point between 20 % and 80 % of the target's
// height, is the view's own draw.
class ProjectileFlight {
public:
    ProjectileFlight() = delete;

    // t = 0.25 × arc + 0.0005 × combatDistance seconds, after a wait of 0.25 s.
    static double flightSeconds(int arc, double combatDistance) { return 0.25 * arc + 0.0005 * combatDistance; }
    // The hit is resolved t × 1350 ms after the shot, on the duel screen's one timer.
    static double hitResolvedMs(int arc, double combatDistance) { return flightSeconds(arc, combatDistance) * 1350; }
    // The picture arrives 250 + 1000 × t ms after the shot.
    static double arrivalMs(int arc, double combatDistance) { return 250 + 1000 * flightSeconds(arc, combatDistance); }
    // The control point: x the mean of the two x, y = shooter y − (half its height + 150 × (arc − 1)²),
    // both cut to whole numbers.
    static double controlX(double shooterX, double targetX);
    static double controlY(double shooterY, double shooterHeight, int arc);
};

}  // namespace gld
