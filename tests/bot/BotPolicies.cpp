#include "BotPolicies.h"

#include <algorithm>
#include <map>

#include "Bot.h"
#include "platform/values/Json.h"

namespace gld::bot {

namespace {

double number(Bot& bot, const std::string& expr, double fallback = 0) {
    const std::optional<Value> v = bot.session().read(expr);
    return v && v->isNumber() ? v->toNumber() : fallback;
}

// The splash: skip it as soon as it offers to.
void splash(Bot& bot) {
    if (!bot.tapFirst({"buttonbuttonSkip"})) bot.waitMs(250);
}

// The title: a new knight (a reload comes through the load screen when the bot restarts).
void title(Bot& bot) {
    if (!bot.tapFirst({"buttonCreateCharacter"})) bot.waitMs(250);
}

// Naming: a touch on the field, the name typed, Enter, then Continue ("right").
void naming(Bot& bot) {
    BotSession& s = bot.session();
    if (!s.hasButton("right")) {
        bot.waitMs(250);
        return;
    }
    const std::string typed = "currentMenu.inputName.text";
    std::string current;
    if (const std::optional<Value> v = s.read(typed); v && v->isString()) current = v->asString();
    if (current != bot.knightName()) {
        const double x = number(bot, "currentMenu.inputName.x"), y = number(bot, "currentMenu.inputName.y");
        const double w = number(bot, "currentMenu.inputName.width", 300), h = number(bot, "currentMenu.inputName.height", 40);
        s.act("tap-at " + std::to_string(static_cast<int>(x + w / 2)) + " " + std::to_string(static_cast<int>(y + h / 2)));
        std::string line = "type ";
        appendJsonString(line, bot.knightName());
        s.act(line);
        s.act("key Return");
        bot.waitMs(100);
        return;
    }
    bot.tap("right");
}

// The appearance editor: a hair colour from the palette, a face or two, then Ready ("yes").
void editor(Bot& bot) {
    BotSession& s = bot.session();
    if (s.holds("expect currentMenu.colorPicker.choosing == true")) {
        // A swatch of the first rows of the palette.
        s.act("tap-at " + std::to_string(133 + 93 * bot.pick(0, 3)) + " " + std::to_string(183 + 93 * bot.pick(0, 1)));
        bot.waitMs(200);
        return;
    }
    if (!s.hasButton("yes")) {
        bot.waitMs(250);
        return;
    }
    if (s.holds("expect myCharacterObject.hairColor == myCharacterObject.baseHairColor") && bot.pick(0, 2) == 0 &&
        bot.tap("buttonHairPaint"))
        return;
    if (bot.pick(0, 3) == 0 && bot.tapFirst({"buttonFeaturesRight"})) return;
    bot.tap("yes");
}

// The intro: the tip tapped away, then "Next" (or "To battle!") page by page.
void intro(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (!bot.tapFirst({"buttonNext"})) bot.waitMs(250);
}

// The character sheet over a screen: back to the screen beneath.
void sheet(Bot& bot) {
    if (!bot.tapFirst({"exit", "buttonBack", "back"})) bot.waitMs(250);
}

// The knighting and each promotion: a gift when one is offered (the sword most often), then on.
void promotion(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (s.hasButton("buttonSword")) {
        const int r = bot.pick(0, 5);
        if (bot.tapFirst({r < 4 ? "buttonSword" : r < 5 ? "buttonShield" : "buttonHorse"})) return;
    }
    if (!bot.tapFirst({"buttonRight"})) bot.waitMs(250);
}

// The talent points: spent one by one on the stats, strength and vitality first, then Ready.
void talents(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (number(bot, "myCharacterObject.talentPoints") > 0) {
        const int r = bot.pick(0, 9);
        const char* stat = r < 4 ? "buttonStrengthAdd" : r < 7 ? "buttonVitalityAdd" : r < 9 ? "buttonAgilityAdd" : "buttonWitsAdd";
        if (bot.tapFirst({stat, "buttonStrengthAdd", "buttonVitalityAdd", "buttonAgilityAdd", "buttonWitsAdd"})) return;
    }
    if (!s.hasButton("buttonRight")) {
        bot.waitMs(250);
        return;
    }
    bot.tap("buttonRight");
}

// The duel: DONE when it is offered, the Scroll of Kings used, a luck test rolled; on the
// knight's turn a rest when he is hurt, else the strongest blow in reach, else a step forward.
void duel(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (bot.tapFirst({"exit", "yes"})) return;
    const double health = number(bot, "myCharacterObject.currentHealth", 1);
    const double most = std::max(1.0, number(bot, "myCharacterObject.maxHealth", 1));
    if (health / most < 0.3 && bot.pick(0, 2) > 0 && bot.tapFirst({"rest"})) return;
    if (bot.tapFirst({"powerAttackMelee", "normalAttackMelee", "quickAttackMelee", "normalAttackRanged",
                      "powerAttackRanged", "meleeClose", "rangedClose", "meleeDistant", "rangedDistant"}))
        return;
    if (bot.tapFirst({"moveForward", "charge", "rest"})) return;
    (void)s;
    bot.waitMs(200);
}

// The town: the new day's panel goes on; a knight without a weapon buys one when he can; at
// night, or worn out, he camps in the country; otherwise he goes to fight.
void town(Bot& bot) {
    bot.note("weaponsmith.tries") = 0;
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (bot.tapFirst({"buttonJourneyOn"})) return;
    const double hour = number(bot, "myCharacterObject.currentHour", 12);
    const double fatigue = number(bot, "myCharacterObject.currentFatigue", 10);
    const double gold = number(bot, "myCharacterObject.gold");
    const bool armed = s.holds("expect myCharacterObject.sword > 0");
    int& visits = bot.note("weaponsmith.visits");
    if (!armed && gold >= 150 && visits < 2 && bot.tapFirst({"buttonWeaponSmith"})) {
        ++visits;
        return;
    }
    if ((hour >= 20 || hour < 6 || fatigue <= 2) && bot.tapFirst({"buttonAdventure"})) return;
    if (bot.tapFirst({"buttonCompete", "buttonAdventure"})) return;
    bot.waitMs(300);
}

// The weaponsmith: one try a visit at the sword on show, paid in gold, then back to town.
void weaponsmith(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    int& tries = bot.note("weaponsmith.tries");
    const bool front = s.holds("expect currentMenu.shopScreen == \"intro\"");
    if (front) {
        if (tries == 0 && number(bot, "myCharacterObject.gold") >= 150 && s.holds("expect myCharacterObject.sword == 0") &&
            bot.tapFirst({"buySword"})) {
            ++tries;
            return;
        }
        if (!bot.tapFirst({"exit"})) bot.waitMs(300);
        return;
    }
    if (tries == 1 && s.holds("expect myCharacterObject.sword == 0") && bot.tapFirst({"gold"})) {
        ++tries;
        return;
    }
    if (!bot.tapFirst({"exit"})) bot.waitMs(300);
}

// The country: camp for the night, else back to town.
void country(Bot& bot) {
    if (bot.dismissOverlays()) return;
    const double hour = number(bot, "myCharacterObject.currentHour", 12);
    if ((hour >= 20 || hour < 6) && bot.tapFirst({"sleep"})) return;
    if (!bot.tapFirst({"exit", "sleep"})) bot.waitMs(300);
}

// The grounds: a duel for the day.
void grounds(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (!bot.tapFirst({"duel", "buttonToBattle", "buttonBack"})) bot.waitMs(300);
}

// The face-off: ready.
void faceOff(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (!bot.tapFirst({"buttonReady"})) bot.waitMs(300);
}

const std::map<std::string, BotPolicies::Decide>& table() {
    static const std::map<std::string, BotPolicies::Decide> t{
        {"SplashScreenMenu", splash}, {"MainMenu", title},      {"NameCharacterMenu", naming},
        {"CreateCharacterMenu", editor}, {"IntroMenu", intro},  {"CharacterSheetMenu", sheet},
        {"CongratulationsMenu", promotion}, {"LevelUpMenu", talents}, {"ArenaMenu", duel},
        {"TownMenu", town}, {"WeaponSmithMenu", weaponsmith}, {"AdventureMenu", country},
        {"CompeteMenu", grounds}, {"BattleIntroMenu", faceOff},
    };
    return t;
}

}  // namespace

void BotPolicies::generic(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (bot.tapFirst({"buttonNext", "buttonReady", "buttonRight", "buttonDone", "done", "buttonContinue", "yes",
                      "buttonJourneyOn"}))
        return;
    bot.waitMs(500);
}

const BotPolicies::Decide& BotPolicies::forScreen(const std::string& screenClass) {
    static const Decide fallback = generic;
    const auto& t = table();
    const auto it = t.find(screenClass);
    return it == t.end() ? fallback : it->second;
}

}  // namespace gld::bot
