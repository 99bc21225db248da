#pragma once
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace gld {

// The display root: the object the display framework constructs as its root, registered as
// GlobalVars::gamePortal. Its constructor brings the game's services up in a fixed order.
// This build has its construction and the first start-up steps: the per-frame listener, the
// logical width of 800 and the stage mapped onto the device's screen.
class GamePortal : public Sprite {
public:
    // The full-screen extension's mapping of the logical stage onto the device stage, set by the
    // display framework before it constructs the root.
    static inline std::function<void(int logicalWidth, int logicalHeight)> mapStageToScreen;

    // Made by the display framework; runs the start-up at once.
    static std::shared_ptr<GamePortal> create();
    GamePortal();

    void init();
    void initPortal();
    // Registers the 184 sounds and lets the shell's pause and resume reach them.
    void initSounds();
    // Fills the rules catalogue, the legends and the clock, in that order.
    void loadTomes();
    // The per-frame step (the tween queue ticks here twice a frame once it lands).
    void processCue();

    std::string className() const override { return "GamePortal"; }
};

}  // namespace gld
