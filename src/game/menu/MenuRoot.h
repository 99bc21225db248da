#pragma once
#include <memory>
#include <string>

#include "platform/values/Value.h"

namespace gld {

class BaseMenu;
class DisplayObject;

// What the screens ask of the display root (GamePortal): navigation by name, leaving its list of
// screens, ending a game, the launch background, achievements, the sound switches and the top particle layer. The
// root registers itself with install(); screens reach it through current(), which is empty before
// the root starts and after it has gone.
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

    static void install(std::weak_ptr<MenuRoot> root) { current_() = std::move(root); }
    static std::shared_ptr<MenuRoot> current() { return current_().lock(); }

private:
    static std::weak_ptr<MenuRoot>& current_() {
        static std::weak_ptr<MenuRoot> r;
        return r;
    }
};

}  // namespace gld
