/*
 * Checks the button name table from both sides. The first test walks the whole table and compares
 * each value with one computed from its constant, or with a listed exception, while sets catch
 * duplicates. The second spells out a few entries by hand and also tries the look-up by constant
 * name, including names it must refuse.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "game/core/ButtonName.h"

namespace gld {
namespace {

// The constant's words in lower camel case: "QUICK_ATTACK_MELEE" -> "quickAttackMelee".
std::string lowerCamel(std::string_view constant) {
    // An underscore is dropped and only marks the next letter as a word start. The check for an
    // empty result keeps a leading underscore from giving a capital first letter, so "_A_B"
    // becomes "aB".
    std::string out;
    bool wordStart = false;
    for (char c : constant) {
        if (c == '_') {
            wordStart = true;
            continue;
        }
        // toupper and tolower are undefined for negative values other than EOF, and a plain char
        // can be negative, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        out += static_cast<char>(wordStart && !out.empty() ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    return out;
}

TEST(ButtonNameTest, EveryValueIsItsConstantInLowerCamelCaseSaveTheIconFrameLabels) {
    // The icon art's frame labels that do not follow the rule.
    const std::map<std::string, std::string> labels = {
        {"VIEW_EQUIPMENT_INV", "equipmentInv"},
        {"VIEW_BATTLE_INV", "battleInv"},
        {"VIEW_ENTOURAGE_INV", "entourageInv"},
        {"BUY_BREASTPLATE", "buyBreastPlate"},
        {"BUY_SHOULDERGUARD", "buyShoulderGuard"},
        {"BUY_POTIONS", "buyPotion"},
        {"BUY_AMULETS", "buyAmulet"},
        {"BUY_FIREWORKS", "buyFirework"},
        {"MAGIC_CUPS", "magicCup"},
    };
    std::set<std::string> constants, values;
    std::size_t labelled = 0;
    for (const auto& e : ButtonName::all()) {
        const std::string constant(e.constant);
        const auto label = labels.find(constant);
        const std::string expected = label != labels.end() ? label->second : lowerCamel(constant);
        labelled += label != labels.end();
        EXPECT_EQ(e.value, expected) << constant;
        EXPECT_TRUE(constants.insert(constant).second) << "constant twice: " << constant;
        EXPECT_TRUE(values.insert(std::string(e.value)).second) << "value twice: " << e.value;
    }
    // Constants are unique, so equal counts mean that each exception was met once; a label whose
    // constant was renamed or removed would fail here.
    EXPECT_EQ(labelled, labels.size());
    EXPECT_EQ(ButtonName::all().size(), 91u);
    EXPECT_EQ(ButtonName::all().front().constant, "LEFT");
    EXPECT_EQ(ButtonName::all().back().constant, "MAGIC_CUPS");
}

TEST(ButtonNameTest, ConstantsAndLookUpAgreeWithTheCharacterSheetPageIds) {
    struct Case {
        const char* constant;
        std::string_view value;
        const char* expected;
    } cases[] = {
        // The sheet's page ids equal these values...
        {"VIEW_EQUIPMENT_INV", ButtonName::VIEW_EQUIPMENT_INV, "equipmentInv"},
        {"VIEW_BATTLE_INV", ButtonName::VIEW_BATTLE_INV, "battleInv"},
        {"VIEW_ENTOURAGE_INV", ButtonName::VIEW_ENTOURAGE_INV, "entourageInv"},
        {"MISC", ButtonName::MISC, "misc"},
        // ...but its first and last pages "Stats" and "Settings" are capitalised, the names are not.
        {"STATS", ButtonName::STATS, "stats"},
        {"SETTINGS", ButtonName::SETTINGS, "settings"},
        {"CHARGE_UP_ONE", ButtonName::CHARGE_UP_ONE, "chargeUpOne"},
        {"EMPTY_BUTTON", ButtonName::EMPTY_BUTTON, "emptyButton"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.constant;
        EXPECT_EQ(ButtonName::valueOf(c.constant), std::optional<std::string_view>(c.expected)) << c.constant;
    }
    // The look-up is exact and takes the constant, not the value: "left" is the value of LEFT, and
    // the last two are singular forms of MAGIC_CUPS and BUY_POTIONS.
    for (const char* unknown : {"", "left", "MAGIC_CUP", "BUY_POTION"})
        EXPECT_FALSE(ButtonName::valueOf(unknown).has_value()) << unknown;
}

}  // namespace
}  // namespace gld
