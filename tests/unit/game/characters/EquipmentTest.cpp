// Inventories by kind, armour sums, hits, breaks and repairs, and the weapon in hand.
#include <map>

#include "CharacterTestSupport.h"
#include "game/tomes/Entourage.h"

namespace gld {
namespace {

using testing::CharacterTest;
using testing::FakeFigure;
using testing::TraceCapture;

// The item number and quantity at each position of a list ("-" for an empty one), up to `upTo`.
std::string positions(const Value& list, std::size_t upTo) {
    std::string out;
    // The limit is inclusive, so upTo = 7 prints eight positions.
    for (std::size_t i = 0; i <= upTo; ++i) {
        const Value p = list.at(i);
        out += p.isObject()
                   ? std::to_string(p.get("itemNum").toInt()) + "x" + std::to_string(p.get("currentQty").toInt())
                   : std::string("-");
        // Spaces go only between entries, so each leading empty position takes exactly two
        // characters; the removal test relies on this when it cuts the text.
        out += i < upTo ? " " : "";
    }
    return out;
}

// One list holds both parts of an inventory: positions 0 to 4 are the equipped bar and the
// backpack starts at 5. Most of the numbers in these tests follow from that split.
class Inventory : public CharacterTest {};

TEST_F(Inventory, APlayersNewItemsGoToTheBackpackAndStacksGrowWhereverTheySit) {
    const auto k = newKnight();
    k->addInvItem("battle", 1, 2);
    k->addInvItem("battle", 1, 3);
    // The first item lands at position 5 and the second call adds to that stack, 2 + 3, without
    // taking a new position.
    EXPECT_EQ(positions(k->battleInventory, 7), "- - - - - 1x5 - -");

    // setAt places stacks directly, since addInvItem would never put a player's new item in the
    // equipped bar.
    k->battleInventory.setAt(0, battleItem(2, 1));
    k->battleInventory.setAt(7, battleItem(2, 4));
    k->addInvItem("battle", 2, 1);  // both stacks of it grow, the equipped one too
    k->addInvItem("battle", 201, 1);
    // Item 2 goes from 1 to 2 and from 4 to 5. Item 201 takes position 6, the first free one
    // behind item 1.
    EXPECT_EQ(positions(k->battleInventory, 7), "2x2 - - - - 1x5 201x1 2x5");

    // Followers too; the squire is the one who always stands first.
    k->addInvItem("entourage", Entourage::HERALD, 1);
    EXPECT_EQ(positions(k->entourageInventory, 5), "1x1 - - - - 5x1");
}

// For an opponent the search for a free position starts at 0, so what he is given is ready for
// use. His entourage also begins with the squire.
TEST_F(Inventory, AnOpponentsItemsFillHisEquippedBarFirst) {
    newKnight();
    const auto o = newOpponent(false);
    o->addInvItem("battle", 3, 1);
    o->addInvItem("battle", 204, 2);
    EXPECT_EQ(positions(o->battleInventory, 2), "3x1 204x2 -");
    EXPECT_EQ(positions(o->entourageInventory, 1), "1x1 -");
}

// The 10, 6 and 8 item numbers make 24 different kinds, one for each backpack position from 5 to
// 28.
TEST_F(Inventory, AFullBackpackRefusesANewKindButStillRaisesAStack) {
    const auto k = newKnight();
    std::vector<int> items;
    for (int n = 1; n <= 10; ++n) items.push_back(n);
    for (int n = 101; n <= 106; ++n) items.push_back(n);
    for (int n = 201; n <= 208; ++n) items.push_back(n);
    for (int n : items) k->addInvItem("battle", n, 1);
    ASSERT_EQ(k->getUsedInventorySpace("battle"), 24);
    // Free space is the slot maximum less the five bar positions less what is used, 28 - 5 - 24 =
    // -1. A full backpack therefore gives -1 and not 0.
    EXPECT_EQ(k->getFreeInventorySpace("battle"), -1);

    k->addInvItem("battle", 209, 1);
    EXPECT_EQ(k->hasInvItem("battle", 209), 0);
    // Positions 0 to 28 make 29 entries, and the refused item must not lengthen the list.
    EXPECT_EQ(k->battleInventory.length(), 29u);
    k->addInvItem("battle", 208, 2);
    EXPECT_EQ(k->hasInvItem("battle", 208), 3);
}

// The amount is taken from every stack of the item, not shared among them. With 2 and 6 held and 5
// removed, the first would fall to -3 and is emptied, and the second keeps 1.
TEST_F(Inventory, RemovingEmptiesAStackAndNeverLeavesANegativeCount) {
    struct Case {
        int held, removed;
        const char* after;
    };
    const Case cases[] = {{1, 1, "- 4x1"}, {2, 5, "- 4x1"}, {3, 1, "4x2 4x1"}};
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->battleInventory.setAt(5, battleItem(4, c.held));
        // Holding one more than is removed, this stack must end at exactly 1 in each case, which
        // shows that it lost the full amount too.
        k->battleInventory.setAt(6, battleItem(4, c.removed + 1));
        k->removeInvItem("battle", 4, c.removed);
        // The five empty bar positions print as ten characters, so the cut leaves only positions 5
        // and 6.
        EXPECT_EQ(positions(k->battleInventory, 6).substr(10), c.after) << c.held << " - " << c.removed;
    }
    const auto k = newKnight();
    k->addInvItem("battle", 9, 1);
    k->removeInvItem("battle", 9);
    EXPECT_EQ(k->hasInvItem("battle", 9), 0);
}

// A position counts only if it is below the number of usable slots and inside the bar. When a
// subtype is given it decides the match instead of the number, which is why 999, carried by
// nobody, still finds the three potions.
TEST_F(Inventory, OnlyUsableEquippedSlotsCountAsEquipped) {
    struct Case {
        int slots;
        int n;
        const char* subType;
        int quantity;
    };
    const Case cases[] = {
        {1, 2, "", 3},                                   // the potion in position 0
        {1, 201, "", 0},                                 // the firework sits in a slot not yet usable
        {2, 201, "", 4},         {1, 999, "potion", 3},  // any potion will do
        {1, 999, "firework", 0}, {2, 999, "firework", 4},
        {50, 6, "", 0},  // the bar ends at position 4, whatever the count says
        {0, 2, "", 0},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->battleInventory.setAt(0, battleItem(2, 3));
        k->battleInventory.setAt(1, battleItem(201, 4));
        // Position 5 is the first of the backpack, just past the bar, and catches a search that
        // trusts the slot count of 50.
        k->battleInventory.setAt(5, battleItem(6, 1));
        k->maxBattleEquippedSlots = c.slots;
        EXPECT_EQ(k->hasEquippedItem("battle", c.n, c.subType), c.quantity) << c.slots << " " << c.n << c.subType;
    }
    const auto k = newKnight();
    k->battleInventory.setAt(0, battleItem(2, 3));
    k->battleInventory.setAt(1, battleItem(201, 0));  // an empty stack is not carried
    k->battleInventory.setAt(2, battleItem(205, 1));
    k->maxBattleEquippedSlots = 3;
    // The numbers come in position order, and the stack with quantity 0 is left out.
    EXPECT_EQ(k->getAllEquippedItems("battle"), (std::vector<int>{2, 205}));
    EXPECT_TRUE(k->hasEquippedSomething("battle"));
    EXPECT_FALSE(k->hasEquippedSomething("jousting"));
    EXPECT_EQ(k->hasEquippedItem("entourage", Entourage::SQUIRE), 1);
}

TEST_F(Inventory, SpaceIsCountedOverTheBackpack) {
    const auto k = newKnight();
    EXPECT_EQ(k->getFreeInventorySpace("battle"), 23);     // one less than the empty positions
    EXPECT_EQ(k->getFreeInventorySpace("entourage"), 23);  // the squire stands outside the backpack
    EXPECT_EQ(k->hasEntourage(), 1);
    k->addInvItem("battle", 1, 1);
    k->addInvItem("battle", 2, 1);
    k->battleInventory.setAt(0, battleItem(3, 1));
    // Item 3 sits in the bar at position 0, so only the two backpack stacks are counted, and 28 -
    // 5 - 2 leaves 21 free.
    EXPECT_EQ(k->getUsedInventorySpace("battle"), 2);
    EXPECT_EQ(k->getFreeInventorySpace("battle"), 21);
    EXPECT_TRUE(k->hasInventory());
    // The item number comes first here and the inventory kind second, the reverse of the other
    // calls.
    EXPECT_EQ(k->getInvInfo(2, "battle", "itemName").toString(), "Medium Healing Potion");
}

// The kind is a string from which the field name is put together, so "battle" leads to
// maxBattleEquippedSlots. Renaming such a field breaks the lookup without a compile error.
TEST_F(Inventory, KindsAndSlotCountsAreReachedByTheirBuiltNames) {
    const auto k = newKnight();
    ASSERT_TRUE(k->setField("maxBattleEquippedSlots", Value(3)));
    ASSERT_TRUE(k->setField("maxJoustingInventorySlots", Value(2)));
    EXPECT_EQ(k->getMaxEquippedSpace("battle"), 3);
    EXPECT_EQ(k->getMaxInventorySpace("jousting"), 2);
    EXPECT_EQ(k->getMaxInventorySpace("entourage"), 28);

    // The jousting list now ends at position 2: a player's backpack there has no room.
    k->addInvItem("jousting", 1, 1);
    EXPECT_EQ(k->hasInvItem("jousting", 1), 0);

    // An inventory kind that does not exist holds nothing and takes nothing.
    TraceCapture trace;
    k->addInvItem("sword", 1, 1);
    EXPECT_EQ(k->hasInvItem("sword", 1), 0);
    EXPECT_EQ(k->getMaxEquippedSpace("sword"), 0);
    // Asking for an unknown kind must not create its list either.
    EXPECT_FALSE(k->getField("swordInventory"));
}

// Null stands for no list at all, as a loaded record may have it. Queries and the recomputing of
// stats must cope with it, and the first item makes a list with the usual layout, so it lands at
// position 5.
TEST_F(Inventory, AMissingListIsMadeAfreshWhenAnItemArrives) {
    const auto k = newKnight();
    ASSERT_TRUE(k->setField("battleInventory", Value::null()));
    EXPECT_EQ(k->hasInvItem("battle", 3), 0);
    EXPECT_FALSE(k->hasInventory());
    k->getCurrentStats(false);
    k->addInvItem("battle", 3, 2);
    EXPECT_EQ(positions(k->battleInventory, 5), "- - - - - 3x2");
}

class Armour : public CharacterTest {
protected:
    // Sets the current armour of the named pieces and makes the total agree, since the record
    // keeps that sum separately. Pieces not named keep what they had but are left out of the
    // total, so it suits a knight whose other pieces are at 0.
    static void wear(CharacterObject& k, const std::map<std::string, int>& armour) {
        for (const auto& [piece, amount] : armour) ASSERT_TRUE(k.setField(piece + "CurrentArmour", Value(amount)));
        k.currentArmour = 0;
        for (const auto& [piece, amount] : armour) k.currentArmour += amount;
    }
};

// A legend's helmet 11 is looked up as grade 3 and his breastplate 25 as grade 17, eight lower in
// both cases. His helmet 10 and boot 11 keep their own grade, as does a helmet 11 worn by a knight
// who is no legend.
TEST_F(Armour, MaximaComeFromTheCatalogueAndALegendsOwnPiecesCountLower) {
    struct Case {
        const char* piece;
        int level;
        bool legend;
        int catalogueLevel;  // the grade the catalogue is asked for
    };
    const Case cases[] = {
        {"breastplate", 1, false, 1},   {"shield", 1, false, 1},       {"helmet", 1, false, 1},
        {"cape", 1, false, 1},          {"boot", 1, false, 1},         {"gauntlet", 1, false, 1},
        {"shoulderguard", 1, false, 1}, {"helmet", 11, true, 3},  // a legend's own helmet
        {"helmet", 11, false, 11},      {"breastplate", 25, true, 17}, {"boot", 11, true, 11},
        {"helmet", 10, true, 10},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->zuvuzeOfLegend = c.legend;
        ASSERT_TRUE(k->setField(c.piece, Value(c.level)));
        const int max =
            static_cast<int>(tomeOfKnowledge::getArmourInfo(c.piece, c.catalogueLevel).get("maxArmour").toInt());
        // Without this, a catalogue entry that was not found could give 0 on both sides and pass.
        EXPECT_GT(max, 0);
        // Only one piece is worn, so the returned total equals that piece's maximum; the call also
        // stores it in the piece's own MaxArmour field.
        EXPECT_EQ(k->getArmourStats(true), max) << c.piece << " " << c.level;
        EXPECT_EQ(field(*k, std::string(c.piece) + "MaxArmour").toInt(), max);
    }
    // The pieces whose modifiers are beyond doubt: a helmet 11 is as strong as a helmet 3.
    const auto legend = newKnight();
    legend->zuvuzeOfLegend = true;
    legend->helmet = 11;
    legend->breastplate = 2;
    // 51 for the helmet and 57 for the breastplate, written out so that the check does not rest on
    // the catalogue lookup alone.
    EXPECT_EQ(legend->getArmourStats(true), 51 + 57);

    const auto k = newKnight();
    k->breastplate = k->boot = k->gauntlet = k->helmet = k->shoulderguard = k->shield = k->cape = 1;
    k->getCurrentStats(false);
    int sum = 0;
    for (const char* piece : {"breastplate", "boot", "gauntlet", "helmet", "shoulderguard", "shield", "cape"})
        sum += static_cast<int>(tomeOfKnowledge::getArmourInfo(piece, 1).get("maxArmour").toInt());
    EXPECT_EQ(k->maxArmour, sum);
    // Pieces just put on count as whole, even though the stats were recomputed with false.
    EXPECT_EQ(k->currentArmour, sum);
}

// Armour takes the hit first and only the rest reaches health: 25 against 5 + 5 leaves 15, so 35
// falls to 20. The return value tells whether health was touched. A hit that meets armour costs
// one point of repair quality however many pieces it wears down, while a bypassing hit, or one on
// a bare knight, costs none.
TEST_F(Armour, HitsAreSpentOnArmourBeforeHealth) {
    struct Case {
        const char* what;
        std::map<std::string, int> armour;
        int amount;
        bool bypass;
        bool healthHit;
        int health, armourLeft, quality;
    };
    const std::map<std::string, int> all20{{"breastplate", 20},   {"boot", 20},   {"gauntlet", 20}, {"helmet", 20},
                                           {"shoulderguard", 20}, {"shield", 20}, {"cape", 20}};
    const Case cases[] = {
        {"absorbed", all20, 30, false, false, 35, 110, 99},
        {"exactly emptied", {{"helmet", 10}}, 10, false, false, 35, 0, 99},
        {"overflow", {{"cape", 5}, {"boot", 5}}, 25, false, true, 20, 0, 99},
        {"bypassed", all20, 12, true, true, 23, 140, 100},
        {"no armour", {}, 7, false, true, 28, 0, 100},
        {"nothing", {}, 0, false, false, 35, 0, 100},
    };
    for (const Case& c : cases) {
        // The outcome in totals must be the same whichever way the dice fall, so each case is
        // repeated with five seeds.
        for (int seed = 1; seed <= 5; ++seed) {
            const auto k = newKnight();
            wear(*k, c.armour);
            // Seeded after the knight is made, so that the seed governs the hit and not his
            // creation.
            Random::seedAll(static_cast<std::uint64_t>(seed));
            EXPECT_EQ(k->takeDamage(c.amount, c.bypass), c.healthHit) << c.what;
            EXPECT_EQ(k->currentHealth, c.health) << c.what;
            EXPECT_EQ(k->currentArmour, c.armourLeft) << c.what;
            EXPECT_EQ(k->repairQuality, c.quality) << c.what;
            EXPECT_TRUE(k->isAlive) << c.what;
        }
    }
}

// Each piece maps to the bones thrown, in this order. The boot takes the shinguards with it and
// the breastplate the belt.
TEST_F(Armour, ABrokenPieceFallsOffTheFigure) {
    struct Case {
        const char* piece;
        std::vector<std::string> bones;
    };
    const Case cases[] = {
        {"breastplate", {"breastplate", "belt"}},
        {"shoulderguard", {"Rshoulderguard", "Lshoulderguard"}},
        {"gauntlet", {"Rgauntlet", "Lgauntlet"}},
        {"boot", {"Rboot", "Lboot", "Rshinguard", "Lshinguard"}},
        {"helmet", {"helmet"}},
        {"shield", {"shield"}},
        {"cape", {"cape"}},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        // The test keeps its own pointer to the figure, because the record does not keep it alive.
        const auto figure = std::make_shared<FakeFigure>();
        k->myCharacter = figure;
        const std::string current = std::string(c.piece) + "CurrentArmour";
        wear(*k, {{c.piece, 10}});

        // A hit that leaves something of the piece breaks nothing.
        EXPECT_EQ(k->armourDamaged(c.piece, current, 4, false), 0);
        EXPECT_TRUE(field(*k, std::string(c.piece) + "Undamaged").asBool());
        EXPECT_TRUE(figure->thrown.empty());

        // After the first hit 6 of the 10 are left, so 1000 - 6 = 994 comes back as damage still
        // to be dealt.
        EXPECT_EQ(k->armourDamaged(c.piece, current, 1000, false), 994);
        EXPECT_EQ(field(*k, current).toInt(), 0);
        EXPECT_FALSE(field(*k, std::string(c.piece) + "Undamaged").asBool());
        std::vector<std::string> expected;
        // The fake marks a bone hidden when isVisible is false, which shows that the last argument
        // of armourDamaged is passed on.
        for (const auto& b : c.bones) expected.push_back(b + "/" + c.piece + " (hidden)");
        EXPECT_EQ(figure->thrown, expected) << c.piece;

        // Once empty the piece takes nothing more.
        EXPECT_EQ(k->armourDamaged(c.piece, current, 5), -1);
    }
}

TEST_F(Armour, AFigureThatHasGoneIsNotReached) {
    const auto k = newKnight();
    {
        const auto figure = std::make_shared<FakeFigure>();
        k->myCharacter = figure;
    }
    wear(*k, {{"helmet", 3}});
    // The hit of 3 empties the helmet exactly, so the breaking step does run, with the figure
    // already destroyed at the end of the block. The piece must still be marked as broken.
    EXPECT_EQ(k->armourDamaged("helmet", "helmetCurrentArmour", 3), 0);
    EXPECT_FALSE(k->helmetUndamaged);
}

// The field is reached by name, so the name has to be checked before anything is subtracted.
// characterLevel is a real number field and would otherwise drop from 7 to 4. Both the piece and
// the field must be valid.
TEST_F(Armour, ANameThatIsNoPieceIsRefused) {
    const auto k = newKnight();
    k->characterLevel = 7;
    TraceCapture trace;
    EXPECT_EQ(k->armourDamaged("helmet", "characterLevel", 3), -1);
    EXPECT_EQ(k->armourDamaged("hat", "helmetCurrentArmour", 3), -1);
    EXPECT_EQ(k->characterLevel, 7);
    EXPECT_TRUE(trace.mentions("no armour piece"));
}

// In the joust a mortal hit leaves health at 35 rather than at 0, and the call still returns true.
// Elsewhere a hit equal to his health kills, and 34 leaves him alive with 1.
TEST_F(Armour, AMortalHitKillsEverywhereButInTheJoust) {
    struct Case {
        const char* menu;
        int amount;
        int health;
        bool alive;
    };
    const Case cases[] = {
        {"", 100, 0, false}, {"JoustMenu", 100, 35, true}, {"TownMenu", 35, 0, false}, {"", 34, 1, true}};
    for (const Case& c : cases) {
        GlobalVars::currentMenuName = c.menu;
        const auto k = newKnight();
        EXPECT_TRUE(k->takeDamage(c.amount));
        EXPECT_EQ(k->currentHealth, c.health) << c.menu << " " << c.amount;
        EXPECT_EQ(k->isAlive, c.alive) << c.menu << " " << c.amount;
    }
}

TEST_F(Armour, RepairsRestoreTheirShareAndPutBrokenPiecesBack) {
    const auto k = newKnight();
    k->breastplate = 2;
    k->shield = 1;
    k->getCurrentStats(true);
    ASSERT_EQ(k->breastplateCurrentArmour, 57);
    ASSERT_EQ(k->shieldCurrentArmour, 23);
    // Whole armour costs nothing; the extra 1 in the price applies only when something is missing.
    EXPECT_EQ(k->getRepairCost(), 0);

    wear(*k, {{"breastplate", 0}, {"shield", 0}});
    // Set by hand, since wear() changes only the amounts and not the marks for broken pieces.
    k->breastplateUndamaged = k->shieldUndamaged = k->shinguardUndamaged = false;
    k->repairQuality = 60;
    EXPECT_EQ(k->getRepairCost(), 3201);  // ceil(80 × 40) + 1
    k->repairArmour();
    // Each piece is cut to a whole number on its own: 60% of 57 is 34.2 and of 23 is 13.8, giving
    // 34 and 13. The total is the sum of the cut values, 47, where 60% of 80 would be 48.
    EXPECT_EQ(k->breastplateCurrentArmour, 34);
    EXPECT_EQ(k->shieldCurrentArmour, 13);
    EXPECT_EQ(k->currentArmour, 47);
    EXPECT_TRUE(k->breastplateUndamaged && k->shieldUndamaged && k->shinguardUndamaged);
    EXPECT_EQ(k->repairQuality, 60);

    // With true the quality goes back to 100 first in effect, so the pieces return to their full
    // 57 and 23.
    k->repairArmour(true);
    EXPECT_EQ(k->currentArmour, 80);
    EXPECT_EQ(k->repairQuality, 100);

    k->shieldCurrentArmour = 22;
    k->currentArmour = 79;
    // One point is missing but no quality, so the product is 0 and only the added 1 remains.
    EXPECT_EQ(k->getRepairCost(), 1);
}

class Weapons : public CharacterTest {};

// The highest level wins. On a tie the sword comes before the others and the club before the bow,
// and a knight who owns nothing gets a sword of level 0.
TEST_F(Weapons, WithNothingInHandTheBestWeaponOwnedIsTaken) {
    struct Case {
        int sword, axe, club, bow;
        const char* kind;
        int level;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "sword", 0}, {2, 3, 1, 0, "axe", 3},  {3, 3, 3, 3, "sword", 3},
        {0, 0, 0, 5, "bow", 5},   {1, 0, 2, 2, "club", 2},
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->sword = c.sword;
        k->axe = c.axe;
        k->club = c.club;
        k->bow = c.bow;
        k->checkHasWeapon();
        EXPECT_EQ(*k->equippedWeapon, "club") << "a weapon in hand is kept";
        // The choice is made only when the hand is empty, and empty means no value at all, not an
        // empty string.
        k->equippedWeapon.reset();
        k->getCurrentStats(false);
        EXPECT_EQ(k->equippedWeapon.value_or("null"), c.kind);
        EXPECT_EQ(k->weapon, c.level);
    }
}

// For the sword of level 10 this is 248 + 5 + 2 = 255, and for a new knight's club 5 + 1 + 2 = 8.
TEST_F(Weapons, DamageIsTheWeaponsPlusStrengthPlusTwo) {
    struct Case {
        const char* kind;
        int level, strength;
        int weaponDamage, damage;
    };
    const Case cases[] = {
        {"club", 0, 1, 5, 8}, {"sword", 10, 5, 248, 255}, {"sword", 3, 1, 27, 30}, {"lance", 1, 1, 3, 6}};
    for (const Case& c : cases) {
        const auto k = newKnight();
        k->equippedWeapon = c.kind;
        k->weapon = c.level;
        // Strength is set through its base value, since getCurrentStats works out the current one
        // from it.
        k->baseStrength = c.strength;
        k->getCurrentStats(false);
        EXPECT_EQ(k->weaponDamage, c.weaponDamage) << c.kind << c.level;
        EXPECT_EQ(k->damage, c.damage) << c.kind << c.level;
    }
}

TEST_F(Weapons, SwitchingToTheBackupTakesItsLevelAndEnchantment) {
    const auto k = newKnight();
    k->equippedWeapon = "bow";
    k->weapon = 4;
    k->switchToBackupWeapon();  // none set: fists, as a club
    EXPECT_EQ(*k->equippedWeapon, "club");
    EXPECT_EQ(k->weapon, 0);
    // The switch is no exchange: the bow does not become the backup, which now reads "club" like
    // the hand.
    EXPECT_EQ(*k->backupEquippedWeapon, "club");

    k->backupEquippedWeapon = "sword";
    k->backupEquippedWeaponNum = 3;
    // The enchantment is kept per kind of weapon, so the sword's is the one expected in hand after
    // the switch.
    k->swordEnchanted = "fire";
    k->switchToBackupWeapon();
    EXPECT_EQ(*k->equippedWeapon, "sword");
    EXPECT_EQ(k->weapon, 3);
    EXPECT_EQ(k->weaponEnchanted, "fire");
    // The damage of a level-3 sword shows that the switch recomputes the stats by itself.
    EXPECT_EQ(k->weaponDamage, 27);

    TraceCapture trace;
    // A kind that does not exist has no enchantment to look up, so "none" is used and the name is
    // written to the trace.
    k->backupEquippedWeapon = "banana";
    k->switchToBackupWeapon();
    EXPECT_EQ(k->weaponEnchanted, "none");
    EXPECT_TRUE(trace.mentions("banana"));
}

}  // namespace
}  // namespace gld
