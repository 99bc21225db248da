/*
 * Picks a computer fighter's next move from its record, the distance and random draws. decide
 * measures health once, then repeats a pass: pickItem may offer a battle item; otherwise two draws
 * and a fresh State go through cell to one of two tables, and canCarryOut accepts or refuses the
 * result. A refused choice costs only another pass. No state is kept between calls, and the item
 * draw comes before M and S, so moving a draw changes which random numbers feed which decision.
 */
#include "game/battle/OpponentAi.h"

#include <algorithm>
#include <utility>

#include "game/battle/BattleItemUse.h"
#include "game/battle/EffectsList.h"
#include "game/battle/FighterActions.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/SkillNames.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

namespace gld {

using snippets::randomBetween;

namespace {

using Action = OpponentAi::Action;
using Choice = OpponentAi::Choice;

// The 1 that this and the next three helpers put in is only a start value; decide overwrites it
// with the real count.
Choice act(Action a) { return Choice{a, 0, 0, {}, 1}; }
Choice attack(int power) { return Choice{Action::Attack, power, 0, {}, 1}; }
Choice shot(int power) { return Choice{Action::Shot, power, 0, {}, 1}; }
Choice switchTo(std::string weapon) { return Choice{Action::SwitchWeapon, 0, 0, std::move(weapon), 1}; }

bool isHealingPotion(int n) {
    return n == SpecialItems::SMALL_HEALING_POTION || n == SpecialItems::MEDIUM_HEALING_POTION ||
           n == SpecialItems::LARGE_HEALING_POTION;
}

// Tests run from top to bottom and the first match wins, so each M band covers only what the lines
// above left over. With no bow, no charge, no edge near and good health, M = 55 and S = 40 give an
// attack of power 2.
Choice withinMelee(const OpponentAi::State& s, int M, int S) {
    if (s.badlyHurt && M < 60) {
        if (S < 50) return act(Action::JumpBackward);
        if (S < 75) return act(Action::WalkBackward);
        return act(s.zeal ? Action::Sacrifice : Action::Shove);
    }
    // A badly hurt fighter gets here only with M of 60 or more, so for it the charge decides just
    // 60..79.
    if (s.charge > 0 && M < 80 && !s.holdingBow) return act(Action::Smite);
    if (M < 60) {
        if (s.holdingBow && s.combatDistance < 200 && s.switchWeapon) return switchTo(s.backupWeapon);
        if (s.holdingBow) return act(S < 50 ? Action::WalkBackward : Action::JumpBackward);
        // The player's edge is tested before the fighter's own, so with both near an edge the
        // answer is a shove, not a grapple.
        if (s.playerNearEdge) return act(Action::Shove);
        if (s.selfNearEdge) return act(s.grapple ? Action::Grapple : Action::Shove);
        return attack(S < 33 ? 1 : S < 66 ? 2 : 3);
    }
    if (M < 70) return s.taunt ? act(Action::Taunt) : attack(2);
    if (M < 90) {
        if (s.holdingBow) return shot(s.rainmaker && s.staminaForRainmaker ? 4 : 3);
        // Up to S = 79 a missing skill falls back to a plain attack. Cleave also wants a fighter
        // who is not badly hurt, the Sacrifice one who is.
        if (S < 20) return s.cleave && !s.badlyHurt ? act(Action::Cleave) : attack(3);
        if (S < 40) return s.smite ? act(Action::Smite) : attack(2);
        if (S < 60) return s.zeal && s.badlyHurt ? act(Action::Sacrifice) : attack(2);
        if (S < 80) return s.grapple ? act(Action::Grapple) : attack(1);
        return act(Action::WalkBackward);
    }
    if (s.holdingBow) {
        if (S < 25) return act(Action::JumpBackward);
        if (S < 50) return act(Action::WalkForward);
        if (S < 75) return switchTo(s.backupWeapon);
        return act(Action::Rest);
    }
    // From M = 90 up the Taunt skill settles it, and S counts only for fighters without it.
    if (s.taunt) return act(Action::Taunt);
    if (S < 40) return act(Action::JumpBackward);
    if (S < 60) return act(Action::WalkBackward);
    if (S < 80) return act(Action::Shove);
    return act(Action::DecideAfresh);
}

// Read like withinMelee, first match wins, but the badly hurt band ends at 50. M = 55 and S = 85
// without bow or charge give a leap attack.
Choice beyondMelee(const OpponentAi::State& s, int M, int S) {
    if (s.badlyHurt && M < 50) {
        if (S < 50) return act(s.taunt ? Action::Taunt : Action::Rest);
        if (S < 80) return act(Action::WalkBackward);
        return act(s.zeal ? Action::Sacrifice : Action::JumpBackward);
    }
    if (s.charge > 0 && M < 80 && !s.holdingBow) return act(Action::Smite);
    if (M < 60) {
        if (s.holdingBow) return shot(S < 50 ? 1 : 2);
        if (S < 50) return act(Action::WalkForward);
        if (S < 80) return act(Action::JumpForward);
        return act(Action::LeapAttack);
    }
    if (M < 80) {
        if (s.holdingBow) {
            if (S < 25) return shot(2);
            if (S < 60) return s.switchWeapon ? switchTo("bow") : act(Action::WalkForward);
            if (S < 70) return act(Action::DecideAfresh);
            if (S < 90) return act(s.pushLuck ? Action::PushLuck : Action::JumpBackward);
            return act(Action::WalkForward);
        }
        if (S < 20) return s.smite ? act(Action::Smite) : attack(3);
        if (S < 40) return act(Action::WalkForward);
        // Deciding afresh is an ordinary outcome of the table: canCarryOut refuses it and decide
        // starts another pass.
        if (S < 60) return s.zeal && s.badlyHurt ? act(Action::Sacrifice) : act(Action::DecideAfresh);
        if (S < 90) return act(s.pushLuck ? Action::PushLuck : Action::LeapAttack);
        return act(Action::WalkForward);
    }
    if (S < 20) return act(s.taunt ? Action::Taunt : Action::DecideAfresh);
    if (S < 30) return act(Action::JumpBackward);
    if (S < 50) return act(Action::WalkBackward);
    if (S < 70) return act(Action::WalkForward);
    if (S < 80) return act(Action::JumpForward);
    return act(s.taunt ? Action::Taunt : Action::DecideAfresh);
}

}  // namespace

// The early return keeps a maximum of 0 or less out of the percentage. 24 of 100 is badly hurt, 25
// of 100 is not.
bool OpponentAi::isBadlyHurt(const CharacterObject& record) {
    if (record.maxHealth <= 0) return false;
    return snippets::get_percentage(record.currentHealth, record.maxHealth) < 25;
}

OpponentAi::State OpponentAi::stateOf(const CharacterObject& self, double selfX, double playerX, const DuelGeometry& g,
                                      bool badlyHurt) {
    State s;
    s.badlyHurt = badlyHurt;
    s.withinMelee = g.withinMelee();
    s.combatDistance = g.combatDistance;
    // A fighter with no weapon equipped counts as not holding the bow.
    s.holdingBow = self.equippedWeapon.value_or("") == "bow";
    s.charge = EffectsList::getEffectDuration(self, Effects::CHARGE_UP);
    s.playerNearEdge = g.nearEdge(playerX);
    s.selfNearEdge = g.nearEdge(selfX);
    // Three quarters, tested by cross-multiplying: 30 of 40 gives 120 >= 120 and passes, 29 of 40
    // gives 116 and fails.
    s.staminaForRainmaker = 4.0 * self.currentStamina >= 3.0 * self.maxStamina;
    s.zeal = self.hasSkill(SkillNames::ZEAL);
    s.grapple = self.hasSkill(SkillNames::GRAPPLE);
    s.pushLuck = self.hasSkill(SkillNames::PUSH_LUCK);
    s.switchWeapon = self.hasSkill(SkillNames::SWITCH_WEAPON);
    s.smite = self.hasSkill(SkillNames::SMITE);
    s.taunt = self.hasSkill(SkillNames::TAUNT);
    s.cleave = self.hasSkill(SkillNames::CLEAVE);
    s.rainmaker = self.hasSkill(SkillNames::RAINMAKER);
    s.backupWeapon = self.backupEquippedWeapon.value_or("backup");
    return s;
}

// Draws nothing itself, so the same State, M and S give the same choice again.
OpponentAi::Choice OpponentAi::cell(const State& s, int M, int S) {
    return s.withinMelee ? withinMelee(s, M, S) : beyondMelee(s, M, S);
}

int OpponentAi::pickItem(const CharacterObject& self, bool badlyHurt) {
    const std::vector<int> items = self.getAllEquippedItems("battle");
    // The emptiness test comes first, so a fighter without battle items uses up no draw here. The
    // 0 sends decide on to the tree.
    if (items.empty() || randomBetween(1, 100) > 25) return 0;
    if (badlyHurt) {
        // Largest first, so the first one held wins; with none held the tree decides after all.
        for (int n : {SpecialItems::LARGE_HEALING_POTION, SpecialItems::MEDIUM_HEALING_POTION,
                      SpecialItems::SMALL_HEALING_POTION})
            if (self.hasEquippedItem("battle", n) > 0) return n;
        return 0;
    }
    const int last = static_cast<int>(items.size()) - 1;
    // The limit ends the search when the list holds nothing but healing potions.
    for (int tries = 0; tries < 50; ++tries) {
        const int i = randomBetween(0, last);
        const int n = items[static_cast<std::size_t>(std::clamp(i, 0, last))];
        if (!isHealingPotion(n)) return n;
    }
    return 0;
}

// Being held blocks walks and jumps, CANNOT_JUMP the jumps alone. Actions that reach the default,
// such as Shove or Attack, pass unchecked, so a new action with a precondition needs its own case.
bool OpponentAi::canCarryOut(const CharacterObject& self, const Choice& c) {
    const bool held = EffectsList::has(self, Effects::CANNOT_MOVE);
    switch (c.action) {
        case Action::DecideAfresh: return false;
        case Action::WalkForward:
        case Action::WalkBackward: return !held;
        case Action::JumpForward:
        case Action::JumpBackward:
        case Action::LeapAttack: return !held && !EffectsList::has(self, Effects::CANNOT_JUMP);
        case Action::Sacrifice: return FighterActions::canSacrifice(self);
        case Action::UseItem: return !BattleItemUse::isNothing(tomeOfKnowledge::getBattleItemInfo(c.itemNum));
        default: return true;
    }
}

OpponentAi::Choice OpponentAi::decide(const CharacterObject& self, double selfX, double playerX,
                                      const DuelGeometry& g) {
    const bool hurt = isBadlyHurt(self);
    for (int n = 1; n <= MAX_FRESH_DECISIONS; ++n) {
        Choice c;
        // A nonzero item skips the M and S draws. If it is refused, the next pass rolls the item
        // chance anew.
        if (const int item = pickItem(self, hurt)) {
            c = Choice{Action::UseItem, 0, item, {}, n};
        } else {
            const int M = randomBetween(1, 100);
            const int S = randomBetween(1, 100);
            c = cell(stateOf(self, selfX, playerX, g, hurt), M, S);
        }
        // Counts the current pass too: two refusals and then a success give 3.
        c.decisions = n;
        if (canCarryOut(self, c)) return c;
    }
    Trace::line("OpponentAi: " + self.characterName + " found nothing to do in " + std::to_string(MAX_FRESH_DECISIONS) +
                " fresh decisions and rests");
    // Returned without asking canCarryOut, so the loop's end still yields an action.
    Choice rest = act(Action::Rest);
    rest.decisions = MAX_FRESH_DECISIONS;
    return rest;
}

}  // namespace gld
