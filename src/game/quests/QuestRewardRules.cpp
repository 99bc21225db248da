/*
 * Turns a quest's reward into changes on the knight's record and a list of boards telling the
 * player about them. The small functions only do arithmetic, and apply calls the scaling ones with
 * the knight's level before changing his record. questLuck stands apart: the caller makes that
 * roll and hands apply its outcome.
 */
#include "game/quests/QuestRewardRules.h"

#include <algorithm>
#include <cmath>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

int ceilToInt(double v) { return static_cast<int>(std::ceil(v)); }

std::string nameOf(const Value& record) { return record.get("itemName").toString(); }

}  // namespace

// With a chance of 80, a draw of 80 still succeeds and the next chance is 70, while a draw of 81
// fails and it stays at 80. From 15, a success gives 10, not 5.
QuestRewardRules::Roll QuestRewardRules::questLuck(int questSuccessChance, int draw) {
    Roll r;
    r.lucky = draw <= questSuccessChance;
    r.nextChance = r.lucky ? std::max(questSuccessChance - 10, 10) : 80;
    return r;
}

// Rounding is upward in both steps, which makes a loss smaller. A base of 10 at level 3 gives 10 x
// 8.5 = 85. A base of -5 at level 1 gives -17.5, rounded to -17, then halved to -8.5 and rounded
// to -8.
int QuestRewardRules::scaledGold(int base, int level) {
    double g = std::ceil(static_cast<double>(base) * (1.0 + static_cast<double>(level) * 2.5));
    if (base < 0) g = std::ceil(g * 0.5);
    return static_cast<int>(g);
}

// A base of 3 at level 5 gives 3.75, so 4 stars, and a base of -3 gives -3.75, so a loss of 3.
// Unlike gold, a loss is not halved.
int QuestRewardRules::scaledStars(int base, int level) {
    return ceilToInt(static_cast<double>(base) * (static_cast<double>(level) * 0.05 + 1.0));
}

// Level 10 gives 203, and from level 36 on the result stays at 210.
int QuestRewardRules::levelFirework(int level) {
    return std::min(kLevelFirework + static_cast<int>(std::floor(level * 0.25)), kLastFirework);
}

QuestRewardRules::Result QuestRewardRules::apply(const QuestReward& reward, bool lucky, CharacterObject& knight) {
    Result out;
    const int level = knight.characterLevel;

    // 1. The stat.
    if (!reward.stat.empty()) {
        const std::string& key = reward.stat;
        const bool baseStat =
            key == Effects::STRENGTH || key == Effects::AGILITY || key == Effects::WITS || key == Effects::VITALITY;
        // An unlucky roll costs a base stat exactly 1. Other stats take the reward's own amount
        // whatever the roll, so its sign alone decides between gain and loss.
        const int amount = baseStat ? (lucky ? snippets::randomBetween(2, 3) : -1) : reward.amount;
        // Stays 0 if no key below matches, which marks the stat as unknown. The comma in each
        // branch keeps the change and its frame under the same condition.
        int frame = 0;
        if (key == Effects::STRENGTH) knight.baseStrength += amount, frame = kStrengthFrame;
        else if (key == Effects::AGILITY) knight.baseAgility += amount, frame = kAgilityFrame;
        else if (key == Effects::WITS) knight.baseWits += amount, frame = kWitsFrame;
        else if (key == Effects::VITALITY) knight.baseVitality += amount, frame = kVitalityFrame;
        else if (key == Effects::CRIT_CHANCE) knight.baseCritChance += amount, frame = kCritFrame;
        else if (key == Effects::FIREWORK_AVOIDANCE)
            knight.baseFireworkAvoidance += amount, frame = kFireworkAvoidanceFrame;
        else if (key == Effects::LUCK) knight.changeLuck(amount), frame = kLuckFrame;
        if (frame == 0) {
            Trace::line("quest reward: no stat \"" + key + "\"; the stat is left out");
        } else {
            const bool up = amount > 0;
            const std::string n = std::to_string(up ? amount : -amount);
            std::string text;
            if (key == Effects::CRIT_CHANCE)
                text =
                    std::string("Your critical hit chance has ") + (up ? "increased" : "decreased") + " by " + n + "!";
            else if (key == Effects::FIREWORK_AVOIDANCE)
                text =
                    std::string("Your firework avoidance has ") + (up ? "increased" : "decreased") + " by " + n + "!";
            else text = "Your " + key + (up ? " increased" : " decreased") + " by " + n + "!";
            out.boards.push_back({frame, text + "\n", up, 0});
        }
    }

    // 2. Gold.
    if (reward.gold != 0) {
        const int g = scaledGold(reward.gold, level);
        // Read before addGold changes it, because the text depends on what he had: a loss of 15
        // from 10 gold reads as losing all of it, a loss of 10 names the amount.
        const int held = knight.gold;
        knight.addGold(g);
        if (g > 0) {
            out.boards.push_back({kGoldFrame, "You gained " + std::to_string(g) + " gold!\n", true, 0});
        } else {
            const int m = -g;
            out.boards.push_back(
                {kGoldFrame,
                 (m > held ? std::string("You lost all of your gold!") : "You lost " + std::to_string(m) + " gold.") +
                     "\n",
                 false, 0});
        }
    }

    // 3. Stars.
    if (reward.stars != 0) {
        const int s = scaledStars(reward.stars, level);
        const int held = knight.stars;
        knight.addStars(s);
        if (s > 0) {
            out.boards.push_back({kStarsFrame, "You gain " + std::to_string(s) + " stars!\n", true, 0});
        } else {
            const int m = -s;
            out.boards.push_back({kStarsFrame,
                                  (m > held ? std::string("You lost all of your stars!")
                                            : "You have lost " + std::to_string(m) + " stars.") +
                                      "\n",
                                  false, 0});
        }
    }

    // 4. The follower.
    if (reward.follower != 0) {
        const std::string name = nameOf(tomeOfKnowledge::getEntourageItemInfo(reward.follower));
        // A follower already in service still gets a board, but newFollower stays 0 so the caller
        // can tell that nobody joined.
        if (knight.hasInvItem("entourage", reward.follower) >= 1) {
            out.boards.push_back({kFollowerFrame, name + " is already a follower of yours.", true, reward.follower});
        } else {
            knight.addInvItem("entourage", reward.follower, 1);
            out.newFollower = reward.follower;
            out.boards.push_back(
                {kFollowerFrame, "You have gained a new follower!\n" + name + "\n", true, reward.follower});
        }
    }

    // 5. The battle item.
    if (reward.item != 0) {
        // Only the number 201 stands for a firework that grows with the level. Any other item is
        // given as it is.
        const int item = reward.item == kLevelFirework ? levelFirework(level) : reward.item;
        const std::string name = nameOf(tomeOfKnowledge::getBattleItemInfo(item));
        // A free slot is needed only for an item he does not carry yet. When there is none, the
        // item is lost and newItem stays 0.
        if (knight.hasInvItem("battle", item) < 1 && knight.getFreeInventorySpace("battle") < 1) {
            out.boards.push_back(
                {kItemFrame, "You have no room in your backpack and must discard the " + name + ".", false, item});
        } else {
            const int qty = reward.quantity;
            knight.addInvItem("battle", item, qty);
            out.newItem = item;
            out.boards.push_back(
                {kItemFrame,
                 (qty == 1 ? "You receive " + name + "!" : "You receive " + std::to_string(qty) + "x :" + name + "!") +
                     "\n",
                 true, item});
        }
    }

    // Comes after all the slots, so the recomputed stats include every change made above.
    knight.getCurrentStats(false);
    return out;
}

}  // namespace gld
