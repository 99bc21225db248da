// The bot in town: the day's round of the town, the shops that keep the knight fed, rested and
// armed, the country and the nights.
#include <algorithm>
#include <array>
#include <string>

#include "Bot.h"
#include "BotPolicies.h"
#include "BotReads.h"

namespace gld::bot {

namespace {

std::string day(Bot& bot) { return std::to_string(static_cast<long>(number(bot, "myCharacterObject.totalDays"))); }

// Gold kept back from the shops for meals and rooms.
double reserve(Bot& bot) { return 150 + 40 * number(bot, "myCharacterObject.characterLevel", 1); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Stars kept for the tournaments' entry fees (5 a tournament from the second) and a resurrection.
double starsWanted(Bot& bot) { return 30 + 5 * number(bot, "myCharacterObject.currentTournament", 1); }

// Gold to spare for stars: 5,000 of it (ten stars) above the reserve. The alchemist turns gold
// into stars only for a knight who holds a star already.
bool goldForStars(Bot& bot) {
    const double stars = number(bot, "myCharacterObject.stars");
    return number(bot, "myCharacterObject.gold") >= reserve(bot) + 5000 && stars >= 1 && stars < starsWanted(bot);
}

// The armour's wear: every hit on it costs a point of the share an ordinary repair restores, and
// only the armourer mends it whole; worn armour lets a tournament's lance through to the death.
bool armourWorn(Bot& bot) { return number(bot, "myCharacterObject.repairQuality", 100) < 100; }

// The town: the new day's panel goes on; a hungry knight eats at the tavern; at night he takes a
// room there, or camps in the country; an invited knight without a horse buys one; once a day
// he turns spare gold into stars at the alchemist when he is short of them, has worn armour
// mended (once an hour), and looks in at the smith and the armourer; otherwise he goes to fight.
void town(Bot& bot) {
    bot.memo("shop.target").clear();
    bot.note("shop.moves") = 0;
    bot.note("shop.bought") = 0;
    bot.note("tavern.steps") = 0;
    bot.note("alchemist.taps") = 0;
    bot.note("armoury.repairs") = 0;
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (bot.tapFirst({"buttonJourneyOn"})) return;
    if (!s.hasButton("buttonAdventure") && !s.hasButton("buttonCompete") && !s.hasButton("buttonTavern") &&
        !s.hasButton("buttonWeaponSmith")) {
        bot.waitMs(300);
        return;
    }
    const double hour = number(bot, "myCharacterObject.currentHour", 12);
    const double hunger = number(bot, "myCharacterObject.currentHunger", 10);
    const double fatigue = number(bot, "myCharacterObject.currentFatigue", 10);
    const double gold = number(bot, "myCharacterObject.gold");
    const bool invited = flag(bot, "myCharacterObject.readyForTournament");
    const bool horse = flag(bot, "myCharacterObject.ownsHorse");
    const std::string today = day(bot);
    const std::string thisHour = hourMark(bot);
    std::string& intent = bot.memo("tavern.intent");
    intent.clear();

    if (hunger <= 5 && gold >= 60 && bot.memo("food.tried") != thisHour && s.hasButton("buttonTavern")) {
        bot.memo("food.tried") = thisHour;
        intent = "food";
        if (bot.tap("buttonTavern")) return;
    }
    const bool night = hour >= 18 || hour < 6;
    if (night || fatigue <= 2) {
        if (bot.memo("room.tried") != today && gold >= 100 && s.hasButton("buttonTavern")) {
            bot.memo("room.tried") = today;
            intent = "room";
            if (bot.tap("buttonTavern")) return;
        }
        if (bot.tapFirst({"buttonAdventure"})) return;
    }
    if (invited && !horse && bot.memo("horse.tried") != today && s.hasButton("buttonTavern")) {
        bot.memo("horse.tried") = today;
        intent = "horse";
        if (bot.tap("buttonTavern")) return;
    }
    if (bot.memo("alchemist.day") != today && goldForStars(bot) && s.hasButton("buttonBattleShop")) {
        bot.memo("alchemist.day") = today;
        if (bot.tap("buttonBattleShop")) return;
    }
    if (armourWorn(bot) && bot.memo("repair.hour") != thisHour && gold >= reserve(bot) + 100 &&
        s.hasButton("buttonArmourer")) {
        bot.memo("repair.hour") = thisHour;
        bot.memo("armoury.day") = today;
        if (bot.tap("buttonArmourer")) return;
    }
    if (bot.memo("smith.day") != today && gold >= reserve(bot) + 150 && s.hasButton("buttonWeaponSmith")) {
        bot.memo("smith.day") = today;
        if (bot.tap("buttonWeaponSmith")) return;
    }
    if (bot.memo("armoury.day") != today && gold >= reserve(bot) + 150 && s.hasButton("buttonArmourer")) {
        bot.memo("armoury.day") = today;
        if (bot.tap("buttonArmourer")) return;
    }
    if (bot.tapFirst({"buttonCompete", "buttonAdventure", "buttonTavern"})) return;
    bot.waitMs(300);
}

// An equipment shop: the best piece the purse (less the reserve) and the knight's stat allow,
// bought grade by grade through the shop's own browsing; then back to town.
struct Piece {
    const char* kind;
    const char* button;
};

template <std::size_t N>
void equipmentShop(Bot& bot, const std::array<Piece, N>& pieces, const char* info, const char* gate) {
    if (bot.dismissOverlays()) return;
    std::string& target = bot.memo("shop.target");
    const std::string screen = text(bot, "currentMenu.shopScreen");
    if (screen == "intro") {
        if (!target.empty() || bot.note("shop.bought") >= 8) {
            // Came back without the piece (refused, or browsed past it): done here.
            target = "done";
            if (!bot.tapFirst({"exit"})) bot.waitMs(300);
            return;
        }
        const double budget = number(bot, "myCharacterObject.gold") - reserve(bot);
        const double stat = number(bot, std::string("myCharacterObject.") + gate);
        const Piece* best = nullptr;
        int bestGrade = 0;
        double bestGain = 0;
        for (const Piece& p : pieces) {
            const int owned = static_cast<int>(number(bot, std::string("myCharacterObject.") + p.kind));
            for (int g = owned + 1; g <= 10; ++g) {
                const std::string at = std::string(info) + "(" + quoted(p.kind) + ", " + std::to_string(g) + ")";
                if (number(bot, at + ".itemValue", 1e12) > budget || number(bot, at + ".itemLevel", 1e9) > stat) break;
                const double gain = g - owned;
                if (gain > bestGain) {
                    bestGain = gain;
                    best = &p;
                    bestGrade = g;
                }
            }
        }
        if (!best) {
            target = "done";
            if (!bot.tapFirst({"exit"})) bot.waitMs(300);
            return;
        }
        target = std::string(best->kind) + ":" + std::to_string(bestGrade);
        bot.note("shop.moves") = 0;
        if (!bot.tap(best->button)) bot.waitMs(300);
        return;
    }
    if (screen == "viewEquipment" && !target.empty() && target != "done") {
        const std::size_t colon = target.find(':');
        const int want = std::stoi(target.substr(colon + 1));
        const int shown = static_cast<int>(number(bot, "currentMenu.featuredEquipmentNum"));
        if (++bot.note("shop.moves") > 14) {
            target = "done";
        } else if (shown == want) {
            if (bot.tap("gold")) {
                ++bot.note("shop.bought");
                target.clear();
                bot.waitMs(300);
                // Bought, the shop goes back to its front; refused, it stays here.
                if (text(bot, "currentMenu.shopScreen") != "intro") target = "done";
                return;
            }
        } else if (bot.tap(shown < want ? "right" : "left")) {
            return;
        }
    }
    if (!bot.tapFirst({"exit"})) bot.waitMs(300);
}

void weaponsmith(Bot& bot) {
    // The knight stays with the sword of his knighting.
    static const std::array<Piece, 1> swords{{{"sword", "buySword"}}};
    equipmentShop(bot, swords, "tomeOfKnowledge.getWeaponInfo", "agility");
}

void armoury(Bot& bot) {
    // Worn armour mended first, once a visit, when the purse allows.
    if (text(bot, "currentMenu.shopScreen") == "intro" && armourWorn(bot) && !flag(bot, "currentMenu.repaired") &&
        number(bot, "currentMenu.repairCost", 1e12) <= number(bot, "myCharacterObject.gold") &&
        bot.note("armoury.repairs")++ < 3 && !bot.session().hasButton("yes") && bot.tap("repair"))
        return;
    static const std::array<Piece, 7> armour{{{"breastplate", "buyBreastPlate"},
                                              {"helmet", "buyHelmet"},
                                              {"shield", "buyShield"},
                                              {"shoulderguard", "buyShoulderGuard"},
                                              {"gauntlet", "buyGauntlet"},
                                              {"boot", "buyBoot"},
                                              {"cape", "buyCape"}}};
    equipmentShop(bot, armour, "tomeOfKnowledge.getArmourInfo", "strength");
}

// The tavern: the meal or the room the town came for ("yes" to the offer), or the first horse of
// the day's stable the stars can buy; then out.
void tavern(Bot& bot) {
    if (bot.dismissOverlays()) return;
    std::string& intent = bot.memo("tavern.intent");
    const std::string screen = text(bot, "currentMenu.shopScreen");
    int& steps = bot.note("tavern.steps");
    if (++steps > 30) intent.clear();
    if (screen == "intro") {
        if (intent == "food") {
            intent = "food:asked";
            if (bot.tap("meal")) return;
        } else if (intent == "room") {
            intent = "room:asked";
            if (bot.tap("sleep")) return;
        } else if (intent == "horse" && !flag(bot, "myCharacterObject.ownsHorse")) {
            intent = "horse:asked";
            bot.note("horse.looks") = 0;
            if (bot.tap("buyHorse")) return;
        }
        intent.clear();
        if (!bot.tapFirst({"exit"})) bot.waitMs(300);
        return;
    }
    if (screen == "viewFood" || screen == "viewRoom") {
        if (intent == "food:asked" || intent == "room:asked") {
            intent = "answered";
            if (bot.tap("yes")) return;
        }
        if (!bot.tapFirst({"no", "exit"})) bot.waitMs(300);
        return;
    }
    if (screen == "viewHorses") {
        if (!flag(bot, "myCharacterObject.ownsHorse") && intent == "horse:asked" && bot.note("horse.looks") < 12) {
            // Buy the horse on show; when the stars do not reach, the next one.
            if (bot.tap(bot.note("horse.looks")++ % 2 == 0 ? "stars" : "right")) return;
        }
        intent.clear();
        if (!bot.tapFirst({"exit"})) bot.waitMs(300);
        return;
    }
    if (!bot.tapFirst({"exit", "no"})) bot.waitMs(300);
}

// The country: camp for the night, else back to town.
void country(Bot& bot) {
    if (bot.dismissOverlays()) return;
    const double hour = number(bot, "myCharacterObject.currentHour", 12);
    const double fatigue = number(bot, "myCharacterObject.currentFatigue", 10);
    if ((hour >= 18 || hour < 6 || fatigue <= 2) && bot.tapFirst({"sleep"})) return;
    if (!bot.tapFirst({"exit", "sleep"})) bot.waitMs(300);
}

// The alchemist: gold into stars, 5,000 at a time, while the knight is short of them; then out.
void alchemist(Bot& bot) {
    if (bot.dismissOverlays()) return;
    const std::string screen = text(bot, "currentMenu.shopScreen");
    if (goldForStars(bot) && ++bot.note("alchemist.taps") < 40) {
        if (screen == "transmute" && bot.tap("transmute6")) return;
        if (screen == "intro" && bot.tap("transmute")) return;
    }
    if (bot.tapFirst({"exit", "no"})) return;
    bot.waitMs(300);
}

}  // namespace

void BotPolicies::addTown(Table& t) {
    t["TownMenu"] = town;
    t["WeaponSmithMenu"] = weaponsmith;
    t["ArmouryMenu"] = armoury;
    t["TavernMenu"] = tavern;
    t["AdventureMenu"] = country;
    // A night's sleep and the castle: on when the screen offers it.
    t["SleepMenu"] = tapping({"buttonBack"}, 400);
    t["CastleMenu"] = tapping({"buttonBack"}, 400);
    // Any other shop the bot walks into: straight out.
    t["AlchemistMenu"] = alchemist;
    t["SurvivalistMenu"] = tapping({"exit", "no"});
}

}  // namespace gld::bot
