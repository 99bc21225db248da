/*
 * Decides what the noble-deed cards hold and what turning one does to the knight, without any
 * drawing. dealDeck makes a deck and deckIsSound checks a stored one for the same entry form of
 * deed index, played flag and outcome. The outcome string drives the rest: cardFrame and
 * resultFrame choose pictures from it, and applyOutcome changes the knight, by way of
 * deedRewardLine for good and bad. No state is kept here, so a second call to applyOutcome pays a
 * second time.
 */
#include "game/quests/NobleDeedRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfNobleDeeds.h"

namespace gld {
namespace {

bool knownOutcome(std::string_view o) {
    return std::find(NobleDeedRules::kOutcomes.begin(), NobleDeedRules::kOutcomes.end(), o) !=
           NobleDeedRules::kOutcomes.end();
}

}  // namespace

Value NobleDeedRules::dealDeck() {
    Value deck = Value::array();
    // With true as its second argument getDeed is read for the number of deeds. There must be at
    // least kCards of them, or the redraw loop below would not end.
    const int deeds = static_cast<int>(tomeOfNobleDeeds::getDeed(0, true).at(0).toInt());
    std::vector<std::string_view> outcomes(kOutcomes.begin(), kOutcomes.end());
    std::vector<int> taken;
    for (int i = 0; i < kCards; ++i) {
        int deed = snippets::randomBetween(0, deeds - 1);
        while (std::find(taken.begin(), taken.end(), deed) != taken.end()) deed = snippets::randomBetween(0, deeds - 1);
        taken.push_back(deed);
        const int pos = std::clamp(snippets::randomBetween(0, static_cast<int>(outcomes.size()) - 1), 0,
                                   static_cast<int>(outcomes.size()) - 1);
        const std::string_view outcome = outcomes[static_cast<std::size_t>(pos)];
        // Removing the first equal outcome rather than the one at pos leaves the same mix: a first
        // draw of position 3, xp, takes out the xp at 2, and one xp remains.
        outcomes.erase(std::find(outcomes.begin(), outcomes.end(), outcome));
        deck.push(Value::array({Value(deed), Value(false), Value(outcome)}));
    }
    return deck;
}

bool NobleDeedRules::deckIsSound(const Value& deck) {
    if (!deck.isArray() || deck.length() != static_cast<std::size_t>(kCards)) return false;
    std::vector<long long> seen;
    for (std::size_t i = 0; i < deck.length(); ++i) {
        const Value e = deck.at(i);
        if (!e.isArray() || e.length() != 3) return false;
        const Value d = e.at(0), played = e.at(1), outcome = e.at(2);
        // The type test comes before the conversion, and the comparison with the floor refuses 3.5
        // as well as NaN, which equals nothing.
        if (!d.isNumber() || d.toNumber() != std::floor(d.toNumber())) return false;
        const long long n = d.toInt();
        // dealDeck takes its count from getDeed; that count must not exceed kDeedCount, or a
        // freshly dealt deck could be refused at the next visit.
        if (n < 0 || n >= tomeOfNobleDeeds::kDeedCount) return false;
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) return false;
        seen.push_back(n);
        if (!played.isBool() || !outcome.isString() || !knownOutcome(outcome.asString())) return false;
    }
    return true;
}

bool NobleDeedRules::allPlayed(const Value& deck) {
    for (std::size_t i = 0; i < deck.length(); ++i)
        if (!deck.at(i).at(1).toBool()) return false;
    return true;
}

int NobleDeedRules::cardFrame(std::string_view outcome, int kind) {
    // deedRewardLine has no gold case either, so a good or bad card of that kind has neither face
    // nor reward. The 0 makes revealCard fall back to a luck deed.
    const bool kindHasFace = kind >= 1 && kind <= 7 && kind != tomeOfNobleDeeds::GOLD;
    if (outcome == "good") return kindHasFace ? kind + 3 : 0;
    if (outcome == "bad") return kindHasFace ? kind + 10 : 0;
    if (outcome == "xp") return 3;
    if (outcome == "gold") return 18;
    if (outcome == "food") return 19;
    return 2;
}

// Numbered apart from the card's faces: good is 2 here but 4 to 10 there. Only gold and food share
// their numbers.
int NobleDeedRules::resultFrame(std::string_view outcome) {
    if (outcome == "good") return 2;
    if (outcome == "bad") return 3;
    if (outcome == "xp") return 4;
    if (outcome == "gold") return 18;
    if (outcome == "food") return 19;
    return 1;
}

bool NobleDeedRules::hasCrusader(const CharacterObject& knight) {
    return knight.hasEquippedItem("entourage", Entourage::CRUSADER) > 0;
}

std::string NobleDeedRules::deedRewardLine(int kind, bool good, CharacterObject& knight) {
    using D = tomeOfNobleDeeds;
    const bool crusader = hasCrusader(knight);
    // The Crusader doubles a gain from 2 to 4 but triples a loss from 1 to 3.
    const int gain = crusader ? 4 : 2;
    if (good) {
        std::string word;
        switch (kind) {
            case D::STARS: knight.addStars(gain), word = "stars"; break;
            case D::LUCK: knight.changeLuck(gain), word = "luck"; break;
            case D::STRENGTH: knight.baseStrength += gain, word = "strength"; break;
            case D::AGILITY: knight.baseAgility += gain, word = "agility"; break;
            case D::WITS: knight.baseWits += gain, word = "wits"; break;
            case D::VITALITY: knight.baseVitality += gain, word = "vitality"; break;
            default: return "You gain nothing";
        }
        return "You gain " + std::to_string(gain) + " " + word;
    }
    int loss = crusader ? 3 : 1;
    std::string word;
    // Sets loss before taking it off, so the line returned names what was taken: with the
    // Crusader, wits of 5 go to 2 and the line says 3.
    auto lower = [&](std::int32_t& stat) {
        // Above 1 with the Crusader: 3; otherwise 1, also at 1 or below.
        loss = (stat > 1 && crusader) ? 3 : 1;
        stat -= loss;
    };
    switch (kind) {
        case D::STARS: knight.addStars(-loss), word = "star"; break;
        case D::LUCK: knight.changeLuck(-loss), word = "luck"; break;
        case D::STRENGTH:
            // Only while above 1; at 1 or below nothing changes, and the line still names 1.
            if (knight.baseStrength > 1) {
                loss = crusader ? 3 : 1;
                knight.baseStrength -= loss;
            } else {
                loss = 1;
            }
            word = "strength";
            break;
        case D::AGILITY: lower(knight.baseAgility), word = "agility"; break;
        case D::WITS: lower(knight.baseWits), word = "wits"; break;
        case D::VITALITY: lower(knight.baseVitality), word = "vitality"; break;
        default: return "You lose nothing";
    }
    return "You lose " + std::to_string(loss) + " " + word;
}

NobleDeedRules::Outcome NobleDeedRules::applyOutcome(std::string_view outcome, const Value& deed,
                                                     CharacterObject& knight) {
    Outcome o;
    o.frame = resultFrame(outcome);
    const bool crusader = hasCrusader(knight);
    const int kind = static_cast<int>(deed.at(2).toInt());
    if (outcome == "good") {
        o.sound = "gotItem";
        o.subText = "\n" + deedRewardLine(kind, true, knight) + ".";
    } else if (outcome == "bad") {
        o.sound = "magic1";
        o.subText = deed.at(1).toString() + "\n" + deedRewardLine(kind, false, knight) + ".";
    } else if (outcome == "xp") {
        o.sound = "wonStar1";
        // Rounded up first and doubled after: a nextXP of 130 gives 6.5, so 7, and with the
        // Crusader 14 rather than 13.
        int x = static_cast<int>(std::ceil(knight.nextXP * 0.05));
        if (crusader) x *= 2;
        knight.addXP(x);
        o.subText = "\nYou earn " + std::to_string(x) + " experience points!";
    } else if (outcome == "gold") {
        o.sound = "goldcoins";
        // One roll serves both the payment and the text: at level 4 a roll of 50 gives 200 coins,
        // or 400 with the Crusader.
        int g = knight.characterLevel * snippets::randomBetween(25, 75);
        if (crusader) g *= 2;
        knight.addGold(g);
        o.subText = "\n...and along the way you find " + std::to_string(g) + " gold coins!";
    } else if (outcome == "food") {
        o.sound = "drinkPotion";
        knight.changeHunger(knight.maxHunger * 0.33);
        // Comes on top of the first helping: with a maxHunger of 100 that is 33 and then 66, 99
        // together.
        if (crusader) knight.changeHunger(knight.maxHunger * 0.66);
        o.subText = "\n...some peasants offer you a small plate of food for your efforts.";
    } else {
        o.sound = "swoosh";
        // This branch takes none and whatever outcome is not named above. A roll of 1 to 15
        // becomes index 0 to 14; the 15 is the size of kClosingLines and must follow it.
        const int n = snippets::randomBetween(1, static_cast<int>(kClosingLines.size()));
        o.subText = "\n" + std::string(kClosingLines[static_cast<std::size_t>(std::clamp(n, 1, 15) - 1)]);
    }
    return o;
}

Value NobleDeedRules::achievementFor(int total) {
    // Exact matches are enough because doFlipCard raises the total by one for each card, so a
    // threshold is not stepped over.
    switch (total) {
        case 10: return Achievements::NOBLE_DEEDS_10;
        case 50: return Achievements::NOBLE_DEEDS_50;
        case 100: return Achievements::NOBLE_DEEDS_100;
        case 250: return Achievements::NOBLE_DEEDS_250;
        default: return Value();
    }
}

}  // namespace gld
