#pragma once
#include <memory>
#include <string>

#include "game/town/ShopMenu.h"

namespace gld {

// The weapon shop: four kinds of weapon (swords, axes, clubs, bows) in ten grades each, for gold,
// each grade asking for a minimum agility. A kind's button opens the preview of the next grade
// above the one owned on a second figure of the knight; the grade on show is bought or stolen,
// and the new weapon is the one the knight fights with. The enchanting pages exist, though no
// control opens them. Leaves to the town only.
class WeaponSmithMenu : public ShopMenu {
public:
    static constexpr std::string_view kPool = "weaponSmithMenu";

    using ShopMenu::ShopMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;
    void acquireItem() override;
    void changeEquipment(int amt) override;
    void describeEquipment() override;

    void showCharacter(bool vis);
    void showEnchantPageA();
    void showEnchantPageB();
    void showEnchantPageC();
    void showEnchantPageD();

    std::shared_ptr<DuzarButton> buttonBuyBow, buttonBuyClub, buttonBuySword, buttonBuyAxe, buttonEnchanter;
    std::shared_ptr<DuzarButton> buttonFire, buttonIce, buttonEnchant;
    std::shared_ptr<DuzarButton> buttonSwitchSword, buttonSwitchAxe, buttonSwitchClub, buttonSwitchBow;
    std::string enchantType;
    std::string enchantWeaponType;
    int enchantWeaponNum = 0;
    int totalEnchantCost = 0;

    std::string className() const override { return std::string(MenuName::WEAPONSMITH_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    int owned(std::string_view kind) const;
    void buy();
};

}  // namespace gld
