#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/battle/DuelFighter.h"
#include "game/battle/Pose.h"
#include "game/characters/Character.h"
#include "platform/loop/Loop.h"
#include "platform/values/Value.h"

namespace gld {

class BTweenQueue;
class CharacterObject;
class DuelTurnLoop;
class DuelView;
class Tweener;

// The clocks a duel's fighters run on: the loop whose timers carry their delays, the tick tween
// queue of their walks, slides and fades, and the time tweens of their jumps. On screen these are
// the game's own; a headless duel gives its own.
struct DuelClock {
    Loop* loop = nullptr;
    std::shared_ptr<BTweenQueue> ticks;
    Tweener* tweener = nullptr;
};

// The arena fighter: the figure of one knight's record on the battlefield (x, y, facing scale,
// visibility, opacity) together with the rules by which it fights a turn-based duel on foot. The
// duel's turn loop (the arena, DuelTurnLoop) starts its turns; everything inside a turn is the
// fighter's doing: its actions, attacks, damage, the opponent's AI, moves and falls. It reaches
// the world only through the arena's DuelView.
//
// Timing. Its one pending step t1 (a turn's end, the push-apart, the turn's completion, a jump's
// landing, an opponent's fall, a turn forced after a survived fall) replaces whatever step was
// pending. The damage, parry and taunt delays and the 2,000 ms before a won final run on timers of
// their own and cancel nothing. Walks, shoves, summons, slides, fades and the push-apart are tick
// tweens (120 a second); jumps are time tweens on a curved path. All of them stop when the fighter
// goes (killMe or destruction).
//
// The figure base (Character) draws it once it arrives on the stage; off stage (a headless duel)
// it never arrives, so no movement is advanced where no rule reads one. The fighter's own timers
// run on its duel's loop (the figure's t1 and timers are the game's), and it keeps the last
// movement asked of it (`currentPose`) for the rules and scripts to read either way.
class Zuvuze : public Character, public DuelFighter {
    struct Key {
        explicit Key() = default;
    };

public:
    // Builds the fighter for the record and sets the record's `myCharacter` to it. A missing
    // record gives none (traced).
    static std::shared_ptr<Zuvuze> create(std::shared_ptr<CharacterObject> record, DuelClock clock);
    Zuvuze(std::shared_ptr<CharacterObject> record, DuelClock clock, Key);
    ~Zuvuze() override;

    // ---- Fields of the fighter (the figure's are Character's) ----
    std::weak_ptr<Zuvuze> villainCharacter;
    std::shared_ptr<CharacterObject> villainCharacterObject;
    std::optional<double> arenaScale;
    bool isMyTurn = false;
    bool inCombat = false;
    bool canAct = true;
    Value itemInUse;
    bool badlyHurt = false;
    bool canFall = false;
    bool fellInWaterMark = false;
    bool bleeding = false;
    std::string prefix = "B";
    int ranSnd = 0;
    int parriesInARow = 0;
    int battleLusts = 0;
    int forceMoveCounter = 0;
    bool usingZeal = false;
    // The last movement asked of the figure and taken.
    Pose currentPose{"Standing", true, 1, 1};
    // Decided by the AI: the opponent's always, the player's in a headless duel's "ai" policy. An
    // action the AI picks that cannot be carried out is handed back to it; the player's buttons
    // never offer one, and a scripted tap of one ends the turn after 100 ms.
    bool aiDriven = false;
    // Killed on the spot by the opponent's Coup De Fart.
    bool fartKilled = false;

    // A line for the duel's log (headless); empty: nothing is logged.
    std::function<void(const std::string&)> log;

    // ---- The figure base's hooks ----
    void allIsReady() override;
    void doMainEnterFrame() override;
    void removeSpecials() override;
    // Destroys the fighter: every pending step, delay and tween stops, the links go.
    void killMe() override;

    // ---- Set-up and the turn cycle (6.101) ----
    void setVillain(const std::shared_ptr<Zuvuze>& opponent, std::shared_ptr<CharacterObject> opponentRecord,
                    const std::shared_ptr<DuelTurnLoop>& arena);
    void scaleCharacter();
    void startTurn() override;
    void endTurn(double turnDelay = 250);
    void pushApart();
    void endTurnComplete();
    void forceMyTurn();
    void regenStats(bool doHeal = false);
    void heal(int amount);
    void changeStamina(int amount);
    void processEffect(const Value& item);
    int getEffectDuration(const std::string& stat) const;
    void clearEffect(int itemNum, const std::string& invType);
    void doEffectsCountDown();
    void endSmite();
    void doDeath();
    void doAnvilDeath() override;
    void doYield();
    void fightOver();
    void setDelayWinTournament() override;
    void showBattleMessage(const std::string& text);

    // ---- Actions and battle items (6.102) ----
    void rest(int restAmt = 1);
    void doShove(bool animateMe = true);
    void doGrapple(bool initGrapple);
    void doZeal();
    void doCleave();
    void doChargeUp();
    void pushLuck(int amt);
    void doTaunt();
    void doTauntEffect(int tauntType);
    void doDireFart();
    void doSwitchWeapon(const std::string& wType);
    void useItem(const Value& item);
    void addEffect(int itemNum, const std::string& invType);
    void doTeleport();
    void endTeleport();
    void doHornOfGusts();
    void doSignetOfSummoning();
    void fireworkAttack(int bulletFrame);

    // ---- Attacks, hits and damage (6.103) ----
    int getAttackChance(int power, bool unblockable) const;
    void doAttack(int attackPower, bool melee, const std::string& specialAnim = "");
    void attackWasDefended(bool melee, int attackPower);
    void doRangedAttack(int attackPower);
    void bulletFireComplete(int attackPower, bool special, int bulletFrame);
    void attackSuccessful(int attackPower);
    void takeDamage(int amt, bool bypassArmour, int attackPower, const std::string& extraString);
    void doTakeDamage(int amt, bool bypassArmour, int attackPower, const std::string& extraString);

    // ---- Opponent AI (6.104) ----
    void checkAI();
    void checkMeleeAI();

    // ---- Movement and falls (6.105) ----
    double checkBoundaries(double xD, bool passThroughVillain, bool forced);
    void walk(bool forward);
    void endWalk();
    void jump(bool forward, bool attackAfter, bool forced = false);
    void jumpLanded(bool shake, bool attackAfter, bool forced);
    void shoved(double distance, bool animateShove);
    void summoned();
    void checkFallInWater();
    void doSurviveFallInWater() override;
    void doFallInWater() override;

    // ---- DuelFighter ----
    bool myTurn() const override { return isMyTurn; }
    void setMyTurn(bool mine) override { isMyTurn = mine; }
    void setInCombat(bool c) override { inCombat = c; }
    bool fellInWater() const override { return fellInWaterMark; }
    // A movement of the figure: ignored while the pose is held and the record lives, and once a
    // dead record's "Death" has started.
    void animate(const Pose& pose) override;
    using Character::animate;
    bool hasValidScale() const override { return scaleX() != 1 || scaleY() != 1; }
    void forceScale(double sx, double sy) override {
        setScaleX(sx);
        setScaleY(sy);
    }
    void cancelPendingStep() override;

    // ---- Reading the fighter ----
    bool isPlayer() const;
    bool facesRight() const { return scaleX() >= 0; }
    // The figure's height in arena units (a standing knight's when no skeleton is drawn).
    double bodyHeight() const;
    double bodyCentreY() const { return y() - bodyHeight() * 0.5; }
    bool pendingStep() const;
    // Runs `fn`, swallowing and tracing what it throws, so a fighter's step never stops the duel.
    void guarded(const char* what, const std::function<void()>& fn);

    // ---- Scripted play ----
    std::string className() const override { return "Zuvuze"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

protected:
    // The fighter always takes its record's back-reference.
    void constructed() override { takeBackReference(); }

private:
    // The one pending step: replaces whatever was pending.
    void schedule(double ms, void (Zuvuze::*step)());
    template <class F>
    void scheduleFn(double ms, F&& fn);
    // A delay of its own that cancels nothing.
    template <class F>
    void after(double ms, F&& fn);
    void slideTo(double x, int ticks, std::function<void()> done = {});
    void note(const std::string& line) const {
        if (log) log(line);
    }
    void sound(const std::string& id);
    void burstAt(const std::string& emitter, int texture, double seconds, double x, double y);
    std::shared_ptr<Zuvuze> villain() const { return villainCharacter.lock(); }
    std::shared_ptr<DuelTurnLoop> arena() const { return arena_.lock(); }
    DuelView* view() const;
    double villainX() const;
    int decisionsThisTurn_ = 0;

    DuelClock clock_;
    TimerOwner timers_;
    TimerId t1_ = 0;
    std::weak_ptr<DuelTurnLoop> arena_;
    std::weak_ptr<Zuvuze> self_;
    bool dead_ = false;
    bool shown_ = false;
};

}  // namespace gld
