#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class Image;

// The knight's estate. While a piece is waiting (castlePieceEarnt) it awards it: trumpets,
// fireworks until the screen leaves, the heading of the award and the new section growing out of
// the old castle (transparent for 2 s, then a 3 s fade); "Done" clears the flag and goes to the
// town, or to the outro after the sixteenth tournament. Otherwise it is a visit, and "Done" goes
// back to the outdoor hub. It saves nothing.
class CastleMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "castleMenu";
    static constexpr int kNewSectionWaitTicks = 240, kNewSectionFadeTicks = 360;
    static constexpr int kFlareTicks = 120;
    static constexpr double kFlareY = 620;
    static constexpr int kNextLaunchMinMs = 2000, kNextLaunchMaxMs = 3000;
    static constexpr double kFireworkVolume = 0.3;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void doFireworkLaunch();
    void doFireworkExplode(int x, int y, const std::shared_ptr<Image>& flare);

    std::shared_ptr<Image> castle;
    std::shared_ptr<DuzarButton> buttonBack;
    std::shared_ptr<Image> flare;
    TimerId f1 = 0;
    // Whether this opening is an award (fixed when the screen draws).
    bool award = false;
    int launches = 0;

    std::string className() const override { return std::string(MenuName::CASTLE_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
};

}  // namespace gld
