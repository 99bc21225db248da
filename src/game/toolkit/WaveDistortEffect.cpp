/*
 * Bends a picture by sampling it at positions shifted along a sine wave. onProgramReady() packs
 * the public fields into three registers, and wave() reads them back in that same layout, so a
 * change to one needs the same change in the other.
 */
#include "game/toolkit/WaveDistortEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/effects/EffectSampler.h"

namespace gld {

// With strengthFactor 1, steps 0.25 and 0.75 both give 0.25 and step 0.5 gives 0.5; a step outside
// 0 to 1 gives 0.
double WaveDistortEffect::strength() const { return std::max(0.0, step <= 0.5 ? step : 1 - step) * strengthFactor; }

void WaveDistortEffect::onProgramReady(EffectConstants& c) {
    c.set(0, {centerX, centerY, strength(), step});
    c.set(1, {step * vibration, multiplier, extrusion, zero});
    c.set(2, {xInputFactor, yInputFactor, xOutputFactor, yOutputFactor});
}

Bitmap WaveDistortEffect::wave(const Bitmap& source, const EffectConstants& c) {
    const auto& c0 = c.at(0);
    const auto& c1 = c.at(1);
    const auto& c2 = c.at(2);
    const double cx = c0[0], cy = c0[1], s = c0[2], stepValue = c0[3];
    const double travel = c1[0], mult = c1[1], extrusion = c1[2], floor = c1[3];
    Bitmap out(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // The half moves the sample to the pixel's centre: in a picture 4 wide, x = 0 gives u
            // = 0.125.
            const double u = (x + 0.5) / source.width, v = (y + 0.5) / source.height;
            double w = 0;
            // No strength (step 0 or 1) shows the picture as it is; this also keeps the fall-off's
            // division by the step away from zero.
            if (s != 0 && stepValue != 0) {
                const double t = u * c2[0] + v * c2[1];
                w = std::sin((t + travel) * mult) * s;
                // With extrusion 0.5, floor 0 and step 0.5 the factor falls to 0 at 0.25 from the
                // centre. The floor also keeps two negative factors from multiplying into a
                // positive one far from it.
                const double fu = std::max(floor, extrusion - std::fabs(cx - u) / stepValue);
                const double fv = std::max(floor, extrusion - std::fabs(cy - v) / stepValue);
                w *= fu * fv;
            }
            out.set(x, y, EffectSampler::linear(source, u + w * c2[2], v + w * c2[3]));
        }
    }
    return out;
}

void WaveDistortEffect::dispose() {
    step = 0;
    RenderTextureEffect::dispose();
}

}  // namespace gld
