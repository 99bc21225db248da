/*
 * Connects the overlay widgets to the screens that use them. install() runs each widget's own
 * install, then sets the sky maker itself and registers a matching closer for it with WidgetClose.
 */
#include "game/widgets/OverlayWidgets.h"

#include "game/widgets/AchievementBox.h"
#include "game/widgets/DamageSplat.h"
#include "game/widgets/DecisionBox.h"
#include "game/widgets/FoodSleepPanel.h"
#include "game/widgets/GiantTextAnim.h"
#include "game/widgets/GotItemBox.h"
#include "game/widgets/MiniText.h"
#include "game/widgets/ProTipBox.h"
#include "game/widgets/TestYourLuckPanel.h"
#include "game/widgets/WidgetClose.h"
#include "game/toolkit/Sky.h"
#include "game/menu/MenuWidgets.h"

namespace gld {

void OverlayWidgets::install() {
    AchievementBox::install();
    DecisionBox::install();
    GotItemBox::install();
    TestYourLuckPanel::install();
    ProTipBox::install();
    FoodSleepPanel::install();
    DamageSplat::install();
    MiniText::install();
    GiantTextAnim::install();
    // The sky at the back of an outdoor screen.
    MenuWidgets::sky = [](const std::string& section) -> MenuWidgets::Widget { return Sky::create(section); };
    // The closer answers whether the widget was its own: for anything but a Sky the pointer cast
    // gives null, and it returns false with the widget untouched.
    WidgetClose::add([](DisplayObject& widget) {
        auto* sky = dynamic_cast<Sky*>(&widget);
        if (!sky) return false;
        sky->killMe();
        return true;
    });
}

}  // namespace gld
