#pragma once
#include "game/battle/Pose.h"

namespace gld {

// What the duel's turn loop asks of a fighter. The arena fighter (Zuvuze, a figure) implements it;
// tests and the headless runner may stand in for it.
class DuelFighter {
public:
    virtual ~DuelFighter() = default;

    virtual void startTurn() = 0;
    virtual bool myTurn() const = 0;
    virtual void setMyTurn(bool mine) = 0;
    virtual void setInCombat(bool inCombat) = 0;
    // A fall off the edge is being resolved, or has happened.
    virtual bool fellInWater() const = 0;
    virtual void doSurviveFallInWater() = 0;
    virtual void doFallInWater() = 0;
    virtual void doAnvilDeath() = 0;
    virtual void setDelayWinTournament() = 0;
    virtual void animate(const Pose& pose) = 0;
    // The figure has been given a scale of its own; forceScale gives it one (horizontal, vertical).
    virtual bool hasValidScale() const = 0;
    virtual void forceScale(double scaleX, double scaleY) = 0;
    // Cancels the one pending step of the fighter's turn cycle.
    virtual void cancelPendingStep() = 0;
};

}  // namespace gld
