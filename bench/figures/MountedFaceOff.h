#pragma once
#include <memory>
#include <vector>

#include "game/characters/Horse.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "platform/display/Stage.h"
#include "platform/loop/VirtualClock.h"
#include "platform/skeleton/WorldClock.h"

namespace gld {

// The jousting screen's face-off on a stage of its own: two horses running, two jousters riding
// them (the right-hand side mirrored) and their two shadows, on a world clock of its own. step()
// is one frame of its logic: the clock advanced, the stage's frame sent and each rider seated on
// his saddle point, turned with the saddle.
class MountedFaceOff {
public:
    // Sets the game up once for every figure benchmark: the catalogue, the seams and the five sets.
    static void setUpGame();

    MountedFaceOff();
    void step();
    Stage& stage() { return *stage_; }

private:
    struct Side {
        std::shared_ptr<Horse> horse;
        std::shared_ptr<Jouster> rider;
        std::shared_ptr<JousterShadow> shadow;
    };
    std::shared_ptr<Stage> stage_;
    VirtualClock clock_;
    std::shared_ptr<WorldClock> world_;
    std::vector<Side> sides_;
};

}  // namespace gld
