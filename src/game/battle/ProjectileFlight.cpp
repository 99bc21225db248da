/*
 * Places the curve's control point; std::trunc cuts toward zero, and arc 3 adds 600 to half the
 * shooter's height.
 */
#include "game/battle/ProjectileFlight.h"

#include <cmath>

namespace gld {

double ProjectileFlight::controlX(double shooterX, double targetX) { return std::trunc((shooterX + targetX) / 2); }

double ProjectileFlight::controlY(double shooterY, double shooterHeight, int arc) {
    const double lift = shooterHeight / 2 + 150.0 * (arc - 1) * (arc - 1);
    return std::trunc(shooterY - lift);
}

}  // namespace gld
