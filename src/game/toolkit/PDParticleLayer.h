#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {

// A layer of short-lived decoration over the screens: particle systems, each running one emitter
// configuration of PEXParticles with one of the particle images, and (later) drawn special
// effects. Other objects (quick messages, floating texts) may be put on it as plain children.
// The layer and everything on it ignore touches.
//
// Systems advance on the stage's juggler; a system started while the layer is off the stage joins
// the juggler when the layer reaches the stage. Each system is removed and disposed by the layer
// when it completes (stopped emitting and its last particle died), or at once by killParticles.
// The layer sets no limit of its own on systems or particles: each runs on its configuration's
// budget unless its caller tunes it.
class PDParticleLayer : public Sprite {
public:
    // The particle images the game uses: 1 to 42.
    static constexpr int kParticleImages = 42;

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
    // The drawn effects are not drawn yet: traces and adds nothing.
    void addSpecialFX(int sFrame, int xpos, int ypos, int tintColor = 0);
    // Clears the systems, drops the layer's listeners and removes and disposes every child.
    void killMe();

    // The system started last, while it is still on the layer (null after killParticles).
    std::shared_ptr<PDParticleSystem> particle() const;
    // Particle image n is element n - 1. Shared by every layer; loaded once per run. An image
    // whose picture cannot be read is null (traced), and its systems draw their document's picture.
    const std::vector<std::shared_ptr<Texture>>& particleFrames() const { return particleFrames_; }

    DisplayObject* hitTest(const Point&) override { return nullptr; }
    std::string className() const override { return "PDParticleLayer"; }

private:
    static const std::vector<std::shared_ptr<Texture>>& sharedParticleImages();
    // Stops, unclocks, removes and disposes one system of the layer.
    void removeSystem(PDParticleSystem& system);
    void clockChildSystems();

    std::vector<std::shared_ptr<Texture>> particleFrames_;
    std::weak_ptr<PDParticleSystem> particle_;
    bool listening_ = false;
};

}  // namespace gld
