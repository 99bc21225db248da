#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/values/Value.h"

namespace gld {

// A light particle layer: every particle is a copy of one small picture, all the particles of one
// kind (one picture with one behaviour) are drawn as one quad batch, and each particle's motion is
// worked out by a behaviour the caller supplies. No display object is made per particle: each
// display frame the kind's batch is emptied and refilled with copies of its single image, placed
// by the behaviour once per live particle.
//
// The pictures are the frames of the drawn particle clip ParticleMC: picture n is rasterised on
// first use, frame n alone without a margin, into the pool "particles" under the sequence
// "particle<n>", and shared by every layer. When a layer's last particle dies it stops its
// per-frame pass, deletes the whole pool and sends "complete"; a later addParticles draws its
// picture again.
//
// The per-frame pass runs on the layer's own enter-frame listener, so it runs only while the layer
// is on the stage and can never outlive the layer. The layer ignores touches.
class QuibParticles : public Sprite {
public:
    // How one kind of particle moves. Two calls describe the same kind when they give the same
    // picture and the same Behaviour object (the same shared_ptr), never by comparing functions.
    struct Behaviour {
        // Makes the state of a new particle. The image stands at the origin given to
        // addParticles, so the start position is read from it.
        std::function<Value(Image& img)> make;
        // Advances one particle by one display frame: updates its state in place, sets the image's
        // position, scale, rotation, colour and opacity to show it, and returns true while the
        // particle lives, false once it has died.
        std::function<bool(Image& img, Value& state)> step;
    };
    using BehaviourPtr = std::shared_ptr<const Behaviour>;
    static BehaviourPtr makeBehaviour(std::function<Value(Image&)> make, std::function<bool(Image&, Value&)> step);

    // One kind of particle: child i of the layer is the batch of record i.
    struct BatchRecord {
        std::vector<Value> particles;  // the live states, in creation order
        BehaviourPtr behaviour;
        std::shared_ptr<Image> img;  // the one image every particle of the kind is shown through
        std::string blendMode = "normal";
        int pFrame = 0;
        std::shared_ptr<QuadBatch> batch;
    };

    static constexpr const char* kPool = "particles";
    static constexpr const char* kSequence = "particle";
    static constexpr const char* kParticleClip = "ParticleMC";
    // More particles than this in one call are cut to it (a trace line says so).
    static constexpr int kMaxVolume = 100000;

    // Makes a new layer and keeps it as the front layer (foreground true) or the back one,
    // replacing the one kept there; returns it. The caller adds it to the display tree.
    static std::shared_ptr<QuibParticles> init(bool foreground);
    static std::shared_ptr<QuibParticles> front();
    static std::shared_ptr<QuibParticles> back();
    // Lets go of both layers kept by init (they live on while the display tree holds them).
    static void releaseLayers();
    // addParticles on the front layer. Without init(true) it traces and does nothing. (C++ cannot
    // give this and the member of the same arguments one name.)
    static void addParticlesToFront(int pFrame, const BehaviourPtr& behaviour, const Point& origin, int volume,
                                    const std::string& blendMode = "normal");

    QuibParticles();
    ~QuibParticles() override;

    // Adds `volume` particles of picture pFrame (from 1) moving by `behaviour`, their image at
    // `origin` in the layer's space. A kind the layer already shows gets its image moved to the
    // origin and the new particles, keeping its own blend mode; a new kind gets a quad batch on
    // top of the layer's children, drawn with `blendMode`. A null behaviour, or one without both
    // functions, adds nothing (a trace line); a picture that cannot be drawn shows nothing, but
    // its particles still run and die.
    void addParticles(int pFrame, const BehaviourPtr& behaviour, const Point& origin, int volume,
                      const std::string& blendMode = "normal");

    // One display frame for every batch in order: emptied, then refilled with one copy of its image
    // for each particle that lives on after its step; a batch none of whose particles lived is
    // removed and disposed in the same pass. The enter-frame listener calls it.
    void advanceFrame();

    const std::vector<BatchRecord>& batch_properties() const { return records_; }
    // Whether the per-frame pass is listening (at least one batch).
    bool running() const { return frameListener_ != 0; }
    int numParticles() const;

    DisplayObject* hitTest(const Point&) override { return nullptr; }
    void dispose() override;
    std::string className() const override { return "QuibParticles"; }

private:
    // The image of picture pFrame at `origin`, from the pool or drawn into it.
    std::shared_ptr<Image> pictureImage(int pFrame);
    // Calls the behaviour's make (a throw or a missing function gives an undefined state).
    static Value makeState(const Behaviour& behaviour, Image& img);
    void startFrames();
    void stopFrames();

    std::vector<BatchRecord> records_;
    EventDispatcher::ListenerId frameListener_ = 0;
};

}  // namespace gld
