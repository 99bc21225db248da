/*
 * Turns one luck test at the lake into a FishingOutcome for display and writes the cast's effects
 * straight into the visit and the knight's record. resolve() draws its random numbers in a fixed
 * order, leaves early on a miss, and on a catch settles star and poison before it builds the text,
 * the meal and the picture. The FishingVisit carries streaks, poison and overeating from one cast
 * to the next, so the same object has to be passed in for the whole stay. The text tables and
 * pick() supply the wording.
 */
#include "game/contests/FishingRules.h"

#include <array>
#include <cstddef>

#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Each ends so that " you feel " and the hunger word carry the sentence on.
const std::array<std::string, 6> kPreparations = {
    "You carefully debone the fish, fry it over a little fire on the pier and eat every last flake of it,",
    "The fish wriggles on the planks of the pier until you fillet it on the spot and eat it raw. After your snack, ",
    "You eye the fish dubiously for a long while, try a few cautious bites and then, finding it not so bad, finish the "
    "lot and",
    "Your patience was wearing thin, but you are happy enough with the prize and fry it up on the spot,",
    "You fillet the fish and fry it in a battered pan near the shore. Soon after,",
    "Pleased with the catch, you clean the fish and prepare it with care. After your meal,",
};

// Each ends with the hour that passed.
const std::array<std::string, 6> kMusings = {
    "You gaze idly at the water for an hour. The fish show no interest in you whatsoever.\n\nOne hour passes.",
    "Waves lap gently at the barnacled pylons under the pier. There is not a fish in sight.\n\nOne hour passes.",
    "A few nibbles tug at the line, but not one bite.\n\nOne hour passes.",
    "Far out on the lake the seagulls dive and feast. They know where the fish are, and it is not here.\n\nOne hour "
    "passes.",
    "No fish today, but you enjoy the quiet of the lake after all your battles.\n\nOne hour passes.",
    "The water is still as glass. Perhaps the fish have gone on holiday.\n\nOne hour passes.",
};

struct MissFace {
    int eyes, mouth;
};
// Entry n - 1 belongs to hungerResponse n, the number that also picks the musing, so face and text
// stay paired: a 4 gives angry eyes and a smirk with the seagulls. Reordering one table means
// reordering the other.
const std::array<MissFace, 6> kMissFaces = {{
    {Eyes::SAD, Mouth::FROWN},
    {Eyes::DOWN, Mouth::FROWN},
    {Eyes::UP, Mouth::TONGUE_POKE},
    {Eyes::ANGRY, Mouth::SMIRK},
    {Eyes::SAD, Mouth::NORMAL},
    {Eyes::SAD, Mouth::TONGUE_POKE},
}};

// The lookups below return references, so their empty answer has to be an object that outlives the
// call.
const std::string kEmpty;

// An index outside the table is traced under the name in `what` and yields the empty string, so
// the sentence loses a word instead of the read running past the end.
const std::string& pick(const std::vector<std::string>& table, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        Trace::line(std::string("FishingRules: no ") + what + " " + std::to_string(index));
        return kEmpty;
    }
    return table[static_cast<std::size_t>(index)];
}

constexpr int kFishFrame = 1, kPoisonedFrame = 2, kStarFrame = 3, kEelFrame = 4;

}  // namespace

const std::string FishingRules::kPoisonDeath =
    "apparently ate some *VERY* bad fish, because moments after returning to town, his stomach began to heave. "
    "Alas our brave hero collapsed from food poisoning and sadly met the great fish in the sky.";
const std::string FishingRules::kStarvationDeath =
    "waited and waited...but still no fish. Eventually he collapsed from hunger pains, falling from the wharf and "
    "drowning in the lake. Hearing the splash, the fish arrived minutes later for a nibble.";
const std::string FishingRules::kGluttonyDeath =
    "enjoyed his seafood a little too much. After gorging on fish after fish, his stomach exploded. Our fearless "
    "hero was eventually defeated by his own gluttony.";
const std::string FishingRules::kBearMessage =
    "The bear jumps in the lake to help you look for fish. +2 chance of success!";
const std::string FishingRules::kCastHeading = "Try and catch a fish!";

const std::string& FishingRules::preparation(int hungerResponse) {
    // Responses count from 1 and the array from 0, so 6 reads entry 5; the range test has to come
    // before the subtraction.
    if (hungerResponse < 1 || hungerResponse > 6) return kEmpty;
    return kPreparations[static_cast<std::size_t>(hungerResponse - 1)];
}

const std::string& FishingRules::musing(int hungerResponse) {
    if (hungerResponse < 1 || hungerResponse > 6) return kEmpty;
    return kMusings[static_cast<std::size_t>(hungerResponse - 1)];
}

FishingOutcome FishingRules::resolve(FishingVisit& visit, CharacterObject& knight, int die, bool success,
                                     const Award& award) {
    // Calling an empty std::function throws, so a caller that wants no achievements may pass an
    // empty award.
    auto give = [&award](const Achievements::Entry& e) {
        if (award) award(e);
    };
    FishingOutcome out;
    // The eel flag describes the latest cast and is cleared here, whereas poisoned is left as it
    // was and carries over from earlier casts.
    visit.rainbowEel = false;
    out.hungerResponse = snippets::randomBetween(1, 6);

    if (!success) {
        visit.fishCaughtInARow = 0;
        ++visit.fishNotCaughtInARow;
        // Testing for equality awards the streak once, as it reaches 5; a sixth miss gives nothing
        // more. A catch sets the count back to 0, after which 5 can be reached again.
        if (visit.fishNotCaughtInARow == 5) give(Achievements::FISHING_MISS_5);
        if (visit.fishNotCaughtInARow == 10) give(Achievements::FISHING_MISS_10);
        out.sounds.push_back("restB_" + std::to_string(snippets::randomBetween(1, 2)));
        out.heading = "You caught nothing.";
        const MissFace face = kMissFaces[static_cast<std::size_t>(out.hungerResponse - 1)];
        out.eyes = face.eyes;
        out.mouth = face.mouth;
        if (out.hungerResponse == 1) out.speedTarget = 1;
        out.body = musing(out.hungerResponse);
        // A change of 0 serves to fetch the hunger word. It has its own statement because the
        // order in which the operands of + are evaluated is not fixed, and changeFatigue is called
        // in the next one.
        const std::string hunger = knight.changeHunger(0);
        out.body += "\nYou are " + hunger + " and " + knight.changeFatigue(0) + ".";
        return out;
    }

    out.caught = true;
    ++visit.fishCaughtInARow;
    visit.fishNotCaughtInARow = 0;
    if (visit.fishCaughtInARow == 5) give(Achievements::FISHING_CATCH_5);
    if (visit.fishCaughtInARow == 10) give(Achievements::FISHING_CATCH_10);

    ++knight.totalMealsEaten;
    ++knight.totalFishCaught;
    if (knight.totalFishCaught == 10) give(Achievements::CATCH_10_FISH);
    if (knight.totalFishCaught == 100) give(Achievements::CATCH_100_FISH);
    if (knight.totalFishCaught == 500) give(Achievements::CATCH_500_FISH);
    if (knight.totalMealsEaten == 10) give(Achievements::EAT_10_MEALS);
    if (knight.totalMealsEaten == 100) give(Achievements::EAT_100_MEALS);
    if (knight.totalMealsEaten == 500) give(Achievements::EAT_500_MEALS);

    // The draw stands left of && so that it is made whatever the die shows, which keeps the
    // sequence of draws the same. A draw of 10 with a 6 is a star; with a 5 it is an ordinary
    // catch.
    out.fallenStar = snippets::randomBetween(1, 10) == kStarDraw && die == 6;
    // This can set the flag but not clear it: a visit poisoned by an earlier fish stays poisoned
    // when the draw misses, and a star adds no poison of its own.
    if (snippets::randomBetween(1, 20) == kPoisonDraw && !out.fallenStar) visit.poisoned = true;

    if (visit.poisoned) out.sounds.push_back("hurtB_16");
    else if (die == 6) out.sounds.push_back("jestA_1");
    else out.sounds.push_back("shovedB");
    out.sounds.push_back("caughtFish");

    out.fishType = snippets::randomBetween(0, 17);
    out.fishSize = die;
    out.eyes = Eyes::HAPPY;
    out.mouth = Mouth::BIG_SMILE;

    if (out.fallenStar) {
        out.heading = "You caught a fallen star!";
        out.body =
            "Somewhat surprisingly, you have hooked yourself 5 shimmering stars from the bottom of the lake! They "
            "won't help with your rumbling belly, but 'tis a fine prize nonetheless!";
        knight.addStars(kFallenStars);
        out.sounds.push_back("gotStar1");
        out.body += ".\n\nOne hour passes. You are " + knight.changeFatigue(0) + ".";
    } else {
        out.heading = "You caught a fish!";
        // The die is used directly as the index, so a roll of 3 reads entry 3 of the sizes, not
        // the third one. An eel overwrites this text further down.
        out.body = "You reel in " + pick(tomeOfKnowledge::fishSizesArray, out.fishSize, "fish size") + " " +
                   pick(tomeOfKnowledge::fishArray, out.fishType, "fish") + ". ";
        if (snippets::randomBetween(1, 100) == kEelDraw) {
            out.rainbowEel = true;
            out.heading = "You caught a rare RAINBOW EEL!";
            out.body =
                "The rainbow eel is said to descend from an ancient sea serpent that laid very few eggs, which is why "
                "so few are ever seen. Legend has it that whoever eats a rainbow eel grows stronger, wiser, faster and "
                "healthier.\n\nWolfing the eel down whole, you find yourself instantly more powerful. [ +1 TO ALL "
                "STATS! ] ";
            // The eel lifts poison from this cast and from earlier ones, so this has to run before
            // the picture's frame is chosen below.
            visit.poisoned = false;
            visit.rainbowEel = true;
            ++knight.baseStrength;
            ++knight.baseAgility;
            ++knight.baseWits;
            ++knight.baseVitality;
            ++knight.strength;
            ++knight.agility;
            ++knight.wits;
            ++knight.vitality;
            give(Achievements::CATCH_RAINBOW_EEL);
            visit.overeaten = 0;
        } else {
            out.body += visit.poisoned
                            ? std::string(
                                  "You are feeling impulsive and can't resist taking a bite out of the fish as "
                                  "soon as it lands on your lap. Moments later,")
                            : preparation(out.hungerResponse);
            // The meal is a tenth of maxHunger for each pip: with a maxHunger of 50, a 4 feeds 20
            // and a 6 feeds 30. A poisoned fish is fed to the knight in the same way.
            const std::string hunger = knight.changeHunger(knight.maxHunger * out.fishSize * 0.1);
            out.body += " you feel " + hunger + ".\n\nOne hour passes. You are " + knight.changeFatigue(0) + ".";
        }
    }

    // Reached on catches alone, since a miss has already returned. Two catches running that leave
    // the belly full bring the count to 2 and add the warning; one that leaves it below full
    // starts again from 0.
    if (knight.currentHunger >= knight.maxHunger) ++visit.overeaten;
    else visit.overeaten = 0;
    if (visit.overeaten >= 2)
        out.body += "\n\nYour belly is so feel you are starting to feel like you're in a food coma.";

    // Poison is tested first, so during a poisoned visit even a star is shown with the poisoned
    // frame.
    if (visit.poisoned) out.fishFrame = kPoisonedFrame;
    else if (out.fallenStar) out.fishFrame = kStarFrame;
    else if (out.rainbowEel) out.fishFrame = kEelFrame;
    else out.fishFrame = kFishFrame;
    // The picture grows with the die, from 0.65 for a 1 to 1.4 for a 6.
    out.fishScale = 0.5 + 0.15 * out.fishSize;
    return out;
}

}  // namespace gld
