#include <gtest/gtest.h>

#include "game/frontend/ColorPickerMC.h"
#include "game/frontend/CreateCharacterMenu.h"
#include "game/frontend/CreditsMenu.h"
#include "game/frontend/IntroMenu.h"
#include "game/frontend/LoadGameMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/NameCharacterMenu.h"
#include "game/core/GlobalVars.h"

namespace gld {
namespace {

using N = NameCharacterMenu;

// The keys stand in rows of 10, 10, 6 and 4 (letters) or 10 and 4 (digits), 75 apart from x 20,
// the rows 80 apart from y 290.
TEST(NameCharacterKeys, StandInTheirRowsAndColumns) {
    const auto letters = N::keyPlaces(N::lowerAlphabet(), false);
    ASSERT_EQ(letters.size(), 30u);
    struct Case {
        std::size_t key;
        double x, y;
    };
    for (const Case& c : {Case{0, 20, 290}, Case{9, 695, 290}, Case{10, 20, 370}, Case{19, 695, 370}, Case{20, 20, 450},
                          Case{25, 395, 450}, Case{26, 20, 530}, Case{29, 245, 530}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(letters[c.key].x, c.x);
        EXPECT_EQ(letters[c.key].y, c.y);
    }
    const auto digits = N::keyPlaces(N::numerics(), true);
    ASSERT_EQ(digits.size(), 14u);
    EXPECT_EQ(digits[9].y, 290);
    EXPECT_EQ(digits[10].x, 20);
    EXPECT_EQ(digits[13].y, 370);
    EXPECT_EQ(N::upperAlphabet()[26], "abc");
    EXPECT_EQ(N::numerics()[12], "abc");
}

TEST(NameCharacterKeys, NamesAreEditedByCharacterNotByByte) {
    EXPECT_EQ(N::withoutLastChar(""), "");
    EXPECT_EQ(N::withoutLastChar("Bors"), "Bor");
    EXPECT_EQ(N::withoutLastChar("Bjørn"), "Bjør");
    EXPECT_EQ(N::withoutLastChar("Æ"), "");
    EXPECT_EQ(N::charCount("Æthelred"), 8u);
    EXPECT_TRUE(N::isBlank(""));
    EXPECT_TRUE(N::isBlank("   "));
    EXPECT_FALSE(N::isBlank(" a "));
}

TEST(LoadGameRows, HeaderCountsEveryRow) {
    EXPECT_EQ(LoadGameMenu::headerText(0), "You have no saved characters.");
    EXPECT_EQ(LoadGameMenu::headerText(2), "Select a character to load ( 2 saved )");
}

// Button names carry the row index in full decimal; anything else names no row.
TEST(LoadGameRows, ButtonNamesCarryTheirRowIndex) {
    EXPECT_EQ(LoadGameMenu::rowIndex("LC11", "LC"), std::optional<std::size_t>(11));
    EXPECT_EQ(LoadGameMenu::rowIndex("DC0", "DC"), std::optional<std::size_t>(0));
    for (const char* bad : {"LC", "LC-1", "LC1x", "DC3", "LCx", "panel2", "LC99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LoadGameMenu::rowIndex(bad, "LC"));
    }
}

// Damaged rows (wrong types, id 0, fractions, no list) are not drawn.
TEST(LoadGameRows, OnlyRowsWithAWholeIdFromOneAreDrawn) {
    EXPECT_EQ(LoadGameMenu::rowID(Value::array({Value(7), Value("Bors"), Value(2), Value("x")})),
              std::optional<std::int64_t>(7));
    for (const Value& bad :
         {Value::array({Value(0), Value("Nobody")}), Value::array({Value("7")}), Value::array({Value(2.5)}),
          Value::array(), Value("junk"), Value::null(), Value::array({Value(-3)})}) {
        SCOPED_TRACE(bad.toString());
        EXPECT_FALSE(LoadGameMenu::rowID(bad));
    }
}

// Features cycle 1..20, hair 0..50 and beards 0..24, each wrapping at both ends; the features'
// 0 (from Random) steps to 1 or to 20.
TEST(AppearanceSteps, WrapAtBothEnds) {
    using C = CreateCharacterMenu;
    struct Case {
        int value, step, low, top, want;
    };
    for (const Case& c : {Case{20, 1, 1, 20, 1}, Case{1, -1, 1, 20, 20}, Case{0, 1, 1, 20, 1}, Case{0, -1, 1, 20, 20},
                          Case{50, 1, 0, 50, 0}, Case{0, -1, 0, 50, 50}, Case{24, 1, 0, 24, 0}, Case{7, 1, 0, 24, 8}}) {
        SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.step));
        EXPECT_EQ(C::stepped(c.value, c.step, c.low, c.top), c.want);
    }
}

// The palettes are read back from their own bitmaps: a swatch gives its listed colour exactly, a
// gap between swatches gives white, a point off the palette gives nothing; the skin palette is
// read when it is the one shown.
TEST(ColorPicker, ReadsTheShownPaletteBack) {
    std::vector<std::pair<std::string, std::uint32_t>> answers;
    auto picker =
        ColorPickerMC::create([&](const std::string& part, std::uint32_t c) { answers.emplace_back(part, c); }, false);
    picker->askForColor("hair", false);
    EXPECT_EQ(picker->colorAt(24, 24), std::optional<std::uint32_t>(0x1B1B1B));
    EXPECT_EQ(picker->colorAt(56 + 24, 56 + 24), std::optional<std::uint32_t>(0xC8702A));
    EXPECT_EQ(picker->colorAt(52, 10), std::optional<std::uint32_t>(0xFFFFFF));
    EXPECT_FALSE(picker->colorAt(-5, 10));
    EXPECT_FALSE(picker->colorAt(10, 5000));
    picker->askForColor("features", true);
    EXPECT_EQ(picker->colorAt(2 * 56 + 24, 2 * 56 + 24), std::optional<std::uint32_t>(0xE6BFA0));
    auto barber = ColorPickerMC::create(nullptr, true);
    barber->askForColor("hair", false);
    EXPECT_EQ(barber->colorAt(2 * 56 + 24, 56 + 24), std::optional<std::uint32_t>(0xE0307A));
    picker->killMe();
    barber->killMe();
}

// Only a stored 2 draws page 2; anything else (a damaged or missing part) draws page 1.
TEST(IntroPages, PageOfAPartAndItsTexts) {
    for (const auto& [part, page] :
         {std::pair{1, 1}, std::pair{2, 2}, std::pair{0, 1}, std::pair{3, 1}, std::pair{-2, 1}})
        EXPECT_EQ(IntroMenu::pageOf(part), page) << part;
    EXPECT_EQ(IntroMenu::initialOf(1), "W");
    EXPECT_EQ(IntroMenu::initialOf(2), "T");
    const std::string one = IntroMenu::textOf(1, "Bors");
    EXPECT_EQ(one.rfind("...", 0), 0u);
    EXPECT_NE(one.find("Bors"), std::string::npos);
    const std::string two = IntroMenu::textOf(2, "Bors");
    EXPECT_NE(two.find("\n\n"), std::string::npos);
    EXPECT_NE(two.find('\''), std::string::npos);
}

TEST(FrontEndTexts, VersionLines) {
    GlobalVars::gameVersion = "1.1.0.0";
    GlobalVars::gameProfile = "web";
    EXPECT_EQ(MainMenu::versionText(), "Version 1.1.0.0 web");
    EXPECT_EQ(CreditsMenu::versionText(), "Version 1.1.0.0");
}

}  // namespace
}  // namespace gld
