#pragma once

namespace gld {

// Scripted play's reach to the town's own operations, as methods of its screens:
// TownMenu.checkShopOpeningHours(), setupDay(), doEntourageBehaviours(), showNewDay(),
// showEntourage(), killEntourage(), hideNewDay(), killNewDay(); SleepMenu.beginSleep(),
// showWakeText(); CastleMenu.doFireworkLaunch(), doFireworkExplode(x, y).
void registerTownScript();

}  // namespace gld
