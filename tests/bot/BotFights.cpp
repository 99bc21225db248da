// The bot at arms: the competition grounds and the noble deeds, the face-off, the duel, the
// tournament's map, gift, joust, reveal and victory, and the quests.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Bot.h"
#include "BotPolicies.h"
#include "BotReads.h"

namespace gld::bot {

namespace {

double entryFee(Bot& bot) {
    const double t = number(bot, "myCharacterObject.currentTournament", 1);
    return t <= 1 ? 3 : 5 * t;
}

// The grounds: to the tournament when invited with a horse and the fee in stars; otherwise a
// duel, through the day's noble-deed cards (one turned over, then "To Battle!").
void grounds(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (bot.tapFirst({"buttonToBattle"})) return;
    // The day's cards still face down (the deck's entries read [deed, played, outcome]).
    std::vector<std::string> cards;
    if (const std::optional<Value> deck = s.read("myCharacterObject.nobleDeedsArray"); deck && deck->isArray()) {
        for (std::size_t i = 0; i < deck->length(); ++i) {
            const Value e = deck->at(i);
            if (!e.isArray() || e.length() < 2 || e.at(1).toBool()) continue;
            const std::string name = "card" + std::to_string(static_cast<long>(e.at(0).toNumber()));
            if (s.hasButton(name)) cards.push_back(name);
        }
    }
    if (!cards.empty() && !flag(bot, "currentMenu.nobleDeedOverlay.cardChosen")) {
        bot.tap(cards[static_cast<std::size_t>(bot.pick(0, static_cast<int>(cards.size()) - 1))]);
        return;
    }
    if (s.hasButton("tournament")) {
        const bool horse = flag(bot, "myCharacterObject.ownsHorse");
        // Worn armour first to the armourer (once an hour): the joust kills through worn armour.
        const std::string thisHour = hourMark(bot);
        if (number(bot, "myCharacterObject.repairQuality", 100) < 100 && bot.memo("repair.before") != thisHour &&
            number(bot, "myCharacterObject.gold") >= 1000) {
            bot.memo("repair.before") = thisHour;
            if (bot.tap("exit")) return;
        }
        if (horse && number(bot, "myCharacterObject.stars") >= entryFee(bot) && bot.tap("tournament")) return;
        // No horse: back to town for one (the tavern's stable), unless it was tried today.
        if (!horse &&
            bot.memo("horse.tried") != std::to_string(static_cast<long>(number(bot, "myCharacterObject.totalDays"))) &&
            bot.tap("exit"))
            return;
    }
    if (bot.tapFirst({"duel", "exit"})) return;
    bot.waitMs(300);
}

// The chance of a blow of that power (1 quick, 2 normal, 3 power) landing, in percent, as the
// duel's rules give it: the base by power, two points a point of wits over the opponent (at most
// 40 either way), capped by power, at least 10; every blow lands in Battle Lust.
double hitChance(int power, double witsLead, bool battleLust) {
    if (battleLust) return 100;
    const double base = power == 1 ? 80 : power == 2 ? 60 : 40;
    return std::max(10.0, std::min(base + std::clamp(2 * witsLead, -40.0, 40.0), 84.0 + 3 * power));
}

// The duel: DONE when it is offered, the Scroll of Kings used, a luck test rolled. On the
// knight's turn: a rest when he is spent or badly hurt and the opponent is not close to falling;
// else the blow in reach with the most damage to expect (its chance times its weight: half, one,
// one and a half), the cheaper one on a tie; else a step forward.
void duel(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (bot.tapFirst({"exit", "yes"})) return;
    const std::vector<std::string> now = s.buttons();
    const auto has = [&](const char* b) { return std::find(now.begin(), now.end(), b) != now.end(); };
    if (!has("normalAttackMelee") && !has("powerAttackMelee") && !has("quickAttackMelee") && !has("moveForward") &&
        !has("rest")) {
        bot.waitMs(200);
        return;
    }
    const double health = number(bot, "myCharacterObject.currentHealth", 1);
    const double most = std::max(1.0, number(bot, "myCharacterObject.maxHealth", 1));
    const double stamina = number(bot, "myCharacterObject.currentStamina", 1);
    const double staminaMost = std::max(1.0, number(bot, "myCharacterObject.maxStamina", 1));
    const double theirs = number(bot, "villainCharacterObject.currentHealth", 1e9) /
                          std::max(1.0, number(bot, "villainCharacterObject.maxHealth", 1));
    if (has("rest") && theirs > 0.2 && (stamina / staminaMost < 0.15 || (health / most < 0.3 && bot.pick(0, 2) > 0)) &&
        bot.tap("rest"))
        return;
    const double witsLead = number(bot, "myCharacterObject.wits") - number(bot, "villainCharacterObject.wits");
    const bool lust = number(bot, "myCharacterObject.hitsInARow") >= 4;
    const char* best = nullptr;
    double bestDamage = 0;
    for (const auto& [button, power] :
         {std::pair{"quickAttackMelee", 1}, std::pair{"normalAttackMelee", 2}, std::pair{"powerAttackMelee", 3}}) {
        const double expected = hitChance(power, witsLead, lust) * (power == 1 ? 0.5 : power == 2 ? 1.0 : 1.5);
        if (has(button) && expected > bestDamage) {
            best = button;
            bestDamage = expected;
        }
    }
    if (best && bot.tap(best)) return;
    for (const char* b : {"powerAttackRanged", "normalAttackRanged", "quickAttackRanged"})
        if (has(b) && bot.tap(b)) return;
    if (bot.tapFirst({"moveForward", "charge", "rest"})) return;
    bot.waitMs(200);
}

// The tournament map: pay the entry, walk, and "To Battle!"; without a horse to the tavern's
// stable; with too few stars back to town.
void tournamentMap(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (bot.tapFirst({"buttonReady"})) return;
    BotSession& s = bot.session();
    if (s.hasButton("buttonJourneyOn")) {
        if (flag(bot, "currentMenu.canEnterTournament") && bot.tap("buttonJourneyOn")) return;
        if (!flag(bot, "myCharacterObject.ownsHorse")) {
            bot.memo("tavern.intent") = "horse";
            if (bot.tap("buttonJourneyOn")) return;
        }
        if (bot.tap("buttonBack")) return;
    }
    bot.waitMs(300);
}

// The joust: aim at the torso, then touch the stage while the shrinking ring is inside the
// window; DONE or on when it is over.
void joust(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    const std::string phase = text(bot, "currentMenu.gamePhase");
    if (phase == "waiting" && bot.tapFirst({"buyBreastPlate", "buyHelmet", "buyShield"})) return;
    if (phase == "charging" && !flag(bot, "currentMenu.circlePressed")) {
        const double lo = number(bot, "currentMenu.minCircle", 0.85), hi = number(bot, "currentMenu.maxCircle", 1.3);
        const double aim = lo + (hi - lo) * (0.35 + 0.3 * bot.pick(0, 10) / 10.0);
        for (int f = 0; f < 900; ++f) {
            const double scale = number(bot, "currentMenu.pressCircleSelector.scaleX", 99);
            if (scale <= aim && scale >= lo) {
                s.act("tap-at 400 300");
                return;
            }
            if (scale < lo || text(bot, "currentMenu.gamePhase") != "charging") break;
            s.act("frames 1");
        }
        bot.waitMs(100);
        return;
    }
    if (bot.tapFirst({"exit", "buttonReady", "yes"})) return;
    bot.waitMs(300);
}

// The quest offer and its dialogue: accepted, an answer picked, "End Quest", then on.
void quest(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (s.hasButton("AnswerA")) {
        bot.tap(bot.pick(0, 1) == 0 ? "AnswerA" : (s.hasButton("AnswerB") ? "AnswerB" : "AnswerA"));
        return;
    }
    if (bot.tapFirst({"buttonAccept", "exit", "buttonBack", "buttonDecline"})) return;
    bot.waitMs(300);
}

}  // namespace

void BotPolicies::addFights(Table& t) {
    t["CompeteMenu"] = grounds;
    // The face-off: ready.
    t["BattleIntroMenu"] = tapping({"buttonReady"});
    t["ArenaMenu"] = duel;
    t["TournamentMenu"] = tournamentMap;
    // The King's gift: the healing potions.
    t["KingGiftMenu"] = tapping({"buyPotion", "buyFirework", "buyAmulet"});
    t["JoustMenu"] = joust;
    // The legend's reveal and the tournament's victory: on when the button comes.
    t["BossBattleMenu"] = tapping({"buttonReady"});
    t["WinTournamentMenu"] = tapping({"buttonReady"});
    t["QuestMenu"] = quest;
}

}  // namespace gld::bot
