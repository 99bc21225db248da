#pragma once
#include <memory>
#include <string>

#include "game/town/ShopMenu.h"

namespace gld {

// The armour shop: seven pieces in ten grades each, for gold, each grade asking for a minimum
// strength, previewed on a second figure of the knight; bought or stolen. The keeper repairs worn
// armour for the price worked out on entry, and for free with any purchase. Leaves to the town.
class ArmouryMenu : public ShopMenu {
public:
    static constexpr std::string_view kPool = "armouryMenu";

    using ShopMenu::ShopMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;
    void acquireItem() override;
    void describeEquipment() override;

    void showCharacter(bool vis);
    void tryRepair();
    void checkAchievements();

    bool repaired = false;
    int repairCost = 0;
    std::shared_ptr<DuzarButton> buttonBuyHelmet, buttonBuyCape, buttonBuyShoulderGuard, buttonBuyBreastPlate,
        buttonBuyGauntlet, buttonBuyShield, buttonBuyBoot, buttonRepair;

    std::string className() const override { return std::string(MenuName::ARMOURY_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    int owned(std::string_view piece) const;
    int repairQuality() const;
    void buy();
};

}  // namespace gld
