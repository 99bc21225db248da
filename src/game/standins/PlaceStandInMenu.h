#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "game/menu/BaseMenu.h"

namespace gld {

// Stands in for the places the character sheet leads on to while they are not built (the town, the
// tavern, the outdoor hub and the tournament map): a screen of that name on the launch background
// with its "My knight" button, so a knight can arrive there and open his sheet again; the town
// also saves the knight on arrival, as the town does. Registered for a name only while no real
// screen has it.
class PlaceStandInMenu : public BaseMenu {
public:
    PlaceStandInMenu(ScreenContext context, std::string name);
    // Registers the stand-in under each of the places that has no screen yet; says how many.
    static std::size_t registerWhereMissing();

    void drawScreen() override;
    void activateButtons() override;
    std::string className() const override { return name_; }

private:
    std::string name_;
};

}  // namespace gld
