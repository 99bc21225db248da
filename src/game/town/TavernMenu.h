#pragma once
#include <memory>
#include <string>

#include "game/town/ShopMenu.h"

namespace gld {

class Horse;
class HorseObject;

// The tavern, "Entourage" shop: a room for the night, the meal of the day, one game of Magic Cups
// a day and a haircut for gold or stars, followers for hire and horses from the day's stable.
// The room, the cups and the barber are other screens, met by name; one not registered yet is
// refused, traced, before any money moves, and the offer stays.
class TavernMenu : public ShopMenu {
public:
    static constexpr std::string_view kPool = "tavernMenu";
    static constexpr double kHorseScale = 0.6;

    using ShopMenu::ShopMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;
    void acquireItem() override;
    void describeEquipment() override;

    void viewRoom();
    void viewFood();
    void viewGourdfling();
    void getHaircut();
    void getBarber();
    void eatMeal();
    void createHorse();
    void viewHorse();
    void changeHorse(int step);
    void describeHorse();
    void acquireHorse();

    int roomCost = 0;
    int foodCost = 0;
    int haircutCost = 10;
    int gourdflingCost = 0;
    int foodSpeech = 1;
    int currentHorseNum = 0;
    int maxHorseNum = 0;
    std::shared_ptr<Horse> horse;
    std::shared_ptr<Image> foodBanquetImage;
    std::shared_ptr<DuzarButton> buttonRoom, buttonFood, buttonEntourage, buttonCups, buttonHorses, buttonHaircut;
    std::shared_ptr<DuzarButton> buttonYes, buttonNo;

    std::string className() const override { return std::string(MenuName::TAVERN_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    // The day's horse on show, or null (an empty or short stable).
    std::shared_ptr<HorseObject> horseOnShow() const;
    void openOffer(const std::string& view, const std::string& line);
    void answerOffer(bool yes);
    void hire();
    void buyHorse();
    // A screen the tavern leads to is registered; one that is not is traced.
    bool canLeaveFor(std::string_view screen) const;
};

}  // namespace gld
