#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/tomes/Effects.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"

using gld::Effects;
using gld::Entourage;
using gld::tomeOfKnowledge;
using gld::Value;

namespace {

class FollowerBuffTest : public ::testing::Test {
protected:
    // Once per suite is enough, as the tests here only read from the tome.
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
};

TEST_F(FollowerBuffTest, BuffEntries) {
    struct Case {
        int num;
        const char* name;
        std::string_view state;
        int amount;
        int turns;
        const char* description;
    };
    const Case cases[] = {
        {1, "Perfect Zuvuze", Effects::GIANT, 10, 2, "Your knight will go into beast mode for 2 turns."},
        {2, "Smite", Effects::CHARGE_UP, 1, 2, "Charge up your Smite skill."},
        {3, "Enrage", Effects::ENRAGED, 1, 3, "Enrage your opponent."},
        {4, "Terrify", Effects::TERRIFIED, 1, 3, "Terrify your opponent."},
        {5, "Lucky", Effects::LUCKY, 1, 2, "Your dice rolls are luckier on your next turn!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        // A quantity of 7 is passed on purpose: it must leave no trace, since currentQty is among
        // the fields that have to be absent below. The kind asked for is "buff", but the record
        // calls itself "skill".
        const Value r = tomeOfKnowledge::getItemInfo("buff", c.num, 7);
        EXPECT_EQ(r.get("invType").asString(), "skill");
        EXPECT_EQ(r.get("itemName").asString(), c.name);
        EXPECT_EQ(r.get("subType").asString(), "misc");
        EXPECT_EQ(r.get("effectsStat").asString(), c.state);
        EXPECT_EQ(r.get("effectAmount").asInt(), c.amount);
        EXPECT_EQ(r.get("effectDuration").asInt(), c.turns);
        EXPECT_EQ(r.get("description").asString(), c.description);
        // All five buffs are states, even the first with its amount of 10, so these flags are the
        // same for each row and need no column.
        EXPECT_TRUE(r.get("effectIsBoolean").asBool());
        EXPECT_FALSE(r.get("effectIsPercentage").asBool());
        EXPECT_TRUE(r.get("useOnHero").asBool());
        EXPECT_EQ(r.get("particleEffect").asString(), "none");
        // Buffs never enter an inventory: no quantity, price, shop or special action fields.
        for (const char* absent :
             {"currentQty", "maxQty", "itemLevel", "itemValue", "showInShop", "consumable", "anim", "specialFunction"})
            EXPECT_FALSE(r.has(absent)) << absent;
    }
}

TEST_F(FollowerBuffTest, BuffWithoutEntryIsNothing) {
    // 0 and 6 lie on either side of the five entries. Unlike a real buff, the empty record is not
    // flagged as a state.
    for (int n : {0, 6, -1}) {
        const Value r = tomeOfKnowledge::getBuffItemInfo(n);
        EXPECT_EQ(r.get("itemName").asString(), "Nothing");
        EXPECT_EQ(r.get("effectsStat").asString(), "none");
        EXPECT_EQ(r.get("description").asString(), "Empty.");
        EXPECT_EQ(r.get("flavourText").asString(), "None");
        EXPECT_FALSE(r.get("effectIsBoolean").asBool());
    }
}

TEST_F(FollowerBuffTest, FollowerEntries) {
    // Price has no column because it follows from the level, and the consumable followers are kept
    // in a set below.
    struct Case {
        int num;
        const char* name;
        int level;
        const char* alignment;
        // Compared with showInShop: whether the follower is offered for hire.
        bool hired;
    };
    const Case cases[] = {
        {Entourage::SQUIRE, "The Squire", 1, "Honourable", false},
        {Entourage::ABBOT, "The Abbot", 1, "Honourable", true},
        {Entourage::SCIENTIST, "The Scientist", 2, "Honourable", true},
        {Entourage::COURT_DANDY, "The Court Dandy", 2, "Honourable", true},
        {Entourage::HERALD, "The Herald", 3, "Honourable", true},
        {Entourage::SILVER_STAG, "The Silver Stag", 3, "Honourable", false},
        {Entourage::BARD, "The Bard", 4, "Honourable", false},
        {Entourage::PRIEST, "The Priest", 4, "Honourable", false},
        {Entourage::FAIR_MAIDEN, "The Fair Maiden", 5, "Honourable", false},
        {Entourage::DUKE, "The Duke", 5, "Honourable", false},
        {Entourage::KITTEN, "The Kitten", 6, "Dishonourable", false},
        {Entourage::GLADIATOR, "The Fallen Gladiator", 6, "Dishonourable", false},
        {Entourage::CRUSADER, "The Crusader", 7, "Honourable", false},
        {Entourage::STRONGMAN, "The Strongman", 7, "Dishonourable", false},
        {Entourage::BEAR, "The Bear", 8, "Dishonourable", true},
        {Entourage::ASTRONOMER, "The Astronomer", 8, "Honourable", false},
        {Entourage::WIZARD, "The Wizard", 9, "Dishonourable", false},
        {Entourage::VAMPIRE, "The Vampire", 9, "Dishonourable", false},
        {Entourage::PORTLY_CHILD, "The Portly Child", 10, "Dishonourable", false},
        {Entourage::BAKER, "The Baker", 10, "Honourable", true},
        {Entourage::SPOILT_PRINCESS, "The Spoilt Princess", 10, "Dishonourable", true},
    };
    // The table must have as many rows as maxEntourage, so raising that limit without adding a row
    // stops the test here. The cast avoids comparing a signed with an unsigned number.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(tomeOfKnowledge::maxEntourage));
    // The few followers that are used up, by number. Everyone else in the table must have the flag
    // false.
    const std::set<int> consumable{3, 9, 10, 11};
    std::set<std::string> flavours;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        const Value r = tomeOfKnowledge::getItemInfo("entourage", c.num, 1);
        EXPECT_EQ(r.get("invType").asString(), "entourage");
        EXPECT_EQ(r.get("itemName").asString(), c.name);
        EXPECT_EQ(r.get("subType").asString(), "followe");
        EXPECT_EQ(r.get("itemLevel").asInt(), c.level);
        // The price is 25 for each level, so a follower of level 3 costs 75 and one of level 10
        // costs 250.
        EXPECT_EQ(r.get("itemValue").asInt(), 25 * c.level);
        EXPECT_EQ(r.get("alignment").asString(), c.alignment);
        EXPECT_EQ(r.get("showInShop").asBool(), c.hired);
        EXPECT_EQ(r.get("consumable").asBool(), consumable.count(c.num) == 1);
        EXPECT_EQ(r.get("currentQty").asInt(), 1);
        EXPECT_EQ(r.get("maxQty").asInt(), 1);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix without scanning the rest of the text.
        EXPECT_EQ(r.get("description").asString().rfind("While ", 0), 0u);
        flavours.insert(r.get("flavourText").asString());
    }
    // The set drops duplicates, so its size equals the number of rows only if no two followers
    // share a text. That alone would let a single follower fall back to "None", which the next
    // check rules out.
    EXPECT_EQ(flavours.size(), std::size(cases));
    EXPECT_EQ(flavours.count("None"), 0u);
}

TEST_F(FollowerBuffTest, DescriptionOpenings) {
    // The whole text is compared for these five, whereas the table test looks only at the first
    // word of each description.
    const std::pair<int, const char*> cases[] = {
        {Entourage::SQUIRE,
         "While the Squire is in your entourage he pops up occasionally to provide you with debatably helpful "
         "advice."},
        {Entourage::ABBOT,
         "While the Abbot your entourage he reduces the cost of food and drink at the tavern by half."},
        {Entourage::COURT_DANDY,
         "While The Court Dandy is in your entourage, there is a 50% chance every day you will be provided with gold "
         "from his wealthy estate."},
        {Entourage::CRUSADER,
         "While  the Crusader is in your service, all effects both positive and negative, from the card minigame are "
         "much greater."},
        {Entourage::SPOILT_PRINCESS,
         "While the Spoilt Princess is in your entourage, you will earn two stars at the start of every day."},
    };
    for (const auto& [num, text] : cases)
        EXPECT_EQ(tomeOfKnowledge::getEntourageItemInfo(num).get("description").asString(), text) << num;
}

TEST_F(FollowerBuffTest, FollowerWithoutEntryIsNobody) {
    // 22 is one past the last of the 21 followers, and 0 is one before the first.
    for (int n : {0, 22, -5}) {
        SCOPED_TRACE(n);
        const Value r = tomeOfKnowledge::getEntourageItemInfo(n);
        EXPECT_EQ(r.get("itemNum").asInt(), n);
        EXPECT_EQ(r.get("itemName").asString(), "Nobody");
        EXPECT_EQ(r.get("subType").asString(), "followe");
        EXPECT_EQ(r.get("description").asString(), "None");
        EXPECT_EQ(r.get("itemLevel").asInt(), 1);
        // The price rule holds for the empty record too: level 1 gives 25.
        EXPECT_EQ(r.get("itemValue").asInt(), 25);
        EXPECT_EQ(r.get("alignment").asString(), "Honourable");
        // The empty record is marked as on offer, so code that lists followers for hire has to
        // keep to valid numbers and cannot rely on this flag alone.
        EXPECT_TRUE(r.get("showInShop").asBool());
    }
}

TEST_F(FollowerBuffTest, QuotedFlavourTexts) {
    // The table test only requires the flavour texts to differ from one another. These two samples
    // show that they also belong to the right follower.
    EXPECT_EQ(tomeOfKnowledge::getEntourageItemInfo(Entourage::SQUIRE).get("flavourText").asString(),
              "A young lad learning to be a knight. He has been assigned to you by the King.");
    EXPECT_EQ(tomeOfKnowledge::getEntourageItemInfo(Entourage::KITTEN).get("flavourText").asString(),
              "A stray kitten you rescued from an alleyway.");
}

}  // namespace
