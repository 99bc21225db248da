#pragma once
#include <memory>
#include <string>

#include "game/contests/FishingRules.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class Stroke;

// The lakeside. The knight sits on the pier with his line in the water; every cast is a luck test
// that costs a game hour and ends in a catch (a meal by the die's pips, a fallen star, a rainbow
// eel, or a bad fish) or nothing. "Fish Again" casts anew; "Done" goes back to the outdoor hub,
// unless a bad fish was eaten: then, as when casting on an empty belly or a burst one, the knight
// dies. The screen is outdoors and keeps its pictures in the pool "fishingMenu".
class FishingMenu : public BaseMenu {
public:
    static constexpr int kLineTipX = 185, kLineTipY = 250;
    static constexpr double kFirstCastMs = 500;
    static constexpr int kReelTicks = 120;
    static constexpr double kLakeTop = 346;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void showLuckResult(int result, bool success) override;
    void removeAssets() override;

    void addFishingLine();
    void drawFishingLine();
    void addWaterImage();
    void addCharacter();
    void goFish();
    void updateFishPos(int x, int y);
    void hideFish();

    int fishingLineX = kLineTipX, fishingLineY = kLineTipY;
    int fishX = kLineTipX, fishY = kLineTipY;
    FishingVisit visit;
    FishingOutcome lastOutcome;
    TimerId fishTimeout = 0;
    std::shared_ptr<CharacterFigure> myCharacter;
    std::shared_ptr<Stroke> fishingLine;
    std::shared_ptr<MovieClip> waterRipple, waterDrips;
    std::shared_ptr<Image> fish, fishingText, waterImage;
    std::shared_ptr<DuzarButton> buttonBack, buttonTryAgain;

    std::string className() const override { return std::string(MenuName::FISHING_MENU); }
    // Scripts also read the line's ends, the visit's state (poisoned, overeaten, rainbowEel, the
    // two streaks: these they may set), the last cast (hungerResponse, fishType, fishSize,
    // heading, body, fishFrame), whether a figure sits on the pier, and the pictures and buttons.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void layResultPanel();
    void layCatch();
    void toTop(const std::shared_ptr<DisplayObject>& o);
    void playSound(const std::string& id);
};

}  // namespace gld
