#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace gld {

// A piece of armour knocked off a fighter. Once it is added to the stage it flies off with a
// random throw, gravity, drag on its sideways speed, a steady spin and a slow change of size,
// one step per display frame, and removes itself on its 601st frame (ten seconds at 60 fps).
// There is no floor. The throw draws from the view's own stream (Random::stream(kThrowSalt)), never
// from the rules'. The texture belongs to the caller and is never freed here.
class BounceSprite : public Sprite {
public:
    static std::shared_ptr<BounceSprite> create(std::shared_ptr<Texture> tex);

    static constexpr double kGravity = 0.68;
    static constexpr double kFriction = 0.98;
    static constexpr int kLifeFrames = 600;
    // The salt of the throws' own stream (Random::stream).
    static constexpr std::uint64_t kThrowSalt = 0xB0C5E5B1;

    // Removes the picture and every listener, leaves the parent and disposes the sprite.
    void endBounce();

    // The throw (also run when the sprite reaches the stage) and one display frame of flight.
    void startBounce();
    void step();

    double velocityX = 0;
    double velocityY = 0;
    double gravity = kGravity;
    double friction = kFriction;
    int bRotation = 0;  // degrees per frame
    double scaleRate = 1;
    int bounceCounter = 0;

    bool flying() const { return flying_; }
    bool ended() const { return ended_; }
    const std::shared_ptr<Image>& bounceImg() const { return bounceImg_; }
    std::string className() const override { return "BounceSprite"; }

private:
    BounceSprite() = default;
    void init(std::shared_ptr<Texture> tex);

    std::shared_ptr<Image> bounceImg_;
    bool flying_ = false;
    bool ended_ = false;
};

}  // namespace gld
