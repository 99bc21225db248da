#pragma once
#include <memory>
#include <string>

#include "game/town/ShopMenu.h"

namespace gld {

// The trainer's shop: Lord Garrett greets the knight outdoors and four buttons named after the
// stats only make him talk. No screen leads here; it is reached by name.
class SurvivalistMenu : public ShopMenu {
public:
    static constexpr std::string_view kPool = "survivalistShopMenu";
    static constexpr std::string_view kGreeting =
        "I am Lord Garrett. I was once a great knight back in the day.\n\nI've been watching your progress from afar, "
        "and I can teach you many skills - one day you may be as powerful as me.";

    using ShopMenu::ShopMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    std::shared_ptr<DuzarButton> buttonStrength, buttonAgility, buttonWits, buttonVitality;

    std::string className() const override { return std::string(MenuName::SURVIVALIST_MENU); }
};

}  // namespace gld
