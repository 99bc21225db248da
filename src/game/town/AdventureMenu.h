#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/MenuName.h"
#include "game/town/ShopMenu.h"

namespace gld {

class DuzarButton;

// The country outside the town gate: camping in the woods, fishing, jousting, the castle and the
// way back to town, all five at every hour. Each place but camping spends its hours before the
// screen leaves for it. No starvation test, no gifts and no save out here. It stands on the shops'
// base screen and uses none of its keeper, counter or bubble.
class AdventureMenu : public ShopMenu {
public:
    static constexpr std::string_view kPool = "adventureMenu";

    using ShopMenu::ShopMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // The "Town" button reaches scripts as buttonExit; it is kept under a name of its own, so that
    // the screen stays clear of the shops' base, whose exit button has that name.
    std::shared_ptr<DuzarButton> buttonSleep, buttonFish, buttonJoust, townButton, buttonCastle;
    // Never made on this screen.
    std::shared_ptr<DuzarButton> buttonArchery, buttonNobleDeed;
    // The picture's frame (the record's hour when drawn, 1 for hour 0; 0 when none was drawn).
    int pictureFrame = 0;

    std::string className() const override { return std::string(MenuName::ADVENTURE_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
};

}  // namespace gld
