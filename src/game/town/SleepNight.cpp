/*
 * Works out one night on the knight's record and returns what the sleep screen needs to show it.
 * sleep() takes the place from the record, picks its row in kPlaces, lets at most one follower
 * alter the robbery factor, then settles gold, hunger, fatigue, luck and the date. The random
 * draws come in a fixed sequence, so moving a step changes what a given series of rolls produces.
 * astronomer() is a separate draw, made by the screen after sleep() has returned.
 */
#include "game/town/SleepNight.h"

#include <algorithm>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/flavour/tomeOfInsults.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfTime.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

bool active(const CharacterObject& k, int follower) { return k.hasEquippedItem("entourage", follower) > 0; }

// The hunger and fatigue shares are multiplied by the knight's maximum. With a maxHunger of 100
// the square gives -10, the woods -20 and the tavern +100. A tavern meal sets currentHunger to
// maxHunger, so a higher value means better fed.
struct Place {
    const char* music;
    const char* heading;
    double robChance;  // out of 10, before the factor
    double maxShare;   // the largest share of the gold taken
    double hunger;     // share of maxHunger added
    double fatigue;    // share of maxFatigue added
    const char* calm;  // the wake text when nothing was taken
    const char* robbedHead;
    const char* robbedTail;
};

// Indexed by quality - 1, so the rows must stay in the order square, woods, tavern. The headings
// lack their first letter because it is drawn apart, from firstLetter.
const Place kPlaces[] = {
    {"JailJingle2", "ou fall asleep in the town square!", 8, 0.5, -0.1, 0.2,
     "The town guards rouse you to your feet.\n'You cannot stay here, Sir Zuvuze. Find a tavern or go sleep in "
     "the woods!'",
     "You come to your senses some hours later, disoriented and groggy. Much to your chagrin you find you have "
     "been ROBBED!\nThieves stole ",
     " gold from you while you slept."},
    {"Sleep_Outdoors", "ou fall asleep in the woods.", 5, 0.33, -0.2, 0.5,
     "You wake up, cold and disgruntled. Other than that you are unscathed and ready to face the day again.",
     "You wake up, cold and hungry. Even worse, you find you have been ROBBED!\nIn the night, thieves stole ",
     " gold from you while you slept."},
    {"Sleep_Indoors", "ou fall asleep in the tavern.", 0, 0.05, 1, 1,
     "You wake up feeling refreshed. Sunlight shines through the window and you rise again and don your armour.",
     "You wake up feeling somewhat refreshed. Rising, you don your armour but notice your coin purse feels "
     "somewhat lighter. Much to your dismay you find you have been ROBBED!\nIn the night, thieves stole ",
     " gold from you while you slept."},
};

constexpr double kMinShare = 0.05, kTavernMinShare = 0.025;

}  // namespace

SleepNight::Night SleepNight::sleep(CharacterObject& k) {
    Night n;
    int quality = k.sleepQuality;
    if (quality < kTownSquare || quality > kTavernRoom) {
        Trace::line("sleep: the place " + std::to_string(quality) + " is not a place to sleep; read as the nearest");
        quality = std::clamp(quality, kTownSquare, kTavernRoom);
    }
    n.quality = quality;
    const Place& p = kPlaces[quality - 1];

    // 1. Who watches over him, or keeps him awake.
    double factor = 1;
    // Only the first active follower in this chain counts. The Strongman brings the factor to -9,
    // so the chance in the square is 8 * -9 = -72 and no roll can meet it. The Herald or the
    // Portly Child makes it 1.2, and 8 * 1.2 = 9.6 leaves only a roll of 10 unrobbed.
    if (active(k, Entourage::STRONGMAN)) {
        factor -= 10;
        n.messages.emplace_back("The Strongman stands guard over you tonight.");
    } else if (active(k, Entourage::HERALD)) {
        factor += 0.2;
        n.messages.emplace_back("The Herald keeps laughing and joking around. He is making a lot of noise...");
        n.sounds.emplace_back("jestB_1");
    } else if (active(k, Entourage::PORTLY_CHILD)) {
        factor += 0.2;
        n.messages.emplace_back("The Portly Child is eyeing your gold suspiciously...");
        n.sounds.emplace_back("fatKidYell");
    }

    // 2. The place: music, heading, robbery, hunger and fatigue.
    n.music = p.music;
    n.firstLetter = "Y";
    n.heading = p.heading;
    const double chance = quality == kTavernRoom ? tavernChance(factor) : p.robChance * factor;
    const int roll = snippets::randomBetween(1, 10);
    // The roll is made before the purse is looked at, so a knight without gold uses up the same
    // draw but is not robbed.
    if (roll <= chance && k.gold > 0) {
        const double low = quality == kTavernRoom ? kTavernMinShare : kMinShare;
        // Both bounds are cut to whole gold: 250 gold in the woods gives 12.5 and 82.5, so the
        // loss is drawn between 12 and 82.
        const int from = static_cast<int>(k.gold * low);
        const int to = static_cast<int>(k.gold * p.maxShare);
        n.goldRobbed = snippets::randomBetween(from, to);
        n.robbed = true;
        k.addGold(-n.goldRobbed);
        n.wakeText = p.robbedHead + snippets::addCommas(n.goldRobbed) + p.robbedTail;
    } else {
        n.wakeText = p.calm;
    }
    k.changeHunger(k.maxHunger * p.hunger);
    k.changeFatigue(k.maxFatigue * p.fatigue);

    // 3. The noble deeds of a young knight.
    if (k.characterLevel <= 4) n.messages.emplace_back("Noble Deed Cards have been reset.");

    // 5. The dream, drawn in every place.
    const int d = snippets::randomBetween(1, 10);
    // Rolls of 8 to 10 give a dream with an adjective, 4 to 7 a plain one, 2 and 3 none, and 1 the
    // strange one. The square ignores the roll.
    if (quality == kTownSquare) {
        n.dreamText = "You are too tired to even dream.";
    } else if (d >= 8) {
        // Drawn in a statement of its own because C++ does not fix the order of two calls inside
        // one chain of +.
        const std::string adjective = tomeOfInsults::getDreamPrefix();
        n.dreamText = "You have " + adjective + " dreams of " + tomeOfInsults::getDream() + ".";
    } else if (d >= 4) {
        n.dreamText = "You dream of " + tomeOfInsults::getDream() + ".";
    } else if (d >= 2) {
        n.dreamText = "You do not dream this night.";
    } else {
        n.dreamText = "What strange things you dream of you cannot say.";
    }

    // 6. The luck of a night's rest.
    k.changeLuck(quality);
    n.dreamText += " [+" + std::to_string(quality) + " LUCK ]";

    // 8. The next day, at the new-day hour; no hours are spent.
    tomeOfTime::addDays(1);
    k.hoursPassed = 0;
    k.currentHour = tomeOfTime::newDayHour;
    // The place holds for one night. If no caller sets it again, the next sleep() reads 0, traces
    // it and uses the town square.
    k.sleepQuality = 0;
    return n;
}

std::string SleepNight::astronomer(CharacterObject& k) {
    if (!active(k, Entourage::ASTRONOMER)) return {};
    // A draw of 1 to 49 ends without stars; 50 and above goes on to the catch.
    if (snippets::randomBetween(1, 100) < 50) return "The Astronomer did not find any falling stars tonight.";
    const int from = static_cast<int>(k.characterLevel * 0.1);
    const int to = static_cast<int>(k.characterLevel * 0.2);
    // The 1 guarantees a star at low levels: level 4 gives bounds 0 and 0, so one star, while
    // level 20 gives 2 and 4, so three to five.
    const int caught = 1 + snippets::randomBetween(from, to);
    k.addStars(caught);
    return "The Astronomer caught " + std::to_string(caught) + " falling stars for you!";
}

}  // namespace gld
