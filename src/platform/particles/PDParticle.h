#pragma once

namespace gld {

// One live particle of a PDParticleSystem, in the system's own space. Angles in radians, sizes
// in stage units, colours 0 to 1 (they may run outside that range; drawing pins them).
struct PDParticle {
    double x = 0, y = 0;
    double startX = 0, startY = 0;  // where it was born (gravity emitters accelerate away from it)
    double velocityX = 0, velocityY = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double emitRadius = 0, emitRadiusDelta = 0;      // radial emitters
    double emitRotation = 0, emitRotationDelta = 0;  // radial emitters
    double rotation = 0, rotationDelta = 0;
    double size = 0, sizeDelta = 0;
    double r = 1, g = 1, b = 1, a = 1;
    double dr = 0, dg = 0, db = 0, da = 0;
    double age = 0, lifespan = 0;
};

}  // namespace gld
