#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/frontend/PromotionChainMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// A sorcerer offers to turn the knight's horse into a Nightmare, a Unicorn or a Skeletal Horse
// (level 29), or he keeps it. Only the horse's type changes. A knight who arrives with no horse
// record is first given the first horse of a freshly drawn stable, so the offer has a horse to name.
class UpgradeHorseMenu : public PromotionChainMenu {
public:
    static constexpr double kButtonX = 530;
    static constexpr double kSmokeSeconds = 12;
    static constexpr double kSmokeX = 40, kSmokeY = 700;

    struct Choice {
        std::string_view button;
        std::string_view label;
        double y;
        int typeNum;  // 0: the horse is kept as it is
        std::string_view type;
    };
    static const std::array<Choice, 4>& choices();
    static std::string subTextFor(const std::string& horseName);

    explicit UpgradeHorseMenu(ScreenContext context);

    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;

    std::shared_ptr<DuzarButton> buttonNightmare, buttonUnicorn, buttonSkeletalHorse, buttonNormalHorse;
    bool horseGiven = false;  // the knight had no horse record and was given one here

    std::string className() const override { return std::string(MenuName::UPGRADE_HORSE_MENU); }
    // Adds horseGiven and the four buttons.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

protected:
    bool answer(std::string_view buttonName) override;

private:
    std::shared_ptr<DuzarButton>& slotOf(std::size_t i);
};

}  // namespace gld
