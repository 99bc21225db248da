/*
 * Runs a duel from its opening to its end: it tosses for the first turn, starts each turn, times
 * shots and ends a stalled fight with an anvil. initDuel has the view prepare and then calls
 * startDuel, whose toss leads to startNewTurn; that hands the turn to whichever fighter's myTurn
 * flag is set. battleOver is the shared stop sign, after which no new turn starts. The work is
 * done on the two records and fighters, while the view handles buttons, sounds and panels.
 */
#include "game/battle/DuelTurnLoop.h"

#include "game/battle/AchievementSteps.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/battle/DuelFighter.h"
#include "game/battle/DuelView.h"
#include "game/battle/ProjectileFlight.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "platform/base/Trace.h"

namespace gld {

using snippets::randomBetween;

// Gives null, after a trace line, when a record or fighter is missing or the two sides are the
// same object, so callers must test the result. The duel must be owned by a shared_ptr, because
// its callbacks rely on weak_from_this.
std::shared_ptr<DuelTurnLoop> DuelTurnLoop::create(Loop& loop, DuelView& view, std::shared_ptr<CharacterObject> hero,
                                                   std::shared_ptr<CharacterObject> villain,
                                                   std::shared_ptr<DuelFighter> heroFighter,
                                                   std::shared_ptr<DuelFighter> villainFighter) {
    if (!hero || !villain || !heroFighter || !villainFighter) {
        Trace::line("DuelTurnLoop: a duel without both records and fighters does not start");
        return nullptr;
    }
    if (hero == villain || heroFighter == villainFighter) {
        Trace::line("DuelTurnLoop: a knight cannot fight himself; the duel does not start");
        return nullptr;
    }
    auto d = std::make_shared<DuelTurnLoop>(Key{}, loop, view);
    // Must come before the moves below, which empty hero and villain. Weapons 1 and 6 give 140 + 0
    // + 15 = 155.
    d->meleeRange = DuelGeometry::meleeRangeFor(hero->weapon, villain->weapon);
    d->hero_ = std::move(hero);
    d->villain_ = std::move(villain);
    d->heroFighter_ = std::move(heroFighter);
    d->villainFighter_ = std::move(villainFighter);
    return d;
}

DuelTurnLoop::DuelTurnLoop(Key, Loop& loop, DuelView& view) : loop_(loop), view_(view), timers_(loop) {}

void DuelTurnLoop::initDuel() {
    if (initDone_) return;
    initDone_ = true;
    // The view may call back after the duel is gone; the weak pointer then makes the call do
    // nothing and does not prolong the duel's life.
    std::weak_ptr<DuelTurnLoop> weak = weak_from_this();
    view_.initDuel([weak] {
        if (auto self = weak.lock()) self->startDuel();
    });
}

void DuelTurnLoop::fireBullet(bool fromPlayer, int arc, int frame, bool special, std::function<void()> arrived) {
    // Only one shot is pending at a time: a new one cancels the old, whose arrived callback then
    // never runs.
    if (shot_) timers_.cancel(shot_);
    view_.fireBullet(fromPlayer, arc, frame, special);
    shot_ =
        timers_.setTimeout(ProjectileFlight::hitResolvedMs(arc, combatDistance), [this, arrived = std::move(arrived)] {
            // Cleared before the callback, which may fire again; clearing afterwards would lose
            // the new shot's timer id.
            shot_ = 0;
            if (arrived) arrived();
        });
}

void DuelTurnLoop::measure(double heroX, double villainX) { combatDistance = std::fabs(heroX - villainX); }

void DuelTurnLoop::startDuel() {
    startDelay = false;
    view_.shakeScreen(10, 10, 10);
    view_.playSound("jumpLand");
    heroFighter_->setInCombat(true);
    villainFighter_->setInCombat(true);
    heroFighter_->setMyTurn(true);
    villainFighter_->setMyTurn(false);
    hero_->isAlive = true;
    // Only the villain is healed; the hero enters with the health he has.
    villain_->heal(villain_->maxHealth);
    villain_->isAlive = true;
    // A hero without armour has none to keep untouched, so he starts as if it had been hit.
    if (hero_->currentArmour == 0) playerArmourBled = true;
    hero_->hitsInARow = 0;
    villain_->hitsInARow = 0;
    view_.killBattleLocIntro();
    // A tournament boss fight or the intro gives the hero the first turn without a draw; otherwise
    // it is an even chance.
    const bool playerOpens = hero_->tournamentBossFight || hero_->introInProgress || randomBetween(1, 2) != 2;
    showLuckResult(1, playerOpens);
}

// Serves two purposes: the first call settles who opens the duel, and each later one decides
// whether the hero survives his fall into the water.
void DuelTurnLoop::showLuckResult(int roll, bool success) {
    if (!tossDone_) {
        tossDone_ = true;
        heroFighter_->setMyTurn(success);
        villainFighter_->setMyTurn(!success);
        if (success) {
            startNewTurn();
        } else {
            std::weak_ptr<DuelTurnLoop> weak = weak_from_this();
            // The opponent's opening turn waits half a second, while the hero's starts at once.
            timers_.setTimeout(500, [weak] {
                if (auto self = weak.lock()) self->startNewTurn();
            });
        }
        return;
    }
    (void)roll;
    if (success) heroFighter_->doSurviveFallInWater();
    else heroFighter_->doFallInWater();
}

void DuelTurnLoop::startNewTurn() {
    view_.disposeButtons();
    fightAbandonedCounter = 0;
    // Tested after the buttons are gone, so a decided duel or a fall leaves none to tap.
    if (battleOver || heroFighter_->fellInWater() || villainFighter_->fellInWater()) return;
    view_.resetCameraDrag();
    if (heroFighter_->myTurn()) {
        heroFighter_->startTurn();
        // Counts the hero's turns only, so a battle of 25 turns means 25 of his.
        ++totalTurns;
        view_.setupBattleButtons();
        using A = Achievements;
        static const AchievementSteps::Table<5> kLong{{{25, A::LONG_BATTLE_25},
                                                       {50, A::LONG_BATTLE_50},
                                                       {100, A::LONG_BATTLE_100},
                                                       {250, A::LONG_BATTLE_250},
                                                       {500, A::LONG_BATTLE_500}}};
        // Matches the exact number, so the 25-turn award comes on turn 25 and not again on turn
        // 26.
        if (const auto e = AchievementSteps::exactly(totalTurns, kLong)) view_.doAchievement(*e);
        if (hero_->introInProgress) view_.showTutorial(totalTurns);
    } else if (randomBetween(1, 10000) == 10000) {
        // One opponent turn in 10,000 on average ends the fight with the anvil instead of an
        // action.
        villainFighter_->animate({"Standing", true, Eyes::SCARED, Mouth::YELL});
        doFightAbandoned();
    } else {
        villainFighter_->startTurn();
    }
    heroFighter_->setInCombat(true);
    villainFighter_->setInCombat(true);
    if (!heroFighter_->hasValidScale() || !villainFighter_->hasValidScale()) {
        heroFighter_->forceScale(1.25 * arenaScale, 1.25 * arenaScale);
        villainFighter_->forceScale(-0.5, 0.5);
    }
    view_.updateOverlay();
}

// It counts whenever the player is not choosing: while the opponent acts (no group of buttons is
// up then), while the player's action plays out and while a sleeping knight rests.
void DuelTurnLoop::doFrozenCheck() {
    if (battleOver || !hero_->isAlive || !villain_->isAlive) return;
    // While the player can choose, the count stands still but is not reset; startNewTurn does
    // that.
    if (view_.buttonsAvailable()) return;
    if (!view_.testingLuck() && !doNotAnvil) ++fightAbandonedCounter;
    if (fightAbandonedCounter == 300) heroFighter_->animate({"Standing", true, Eyes::UP, Mouth::NORMAL});
    if (fightAbandonedCounter == 350) heroFighter_->animate({"Standing", true, Eyes::RIGHT, Mouth::NORMAL});
    if (fightAbandonedCounter >= 450 && !view_.testingLuck()) {
        fightAbandonedCounter = 0;
        doFightAbandoned();
    }
}

void DuelTurnLoop::doFightAbandoned() {
    if (battleOver || anvilDropped_) return;
    // Both flags are set before the anvil drops, so a second call returns early and no new turn
    // starts while it falls.
    battleOver = true;
    anvilDropped_ = true;
    view_.deactivateButtons();
    std::weak_ptr<DuelTurnLoop> weak = weak_from_this();
    view_.dropAnvil([weak] {
        if (auto self = weak.lock()) self->anvilLanded();
    });
}

void DuelTurnLoop::anvilLanded() {
    fightAbandonedCounter = 0;
    view_.playSound("armoury");
    villainFighter_->doAnvilDeath();
    view_.shakeScreen(40, 40, 40);
    // In a boss fight the result panel is not shown from here; the hero's fighter is told to delay
    // the tournament win instead.
    if (hero_->tournamentBossFight) heroFighter_->setDelayWinTournament();
    else view_.showEndBattle(true, true);
}

void DuelTurnLoop::restartAfterError() {
    if (restarting_) {
        Trace::line("DuelTurnLoop.restartAfterError: already restarting; ignored");
        return;
    }
    restarting_ = true;
    // The destructor lowers the flag on every way out, even if startNewTurn throws; otherwise
    // later restarts would be ignored.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{restarting_};
    // Pending steps go first, or one from the broken turn could fire into the new one. The myTurn
    // flags stay, so the same fighter starts again, and a hero's restarted turn counts once more
    // in totalTurns.
    heroFighter_->cancelPendingStep();
    villainFighter_->cancelPendingStep();
    startNewTurn();
}

}  // namespace gld
