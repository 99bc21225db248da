#pragma once
#include <memory>

#include "game/characters/Character.h"

namespace gld {

// A knight at the archery range: drawn at a third of the record's scale, holding its bow (the
// record's bow number in the weapon slot, offset by the weapon kind in hand as on every figure).
class Archer : public Character {
public:
    static constexpr double kScale = 0.33;
    explicit Archer(std::shared_ptr<CharacterObject> gObject);

    void allIsReady() override;
    void doSpecialTextures() override;

    std::string className() const override { return "Archer"; }

protected:
    void constructed() override;
};

}  // namespace gld
