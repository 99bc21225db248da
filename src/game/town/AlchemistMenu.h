#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/town/ShopMenu.h"

namespace gld {

// The battle-item shop, paid in stars: one group of items at a time as a grid of pictures;
// touching one describes it and offers Buy. The keeper also transmutes stars into gold and gold
// into stars. A visit that bought something ends on the character sheet's battle-inventory page.
class AlchemistMenu : public ShopMenu {
public:
    static constexpr std::string_view kPool = "battleShopMenu";

    using ShopMenu::ShopMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;
    void acquireItem() override;
    void describeEquipment() override;
    void activateBuyButton() override;
    void changeEquipment(int amt) override { (void)amt; }

    void showItemGroup(const std::string& subType);
    void hideItemGroup();
    void viewTransmute();
    void doTransmute(int amt, bool tStars);

    int transmuteRatioStars = 200;
    int transmuteRatioGold = 500;
    std::shared_ptr<DuzarButton> buttonTransmute, buttonPotion, buttonAmulet, buttonFireworks, buttonMisc;
    std::vector<std::shared_ptr<DuzarButton>> rateButtons;

    std::string className() const override { return std::string(MenuName::ALCHEMIST_MENU); }
    // Scripts also read the grid's item numbers in order (gridItems) and the group shown.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void buy();
    std::vector<int> grid_;
    std::string group_;
};

}  // namespace gld
