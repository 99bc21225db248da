#pragma once

namespace gld {

// Scripted play's reach into the lake and the archery range: on FishingMenu
// showLuckResult(result, success), goFish() and hideFish(); on ArcheryMenu fireBullet(dx, dy,
// isHero) (a release with that pull, refused while an arrow of the turn is out), switchTurns() and
// endArchery().
void registerArcheryFishingScript();

}  // namespace gld
