#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "game/toolkit/DrawnEffectIds.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {

// A layer of short-lived decoration over the screens: particle systems, each running one emitter
// configuration of PEXParticles with one of the particle images, and drawn special-effect
// animations (explosions, clouds, sparkles, fireworks) that play once and remove themselves. Other objects (quick
// messages, floating texts) may be put on it as plain children. The layer and everything on it ignore touches.
//
// Systems advance on the stage's juggler; a system started while the layer is off the stage joins
// the juggler when the layer reaches the stage. Each system is removed and disposed by the layer
// when it completes (stopped emitting and its last particle died), or at once by killParticles.
// The layer sets no limit of its own on systems or particles: each runs on its configuration's
// budget unless its caller tunes it.
//
// The particle images are the frames of the drawn clip ParticleMC: frame n becomes a single-frame
// texture in the pool "particleLayer" under the sequence "particleImage<n - 1>", drawn when the
// first layer is made; every later layer is served the same textures from the registry.
//
// An effect clip plays on the same juggler. Its frames are rasterised on the first use of its id
// into the pool "particleLayer" (sequence "specialFXMC_fx<id>") and stay registered, so later
// effects of that id, on either layer, start without drawing.
class PDParticleLayer : public Sprite {
public:
    // How one effect id is shown.
    struct EffectStyle {
        int id = 0;
        const char* blend = "normal";
        double drawnScale = 1;    // the clip is rasterised at this scale...
        double displayScale = 1;  // ...and shown at this one
        double fps = 10;
        double alpha = 1;
        bool fade = false;  // fireworks: loop, wait 60 ticks, then fade out over fps ticks
    };
    // The row of an id, or null when the id has no effect.
    static const EffectStyle* effectStyle(int sFrame);
    // The pool every texture of the layers lives in, and the ticks a firework waits before fading.
    static constexpr const char* kPool = "particleLayer";
    static constexpr int kFadePauseTicks = 60;

    // The particle images the game uses: frames 1 to 42 of the clip, particle image n under the
    // sequence kImageSequence + (n - 1).
    static constexpr int kParticleImages = 42;
    static constexpr const char* kParticleClip = "ParticleMC";
    static constexpr const char* kImageSequence = "particleImage";

    // Fills particleFrames from the pool, drawing the pictures whose keys are still free. A
    // picture that cannot be made (no GPU context yet, a frame the clip lacks, art that fails)
    // is traced and stands as an empty texture, which draws nothing.
    PDParticleLayer();
    ~PDParticleLayer() override;

    // Starts a system from the configuration named `particleType` with particle image `pFrame`
    // (from 1), its emitter at (x, y) in the layer's space, on top of the layer's children.
    // With `duration` above 0 it emits for that many seconds, otherwise until it is stopped.
    // While particles are switched off (GlobalVars::particlesOn) the system is hidden for its
    // whole life; it still runs and completes. The layer keeps the system; the caller may tune it.
    // An unknown configuration or an image number out of range adds nothing: a trace line and null.
    std::shared_ptr<PDParticleSystem> addParticle(int pFrame, double x, double y, std::string_view particleType,
                                                  double duration = -1);
    // Stops every particle system on the layer with its particles cleared and removes and disposes
    // it. Other children stay and run on.
    void killParticles();
    // Plays effect `sFrame` once with its registration point at (xpos, ypos), on top of the
    // layer's children, its pictures multiplied by `tintColor` (0xRRGGBB) unless that is 0. A
    // firework (4, 12, 13) draws its scale (0, 1 or 2), opacity (0.5 to 1) and rate (10 to 30)
    // from the rules' dice, loops, and fades out after half a second. At its end (or when its
    // fade completes) the clip leaves the juggler and the layer and is disposed; its textures stay.
    // An id without an effect or without a drawn clip, art that gives no pictures, or a layer
    // without a GPU context, adds nothing: a trace line.
    void addSpecialFX(int sFrame, int xpos, int ypos, int tintColor = 0);
    // Clears the systems, drops the layer's listeners, removes and disposes every child and deletes
    // the whole pool "particleLayer" (the particle images and every effect's pictures, for both
    // layers: a later layer or effect draws them anew). This layer's particleFrames stay usable.
    void killMe();

    // The effect clip started last, while it is still on the layer.
    std::shared_ptr<MovieClip> specialFX() const;
    // The system started last, while it is still on the layer (null after killParticles).
    std::shared_ptr<PDParticleSystem> particle() const;
    // Particle image n is element n - 1; always kParticleImages textures, none null. The same
    // textures on every layer while their keys stay registered. A picture that could not be made
    // is an empty texture: its systems run and draw nothing (never the document's own picture).
    const std::vector<std::shared_ptr<Texture>>& particleFrames() const { return particleFrames_; }

    DisplayObject* hitTest(const Point&) override { return nullptr; }
    std::string className() const override { return "PDParticleLayer"; }

private:
    // The textures of the particle images, from the pool or drawn into it.
    static std::vector<std::shared_ptr<Texture>> particleImages();
    // Stops, unclocks, removes and disposes one system of the layer.
    void removeSystem(PDParticleSystem& system);
    void clockChildren();
    void listenForStage();
    // Takes one effect clip off the juggler and the layer and disposes it.
    void removeEffect(MovieClip& clip);

    std::vector<std::shared_ptr<Texture>> particleFrames_;
    std::weak_ptr<PDParticleSystem> particle_;
    std::weak_ptr<MovieClip> specialFX_;
    bool listening_ = false;
};

}  // namespace gld
