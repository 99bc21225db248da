/*
 * Forwards achievements to the current screen, dropping them when there is none, and hands
 * floating amounts to MiniText without looking for a screen.
 */
#include "game/root/CharacterEventsToScreens.h"

#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/widgets/MiniText.h"

namespace gld {

void CharacterEventsToScreens::achievementEarned(const Achievements::Entry& entry) {
    if (const auto screen = GlobalVars::currentMenu) screen->doAchievement(entry.toValue());
}

void CharacterEventsToScreens::floatingAmount(double amount, double x, double y, int style) {
    MiniText::show(amount, x, y, style);
}

}  // namespace gld
