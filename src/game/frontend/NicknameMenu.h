#pragma once
#include <memory>
#include <string>

#include "game/core/ButtonName.h"
#include "game/frontend/PromotionChainMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// The people give the knight a nickname (level 9): drawn from the list of his best stat or, one
// time in ten, from the bizarre list; a starburst turns behind it and "Next" leads on.
class NicknameMenu : public PromotionChainMenu {
public:
    static constexpr double kBurstDegreesPerFrame = 0.5;

    // The paragraph for the stat the draw returned, or the bizarre one.
    static std::string subTextFor(const std::string& stat, bool bizarre);

    explicit NicknameMenu(ScreenContext context);

    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void removeAssets() override;
    void rotateBurst();

    std::string stat;
    bool bizarre = false;
    std::shared_ptr<Image> starburst;
    std::shared_ptr<DuzarButton> buttonRight;

    std::string className() const override { return std::string(MenuName::NICKNAME_MENU); }
    // Adds stat, bizarre, starburst and buttonRight.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

protected:
    bool answer(std::string_view buttonName) override { return buttonName == ButtonName::YES; }
};

}  // namespace gld
