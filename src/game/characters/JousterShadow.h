#pragma once
#include <memory>

#include "game/characters/Character.h"

namespace gld {

class Jouster;

// A second figure of a jouster's knight that copies that jouster every frame (place, scale, turn,
// speed and movement, not the face). Screens put it behind the horse, so that the far-side limbs
// the jouster hides show behind the horse. Its weapon is hidden.
class JousterShadow : public Character {
public:
    explicit JousterShadow(std::shared_ptr<CharacterObject> gObject);

    // The jouster to copy (held weakly: a shadow whose caster has gone stands still). Screens call
    // it before adding the shadow to the stage.
    void setShadowCaster(const std::shared_ptr<Jouster>& caster);
    std::shared_ptr<Jouster> shadowCaster() const { return caster_.lock(); }

    void allIsReady() override;
    void doSpecialTextures() override;
    void doMainEnterFrame() override;
    void removeSpecials() override;

    std::string className() const override { return "JousterShadow"; }

protected:
    void constructed() override;

private:
    std::weak_ptr<Jouster> caster_;
};

}  // namespace gld
