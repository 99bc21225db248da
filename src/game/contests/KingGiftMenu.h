#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// The king's gift: once per knight, between the grounds' first "Tourney" and the tournament map.
// The king offers five medium healing potions ("Healing"), ten Roman candles ("Fireworks") or ten
// Arabian sands ("Sands"); the first tap adds the gift to the battle items, marks the gift chosen
// and leads straight to the map (the buttons go at once, so a second gift cannot be taken). A gift
// that finds no room in the backpack is not lost in silence: the knight is told, and the king
// offers again at the next entry. No game time passes here. The screen is outdoors; its pool is
// the intro's, "introMenu".
class KingGiftMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "introMenu";
    static constexpr double kButtonsY = 525;

    struct Gift {
        std::string_view button;  // the button's name, also its icon
        std::string_view label;
        int item;
        int quantity;
        double x;
    };
    static const std::array<Gift, 3>& gifts();

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    std::shared_ptr<DuzarButton> buttonHeal, buttonHarm, buttonSands;
    // The gift taken on this visit ("" until a tap) and whether it found room.
    std::string chosen;
    bool giftStored = false;
    // What the knight was told when the gift found no room ("" otherwise).
    std::string message;

    std::string className() const override { return std::string(MenuName::KING_GIFT_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
};

}  // namespace gld
