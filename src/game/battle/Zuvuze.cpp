/*
 * Runs one fighter through a duel: its turns, actions, damage, falls and end. Rules classes work
 * out the numbers from the two records, and the methods here turn the results into poses, sounds,
 * tweens and delayed steps. A turn goes from startTurn through an action to endTurn, pushApart and
 * endTurnComplete, which asks the arena for the next turn. That chain lives in a single timer
 * slot, t1_, so scheduling a step cancels the one waiting, while damage, taunt effects and
 * defences run on timers of their own. setVillain has to supply the opponent and the arena first;
 * without them attacks and movement return at once.
 */
#include "game/battle/Zuvuze.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/battle/AttackRoll.h"
#include "game/battle/BattleItemUse.h"
#include "game/battle/DamageLanding.h"
#include "game/battle/DuelTurnLoop.h"
#include "game/battle/DuelView.h"
#include "game/battle/EffectsList.h"
#include "game/battle/FighterActions.h"
#include "game/battle/FighterTurn.h"
#include "game/battle/HitChance.h"
#include "game/battle/HitDamage.h"
#include "game/battle/MovementRules.h"
#include "game/battle/OpponentAi.h"
#include "game/battle/Recovery.h"
#include "game/battle/TauntRules.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/btween/BTweenQueue.h"
#include "platform/base/Trace.h"
#include "platform/tween/Tweener.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

namespace {

// A standing knight's height in arena units before the arena's scale.
constexpr double kStandingHeight = 400;
// The stage's middle height, where the battle message floats (at the stage's centre x, the view's).
constexpr double kStageHC = 300;

std::string itemName(const Value& item) { return item.get("itemName").toString(); }

}  // namespace

std::shared_ptr<Zuvuze> Zuvuze::create(std::shared_ptr<CharacterObject> record, DuelClock clock) {
    if (!record) {
        Trace::line("Zuvuze: a fighter needs a record; none made");
        return nullptr;
    }
    if (!clock.loop) clock.loop = &Loop::main();
    if (!clock.ticks) clock.ticks = BTweenQueue::processWide();
    if (!clock.tweener) clock.tweener = &Tweener::main();
    auto z = Character::make<Zuvuze>(std::move(record), std::move(clock), Key{});
    // Delayed callbacks and tweens reach the fighter through self_, which can be set only once the
    // shared pointer exists. A slide or teleport that finds it empty does nothing.
    z->self_ = z;
    z->aiDriven = !z->isPlayer();
    return z;
}

// Members are initialised in the order of their declaration, so clock_ has to be declared before
// timers_, which reads it here.
Zuvuze::Zuvuze(std::shared_ptr<CharacterObject> record, DuelClock clock, Key)
    : Character(std::move(record)), clock_(std::move(clock)), timers_(*clock_.loop) {}

Zuvuze::~Zuvuze() = default;

// ---- The figure base's hooks ----

void Zuvuze::allIsReady() {
    EffectsList::empty(*characterObject());
    // The prefix is built into sound ids, as in "rest" + prefix + "_1"; a fighter who is not the
    // player keeps the default.
    if (isPlayer()) prefix = "A";
    const std::string weapon = characterObject()->equippedWeapon.value_or("");
    const std::string last = characterObject()->lastEventCompetedIn.value_or("");
    // A knight who arrives with a lance, or straight from jousting or archery, changes to his
    // backup weapon. switchWeapon is called directly rather than doSwitchWeapon, which would also
    // schedule the end of a turn.
    if (weapon == "lance" || last == "jousting" || last == "archery") {
        sound("switchWeapon");
        switchWeapon(characterObject()->backupEquippedWeapon.value_or("backup"));
    }
    // The figure stays hidden until scaleCharacter has given it its size and place.
    setVisible(false);
}

// The stall guard keeps the duel from hanging on an opponent that has the turn but does nothing:
// when it fires, the opponent rests, and rest schedules the end of the turn. The player is left
// out, so a person may take as long as he likes.
void Zuvuze::doMainEnterFrame() {
    if (dead_) return;
    if (!isPlayer() && isMyTurn && characterObject()->isAlive && FighterTurn::stallGuardFires(forceMoveCounter)) {
        note("stall guard: rest");
        guarded("rest", [this] { rest(); });
    }
    // Repeated while in combat so that the facing and the arena limits follow both fighters as
    // they move.
    if (inCombat) scaleCharacter();
}

// After this the links to the opponent and the arena are empty, so attacks, walks and jumps return
// at once.
void Zuvuze::removeSpecials() {
    villainCharacter.reset();
    villainCharacterObject.reset();
    arena_.reset();
}

// The dead_ mark makes a second call harmless and stops the frame work. Timers and tweens are
// cancelled before the base class tears the figure down, so no delayed step runs on it. Two
// animation systems have to be cleared: slides and fades use the tick queue, jumps use the
// tweener.
void Zuvuze::killMe() {
    if (dead_) return;
    dead_ = true;
    timers_.cancelAll();
    t1_ = 0;
    if (auto self = self_.lock()) {
        clock_.ticks->removeTargetFromCue(TweenTarget(std::static_pointer_cast<DisplayObject>(self)));
        clock_.tweener->removeTweens(TweenTarget(std::static_pointer_cast<DisplayObject>(self)));
    }
    Character::killMe();
}

// ---- Set-up and the turn cycle ----

void Zuvuze::setVillain(const std::shared_ptr<Zuvuze>& opponent, std::shared_ptr<CharacterObject> opponentRecord,
                        const std::shared_ptr<DuelTurnLoop>& duel) {
    villainCharacter = opponent;
    villainCharacterObject = std::move(opponentRecord);
    arena_ = duel;
    if (duel) arenaScale = duel->arenaScale;
    // Only the player's fighter calls initDuel, so setting up the other one does not initialise
    // the duel as well. The call comes last, when this fighter's own links are in place.
    if (isPlayer() && duel) duel->initDuel();
}

// The sign of scaleX carries the facing and its size the scale. A characterScale of 1 with the
// fallback arena scale of 0.4 gives scaleY 0.4 and a scaleX of 0.4 or -0.4. Without an opponent
// the present facing is kept.
void Zuvuze::scaleCharacter() {
    const double s = characterObject()->characterScale * arenaScale.value_or(0.4);
    int sign = scaleX() < 0 ? -1 : 1;
    if (auto v = villain()) sign = FighterTurn::facingSign(sign, x(), v->x());
    setScaleY(s);
    setScaleX(sign * std::fabs(s));
    // Fighters are held 200 units inside each edge. std::clamp needs its lower limit to be no
    // greater than its upper one, so the arena has to be at least 400 units wide.
    if (auto a = arena()) setX(std::clamp(x(), a->arenaLeftX + 200, a->arenaRightX - 200));
    // The figure is revealed once only. Without shown_ a later frame would bring back a figure
    // that fightOver had hidden.
    if (!shown_) {
        shown_ = true;
        setVisible(true);
    }
}

// Opens this fighter's turn. If either knight is dead or the opponent's record is not set, it
// stops before taking the turn, though canAct and the decision count have been reset by then.
void Zuvuze::startTurn() {
    canAct = true;
    decisionsThisTurn_ = 0;
    if (!characterObject()->isAlive || !villainCharacterObject || !villainCharacterObject->isAlive) return;
    characterObject()->getCurrentStats(false);
    // A charge-up or a sleeping turn sets doNotAnimate to hold its pose until the fighter's next
    // turn, which is why Standing is skipped here. Clearing the flag straight afterwards frees the
    // poses of the turn now starting.
    if (!doNotAnimate) animate({"Standing", true, Eyes::NORMAL, Mouth::NORMAL});
    doNotAnimate = false;
    isMyTurn = true;
    // The two isMyTurn flags are changed together, here and in endTurnComplete and forceMyTurn, so
    // that the turn belongs to one fighter at a time.
    if (auto v = villain()) v->isMyTurn = false;
    forceMoveCounter = 0;
    note("turn " + characterObject()->characterName);
    if (FighterTurn::sleepsThisTurn(*characterObject())) {
        canAct = false;
        note("asleep: rests");
        // The resting pose has to be set before doNotAnimate, which would block it. rest also
        // schedules the end of the turn, so a sleeper's turn passes without a decision.
        rest();
        doNotAnimate = true;
    }
    // The small stamina gain comes before the opponent decides, so its choice is made with that
    // stamina counted. A sleeper gets the gain too, but canAct keeps it from deciding.
    regenStats(false);
    if (!isPlayer() && canAct) checkAI();
}

// Starts the end of a turn: after turnDelay comes pushApart, and 250 ms later endTurnComplete.
// Calling it again before it fires is allowed and replaces the earlier wait, so the last delay
// given is the one that counts.
void Zuvuze::endTurn(double turnDelay) {
    note("endTurn " + std::to_string(static_cast<int>(turnDelay)));
    schedule(turnDelay, &Zuvuze::pushApart);
}

void Zuvuze::pushApart() {
    auto a = arena();
    auto v = villain();
    if (a && v) {
        // No result means the fighters may stay where they are. Otherwise both slide over the same
        // number of ticks.
        if (const auto apart = MovementRules::pushApart(x(), v->x(), a->geometry())) {
            note("pushApart " + std::to_string(apart->selfX) + " " + std::to_string(apart->otherX));
            slideTo(apart->selfX, apart->ticks);
            v->slideTo(apart->otherX, apart->ticks);
        }
    }
    // Scheduled whether or not anyone moved, since the turn would stop here otherwise.
    schedule(250, &Zuvuze::endTurnComplete);
}

// Effects are counted down before the stats are recomputed, so the new stats reflect the list as
// it stands after the countdown. A living fighter passes the turn on. A dead one goes to doDeath,
// unless the duel already has its result.
void Zuvuze::endTurnComplete() {
    doEffectsCountDown();
    characterObject()->getCurrentStats(false);
    auto a = arena();
    if (characterObject()->isAlive) {
        // A held charge skips this block: endSmite would call removeSmite and clear the flag that
        // keeps the pose.
        if (!doNotAnimate) {
            endSmite();
            animate({"Standing", true, Eyes::NORMAL, Mouth::NORMAL});
        }
        isMyTurn = false;
        if (auto v = villain()) v->isMyTurn = true;
        // The flags have changed hands by now, so the new turn starts with the opponent marked as
        // the one to act.
        if (a) a->startNewTurn();
    } else if (a && !a->battleOver) {
        doDeath();
    }
}

// Gives this fighter a fresh turn without the usual end of turn, so no effects are counted down.
// doSurviveFallInWater uses it after a fighter has kept his footing in his own turn.
void Zuvuze::forceMyTurn() {
    isMyTurn = true;
    if (auto v = villain()) v->isMyTurn = false;
    if (auto a = arena()) a->startNewTurn();
}

// The dead are turned away here as well as in Recovery, so that no texts of 0 appear over them.
// For the living a 0 is still shown: without doHeal a vitality of 3 gives trunc(0.75), which is 0.
void Zuvuze::regenStats(bool doHeal) {
    if (!characterObject()->isAlive) return;
    const Recovery::Amounts got = Recovery::regenStats(*characterObject(), doHeal);
    DuelView* v = view();
    if (!v) return;
    if (doHeal) v->addMiniText(got.health, 2, isPlayer());
    v->addMiniText(got.stamina, 4, isPlayer());
}

void Zuvuze::heal(int amount) {
    characterObject()->heal(amount);
    // The view is given the amount passed in; nothing is read back from the record to see how much
    // of it counted.
    if (DuelView* v = view()) v->addMiniText(amount, 2, isPlayer());
}

void Zuvuze::changeStamina(int amount) {
    characterObject()->changeStamina(amount);
    if (DuelView* v = view()) v->addMiniText(amount, 4, isPlayer());
}

void Zuvuze::processEffect(const Value& item) {
    note("effect " + characterObject()->characterName + " " + itemName(item));
    EffectsList::processEffect(*characterObject(), item);
}

int Zuvuze::getEffectDuration(const std::string& stat) const {
    return EffectsList::getEffectDuration(*characterObject(), stat);
}

void Zuvuze::clearEffect(int itemNum, const std::string& invType) {
    EffectsList::clearEffect(*characterObject(), itemNum, invType);
}

void Zuvuze::doEffectsCountDown() { EffectsList::doEffectsCountDown(*characterObject()); }

// Besides removing the smite it clears doNotAnimate. Shoves, grapples, summoning and damage
// therefore call it before their own poses, which animate would otherwise ignore.
void Zuvuze::endSmite() {
    EffectsList::removeSmite(*characterObject());
    doNotAnimate = false;
}

// Shows the death and then reports the result through fightOver.
void Zuvuze::doDeath() {
    sound(FighterTurn::deathSound(prefix));
    animate({"Death", true, Eyes::PAIN, Mouth::PAIN});
    note("death " + characterObject()->characterName);
    fightOver();
}

// Unlike doDeath it does not call fightOver, so ending the duel is left to the caller.
void Zuvuze::doAnvilDeath() {
    sound(FighterTurn::deathSound(prefix));
    animate({"Death", true, Eyes::BLINK, Mouth::GRIMACE});
    note("anvil " + characterObject()->characterName);
}

void Zuvuze::doYield() {
    animate({"Yield", false, Eyes::DOWN, Mouth::FROWN});
    fightOver();
}

// Called on the losing fighter, whether he died, yielded or sank. The first argument of
// showEndBattle is therefore true when this fighter is not the player. A figure that sank is
// hidden before the other checks, so that happens even when the duel is already decided.
void Zuvuze::fightOver() {
    if (fellInWaterMark) setVisible(false);
    auto a = arena();
    if (!a) return;
    // One result a duel: a second end (both knights falling to one exchange) is not shown.
    if (a->battleOver) {
        Trace::line("Zuvuze.fightOver: the duel is already over");
        return;
    }
    a->battleOver = true;
    note("fightOver " + characterObject()->characterName);
    if (!isPlayer()) {
        auto hero = villain();
        // After a tournament boss the victory waits 2000 ms. The timer belongs to the hero, so it
        // is cancelled if the hero is disposed of first.
        if (a->heroRecord() && a->heroRecord()->tournamentBossFight && hero) {
            std::weak_ptr<Zuvuze> weak = hero;
            hero->after(2000, [weak] {
                if (auto h = weak.lock()) h->setDelayWinTournament();
            });
        } else {
            a->view().showEndBattle(true, false);
        }
    } else {
        a->view().showEndBattle(false, false);
    }
}

// The hero's life is tested again because damage already on its way can still land during the 2000
// ms wait. If it kills him, the duel is shown as lost and the tournament victory is not opened.
void Zuvuze::setDelayWinTournament() {
    auto a = arena();
    if (!a) return;
    if (characterObject()->isAlive) {
        a->view().beginWaitForWinTournamentClose();
        a->view().openWinTournament();
    } else {
        a->view().showEndBattle(false, false);
    }
}

void Zuvuze::showBattleMessage(const std::string& text) {
    const double y = FighterTurn::battleMessageY(kStageHC);
    note("message " + text);
    if (DuelView* v = view()) v->showBattleMessage(text, y);
}

// ---- Actions and battle items ----

void Zuvuze::rest(int restAmt) {
    note("rest " + std::to_string(restAmt));
    // Recovery::rest has changed the record by the time it returns, so the loop below only shows
    // the amounts. With restAmt 2 and the lucky effect there are three entries, each giving a
    // health and a stamina text unless the amount is 0.
    const Recovery::Rest r = Recovery::rest(*characterObject(), restAmt);
    ranSnd = r.sound;
    sound("rest" + prefix + "_" + std::to_string(r.sound));
    animate(r.pose);
    if (DuelView* v = view()) {
        for (const auto& got : r.recoveries) {
            if (got.health) v->addMiniText(got.health, 2, isPlayer());
            if (got.stamina) v->addMiniText(got.stamina, 4, isPlayer());
        }
    }
    // y grows downward, so taking away 0.8 of the height puts the burst near the head.
    burstAt("RESTING_ZS", 7, 0.2, x(), y() - bodyHeight() * 0.8);
    endTurn(250);
}

void Zuvuze::doShove(bool animateMe) {
    note("shove");
    sound("miss1");
    // The power is worked out before the stamina is paid, so the cost of this shove cannot enter
    // into it.
    const double power = FighterActions::shovePower(*characterObject());
    if (animateMe) animate({"Shove" + std::to_string(randomBetween(1, 3)), false, Eyes::RIGHT, Mouth::ANGRY});
    // If the push carries the opponent to the edge, his fall runs on his own timers and the
    // endTurn below does not cancel it.
    if (auto v = villain()) v->shoved(power, true);
    changeStamina(FighterActions::shoveStamina(*characterObject()));
    endTurn(250);
}

void Zuvuze::doGrapple(bool initGrapple) {
    note(std::string("grapple ") + (initGrapple ? "true" : "false"));
    auto a = arena();
    auto v = villain();
    if (!a || !v) return;
    // Both positions are read before either slide starts, because the fighters trade places. With
    // this fighter at 400 and the other at 600, his destination is worked out from 600 and the
    // other's from 400.
    const double otherX = v->x();
    const double myX = x();
    endSmite();
    animate({"Shove1", false, Eyes::RIGHT, Mouth::OPEN});
    sound("shoved" + prefix);
    const auto slide = MovementRules::grappled(otherX, facesRight(), otherX, a->geometry());
    if (slide.canFall) canFall = true;
    slideTo(slide.destination, slide.ticks);
    // When initGrapple is true the opponent's half is carried out here too, along with the stamina
    // cost and the end of the turn. When it is false only this fighter moves and the turn is left
    // alone.
    if (initGrapple) {
        v->endSmite();
        v->animate({"Shove1", false, Eyes::RIGHT, Mouth::OPEN});
        v->sound("shoved" + v->prefix);
        const auto back = MovementRules::grappled(myX, v->facesRight(), myX, a->geometry());
        if (back.canFall) v->canFall = true;
        v->slideTo(back.destination, back.ticks);
        changeStamina(FighterActions::GRAPPLE_STAMINA);
        endTurn(600);
    }
}

void Zuvuze::doZeal() {
    // On a refusal an AI-driven fighter decides afresh, and otherwise the turn ends after 100 ms,
    // so the duel does not wait for an action that will not come.
    if (!FighterActions::canSacrifice(*characterObject())) {
        note("sacrifice refused: too little armour");
        if (aiDriven) checkMeleeAI();
        else endTurn(100);
        return;
    }
    note("sacrifice");
    usingZeal = true;
    animate({"Zeal", false, Eyes::UP, Mouth::OPEN});
    // A third of the armour, rounded up: a maximum of 50 gives 16.5 and so 17. The hit lands after
    // 330 ms and the turn changes hands after 250 + 250 = 500 ms, so the cost is paid within this
    // turn. usingZeal must stay set until then, since doTakeDamage passes it to the damage rules
    // and clears it on SacrificeSpared.
    const int amount = static_cast<int>(std::ceil(0.33 * characterObject()->maxArmour));
    takeDamage(amount, false, 1, "");
    FighterActions::sacrifice(*characterObject());
    if (DuelView* v = view()) v->addMiniText(amount, 2, isPlayer());
    showBattleMessage(FighterActions::sacrificeMessage(*characterObject(), amount));
    burstAt("HEALING_BUBBLES", 28, 0.5, x(), bodyCentreY());
    endTurn(250);
}

void Zuvuze::doCleave() {
    note("cleave");
    doAttack(4, true, "Cleave");
    // The backlash strikes the user whether the blow hit, missed or was out of reach. The end of
    // the turn comes from doAttack.
    const FighterActions::Damage d = FighterActions::cleaveBacklash(*characterObject());
    takeDamage(d.amount, d.bypassArmour, d.power, d.text);
}

void Zuvuze::doChargeUp() {
    // The duration of the charge effect serves as the number of steps already built up, held to
    // 0..2. At 0 or 1 another step is added; at 2 the charge is released as the Smite attack.
    const int n = std::clamp(getEffectDuration(std::string(Effects::CHARGE_UP)), 0, 2);
    note("chargeUp " + std::to_string(n));
    if (n == 2) {
        const Pose pose{"ChargeUp3", true, Eyes::BLINK, Mouth::FROWN};
        animate(pose);
        doNotAnimate = true;
        burstAt("AURORA_ROTATION", 25, 0.5, x(), bodyCentreY());
        // doAttack clears doNotAnimate when it starts, which lets the smite's own movement replace
        // the charging pose. endSmite follows only after the blow has been worked out, because it
        // takes the smite away.
        doAttack(4, true, "Smite");
        endSmite();
    } else {
        const FighterActions::Smite s = FighterActions::chargeUp(*characterObject());
        animate(s.pose);
        // Set after animate, which would otherwise refuse the pose. From here the pose is held
        // through the opponent's turn, until startTurn or a hit releases it.
        doNotAnimate = true;
        burstAt("AURORA", 25, 0.5, x(), bodyCentreY());
    }
    // After a smite this takes the place of the 750 ms wait that doAttack has just scheduled.
    endTurn(250);
}

void Zuvuze::pushLuck(int amt) {
    (void)amt;
    note("pushLuck");
    // Luck drops by one and stops at 0: 3 becomes 2, and 0 stays 0. The end of the turn is left to
    // addEffect, which schedules it when the buff's outcome carries a delay.
    characterObject()->luck = std::max(0, characterObject()->luck - 1);
    burstAt("LUCKY_CLOVERS", 41, 0.5, x(), bodyCentreY());
    animate({"Rest", true, Eyes::LARGE, Mouth::HAPPY});
    addEffect(EffectsList::LUCKY_BUFF, "buff");
}

// Only the show happens now. The effect follows 500 ms later on a timer of its own, and the turn's
// end is scheduled there, not here.
void Zuvuze::doTaunt() {
    const TauntRules::Show s = TauntRules::show(*characterObject());
    note("taunt " + std::to_string(s.kind));
    animate(s.pose);
    if (s.restingZs) burstAt("RESTING_ZS", 34, 0.1, x(), y() - bodyHeight() * 0.8);
    for (const auto& id : s.sounds) sound(id);
    if (s.tauntCircle)
        if (DuelView* v = view()) v->specialFx("TAUNT_CIRCLE", x(), y() - bodyHeight() * 0.7);
    const int kind = s.kind;
    std::weak_ptr<Zuvuze> weak = self_;
    after(500, [weak, kind] {
        // Callbacks given to after get no exception handling from it, so they go through guarded
        // themselves. Those given to schedule are wrapped already.
        if (auto me = weak.lock()) me->guarded("taunt", [&] { me->doTauntEffect(kind); });
    });
}

// Ends in one of three ways: the taunt is ignored, it becomes an attack that is not melee, or it
// leaves a buff with a message. The first and last schedule the end of the turn here, the attack
// does so inside doAttack.
void Zuvuze::doTauntEffect(int tauntType) {
    auto v = villain();
    if (!v || !villainCharacterObject) return;
    const TauntRules::Effect e =
        TauntRules::effect(*characterObject(), *villainCharacterObject, v->isPlayer(), tauntType);
    note(std::string("taunt effect ") + (e.ignored ? "ignored" : e.splat));
    if (e.bardTaunt) sound("bardTaunt");
    DuelView* view_ = view();
    if (e.ignored) {
        if (view_) view_->addDamageSplat(v->isPlayer(), 0, 1, e.splat);
        v->animate(e.targetPose);
        endTurn(500);
        return;
    }
    if (e.attackPower) {
        doAttack(e.attackPower, false);
        if (tauntType == 5) burstAt("GREEK_FIRE", 4, 0.1, x(), y());
        if (view_) view_->addDamageSplat(v->isPlayer(), 0, e.splatFrame, e.splat);
        // Set after doAttack so that the taunt's pose replaces the one a successful hit has just
        // given the target.
        v->animate(e.targetPose);
        return;
    }
    if (view_) view_->addDamageSplat(v->isPlayer(), 0, e.splatFrame, e.splat);
    v->animate(e.targetPose);
    showBattleMessage(e.message);
    endTurn(e.endTurnDelay);
}

void Zuvuze::doDireFart() {
    note("direFart");
    const FighterActions::Fart f = FighterActions::direFart(*characterObject());
    animate(f.pose);
    burstAt("GREEK_FIRE", 4, 0.1, x(), y());
    auto v = villain();
    if (DuelView* vw = view()) vw->addDamageSplat(v && v->isPlayer(), 0, 11, "FART!!!");
    sound("fart" + std::to_string(f.sound));
    // A deadly one goes straight to the opponent's doDeath, past the damage rules and their delay,
    // and schedules no further turn because the duel is over. Otherwise the user takes the
    // backfire, and the 1000 ms wait leaves room for it to land after 330.
    if (f.kills && v) {
        v->fartKilled = true;
        v->doDeath();
        return;
    }
    takeDamage(f.backfire.amount, f.backfire.bypassArmour, f.backfire.power, f.backfire.text);
    endTurn(1000);
}

// Ends the turn itself, so a caller must not add an endTurn as TapDispatch does after a plain
// switchWeapon.
void Zuvuze::doSwitchWeapon(const std::string& wType) {
    note("switchWeapon " + wType);
    sound("switchWeapon");
    switchWeapon(wType);
    endTurn(500);
}

void Zuvuze::useItem(const Value& item) {
    itemInUse = item;
    // With nothing to use, an AI-driven fighter decides again in the same turn. The two methods
    // can call each other this way, and the decision limit in checkMeleeAI is what stops them.
    if (BattleItemUse::isNothing(item) || !item.isObject()) {
        note("item Nothing: decide afresh");
        if (aiDriven) checkMeleeAI();
        else endTurn(100);
        return;
    }
    note("useItem " + itemName(item));
    showBattleMessage(itemName(item) + " used!");
    addEffect(toInt32(item.get("itemNum").toNumber()), item.get("invType").toString());
}

void Zuvuze::addEffect(int itemNum, const std::string& invType) {
    auto v = villain();
    if (!v || !villainCharacterObject) return;
    // Some items act through a named operation instead of an effect row, and the rules ask for it
    // through this callback. A new operation has to be added here; an unknown name only leaves a
    // trace line.
    const auto special = [this](const std::string& fn, int num) {
        note("special " + fn);
        if (fn == "doTeleport") doTeleport();
        else if (fn == "doHornOfGusts") doHornOfGusts();
        else if (fn == "doSignetOfSummoning") doSignetOfSummoning();
        else if (fn == "fireworkAttack") fireworkAttack(num);
        else Trace::line("Zuvuze.addEffect: no operation \"" + fn + "\"");
    };
    // The burst comes before the item's effect; BattleItemUse hands both back in that order, so
    // the burst's place is known first and drawn by the view (no draw of the rules' own).
    const double myX = x(), myY = bodyCentreY(), hisX = v->x(), hisY = v->bodyCentreY();
    const BattleItemUse::Outcome o =
        BattleItemUse::addEffect(*characterObject(), *villainCharacterObject, itemNum, invType, facesRight(), special);
    if (o.burstAt == BattleItemUse::BurstAt::User) burstAt(o.emitter, o.particleNumber, 0.5, myX, myY);
    else if (o.burstAt == BattleItemUse::BurstAt::Opponent) burstAt(o.emitter, o.particleNumber, 0.5, hisX, hisY);
    if (o.wroteUser || o.wroteOpponent)
        note("effect row " +
             std::string(o.wroteUser ? characterObject()->characterName : villainCharacterObject->characterName) + " " +
             itemName(o.item));
    // The outcome's sound belongs to its pose: without a pose it is not played.
    if (!o.pose.name.empty()) {
        animate(o.pose);
        if (!o.sound.empty()) sound(o.sound);
    }
    // Without a positive delay nothing is scheduled here. The four named operations above reach
    // endTurn on their own paths.
    if (o.endTurnDelay > 0) endTurn(o.endTurnDelay);
}

// Fades the figure out over 60 ticks, moves it while it cannot be seen, and fades it in again over
// 60. The turn ends 250 ms after the second fade, so the opponent does not start while the figure
// is still appearing.
void Zuvuze::doTeleport() {
    auto self = self_.lock();
    if (!self) return;
    auto t = clock_.ticks->create(TweenTarget(std::static_pointer_cast<DisplayObject>(self)), 60);
    t->fadeTo(0);
    std::weak_ptr<Zuvuze> weak = self_;
    t->onComplete = [weak] {
        if (auto me = weak.lock()) me->guarded("teleport", [&] { me->endTeleport(); });
    };
    t->start();
}

void Zuvuze::endTeleport() {
    auto a = arena();
    if (!a) return;
    const double to = BattleItemUse::teleportX(a->arenaLeftX, a->arenaRightX);
    note("teleport " + std::to_string(static_cast<int>(to)));
    setX(to);
    auto self = self_.lock();
    auto t = clock_.ticks->create(TweenTarget(std::static_pointer_cast<DisplayObject>(self)), 60);
    t->fadeTo(1);
    std::weak_ptr<Zuvuze> weak = self_;
    t->onComplete = [weak] {
        if (auto me = weak.lock()) me->endTurn(250);
    };
    t->start();
}

void Zuvuze::doHornOfGusts() {
    // A fixed distance of 500 instead of the stat-based power of doShove, and no stamina is paid.
    if (auto v = villain()) v->shoved(500, true);
    endTurn(250);
}

void Zuvuze::doSignetOfSummoning() {
    if (auto v = villain()) v->summoned();
    endTurn(250);
}

void Zuvuze::fireworkAttack(int bulletFrame) {
    animate({"Rainmaker", false, Eyes::UP, Mouth::OPEN});
    auto a = arena();
    if (!a) return;
    // The projectile carries the item number less 190, and bulletFireComplete adds it back: 193
    // flies as frame 3 and is looked up again as 193. The two offsets must change together.
    const int frame = bulletFrame - 190;
    std::weak_ptr<Zuvuze> weak = self_;
    a->fireBullet(isPlayer(), 2, frame, true, [weak, frame] {
        if (auto me = weak.lock()) me->guarded("firework", [&] { me->bulletFireComplete(2, true, frame); });
    });
}

// ---- Attacks, hits and damage ----

int Zuvuze::getAttackChance(int power, bool unblockable) const {
    // With no opponent's record yet, the fighter is measured against himself, so the caller still
    // gets a figure.
    if (!villainCharacterObject)
        return HitChance::getAttackChance(*characterObject(), *characterObject(), power, unblockable);
    return HitChance::getAttackChance(*characterObject(), *villainCharacterObject, power, unblockable);
}

// Rolls one blow and passes the result on. Out of reach shows only an empty splat, a miss is
// answered by attackWasDefended 50 ms later, and a hit goes straight to attackSuccessful.
void Zuvuze::doAttack(int attackPower, bool melee, const std::string& specialAnim) {
    auto a = arena();
    auto v = villain();
    if (!a || !v || !villainCharacterObject) return;
    doNotAnimate = false;
    AttackRoll::Input in;
    in.attackPower = attackPower;
    in.melee = melee;
    in.specialAnim = specialAnim;
    in.attackerIsPlayer = isPlayer();
    in.playerIntro = a->heroRecord() && a->heroRecord()->introInProgress;
    in.combatDistance = a->combatDistance;
    in.meleeRange = a->meleeRange;
    const AttackRoll::Outcome o = AttackRoll::resolve(*characterObject(), *villainCharacterObject, in);
    sound("miss" + std::to_string(o.swingSound));
    if (!o.movement.name.empty()) animate(o.movement);
    note("attack power " + std::to_string(attackPower) + (melee ? " melee" : " ranged") + " roll " +
         std::to_string(o.roll) + " chance " + std::to_string(o.chance) + " " +
         (o.result == AttackRoll::Result::Hit
              ? "hit crit " + std::to_string(o.critSum) + " power " + std::to_string(o.hitPower)
          : o.result == AttackRoll::Result::Missed ? std::string("missed")
                                                   : std::string("out of reach")));
    switch (o.result) {
        case AttackRoll::Result::OutOfReach: a->view().addDamageSplat(v->isPlayer(), 0, 1, ""); break;
        case AttackRoll::Result::Missed: {
            std::weak_ptr<Zuvuze> weak = self_;
            after(50, [weak, melee, attackPower] {
                if (auto me = weak.lock()) me->guarded("defence", [&] { me->attackWasDefended(melee, attackPower); });
            });
            break;
        }
        case AttackRoll::Result::Hit: attackSuccessful(o.hitPower); break;
    }
    // Paid after the roll whatever the result, so the cost of this blow does not affect its own
    // chance.
    changeStamina(-o.staminaCost);
    // This wait holds for a hit and for a blow out of reach. After a miss, attackWasDefended calls
    // endTurn again 50 ms later and its delay replaces this one.
    endTurn(750);
}

// Runs on the attacker, while the pose, the splat and the count of parries in a row belong to the
// defender. Without a view the achievements and pictures are skipped, but the turn still ends.
void Zuvuze::attackWasDefended(bool melee, int attackPower) {
    auto v = villain();
    if (!v) return;
    const FighterTurn::Defence d = FighterTurn::attackWasDefended(melee, attackPower, v->parriesInARow, v->isPlayer());
    DuelView* vw = view();
    for (const auto& e : d.achievements)
        if (vw) vw->doAchievement(e);
    if (d.missCloud && vw) vw->specialFx("MISS_CLOUD", v->x(), v->bodyCentreY());
    if (vw) vw->addDamageSplat(v->isPlayer(), 0, 1, d.splat);
    v->animate(d.targetPose);
    sound(d.sound);
    endTurn(d.endTurnDelay);
}

void Zuvuze::doRangedAttack(int attackPower) {
    auto a = arena();
    if (!a) return;
    note("shot power " + std::to_string(attackPower));
    if (attackPower > 3) animate({"Rainmaker", false, Eyes::ANGRY, Mouth::BIG_SMILE});
    else animate({"AttackArrow", false, Eyes::UP, Mouth::NORMAL});
    std::weak_ptr<Zuvuze> weak = self_;
    // Only the launch happens here. The roll, the stamina cost and the end of the turn wait for
    // bulletFireComplete on arrival, so the distance that counts is the one at that moment.
    a->fireBullet(isPlayer(), attackPower, 1, false, [weak, attackPower] {
        if (auto me = weak.lock()) me->guarded("arrow", [&] { me->bulletFireComplete(attackPower, false, 1); });
    });
    sound("fireArrow_2");
}

// An arrow is resolved as an ordinary attack that is not melee. A firework skips the attack roll:
// the rules say whether the target is immune, hit or missed by a misfire, and all three cases end
// the turn after 1000 ms.
void Zuvuze::bulletFireComplete(int attackPower, bool special, int bulletFrame) {
    if (!special) {
        sound(FighterTurn::arrowArrivalSound());
        doAttack(attackPower, false, "None");
        return;
    }
    auto v = villain();
    if (!v || !villainCharacterObject) return;
    const int itemNum = bulletFrame + 190;
    const BattleItemUse::Firework f = BattleItemUse::fireworkImpact(*villainCharacterObject, itemNum);
    DuelView* vw = view();
    if (f.immune) {
        note("firework immune");
        if (vw) vw->addDamageSplat(v->isPlayer(), 0, 1, "Immune!");
    } else if (f.lands) {
        note("firework lands " + std::to_string(f.amount));
        v->takeDamage(f.amount, false, 3, f.text);
        if (!f.emitter.empty() && f.emitter != "none")
            burstAt(f.emitter, f.particleNumber, 1, v->x(), v->bodyCentreY());
    } else {
        note("firework misfire");
        if (vw) vw->addDamageSplat(v->isPlayer(), 0, 1, "Misfire!");
    }
    endTurn(1000);
}

void Zuvuze::attackSuccessful(int attackPower) {
    auto v = villain();
    if (!v || !villainCharacterObject) return;
    DuelView* vw = view();
    // The rules call back with a message while they work, and it is shown at once. rfind with
    // position 0 tests only the start of the text, so messages that begin with "The Vampire" also
    // get their bats and sound.
    const HitDamage::Outcome o = HitDamage::resolve(*characterObject(), *villainCharacterObject, attackPower,
                                                    isPlayer(), [this](const std::string& m) {
                                                        if (m.rfind("The Vampire", 0) == 0) {
                                                            burstAt("FLYING_BATS", 38, 0.5, x(), bodyCentreY());
                                                        }
                                                        showBattleMessage(m);
                                                        if (m.rfind("The Vampire", 0) == 0) sound("lastGasp");
                                                    });
    if (o.battleLustStarts) {
        ++battleLusts;
        if (vw) vw->addPowerUpImage(isPlayer());
    }
    for (const auto& e : o.achievements)
        if (vw) vw->doAchievement(e);
    sound(o.hitSound);
    note("hit " + std::to_string(o.chain.damage) + (o.chain.text.empty() ? "" : " " + o.chain.text));
    v->animate(o.targetPose);
    // The health is not touched yet: the hit is handed to the target's own takeDamage, which lands
    // it later on the target's timers.
    v->takeDamage(o.landAmount, o.landBypassArmour, o.landPower, o.chain.text);
}

// Lands the damage after 330 ms. Each call has a timer of its own, so several hits can be under
// way together and none of them cancels a turn step. The text is captured by value because the
// caller's string may be gone by then.
void Zuvuze::takeDamage(int amt, bool bypassArmour, int attackPower, const std::string& extraString) {
    std::weak_ptr<Zuvuze> weak = self_;
    after(330, [weak, amt, bypassArmour, attackPower, extraString] {
        if (auto me = weak.lock())
            me->guarded("damage", [&] { me->doTakeDamage(amt, bypassArmour, attackPower, extraString); });
    });
}

void Zuvuze::doTakeDamage(int amt, bool bypassArmour, int attackPower, const std::string& extraString) {
    auto v = villain();
    auto a = arena();
    if (!v || !villainCharacterObject || !a) return;
    DamageLanding::Input in;
    in.amount = amt;
    in.bypassArmour = bypassArmour;
    in.attackPower = attackPower;
    in.extraString = extraString;
    in.selfIsPlayer = isPlayer();
    in.usingZeal = usingZeal;
    // The damage is settled on the record before anything is shown, so the trace and the overlay
    // below read the values that are left.
    const DamageLanding::Outcome o =
        DamageLanding::land(*characterObject(), *villainCharacterObject, parriesInARow, in);
    DuelView& vw = a->view();
    bleeding = o.bleeding;
    if (o.battleLustHitSound) sound("battleLust_Hit");
    if (o.fadeBattleLust) vw.fadePowerupImage();
    sound(o.sound);
    // A loss is shown as a negative number, so 12 damage appears as -12.
    vw.addMiniText(-o.amount, o.miniTextKind, isPlayer());
    if (o.setPlayerBled) a->playerBled = true;
    if (o.setPlayerArmourBled) a->playerArmourBled = true;
    const double cy = bodyCentreY();
    if (o.bleeding) {
        // The length of the burst grows with the damage: 30 gives 0.3 seconds.
        if (o.rainbowSparks) burstAt("RAINBOW_SPARKS", 16, o.amount * 0.01, x(), cy);
        if (o.enchantment == "fire") vw.specialFx("REAL_EXPLOSION", x(), cy);
        else if (o.enchantment == "ice") vw.specialFx("ICE_SPARKLE", x(), cy);
        else burstAt("BLOOD_SPLAT", 16, o.amount * 0.01, x(), cy);
    } else {
        vw.specialFx("ARMOUR_CLOUD", x(), cy);
    }
    // Any damage that lands breaks a charge, the fighter's own sacrifice or backlash included. It
    // also releases a held pose, so that the ones below can play.
    endSmite();
    note("damage " + characterObject()->characterName + " " + std::to_string(o.amount) +
         (o.bleeding ? " health" : " armour") + " left " + std::to_string(characterObject()->currentHealth) + "/" +
         std::to_string(characterObject()->currentArmour));
    vw.addDamageSplat(isPlayer(), o.amount, o.power, extraString);
    vw.updateOverlay();
    switch (o.fate) {
        case DamageLanding::Fate::SacrificeSpared: usingZeal = false; return;
        case DamageLanding::Fate::Revived:
            showBattleMessage(o.reviveMessage);
            sound("ressurect");
            animate({"Yield", false, Eyes::UP, Mouth::YELL});
            burstAt("JELLYFISH", o.reviveTexture, 1, x(), y());
            if (o.reviveHeal) vw.addMiniText(o.reviveHeal, 2, isPlayer());
            return;
        case DamageLanding::Fate::Dies:
            doNotAnimate = false;
            // Death is not shown at once. The forced jump throws the figure, and its landing calls
            // doDeath, which ends the duel. If the fighter had an end of turn waiting, as after a
            // cleave, the landing step takes its slot.
            jump(true, false, true);
            return;
        case DamageLanding::Fate::Lives:
            for (const auto& e : o.achievements) vw.doAchievement(e);
            // A knock-back moves the fighter without the Shoved pose, so the pose given by the hit
            // stays.
            if (o.knockBack > 0) shoved(o.knockBack, false);
            return;
    }
}

// ---- Opponent AI ----

void Zuvuze::checkAI() {
    badlyHurt = OpponentAi::isBadlyHurt(*characterObject());
    checkMeleeAI();
}

void Zuvuze::checkMeleeAI() {
    auto a = arena();
    auto v = villain();
    if (!a || !v || !characterObject()->isAlive || !villainCharacterObject || !villainCharacterObject->isAlive) return;
    // A refused walk, jump or sacrifice and an empty item all return here within the same turn.
    // Counting the calls, from 0 at startTurn, keeps them from going round for ever: once the
    // limit is passed the fighter rests, which ends the turn.
    if (++decisionsThisTurn_ > OpponentAi::MAX_FRESH_DECISIONS) {
        Trace::line("Zuvuze.checkMeleeAI: " + characterObject()->characterName +
                    " decided afresh too often this turn and rests");
        rest();
        return;
    }
    badlyHurt = OpponentAi::isBadlyHurt(*characterObject());
    const OpponentAi::Choice c = OpponentAi::decide(*characterObject(), x(), v->x(), a->geometry());
    using A = OpponentAi::Action;
    note("ai decides " + std::to_string(static_cast<int>(c.action)) + " power " + std::to_string(c.power) + " item " +
         std::to_string(c.itemNum) + " after " + std::to_string(c.decisions));
    // Nothing is scheduled after the switch because the actions look after the end of the turn
    // themselves. DecideAfresh is answered with a rest and not with another decision.
    switch (c.action) {
        case A::DecideAfresh: rest(); break;
        case A::UseItem: useItem(tomeOfKnowledge::getBattleItemInfo(c.itemNum)); break;
        case A::WalkForward: walk(true); break;
        case A::WalkBackward: walk(false); break;
        case A::JumpForward: jump(true, false); break;
        case A::JumpBackward: jump(false, false); break;
        case A::LeapAttack: jump(true, true); break;
        case A::Shove: doShove(); break;
        case A::Grapple: doGrapple(true); break;
        case A::Sacrifice: doZeal(); break;
        case A::Cleave: doCleave(); break;
        case A::Smite: doChargeUp(); break;
        case A::PushLuck: pushLuck(2); break;
        case A::Taunt: doTaunt(); break;
        case A::Rest: rest(); break;
        case A::SwitchWeapon: doSwitchWeapon(c.weapon); break;
        case A::Attack: doAttack(c.power, true); break;
        case A::Shot: doRangedAttack(c.power); break;
    }
}

// ---- Movement and falls ----

double Zuvuze::checkBoundaries(double xD, bool passThroughVillain, bool forced) {
    auto a = arena();
    if (!a) return xD;
    const MovementRules::Bounded b =
        MovementRules::checkBoundaries(xD, passThroughVillain, forced, facesRight(), villainX(), a->geometry());
    // The movement methods only raise canFall, so an edge reached by one move stays on record
    // until a check deals with it. doSurviveFallInWater lowers it again.
    if (b.canFall) canFall = true;
    return b.x;
}

void Zuvuze::walk(bool forward) {
    auto a = arena();
    if (!a) return;
    // An AI-driven fighter who is held picks another action, and otherwise the turn ends after 100
    // ms.
    if (EffectsList::has(*characterObject(), Effects::CANNOT_MOVE)) {
        note("walk refused: cannot move");
        if (aiDriven) checkMeleeAI();
        else endTurn(100);
        return;
    }
    const MovementRules::Walk w =
        MovementRules::walk(*characterObject(), forward, x(), facesRight(), villainX(), a->geometry());
    note("walk " + std::string(forward ? "forward " : "backward ") + std::to_string(static_cast<int>(w.destination)) +
         " in " + std::to_string(w.ticks));
    animate(w.pose);
    std::weak_ptr<Zuvuze> weak = self_;
    // endWalk runs when the slide is complete and decides how the turn goes on, so no endTurn is
    // scheduled here.
    slideTo(w.destination, w.ticks, [weak] {
        if (auto me = weak.lock()) me->guarded("walk", [&] { me->endWalk(); });
    });
    changeStamina(w.stamina);
    sound("footSteps");
}

// At the edge the fall check takes over and decides what comes next. Only a walk that ends on firm
// ground goes back to standing and ends the turn here.
void Zuvuze::endWalk() {
    if (canFall) {
        checkFallInWater();
        return;
    }
    animate({"Standing", true, Eyes::NORMAL, Mouth::NORMAL});
    endTurn(250);
}

void Zuvuze::jump(bool forward, bool attackAfter, bool forced) {
    auto a = arena();
    if (!a) return;
    // A forced jump is the death fall, which must happen even to a fighter who cannot move,
    // because the duel's end hangs on its landing.
    if (!forced && (EffectsList::has(*characterObject(), Effects::CANNOT_JUMP) ||
                    EffectsList::has(*characterObject(), Effects::CANNOT_MOVE))) {
        note("jump refused: held");
        if (aiDriven) checkMeleeAI();
        else endTurn(100);
        return;
    }
    const auto kind = forced        ? MovementRules::JumpKind::DeathFall
                      : attackAfter ? MovementRules::JumpKind::Leap
                                    : MovementRules::JumpKind::Voluntary;
    sound("jump");
    auto v = villain();
    const double startY = y();
    const MovementRules::Jump j =
        MovementRules::jump(*characterObject(), kind, forward, x(), startY, facesRight(), villainX(), a->geometry());
    if (j.canFall) canFall = true;
    note("jump " + std::to_string(static_cast<int>(kind)) + " to " + std::to_string(static_cast<int>(j.destination)) +
         " height " + std::to_string(static_cast<int>(j.height)) + " flight " + std::to_string(j.flightTime));
    if (kind == MovementRules::JumpKind::DeathFall) {
        animSpeed = 0.25;
        if (v) v->animSpeed = 0.25;
        animate(j.pose);
        // The other sounds are stopped first, so that the blast that follows is not cut off with
        // them.
        if (DuelView* vw = view()) vw->stopAllSounds();
        sound("PyroBlast");
        if (v) burstAt("BLOOD_SPLAT", 16, 0.2, v->x(), v->bodyCentreY());
    } else {
        animate(j.pose);
        if (j.somersault && isPlayer())
            if (DuelView* vw = view()) vw->doAchievement(Achievements::DO_SOMERSALT);
    }
    jumping = true;
    if (auto self = self_.lock()) {
        const TweenTarget target(std::static_pointer_cast<DisplayObject>(self));
        // The flight ends at the height it started from. y grows downward, so the control point
        // lies at startY less the height: 500 and 200 give 300.
        clock_.tweener->tween(target, j.flightTime)
            ->to("x", j.destination)
            .to("y", startY)
            .to("rotation", 0)
            .bezier({{"x", j.midpoint}, {"y", startY - j.height}})
            .ease("linear");
    }
    changeStamina(j.stamina);
    const bool shake = j.shake;
    std::weak_ptr<Zuvuze> weak = self_;
    // The landing is a timed step in the t1_ slot, not the end of the tween. It therefore replaces
    // any step this fighter had waiting.
    scheduleFn(j.landingMs, [weak, shake, attackAfter, forced] {
        if (auto me = weak.lock()) me->jumpLanded(shake, attackAfter, forced);
    });
}

// A death fall goes to doDeath before anything else is considered. A leap attack then strikes or
// falls short and returns without the edge check, which only a plain jump reaches.
void Zuvuze::jumpLanded(bool shake, bool attackAfter, bool forced) {
    jumping = false;
    sound("jumpLand");
    DuelView* vw = view();
    if (shake && !forced && vw) vw->shakeScreen(10, 10, 10);
    if (forced) {
        doDeath();
        return;
    }
    auto a = arena();
    if (attackAfter) {
        // The reach is measured on landing, so what counts is where both fighters are now and not
        // where the leap began.
        if (a && a->combatDistance <= a->meleeRange) {
            doAttack(3, true, "AttackLeap2");
        } else {
            animate({"AttackLeap2", false, Eyes::SCARED, Mouth::NORMAL});
            endTurn(250);
        }
        return;
    }
    if (canFall) {
        checkFallInWater();
        return;
    }
    animate({"JumpLand", false, Eyes::DOWN, Mouth::NORMAL});
    endTurn(250);
}

// Pushes this fighter away; opponents, items and knock-backs all come through here. It schedules
// no end of turn, which remains with whoever caused the push.
void Zuvuze::shoved(double distance, bool animateShove) {
    auto a = arena();
    if (!a) return;
    sound("shoved" + prefix);
    endSmite();
    if (animateShove) animate({"Shoved", false, Eyes::SCARED, Mouth::PAIN});
    const MovementRules::Slide s = MovementRules::shoved(distance, x(), facesRight(), villainX(), a->geometry());
    if (s.canFall) canFall = true;
    note("shoved " + characterObject()->characterName + " to " + std::to_string(static_cast<int>(s.destination)));
    slideTo(s.destination, s.ticks);
    // The check starts while the slide is still under way. When a fall follows, doFallInWater
    // looks at the position again and spares a fighter who is too far inside.
    if (canFall) checkFallInWater();
}

void Zuvuze::summoned() {
    auto a = arena();
    auto v = villain();
    if (!a || !v) return;
    sound("shoved" + prefix);
    endSmite();
    animate({"Shoved", false, Eyes::LEFT, Mouth::SMIRK});
    const MovementRules::Slide s = MovementRules::summoned(v->x(), facesRight(), a->geometry());
    // The mark is only raised here. It is tested when a later walk or plain jump ends, or at the
    // next shove.
    if (s.canFall) canFall = true;
    note("summoned " + characterObject()->characterName + " to " + std::to_string(static_cast<int>(s.destination)));
    slideTo(s.destination, s.ticks);
}

// Decides what becomes of a fighter at the edge. The mark is set before the outcome is known;
// surviving clears it, and after a fall fightOver uses it to hide the figure.
void Zuvuze::checkFallInWater() {
    animate({"ArmsFlailing", true, Eyes::SCARED, Mouth::OPEN});
    fellInWaterMark = true;
    if (!characterObject()->isAlive) {
        // A body that slides to the edge does not sink, so the mark is taken back and fightOver
        // leaves it visible.
        fellInWaterMark = false;
        return;
    }
    note("at the edge " + characterObject()->characterName);
    if (isPlayer()) {
        // The ring is tested before luck, so its wearer falls even when he is lucky. With neither,
        // the view opens a luck test, and no further step is scheduled here while it runs.
        if (characterObject()->hasEquippedItem("battle", SpecialItems::BLACK_ZUVUZE_SIGNET)) {
            showBattleMessage("The Black Zuvuze ring drags you down!");
            doFallInWater();
        } else if (EffectsList::has(*characterObject(), Effects::LUCKY)) {
            doSurviveFallInWater();
        } else if (auto a = arena()) {
            if (a->battleOver) {
                Trace::line("Zuvuze.checkFallInWater: the duel is over; no luck test");
                return;
            }
            a->view().testYourLuck("Don't fall off the edge!", 4);
        }
        return;
    }
    if (MovementRules::opponentKeepsFooting(EffectsList::has(*characterObject(), Effects::LUCKY))) {
        doSurviveFallInWater();
    } else {
        schedule(1000, &Zuvuze::doFallInWater);
    }
}

void Zuvuze::doSurviveFallInWater() {
    sound(FighterTurn::surviveSound(prefix));
    note("keeps footing " + characterObject()->characterName);
    canFall = false;
    fellInWaterMark = false;
    animate({"Rest", true, Eyes::SAD, Mouth::OPEN});
    // Whatever waited in the slot, such as a fall or an end of turn, no longer applies. If it is
    // this fighter's turn he gets a new one after 1000 ms. If not, the other fighter's own step
    // carries the duel on.
    cancelPendingStep();
    if (isMyTurn) schedule(1000, &Zuvuze::forceMyTurn);
}

void Zuvuze::doFallInWater() {
    auto a = arena();
    if (!a) return;
    // Time may have passed since the edge was noticed, so the place is tested again before the
    // fall.
    if (MovementRules::tooFarInsideToFall(x(), a->geometry())) {
        doSurviveFallInWater();
        return;
    }
    note("falls in the water " + characterObject()->characterName);
    if (!isPlayer()) a->view().doAchievement(Achievements::PUSH_ENEMY_IN_WATER);
    animate({"FallInWater", false, Eyes::DOWN, Mouth::TONGUE_POKE});
    sound("death" + prefix + "_water");
    auto self = self_.lock();
    auto t = clock_.ticks->create(TweenTarget(std::static_pointer_cast<DisplayObject>(self)), 30);
    // x stays the same, so the figure sinks straight down. fightOver waits for the end of the
    // tween, because it hides the figure.
    t->moveTo(x(), MovementRules::sinkY(a->arenaBottomY));
    std::weak_ptr<Zuvuze> weak = self_;
    t->onComplete = [weak] {
        if (auto me = weak.lock()) me->guarded("sink", [&] { me->fightOver(); });
    };
    t->start();
}

// ---- DuelFighter ----

void Zuvuze::animate(const Pose& pose) {
    if (pose.name.empty()) return;
    // The hold applies only to the living, so a fighter who dies while charging can still take the
    // Death pose.
    if (doNotAnimate && characterObject()->isAlive) return;
    // Once a dead fighter lies in the Death pose, no late step can raise him again. currentPose
    // changes only after these tests, so it names a pose that was really passed on.
    if (currentPose.name == "Death" && !characterObject()->isAlive) return;
    currentPose = pose;
    Character::animate(pose.name, pose.loop, pose.eyes, pose.mouth);
}

void Zuvuze::cancelPendingStep() {
    if (t1_) timers_.cancel(t1_);
    t1_ = 0;
}

// ---- Reading the fighter ----

bool Zuvuze::isPlayer() const { return characterObject()->isPlayer; }

// While the figure reports no height, a standard one of 400 times the scale is used: 0.4 gives
// 160.
double Zuvuze::bodyHeight() const {
    const double h = height();
    return h > 0 ? h : kStandingHeight * std::fabs(scaleY());
}

bool Zuvuze::pendingStep() const { return t1_ != 0 && timers_.pending(t1_); }

// Keeps an exception in one delayed step from leaving the timer or tween that ran it; the trace
// line names the step. Only types derived from std::exception are caught.
void Zuvuze::guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Trace::line(std::string("Zuvuze.") + what + ": " + e.what() + "; the duel goes on");
    }
}

// Null without an arena, which is why callers test it. The pointer refers to the arena's own view,
// so use it at once and do not store it.
DuelView* Zuvuze::view() const {
    auto a = arena();
    return a ? &a->view() : nullptr;
}

// With no opponent the fighter's own x is returned, which makes the distance between them 0.
double Zuvuze::villainX() const {
    auto v = villain();
    return v ? v->x() : x();
}

void Zuvuze::sound(const std::string& id) {
    if (DuelView* v = view()) v->playSound(id.c_str());
}

void Zuvuze::burstAt(const std::string& emitter, int texture, double seconds, double bx, double by) {
    if (DuelView* v = view()) v->burst(emitter, texture, seconds, bx, by);
}

void Zuvuze::schedule(double ms, void (Zuvuze::*step)()) {
    scheduleFn(ms, [weak = self_, step] {
        if (auto me = weak.lock()) ((*me).*step)();
    });
}

// Keeps the rule of one waiting step per fighter by cancelling the old one first. t1_ is cleared
// before the step runs because a step often schedules the next, as pushApart does; clearing it
// afterwards would lose the new id, and that step could no longer be cancelled. The callback holds
// a plain this, so killMe cancels the timers.
template <class F>
void Zuvuze::scheduleFn(double ms, F&& fn) {
    cancelPendingStep();
    t1_ = timers_.setTimeout(ms, [this, fn = std::forward<F>(fn)]() mutable {
        t1_ = 0;
        guarded("step", fn);
    });
}

// For work that must not disturb the turn chain. The id is not kept, so only killMe's cancelAll
// stops such a timer, and callers bring their own weak pointer.
template <class F>
void Zuvuze::after(double ms, F&& fn) {
    timers_.setTimeout(ms, std::forward<F>(fn));
}

// Moves x alone over the given ticks. done runs on completion; if the fighter is already gone,
// nothing moves and done is not called.
void Zuvuze::slideTo(double toX, int ticks, std::function<void()> done) {
    auto self = self_.lock();
    if (!self) return;
    auto t = clock_.ticks->create(TweenTarget(std::static_pointer_cast<DisplayObject>(self)), ticks);
    t->animate("x", toX);
    if (done) t->onComplete = std::move(done);
    t->start();
}

// ---- Scripted play ----

std::vector<std::string> Zuvuze::fieldNames() const {
    // The base class's names come first. Each name added here has its own line in getField, and
    // the two lists must be kept in step.
    std::vector<std::string> out = Character::fieldNames();
    for (const char* n :
         {"myTurn",    "inCombat",     "canAct",    "badlyHurt",     "canFall",         "fellInWater",
          "bleeding",  "prefix",       "ranSnd",    "parriesInARow", "battleLusts",     "forceMoveCounter",
          "usingZeal", "doNotAnimate", "animSpeed", "arenaScale",    "characterObject", "villainCharacterObject",
          "itemInUse", "currentAnim"})
        out.emplace_back(n);
    return out;
}

// Names are tried here before the base class, so a name known to both gives the value from here.
// arenaScale is null until it has been set.
std::optional<Value> Zuvuze::getField(std::string_view n) const {
    if (n == "myTurn") return Value(isMyTurn);
    if (n == "inCombat") return Value(inCombat);
    if (n == "canAct") return Value(canAct);
    if (n == "badlyHurt") return Value(badlyHurt);
    if (n == "canFall") return Value(canFall);
    if (n == "fellInWater") return Value(fellInWaterMark);
    if (n == "bleeding") return Value(bleeding);
    if (n == "prefix") return Value(prefix);
    if (n == "ranSnd") return Value(ranSnd);
    if (n == "parriesInARow") return Value(parriesInARow);
    if (n == "battleLusts") return Value(battleLusts);
    if (n == "forceMoveCounter") return Value(forceMoveCounter);
    if (n == "usingZeal") return Value(usingZeal);
    if (n == "doNotAnimate") return Value(doNotAnimate);
    if (n == "animSpeed") return Value(animSpeed);
    if (n == "arenaScale") return arenaScale ? Value(*arenaScale) : Value::null();
    if (n == "characterObject") return Value(std::static_pointer_cast<ValueObject>(characterObject()));
    if (n == "villainCharacterObject")
        return villainCharacterObject ? Value(std::static_pointer_cast<ValueObject>(villainCharacterObject))
                                      : Value::null();
    if (n == "itemInUse") return itemInUse;
    if (n == "currentAnim") return Value(currentPose.name);
    return Character::getField(n);
}

// Only some of the readable fields can be written; the rest go to the base class. The comma makes
// each line return true after the assignment, so setting a field to false still reports success.
bool Zuvuze::setField(std::string_view n, const Value& v) {
    if (n == "myTurn") return isMyTurn = v.toBool(), true;
    if (n == "inCombat") return inCombat = v.toBool(), true;
    if (n == "canAct") return canAct = v.toBool(), true;
    if (n == "canFall") return canFall = v.toBool(), true;
    if (n == "doNotAnimate") return doNotAnimate = v.toBool(), true;
    if (n == "animSpeed") return animSpeed = v.toNumber(), true;
    if (n == "usingZeal") return usingZeal = v.toBool(), true;
    if (n == "parriesInARow") return parriesInARow = toInt32(v.toNumber()), true;
    if (n == "forceMoveCounter") return forceMoveCounter = toInt32(v.toNumber()), true;
    return Character::setField(n, v);
}

}  // namespace gld
