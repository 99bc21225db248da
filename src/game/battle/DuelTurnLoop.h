#pragma once
#include <functional>
#include <memory>

#include "game/battle/DuelGeometry.h"
#include "platform/loop/Loop.h"

namespace gld {

class CharacterObject;
class DuelFighter;
class DuelView;

// The duel's turn loop: the opening (records prepared, the toss), `startNewTurn` and its refusals,
// the 1-in-10,000 anvil, `totalTurns`, the edge test's result, the stall watchdog and the anvil.
// The duel screen owns one and fills its view; the headless runner owns one on a clock of its own.
// It keeps its own references to both records and fighters and never reads the registry's
// opponent mid-duel. Timers run on the loop it is given and are cancelled when it goes.
class DuelTurnLoop : public std::enable_shared_from_this<DuelTurnLoop> {
    struct Key {
        explicit Key() = default;
    };

public:
    // Refused (null, traced) without either record or fighter, or with one record for both sides.
    static std::shared_ptr<DuelTurnLoop> create(Loop& loop, DuelView& view, std::shared_ptr<CharacterObject> hero,
                                                std::shared_ptr<CharacterObject> villain,
                                                std::shared_ptr<DuelFighter> heroFighter,
                                                std::shared_ptr<DuelFighter> villainFighter);
    DuelTurnLoop(Key, Loop& loop, DuelView& view);

    // The screen's fields, by their names.
    double combatDistance = 0;
    double meleeRange = 150;
    double arenaLeftX = 0;
    double arenaRightX = 1580;
    double arenaBottomY = 0;
    double arenaScale = 0.4;
    bool battleOver = false;
    int totalTurns = 0;
    bool startDelay = true;
    bool playerBled = false;
    bool playerArmourBled = false;
    int fightAbandonedCounter = 0;
    bool doNotAnvil = false;

    DuelGeometry geometry() const { return {arenaLeftX, arenaRightX, meleeRange, combatDistance}; }
    // The fighters' positions, every display frame.
    void measure(double heroX, double villainX);

    // The opening: both in combat, the player opens, records prepared, then the toss (the player
    // opens a tournament final and the intro; otherwise a draw of 1..2 giving 2 lets the opponent).
    void startDuel();
    // The toss's result the first time, the player's edge test every later time.
    void showLuckResult(int roll, bool success);
    void startNewTurn();
    // Per display frame while the duel is not over.
    void doFrozenCheck();
    void doFightAbandoned();
    // The error handler's way back: both pending steps cancelled, then a new turn; never recursive.
    void restartAfterError();

    // The player's fighter asks for the opening once both are linked: the view's caption exit, then
    // startDuel. A second call is ignored.
    void initDuel();
    // A projectile (`fireBullet`): the view flies its picture; `arrived` runs on the duel's shot
    // timer t × 1350 ms later (ProjectileFlight), a new shot replacing a pending one.
    void fireBullet(bool fromPlayer, int arc, int frame, bool special, std::function<void()> arrived);

    DuelView& view() { return view_; }
    Loop& loop() { return loop_; }
    const std::shared_ptr<CharacterObject>& heroRecord() const { return hero_; }
    const std::shared_ptr<CharacterObject>& villainRecord() const { return villain_; }

    bool tossDone() const { return tossDone_; }
    bool anvilDropped() const { return anvilDropped_; }

private:
    void anvilLanded();

    Loop& loop_;
    DuelView& view_;
    TimerOwner timers_;
    TimerId shot_ = 0;
    bool initDone_ = false;
    std::shared_ptr<CharacterObject> hero_, villain_;
    std::shared_ptr<DuelFighter> heroFighter_, villainFighter_;
    bool tossDone_ = false;
    bool anvilDropped_ = false;
    bool restarting_ = false;
};

}  // namespace gld
