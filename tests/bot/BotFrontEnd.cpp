// The bot's front end: the title to the knighting, the promotion chain, the graveyard, the load
// screen and the ending.
#include <algorithm>
#include <string>
#include <vector>

#include "Bot.h"
#include "BotPolicies.h"
#include "BotReads.h"
#include "platform/values/Json.h"

namespace gld::bot {

namespace {

// The title: a new knight, or the stored one when the bot has just restarted the game.
void title(Bot& bot) {
    if (bot.memo("reload") == "load") {
        if (!bot.tapFirst({"buttonLoadGame"})) bot.waitMs(250);
        return;
    }
    if (!bot.tapFirst({"buttonCreateCharacter"})) bot.waitMs(250);
}

// The load screen: the bot's knight (the only one stored) is loaded.
void load(Bot& bot) {
    if (bot.dismissOverlays()) return;
    // Each stored knight's row has its "Load" button, LC0, LC1, ...
    for (const std::string& b : bot.session().buttons()) {
        if (b.rfind("LC", 0) == 0 && bot.tap(b)) {
            bot.memo("reload").clear();
            return;
        }
    }
    bot.waitMs(250);
}

// Naming: a touch on the field, the name typed, Enter, then Continue ("right").
void naming(Bot& bot) {
    BotSession& s = bot.session();
    if (!s.hasButton("right")) {
        bot.waitMs(250);
        return;
    }
    if (text(bot, "currentMenu.inputName.text") != bot.knightName()) {
        const double x = number(bot, "currentMenu.inputName.x"), y = number(bot, "currentMenu.inputName.y");
        const double w = number(bot, "currentMenu.inputName.width", 300),
                     h = number(bot, "currentMenu.inputName.height", 40);
        s.act("tap-at " + std::to_string(static_cast<int>(x + w / 2)) + " " +
              std::to_string(static_cast<int>(y + h / 2)));
        std::string line = "type ";
        appendJsonString(line, bot.knightName());
        s.act(line);
        s.act("key Return");
        bot.waitMs(100);
        return;
    }
    bot.tap("right");
}

// The appearance editor: a hair colour from the palette, a face or two, then Ready ("yes"). As the
// barber it is the same screen: its Ready goes back to the tavern.
void editor(Bot& bot) {
    BotSession& s = bot.session();
    if (flag(bot, "currentMenu.colorPicker.choosing")) {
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
    if (bot.tapFirst({"buttonNext"})) return;
    if (bot.session().holds("expect currentMenu.proTipBox != null")) {
        // The squire's tip takes a tap on its bubble.
        bot.session().act("tap-at 400 520");
    }
    bot.waitMs(250);
}

// The knighting and each promotion: at the knighting the King's sword, then on.
void promotion(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (bot.tapFirst({"buySword"})) return;
    if (!bot.tapFirst({"yes"})) bot.waitMs(250);
}

// The talent points, one by one: agility first while the smith's next sword asks for more than
// the knight has and his gold would pay for it; then wits until they lead an opponent of his level
// (whose points are spread over the four stats) by 20, where the hit chances stop gaining; then
// strength (the damage and the armour) and vitality (health and stamina) in turn. Then Ready.
void talents(Bot& bot) {
    if (bot.dismissOverlays()) return;
    BotSession& s = bot.session();
    if (number(bot, "myCharacterObject.talentPoints") > 0) {
        const std::string next = "tomeOfKnowledge.getWeaponInfo(\"sword\", " +
                                 std::to_string(static_cast<int>(number(bot, "myCharacterObject.sword")) + 1) + ")";
        const double agi = number(bot, "myCharacterObject.baseAgility");
        const bool forSword = number(bot, next + ".itemLevel", 0) > agi &&
                              number(bot, next + ".itemValue", 1e12) <= number(bot, "myCharacterObject.gold");
        const double wits = number(bot, "myCharacterObject.baseWits");
        const double str = number(bot, "myCharacterObject.baseStrength");
        const double vit = number(bot, "myCharacterObject.baseVitality");
        const double spread = (agi + wits + str + vit + number(bot, "myCharacterObject.talentPoints")) / 4;
        const char* stat = forSword             ? "buttonAgilityAdd"
                           : wits < spread + 20 ? "buttonWitsAdd"
                           : str <= vit         ? "buttonStrengthAdd"
                                                : "buttonVitalityAdd";
        if (bot.tapFirst({stat, "buttonWitsAdd", "buttonStrengthAdd", "buttonVitalityAdd", "buttonAgilityAdd"})) return;
    }
    if (!s.hasButton("yes")) {
        bot.waitMs(250);
        return;
    }
    bot.tap("yes");
}

// The graveyard: back by the luck test (the bot watches the die and rolls on a face that
// passes, so it keeps its stars for the entry fees), else for stars.
void graveyard(Bot& bot) {
    if (bot.dismissOverlays()) return;
    ++bot.note("deaths.seen");
    if (bot.tapFirst({"buttonResurrectTalents"})) return;
    if (number(bot, "myCharacterObject.stars") >= number(bot, "currentMenu.resCost", 1e9) &&
        bot.tapFirst({"buttonResurrectStars"}))
        return;
    bot.waitMs(300);
}

// The sorcerer's steed at level 29: one of the four, drawn.
void steed(Bot& bot) {
    if (bot.dismissOverlays()) return;
    static const std::vector<std::string> steeds = {"buttonNightmare", "buttonUnicorn", "buttonSkeletalHorse",
                                                    "buttonNormalHorse"};
    if (bot.session().hasButton(steeds.front())) {
        bot.tap(steeds[static_cast<std::size_t>(bot.pick(0, static_cast<int>(steeds.size()) - 1))]);
        return;
    }
    bot.waitMs(250);
}

}  // namespace

void BotPolicies::addFrontEnd(Table& t) {
    // The splash: skipped as soon as it offers to.
    t["SplashScreenMenu"] = tapping({"buttonbuttonSkip"}, 250);
    t["MainMenu"] = title;
    t["LoadGameMenu"] = load;
    t["NameCharacterMenu"] = naming;
    t["CreateCharacterMenu"] = editor;
    t["IntroMenu"] = intro;
    // The character sheet over a screen: closed again.
    t["CharacterSheetMenu"] = tapping({"exit", "buttonBack", "back", "characterSheet", "yes"}, 250);
    t["CongratulationsMenu"] = promotion;
    t["LevelUpMenu"] = talents;
    t["UpgradeHorseMenu"] = steed;
    t["EndGameMenu"] = graveyard;
    // The outro's pages, then "Hurrah!"; the final victory's "Victory!" when it comes.
    t["OutroMenu"] = tapping({"buttonNext"});
    t["WinGameMenu"] = tapping({"exit", "buttonReady"});
}

}  // namespace gld::bot
