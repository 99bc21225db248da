#pragma once
#include <memory>
#include <string>

#include "platform/values/Value.h"

namespace gld {

class BaseMenu;
class DisplayObject;

// What the screens ask of the display root (GamePortal): navigation by name, leaving its list of
// screens, ending a game, the launch background, achievements, the sound switches and the top
// particle layer. Screens reach it through the context they are made with (ScreenContext::root).
class MenuRoot {
public:
    virtual ~MenuRoot() = default;

    virtual void navMenuTo(const std::string& newMenu, const std::string& lastMenu = {}) = 0;
    virtual void removeFromMenusOnScreen(BaseMenu& screen) = 0;
    virtual void deleteAllMenus() = 0;
    virtual void createGameBG() = 0;
    virtual void killWhiteQuad() = 0;
    virtual void doAchievement(const Value& entry) = 0;
    virtual void killAchievement() = 0;
    // The sound and music switches of the settings.
    virtual void toggleSound() = 0;
    virtual void toggleMusic() = 0;
    // The layer quick messages and floating texts go to; null when there is none.
    virtual DisplayObject* topParticleLayer() = 0;
};

}  // namespace gld
