// Generation: a random look, honour and greeting, a random spread of talent points, a kit of
// weapons and armour scaled to the knight and to how far the player has come, and battle items.
// The dice are thrown in the order written here, so a seed reproduces an opponent draw for draw.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/characters/CharacterFlavour.h"
#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

namespace {

using C = CharacterObject;

// What Drubb the Troll says at the face-off.
constexpr std::array<const char*, 7> kTrollLines{
    "Drubb hungry. You look crunchy.",
    "Troll toll is one Zuvuze. You will do.",
    "Drubb not like shiny men. Shiny men go squish.",
    "Me count to three. One... two... me forget rest. SMASH!",
    "Bridge is mine. Field is mine. Your lunch also mine.",
    "Drubb say hello.\n\nThen Drubb say goodbye, with club.",
    "Mama troll say be nice to knights. Mama troll not here.",
};

// What the dashing Cindervale says at the face-off.
constexpr std::array<const char*, 6> kCindervaleLines{
    "Ah, a challenger! Do try not to bleed on my boots.",
    "They sing songs about me, you know. None of them mention you.",
    "I bested a hundred Zuvuzes before breakfast. Breakfast was late today.",
    "Hold still. My portrait painter charges by the hour.",
    "You may kneel now or kneel later. I do recommend now.",
    "My blade is sharp, my wit is sharper, and my hair is simply flawless.",
};

// A colour from the whole 24-bit range.
std::uint32_t randomColour() { return toUint32(Random::rules().nextDouble() * 0xFFFFFF); }

std::int32_t within(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

}  // namespace

void CharacterObject::randomizeCharacter() {
    const int L = characterLevel;
    if (!isPlayer) {
        if (characterName.empty()) randomizeName();
        const int byLevel = randomBetween(-20.0 * L, 20.0 * L);
        const int byChance = randomBetween(-100, 100);
        changeHonour(byLevel + byChance);
        greetingsText = currentHonour < 0 ? CharacterFlavour::getInsult() : CharacterFlavour::getCompliment();
    }

    features = 0;
    if (randomBetween(1, 10) >= 9) features = randomBetween(1, tomeOfKnowledge::maxFeatures - 1);

    const int hairColours = static_cast<int>(tomeOfKnowledge::hairColors.size());
    hairColor = faceHairColor = baseHairColor = tomeOfKnowledge::getHairColor(randomBetween(0, hairColours - 1));

    // Mostly one of the fairer skins.
    const int skins = static_cast<int>(tomeOfKnowledge::skinColors.size());
    const int skin = randomBetween(1, 10) <= 7 ? randomBetween(0, skins * 0.3) : randomBetween(0, skins - 1);
    skinColor = baseSkinColor = tomeOfKnowledge::getSkinColor(skin);

    hair = randomBetween(1, tomeOfKnowledge::maxHair);
    facehair = 0;
    if (randomBetween(1, 5) >= 4) facehair = randomBetween(1, tomeOfKnowledge::maxFaceHair);

    if (isPlayer || zuvuzeOfLegend) return;

    // Now and then an opponent stands out from the crowd.
    if (randomBetween(1, 250) == 250) {
        characterName = "Crazy " + characterName;
        skinColor = baseSkinColor = randomColour();
    } else if (randomBetween(1, 100) == 100) {
        characterName = "Mad " + characterName;
        hairColor = baseHairColor = randomColour();
    } else if (randomBetween(1, 4000) == 4000) {
        characterName = "Drubb the Troll";
        hair = 0;
        hairColor = baseHairColor = 0x805491;
        facehair = 1;
        faceHairColor = 0x5F3921;
        skinColor = 0x809C00;
        features = 1;
        hideHelmet = true;
        greetingsText = kTrollLines[static_cast<std::size_t>(randomBetween(1, kTrollLines.size()) - 1)];
    } else if (randomBetween(1, 1000) == 1000) {
        characterName = "Cindervale";
        hair = 1;
        hairColor = baseHairColor = 0x5F3921;
        facehair = 7;
        faceHairColor = 0x5F3921;
        skinColor = 0xFFC0A1;
        features = 10;
        hideHelmet = true;
        greetingsText = kCindervaleLines[static_cast<std::size_t>(randomBetween(1, kCindervaleLines.size()) - 1)];
    }
}

void CharacterObject::randomizeName() {
    characterName = CharacterFlavour::random_name(characterLevel, true, true, "", false);
}

std::string CharacterObject::getBestStat() const {
    const std::array<std::pair<const char*, std::int32_t>, 4> stats{{
        {"strength", baseStrength},
        {"agility", baseAgility},
        {"wits", baseWits},
        {"vitality", baseVitality},
    }};
    auto best = stats.front();
    for (const auto& s : stats)
        if (s.second > best.second) best = s;
    return best.first;
}

std::string CharacterObject::randomizeNickname(bool bizarre) {
    const std::string stat = getBestStat();
    auto draw = [&] { nickname = CharacterFlavour::getNickname(stat, bizarre).value_or(""); };
    draw();
    // An opponent never shares the player's nickname.
    const CharacterObject* player = registeredPlayer();
    if (!isPlayer && player && player != this) {
        constexpr int kMaxRedraws = 100;
        int redraws = 0;
        while (nickname == player->nickname && redraws++ < kMaxRedraws) draw();
        if (nickname == player->nickname)
            Trace::line("CharacterObject.randomizeNickname: no nickname other than the player's could be drawn");
    }
    return stat;
}

void CharacterObject::randomizeTalents() {
    resetTalents();

    // The points in chunks: now and then a big one, mostly up to a third of what is left.
    std::vector<int> chunks;
    while (talentPoints > 0) {
        int chunk = randomBetween(1, 5) == 5 ? randomBetween(1, talentPoints) : randomBetween(1, talentPoints * 0.33);
        if (chunk < 1) chunk = 1;
        chunks.push_back(chunk);
        talentPoints -= chunk;
    }

    // Dealt round the four stats from a random start.
    const std::array<std::int32_t C::*, 4> dealt{&C::baseStrength, &C::baseAgility, &C::baseWits, &C::baseVitality};
    int d = randomBetween(1, 4);
    for (int chunk : chunks) {
        std::int32_t& stat = this->*dealt[static_cast<std::size_t>(std::clamp(d, 1, 4) - 1)];
        stat = toInt32(static_cast<double>(stat) + chunk);
        d = d >= 4 ? 1 : d + 1;
    }

    const int L = characterLevel;
    if (!isPlayer && L >= 9) {
        // Seasoned opponents get a little extra where they lag behind their level.
        for (std::int32_t C::*base : dealt) {
            const int extra = randomBetween(L * 0.1, L * 0.25);
            if (this->*base < L) this->*base = toInt32(static_cast<double>(this->*base) + extra);
        }
        const bool bizarre = randomBetween(1, 10) == 10 && !zuvuzeOfLegend;
        // Tournament knights are known by their nicknames.
        if (playerView().tournamentInProgress) {
            if (randomBetween(1, 10) >= 9 || randomBetween(1, 20) == 20) bestStat = randomizeNickname(bizarre);
        }
    }
    getCurrentStats(true);
}

void CharacterObject::randomizeItems(bool doMax) {
    const PlayerView p = playerView();
    const int L = characterLevel;

    // Weapons from agility. Beyond agility 100 the low bound would pass the top grade; it is kept
    // at the high bound so every weapon stays a grade the catalogue knows.
    int low = std::max(toInt32(std::ceil(agility * 0.1)), 1);
    int high = std::min(std::max(toInt32(std::ceil(agility * 0.2)), 1), 10);
    low = std::min(low, high);
    lance = 1;
    axe = randomBetween(low, high);
    club = randomBetween(low, high);
    sword = randomBetween(low, high);
    bow = randomBetween(low, high);

    if (p.tournamentInProgress || zuvuzeOfLegend) doMax = true;
    if (doMax) {
        if (zuvuzeOfLegend) high = std::min(high + 2, 10);
        axe = club = sword = bow = high;
    }

    const int r = randomBetween(1, 11);
    std::string kind = r <= 3 ? "axe" : r <= 6 ? "club" : r <= 10 ? "sword" : p.characterLevel > 3 ? "bow" : "sword";
    if (p.introInProgress || zuvuzeOfLegend) kind = "sword";
    equippedWeapon = kind;
    weapon = weaponLevel(kind);
    // An axe-wielder falls back on his axe.
    backupEquippedWeapon = kind == "bow" ? "sword" : kind == "sword" ? "club" : kind == "club" ? "sword" : "axe";
    backupEquippedWeaponNum = weapon;

    // Armour from strength and level, capped by the player's progress through the tournaments.
    const int armourLow = toInt32(std::floor(strength * 0.1));
    const int armourHigh = std::min(toInt32(1 + std::ceil(strength * 0.1) + std::floor(L * 0.05)), 10);
    if (L > 1) {
        int a = randomBetween(armourLow, armourHigh);
        if (p.tournamentInProgress || zuvuzeOfLegend) a = armourHigh;
        a = std::min({a, p.currentTournament, 10});
        if (doMax) {
            boot = gauntlet = shoulderguard = shield = cape = armourHigh;
            // A legend keeps his own helmet and breastplate.
            if (!zuvuzeOfLegend) {
                breastplate = helmet = armourHigh;
                hideHelmet = false;
            }
        } else {
            for (std::int32_t C::*piece :
                 {&C::breastplate, &C::boot, &C::gauntlet, &C::helmet, &C::shoulderguard, &C::shield, &C::cape})
                this->*piece = within(a + randomBetween(-2, 1), 0, armourHigh);
        }
    }
    repairArmour(true);

    if (L > 3) randomizeMiscItems();
}

void CharacterObject::randomizeMiscItems() {
    const PlayerView p = playerView();
    const int L = characterLevel;

    int carried = 1;
    if (L > 5) carried = 2;
    if (L > 15) carried = 3;
    if (L > 25) carried = 4;
    if (L > 35) carried = 5;
    if (!p.tournamentInProgress) carried = randomBetween(1, carried);
    maxBattleEquippedSlots = carried;

    battleInventory = Value::array();
    constexpr int kMaxDraws = 500;
    int placed = 0;
    for (int draws = 0; placed < carried && draws < kMaxDraws; ++draws) {
        const int group = randomBetween(1, 5);
        const int num = group == 1   ? randomBetween(1, 10)      // a potion
                        : group == 2 ? randomBetween(102, 106)   // an amulet
                                     : randomBetween(201, 210);  // a firework
        const BattleItemRules item = tomeOfKnowledge::battleItemRules(num);
        if (item.itemLevel > L) continue;
        const int maxQty = item.maxQty;
        // A legend comes with full stacks.
        const int qty = zuvuzeOfLegend ? maxQty : randomBetween(1, std::min(toInt32(std::ceil(L * 0.25)), maxQty));
        addInvItem("battle", num, qty);
        ++placed;
    }
}

}  // namespace gld
