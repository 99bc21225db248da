/*
 * Walks the weaponsmith's enchanting pages from A to D and checks what they do to the knight's
 * record, then does the same for a purchase. Each page reads choices left in the shop's fields, so
 * the tests fill in the enchantment, weapon kind and grade between the calls. Page C works out the
 * price and page D takes the stars, so C has to run before D.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/characters/CharacterObject.h"
#include "game/menu/BaseMenu.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/town/WeaponSmithMenu.h"
#include "support/GameLoopTest.h"

using namespace gld;

namespace {

// The enchanting pages, which no control opens, still run as written: the price by the grade
// owned, the stars taken, the kind's and the weapon's enchantment set.
class WeaponSmithEnchantTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        tomeOfKnowledge::setupTome();
        knight = CharacterObject::create(true, "Percival");
        shop = std::static_pointer_cast<WeaponSmithMenu>(BaseMenu::make<WeaponSmithMenu>(ScreenContext{}));
        shop->shopScreen = "intro";
    }
    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<WeaponSmithMenu> shop;
};

TEST_F(WeaponSmithEnchantTest, EnchantingAnOwnedWeaponTakesItsPriceInStars) {
    knight->sword = 3;
    knight->stars = 60;
    shop->showEnchantPageA();
    EXPECT_EQ(shop->shopScreen, "enchantA");
    shop->enchantType = "fire";
    shop->showEnchantPageB();
    EXPECT_EQ(shop->shopScreen, "enchantB");
    shop->enchantWeaponType = "sword";
    shop->enchantWeaponNum = 3;
    shop->showEnchantPageC();
    EXPECT_EQ(shop->shopScreen, "enchantC");
    // Grade 3 costs 60, the knight's whole balance, so page D must accept an exact amount and
    // leave 0.
    EXPECT_EQ(shop->totalEnchantCost, 60);
    shop->showEnchantPageD();
    EXPECT_EQ(knight->stars, 0);
    EXPECT_EQ(knight->swordEnchanted, "fire");
    EXPECT_EQ(knight->weaponEnchanted, "fire");
    EXPECT_EQ(shop->shopScreen, "intro");
}

TEST_F(WeaponSmithEnchantTest, TooFewStarsEnchantNothing) {
    knight->axe = 10;
    // One star short of the grade 10 price. Page C still opens and sets the cost; the refusal
    // comes in page D.
    knight->stars = 659;
    shop->enchantType = "ice";
    shop->enchantWeaponType = "axe";
    shop->enchantWeaponNum = 10;
    shop->showEnchantPageC();
    EXPECT_EQ(shop->totalEnchantCost, 660);
    shop->showEnchantPageD();
    EXPECT_EQ(knight->stars, 659);
    EXPECT_EQ(knight->axeEnchanted, "none");
}

TEST_F(WeaponSmithEnchantTest, ABoughtWeaponIsTheOneFoughtWithAndLosesItsEnchantment) {
    knight->club = 2;
    knight->clubEnchanted = "ice";
    knight->equippedWeapon = "sword";
    knight->sword = 4;
    knight->weapon = 4;
    knight->weaponEnchanted = "fire";
    shop->featuredEquipmentName = "club";
    // The bought grade replaces the owned one even though it is lower, and the active weapon's
    // grade and enchantment follow it. The sword is put aside but keeps its grade 4.
    shop->featuredEquipmentNum = 1;
    shop->acquireItem();
    EXPECT_EQ(knight->club, 1);
    EXPECT_EQ(knight->clubEnchanted, "none");
    EXPECT_EQ(knight->equippedWeapon, "club");
    EXPECT_EQ(knight->weapon, 1);
    EXPECT_EQ(knight->weaponEnchanted, "none");
    EXPECT_EQ(knight->sword, 4);
    // A kind the shop does not sell gives nothing.
    shop->featuredEquipmentName = "lance";
    shop->acquireItem();
    EXPECT_EQ(knight->equippedWeapon, "club");
}

}  // namespace
