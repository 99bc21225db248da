#pragma once

namespace gld {

// What scripted play can reach of the button names and the analytics and game-centre adapters:
//  - the root "ButtonName", its constants by name (ButtonName.MAGIC_CUPS is "magicCup");
//  - "googleAnalytics.screenViews": the names of the screen views reported so far, oldest first
//    (an empty list before the adapter is made), and "googleAnalytics.clearScreenViews";
//  - "gameCenterInterface.checkAuthentication" (false where there is no adapter) and
//    "gameCenterInterface.showLeaderboard" (nothing where there is none).
// Called once at start-up; calling it again replaces the same names.
void registerCoreServicesScript();

}  // namespace gld
