// Weapons, armour and the lance: figures worked out from the grade. Every formula runs in
// doubles, left to right in the order written, and rounds up where the rule says so; the float
// error of a product such as 10 × 10 × 2.2 × 1.1 is part of the result (a grade-10 sword deals 248).
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "game/core/GlobalVars.h"
#include "game/core/ScreenNames.h"
#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// The tavern's screen name; while it is current the lance record describes the next lance.
constexpr std::string_view kTavernMenu = ScreenNames::TAVERN_MENU;
// The last grade the name tables name; every grade above it is a one-off piece.
constexpr int kTopNamedGrade = 10;

// Rounds up and fits the result into an int (a hostile grade must not overflow).
int ceilInt(double x) {
    if (std::isnan(x)) return 0;
    const double c = std::ceil(x);
    if (c >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (c <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(c);
}

int gradeOrZero(int grade, std::string_view what) {
    if (grade >= 0) return grade;
    Trace::line("tomeOfKnowledge: " + std::string(what) + " grade " + std::to_string(grade) + " read as 0");
    return 0;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The name at `grade` of a name table; grades above 10 are "Unique" pieces.
std::string gradeName(const std::vector<std::string>& names, int grade, std::string_view tableName,
                      std::string_view above) {
    if (grade >= 0 && grade < static_cast<int>(names.size())) return names[static_cast<std::size_t>(grade)];
    if (grade > kTopNamedGrade) return std::string(above);
    Trace::line("tomeOfKnowledge: " + std::string(tableName) + " has no grade " + std::to_string(grade) +
                " (is the tome set up?)");
    return std::string(above);
}

struct WeaponKind {
    std::string_view kind;
    double multiplier;
    const std::vector<std::string>* names;
    std::string_view tableName;
    std::string_view bonusPenalty;
};

const WeaponKind* findWeaponKind(std::string_view kind) {
    static const WeaponKind kinds[] = {
        {"sword", 1.1, &tomeOfKnowledge::swordNames, "swordNames", "+25% damage vs flesh"},
        {"axe", 1, &tomeOfKnowledge::axeNames, "axeNames", "+20% critical hit chance"},
        {"club", 0.9, &tomeOfKnowledge::clubNames, "clubNames", "+25% damage vs armour"},
        {"bow", 0.95, &tomeOfKnowledge::bowNames, "bowNames", " ranged attack"},
        {"boss", 1.5, &tomeOfKnowledge::bossWeaponNames, "bossWeaponNames", "Special weapon!"},
    };
    for (const auto& k : kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

struct ArmourSlot {
    std::string_view slot;
    double modifier;
};

double armourModifier(std::string_view slot) {
    static constexpr ArmourSlot slots[] = {{"helmet", 6},   {"shield", 8}, {"breastplate", 10}, {"shoulderguard", 5},
                                           {"gauntlet", 4}, {"boot", 3},   {"cape", 2}};
    for (const auto& s : slots)
        if (s.slot == slot) return s.modifier;
    return 1;
}

}  // namespace

int tomeOfKnowledge::getLanceDamage(int lanceNum) {
    const double l = lanceNum;
    const int damage = ceilInt(l * (l * 0.25) * 5);
    return damage == INT_MAX ? INT_MAX : 1 + damage;
}

namespace {

// The damage of a grade (already read as 0 when negative) of a kind; no kind is bare fists.
int damageOf(std::string_view weaponType, const WeaponKind* kind, int grade) {
    if (weaponType == "lance") return tomeOfKnowledge::getLanceDamage(grade);
    const double g = grade;
    const int raw = ceilInt(g * g * 2.2 * (kind ? kind->multiplier : 1));
    return raw > INT_MAX - 5 ? INT_MAX : raw + 5;
}

int maxArmourOf(std::string_view armourType, int grade) {
    return ceilInt(armourModifier(armourType) * (grade * 3.75) * 1.5 * 0.5);
}

}  // namespace

int tomeOfKnowledge::weaponDamage(std::string_view weaponType, int weaponNum) {
    const int grade = gradeOrZero(weaponNum, weaponType);
    const WeaponKind* kind = weaponType == "lance" ? nullptr : findWeaponKind(weaponType);
    if (!kind && weaponType != "lance")
        Trace::line("tomeOfKnowledge: no weapon kind \"" + std::string(weaponType) + "\"");
    return damageOf(weaponType, kind, grade);
}

int tomeOfKnowledge::armourMax(std::string_view armourType, int armourNum) {
    return maxArmourOf(armourType, gradeOrZero(armourNum, armourType));
}

WeaponRecord tomeOfKnowledge::weapon(std::string_view weaponType, int weaponNum) {
    const int grade = gradeOrZero(weaponNum, weaponType);
    const double g = grade;
    const bool lance = weaponType == "lance";
    const WeaponKind* kind = lance ? nullptr : findWeaponKind(weaponType);

    WeaponRecord r;
    r.weaponType = std::string(weaponType);
    r.weaponLevel = grade;
    if (lance) {
        r.itemName = "Lance";
        r.bonusPenalty = " jousting only";
    } else if (kind) {
        r.bonusPenalty = kind->bonusPenalty;
        // The legendary kind has one name for every grade.
        r.itemName = kind->kind == "boss" ? gradeName(*kind->names, 0, kind->tableName, "Legendary Weapon")
                                          : gradeName(*kind->names, grade, kind->tableName, "Unique");
    } else {
        Trace::line("tomeOfKnowledge: no weapon kind \"" + std::string(weaponType) + "\"");
        const std::string kindName = snippets::firstToUpper(weaponType);
        r.itemName = grade == 0 || kindName.empty() ? std::string("Fists") : kindName;
    }
    r.damage = damageOf(weaponType, kind, grade);

    const double d = r.damage;
    int level = ceilInt(g * 4.5 - 4);
    if (weaponType == "bow") level = level > INT_MAX - 5 ? INT_MAX : level + 5;
    r.itemWeight = ceilInt(d * 0.2);
    r.itemValue = ceilInt(d * (g * (g * 1.25) * 75) * 0.2);
    r.itemLevel = level;
    return r;
}

Value tomeOfKnowledge::getWeaponInfo(std::string_view weaponType, int weaponNum) {
    return weapon(weaponType, weaponNum).toValue();
}

ArmourRecord tomeOfKnowledge::armour(std::string_view armourType, int armourNum) {
    const int grade = gradeOrZero(armourNum, armourType);
    const double g = grade;
    const double modifier = armourModifier(armourType);

    ArmourRecord r;
    r.armourType = std::string(armourType);
    r.armourLevel = grade;
    if (grade > kTopNamedGrade) {
        r.itemName = "Unique";
    } else if (armourType == "helmet") {
        r.itemName = gradeName(helmetNames, grade, "helmetNames", "Unique");
    } else if (armourType == "shield") {
        r.itemName = gradeName(shieldNames, grade, "shieldNames", "Unique");
    } else {
        r.itemName = gradeName(armourNames, grade, "armourNames", "Unique") + " " + lowerCase(armourType);
    }

    r.maxArmour = maxArmourOf(armourType, grade);
    const double a = r.maxArmour;
    const int pricePart = ceilInt(a * 0.33 * (g * 1.5) * modifier);
    r.itemWeight = ceilInt(a * 0.2);
    r.itemLevel = ceilInt(g * 4.5 - 4);
    r.itemValue = pricePart > (INT_MAX - 45) / 12 ? INT_MAX : 45 + 12 * pricePart;
    return r;
}

Value tomeOfKnowledge::getArmourInfo(std::string_view armourType, int armourNum) {
    return armour(armourType, armourNum).toValue();
}

ItemRecord tomeOfKnowledge::joustingItem(int itemNum, int addQty) {
    ItemRecord r;
    r.category = ItemRecord::Category::Jousting;
    r.invType = "jousting";
    r.itemNum = itemNum;
    r.subType = "misc";
    r.flavourText = "None";
    r.currentQty = addQty;
    if (itemNum != 1) return r;

    // The lance: the player's grade, or the next one while the tavern would offer it.
    int l = playerInt("lance", 1);
    if (GlobalVars::currentMenuName == kTavernMenu) l = l == INT_MAX ? l : l + 1;
    const int damage = getLanceDamage(l);
    // Every lance is called a lance, whatever its grade.
    r.itemName = l >= 0 && l < static_cast<int>(lanceNames.size()) ? lanceNames[static_cast<std::size_t>(l)]
                                                                   : std::string("Lance");
    r.subType = "lance";
    r.consumable = true;
    r.description = "Does " + std::to_string(damage) + " damage to armour.";
    r.itemValue = damage > INT_MAX / 15 ? INT_MAX : damage * 15;
    const int lvl = ceilInt(static_cast<double>(l) * 7);
    r.itemLevel = lvl < INT_MIN + 6 ? INT_MIN : lvl - 6;
    return r;
}

Value tomeOfKnowledge::getJoustingItemInfo(int itemNum, int addQty) { return joustingItem(itemNum, addQty).toValue(); }

}  // namespace gld
