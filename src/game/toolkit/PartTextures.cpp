/*
 * Builds lists of texture names from a path stem and a running number, and serves them by table
 * name or by kind and number. The lists are generated once, on the first lookup, with lengths
 * taken from tomeOfKnowledge, and stay unchanged afterwards. A lookup by kind goes through the
 * lookup by table name, so an unknown kind ends as an empty list rather than as an error.
 */
#include "game/toolkit/PartTextures.h"

#include <map>

#include "game/tomes/tomeOfKnowledge.h"

namespace gld {
namespace {

std::vector<std::string> numbered(int count, const std::string& stem) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    // Numbers start at 1 while elements start at 0: with the stem "boot/boot", element 0 is
    // "boot/boot1".
    for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

std::vector<std::string> weapons(int count) {
    // Ten each of swords, axes, clubs and bows, then the lance; numbers past the lance would be
    // the bosses' own weapons, which no entry reaches at the present maximum.
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // Only the folder changes from group to group; the number runs on through all of them.
        // Weapon 10 is "weapon/swords/weapon10" and weapon 11 is "weapon/axes/weapon11", not an
        // axe numbered 1.
        if (i <= 10) out.push_back("weapon/swords/weapon" + n);
        else if (i <= 20) out.push_back("weapon/axes/weapon" + n);
        else if (i <= 30) out.push_back("weapon/clubs/weapon" + n);
        else if (i <= 40) out.push_back("weapon/bows/weapon" + n);
        else if (i == 41) out.push_back("weapon/weapon" + n);
        else out.push_back("weapon/boss/weapon" + n);
    }
    return out;
}

using K = tomeOfKnowledge;

// The transparent comparator std::less<> lets find take a string_view directly, without building a
// std::string for each lookup.
const std::map<std::string, std::vector<std::string>, std::less<>>& tables() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> t = {
        {"weaponTextures", weapons(K::maxWeapons)},
        {"helmetTextures", numbered(K::maxHelmets, "helmet/helmet")},
        {"breastplateTextures", numbered(K::maxBreastplates, "breastplate/breastplate")},
        // A belt goes with each breastplate.
        {"beltTextures", numbered(K::maxBreastplates, "belt/belt")},
        {"bootTextures", numbered(K::maxBoots, "boot/boot")},
        {"gauntletTextures", numbered(K::maxGauntlets, "gauntlet/gauntlet")},
        {"greavesTextures", numbered(K::maxGreaves, "greaves/greaves")},
        {"shieldTextures", numbered(K::maxShields, "shield/shield")},
        {"shinguardTextures", numbered(K::maxShinguards, "shinguard/shinguard")},
        {"shoulderguardTextures", numbered(K::maxShoulderguards, "shoulderguard/shoulderguard")},
        {"capeTextures", numbered(K::maxCapes, "cape/cape")},
        {"hairTextures", numbered(K::maxHair, "hair/hair")},
        {"facehairTextures", numbered(K::maxFaceHair, "facehair/facehair")},
        {"featuresTextures", numbered(K::maxFeatures, "features/features")},
        {"eyesTextures", numbered(K::maxEyes, "eyes/eyes")},
        {"mouthTextures", numbered(K::maxMouths, "mouth/mouth")},
    };
    return t;
}

}  // namespace

const std::array<std::string_view, 16>& PartTextures::tableNames() {
    // Kept apart from the map because the map iterates in alphabetical order. Each name here has
    // to match a key in tables() exactly; one that doesn't would give an empty list from table().
    static const std::array<std::string_view, 16> names = {
        "weaponTextures",    "helmetTextures",        "breastplateTextures", "beltTextures",
        "bootTextures",      "gauntletTextures",      "greavesTextures",     "shieldTextures",
        "shinguardTextures", "shoulderguardTextures", "capeTextures",        "hairTextures",
        "facehairTextures",  "featuresTextures",      "eyesTextures",        "mouthTextures"};
    return names;
}

const std::vector<std::string>& PartTextures::table(std::string_view tableName) {
    // Static because the function returns a reference, which has to stay valid after the call for
    // an unknown name too.
    static const std::vector<std::string> none;
    const auto& t = tables();
    auto it = t.find(tableName);
    return it == t.end() ? none : it->second;
}

std::optional<std::string> PartTextures::name(std::string_view kind, int number) {
    const auto& t = table(std::string(kind) + "Textures");
    // The test for numbers below 1 comes first, so a negative number never reaches the unsigned
    // cast, where it would become huge. An unknown kind has size 0, so every number fails here.
    // Weapon 14 passes and reads element 13.
    if (number < 1 || static_cast<std::size_t>(number) > t.size()) return std::nullopt;
    return t[static_cast<std::size_t>(number) - 1];
}

}  // namespace gld
