#pragma once
#include "game/toolkit/RenderTextureEffect.h"

namespace gld {

// A render-texture effect that bends its picture with a sine wave which swells as `step` runs
// from 0 to 0.5 and fades back by 1, strongest at the centre, its reach growing with `step`.
class WaveDistortEffect : public RenderTextureEffect {
public:
    using RenderTextureEffect::RenderTextureEffect;

    double step = 0;
    double strengthFactor = 1;
    double centerX = 0.5, centerY = 0.5;
    double vibration = 0.2;
    double multiplier = 100;
    double extrusion = 0.5;
    double zero = 0;
    double xInputFactor = 0, yInputFactor = 1;
    double xOutputFactor = 1, yOutputFactor = 0;

    // The wave's strength for the current step: it peaks at step 0.5.
    double strength() const;
    // The wave program itself: reads (centre x, centre y, strength, step), (step × vibration,
    // multiplier, extrusion, zero) and (x in, y in, x out, y out) from registers 0 to 2.
    static Bitmap wave(const Bitmap& source, const EffectConstants& c);

    void dispose() override;
    std::string className() const override { return "WaveDistortEffect"; }

protected:
    std::string getProgramName() const override { return "WaveDistortEffect"; }
    EffectPrograms::Program getFragmentProgram() const override { return &WaveDistortEffect::wave; }
    void onProgramReady(EffectConstants& constants) override;
};

}  // namespace gld
