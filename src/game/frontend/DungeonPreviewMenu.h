#pragma once
#include <memory>
#include <string>

#include "game/core/ButtonName.h"
#include "game/frontend/PromotionChainMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// The arena a level has just opened (levels 7, 13, 18, 23, 27 and 38): its art stretched over
// the screen, its name with a drop capital and its epigraph on the panel over it, then "Next".
// It leaves myNewArena for the next face-off to stage its fight in.
class DungeonPreviewMenu : public PromotionChainMenu {
public:
    static constexpr int kFirstNewArena = 3;
    static constexpr int kLastNewArena = 8;

    // The arena the record names, 3 to 8; a damaged value takes the nearest bound, traced.
    static int arenaShown(int myNewArena);

    explicit DungeonPreviewMenu(ScreenContext context);

    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void removeAssets() override;

    int arenaNum = kFirstNewArena;
    std::shared_ptr<Image> headingImage;
    std::shared_ptr<DuzarButton> buttonRight;

    std::string className() const override { return std::string(MenuName::DUNGEON_PREVIEW_MENU); }
    // Adds arenaNum, screenBG, headingImage and buttonRight.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

protected:
    bool answer(std::string_view buttonName) override { return buttonName == ButtonName::YES; }
};

}  // namespace gld
