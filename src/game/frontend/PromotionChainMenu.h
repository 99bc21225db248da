#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/menu/BaseMenu.h"

namespace gld {

class DrawnClip;
class DuzarButton;
class Image;

// What the middle screens of the promotion chain (nickname, steed, new arena) share: they fade in
// over 30 ticks, draw once, lay out their buttons 2,000 ms later and lead to the talent points,
// naming the promotion screen as the screen left. They save nothing and leave the music alone.
class PromotionChainMenu : public BaseMenu {
public:
    static constexpr int kFadeTicks = 30;
    static constexpr double kButtonsMs = 2000;
    static constexpr double kNextX = 730, kNextY = 530;

    explicit PromotionChainMenu(ScreenContext context, std::string pool);

    void setupScreen() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // Writes a heading group: the drop capital (the text's first character) in
    // bigHeading/fancyLetter/firstLetter, the rest in bigHeading/headingText, and the paragraph.
    void writeBigHeading(DrawnClip& clip, const std::string& heading, const std::string& subText);

protected:
    // A tap on a button of this name leads on; each screen answers its own names first.
    virtual bool answer(std::string_view buttonName) = 0;
    // The talent points, naming the promotion screen as the screen left.
    void goOn();
    std::shared_ptr<Image> picture(std::string_view clipName, std::string_view key, int frame = 1);
    std::shared_ptr<DuzarButton> addButton(std::shared_ptr<DuzarButton>& slot, std::string_view name,
                                           std::string_view face, const std::string& label, int style, double x,
                                           double y);
    void removeButton(std::shared_ptr<DuzarButton>& slot);

    TimerId buttonsTimer = 0;
};

}  // namespace gld
