#pragma once

namespace gld {

// Scripted play's reach into the knight and horse figures, the root "figures":
// - figures.add(kind, record, x, y[, parent]): makes a "Character", "Jouster", "JousterShadow",
//   "Archer" (a knight's record) or "Horse" (a horse record, or null for the stable's first horse),
//   places it and adds it to `parent` (default: the current screen, else the display root), where it
//   arrives; returns it. A shadow added right after a jouster copies that jouster.
// - figures.all: the figures added, in order; figures.clear(): killMe on each and forget them.
// - figures.seat(rider, horse): puts the rider on the horse's "saddle", turned with it.
// - the figures' operations as methods: animate, skinCharacter, switchWeapon, changeTexture,
//   showBone, showAllBones, checkDamagedArmour, getBonePoint(part, space) ({x, y} or null),
//   partTexture, partShown, partTint, partBlendMode, initJump, throwBone, killMe, pauseAnim,
//   playAnim; the jouster's animateTiltResult, aimLance, setShadowCaster; the horse's animate,
//   resetArmature, getBoneRotation, getBonePoint, partTint, killMe.
void registerFiguresScript();
// figures.clear(): killMe on every figure scripted play added, and forget them. The application
// calls it as it closes, while the stage and the figures' clock still stand.
void releaseScriptedFigures();

}  // namespace gld
