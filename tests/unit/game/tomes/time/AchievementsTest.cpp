/*
 * Checks the achievement table from several sides: the ids and their order, the exact wording, the
 * reading of an entry as a script value, and what remains when the texts file is missing or
 * faulty. The wording is shared state that loadTexts() refills, so the tests that go through
 * titles and texts in bulk load it first. The last test points the asset root at a temporary
 * folder, and so loads the usual file again before it ends, leaving good texts for whatever runs
 * next in the same process.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TomeTestSupport.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/tomeOfZuvuzes.h"

namespace gld {
namespace {

using testing::TempAssetRoot;
using testing::TraceCapture;

// Walks the table once, comparing each id with the one before it. The size check is an ASSERT
// because the counts below it mean nothing for a table of another length.
TEST(Achievements, IdsRunInTableOrderAndTheTwoCupScoresShareOne) {
    const auto& all = Achievements::all();
    ASSERT_EQ(all.size(), 178u);
    std::set<int> ids;
    int previous = 0;
    for (const auto& e : all) {
        // An id may repeat the previous one or be one higher: after 168 both 168 and 169 pass,
        // while 167 and 170 fail. Gaps and backward steps are therefore caught at the entry that
        // causes them. With previous starting at 0, the first id could be 0 or 1; the check on the
        // smallest id below settles it as 1.
        EXPECT_GE(e.id(), previous) << e.name();
        EXPECT_LE(e.id(), previous + 1) << e.name();
        previous = e.id();
        ids.insert(e.id());
    }
    // 178 entries with 177 different ids leave room for exactly one shared id, which the
    // GOURD_SCORE lines below pin to 168.
    EXPECT_EQ(ids.size(), 177u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 177);
    EXPECT_EQ(Achievements::GOURD_SCORE_50.id(), 168);
    EXPECT_EQ(Achievements::GOURD_SCORE_100.id(), 168);
    EXPECT_EQ(Achievements::GOURD_SCORE_250.id(), 169);
    EXPECT_EQ(Achievements::NOBLE_DEEDS_250.id(), 177);
}

// Compares whole strings, punctuation included. COMPLETE_GAME and ANVIL, for instance, have no
// full stop at the end of their texts, and adding one would fail here. A change of wording in the
// texts file has to be made in this table too.
TEST(Achievements, TheFixedTitlesAndTextsStandExactlyAsTheGameShowsThem) {
    ASSERT_TRUE(Achievements::loadTexts());
    struct Case {
        Achievements::Entry entry;
        int id;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {Achievements::CATCH_10_FISH, 1, "Cod Ordinary", "Catch 10 Fish from the lake."},
        {Achievements::EAT_10_MEALS, 5, "Nacho Theory", "Eat 10 meals."},
        {Achievements::EAT_100_MEALS, 6, "Food Enthusiast", "Eat 100 meals."},
        {Achievements::EAT_500_MEALS, 7, "Hero of the Dish", "Eat 500 meals."},
        {Achievements::SURVIVE_ONE_WEEK, 8, "I Am Not A Tourist, You Know!", "Surive your first week in the town."},
        {Achievements::SURVIVE_ONE_MONTH, 9, "Village Local", "Spend a whole month in the town."},
        {Achievements::SURVIVE_ONE_YEAR, 10, "Pillar of the Community", "Spend a whole year in the town."},
        {Achievements::EAT_FAVOURITE_FOOD, 11, "Home Cooking", "Discover and consume your characters favourite food."},
        {Achievements::EAT_ALLERGIC_FOOD, 12, "That Was Not Chicken", "Eat a food your character is allergic to."},
        {Achievements::GET_FIRST_CASTLE_PIECE, 16, "Home Is Where The Heart Is", "Start building your castle."},
        {Achievements::GET_LAST_CASTLE_PIECE, 17, "Lord of the Manor", "Complete the building of your castle."},
        {Achievements::STEAL_SOMETHING, 43, "Five Finger Discount", "Steal an item from any shop."},
        {Achievements::STEAL_10_THINGS, 44, "A Thief In the Night", "Steal 10 items from any shop."},
        {Achievements::STEAL_50_THINGS, 45, "Kleptomaniac", "Steal 50 items from any shop."},
        {Achievements::DAPPER_GENT, 48, "Dapper Gent", "Get restyled at the tavern hairdresser."},
        {Achievements::TOTAL_ACHIEVEMENTS_10, 102, "High Achiever", "Your character has earnt ten achievements."},
        {Achievements::NO_DEATHS_LEVEL_10, 113, "Rather Hard To Kill", "Reach level 10 without dying."},
        {Achievements::NO_DEATHS_LEVEL_20, 114, "Very Hard To Kill", "Reach level 20 without dying."},
        {Achievements::NO_DEATHS_LEVEL_30, 115, "Extremely Hard To Kill", "Reach level 30 without dying."},
        {Achievements::NO_DEATHS_LEVEL_40, 116, "Ridiculously Hard To Kill", "Reach level 40 without dying."},
        {Achievements::NO_DEATHS_LEVEL_50, 117, "Impossible To Kill", "Reach level 50 without dying."},
        {Achievements::REACH_LEVEL_10, 118, "Realm Zuvuze", "Be promoted to character level 10."},
        {Achievements::REACH_LEVEL_20, 119, "Lord Zuvuze", "Be promoted to character level 20."},
        {Achievements::REACH_LEVEL_30, 120, "Seneschal", "Be promoted to character level 30."},
        {Achievements::REACH_LEVEL_40, 121, "Grand Marshall", "Be promoted to character level 40."},
        {Achievements::REACH_LEVEL_50, 122, "Grail Zuvuze", "Be promoted to character level 50."},
        {Achievements::LONG_BATTLE_25, 138, "Evenly Matched", "Fight a battle for at least 25 turns."},
        {Achievements::LONG_BATTLE_50, 139, "Epic Battle", "Fight a battle for at least 50 turns."},
        {Achievements::LONG_BATTLE_100, 140, "Battle For The Ages", "Fight a battle for at least 100 turns."},
        {Achievements::LONG_BATTLE_250, 141, "The Crowds Gone Home", "Fight a battle for at least 250 turns."},
        {Achievements::LONG_BATTLE_500, 142, "Worlds Most Boring Battle", "Fight a battle for at least 500 turns."},
        {Achievements::INSTANT_WIN, 143, "Who Is Your Daddy?", "Win a fight on the first attack."},
        {Achievements::INSTANT_LOSS, 144, "Humiliation", "Lose a fight on the first attack."},
        {Achievements::BATTLE_LUST_1, 145, "Seeing Red", "Trigger Battle Lust in a battle."},
        {Achievements::BATTLE_LUST_5, 146, "Blood For The Blood God", "Trigger Battle Lust five times in a battle."},
        {Achievements::RESURRECT, 151, "Not Today, Death", "Successfully test your luck when resurrecting."},
        {Achievements::WIN_WITH_LOW_HEALTH, 152, "Cheating Death",
         "Defeat an enemy while your health is less than 5%."},
        {Achievements::LOSE_WITH_LOW_HEALTH, 153, "From The Jaws of Victory",
         "Lose to an enemy who has less than 5% health."},
        {Achievements::LOSE_TO_NOOB, 154, "A Zuvuze To Forget",
         "Lose a battle to a knight at least 3 levels lower than you."},
        {Achievements::LOSE_TO_BULLY, 155, "A Zuvuze To Remember",
         "Lose a battle to a knight at least 3 levels higher than you."},
        {Achievements::WIN_VS_NOOB, 156, "Slingshot of David", "Defeat a a knight at least 3 levels higher than you."},
        {Achievements::WIN_VS_BULLY, 157, "Squishing Ants", "Defeat a knight at least 3 levels lower than you."},
        {Achievements::OWN_ALL_FOUR_WEAPONS, 158, "Walking Arsenal", "Own a bow, a sword, a club and an axe."},
        {Achievements::ENCHANT_A_WEAPON_FIRE, 159, "All Fired Up", "Enchant a weapon with fire."},
        {Achievements::ENCHANT_A_WEAPON_ICE, 160, "Winter Is Coming", "Enchant a weapon with ice."},
        {Achievements::OWN_GREAT_WEAPON, 161, "Greatness Personified", "Own a Great weapon."},
        {Achievements::OWN_FULL_ARMOUR_SET_BASIC, 162, "Fully Armoured", "Own a matching full armour set of any type."},
        {Achievements::OWN_FULL_ARMOUR_SET_BEST, 163, "Chivalrous", "Own a full Chivalric armour set."},
        {Achievements::REPAIR_ARMOUR_50, 164, "Second Hand Goods", "Repair armour that is more than 50% damaged."},
        {Achievements::REPAIR_ARMOUR_99, 165, "Thrive On Neglect", "Repair armour that is 99% damaged."},
        {Achievements::OWN_A_HORSE, 166, "Noble Steed", "Buy your own horse."},
        {Achievements::ENTOURAGE_NOT_POPULAR, 167, "Just Like High School", "Have a follower refuse to follow you."},
        {Achievements::FIRST_VICTORY, 170, "Grand Entrance", "Win your first battle."},
        {Achievements::COMPLETE_GAME, 172, "Zuvuze", "Complete Galdimere"},
        {Achievements::ANVIL, 173, "Heavy Metal", "Witness an anvil falling from the sky"},
        {Achievements::NOBLE_DEEDS_250, 177, "Saintly", "Perform 250 noble deeds."},
    };
    // The entry's name is added to each message, since a bare mismatch of ids or strings would not
    // tell which row of the table failed.
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.id(), c.id) << c.entry.name();
        EXPECT_EQ(c.entry.title(), c.title) << c.entry.name();
        EXPECT_EQ(c.entry.text(), c.text) << c.entry.name();
    }
    // This entry stays out of the table because its text contains a character name that comes from
    // tomeOfZuvuzes. Only the presence of that name is checked, so the legend can be renamed in
    // its own data without touching this test.
    EXPECT_EQ(Achievements::WIN_TOURNAMENT.title(), "Win A Ring For The King");
    EXPECT_NE(Achievements::WIN_TOURNAMENT.text().find(tomeOfZuvuzes::legendTexts(1).characterName), std::string::npos);
}

// Applies general rules to every entry, including those the exact table above leaves out, so a
// newly added achievement is checked without a row of its own.
TEST(Achievements, EveryTitleIsDistinctAndEveryTextStatesItsCondition) {
    ASSERT_TRUE(Achievements::loadTexts());
    std::set<std::string> titles;
    for (const auto& e : Achievements::all()) {
        SCOPED_TRACE(std::string(e.name()));
        // insert() reports false in second when the title is already in the set, so the failure
        // lands on the later of the two entries.
        EXPECT_TRUE(titles.insert(e.title()).second) << "repeated title " << e.title();
        // An ASSERT, so that the test stops before the next line reads the first letter of an
        // empty title.
        ASSERT_FALSE(e.title().empty());
        EXPECT_TRUE(e.title()[0] >= 'A' && e.title()[0] <= 'Z');
        EXPECT_GE(e.text().size(), 10u);
        const std::string name(e.name());
        // The entries about money are recognised by their names alone. A new one named without
        // _GOLD or _STARS would skip the wording check below.
        const bool money = name.find("_GOLD") != std::string::npos || name.find("_STARS") != std::string::npos;
        if (money && name.find("STREAK") == std::string::npos) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test. TOTAL_ACHIEVEMENTS_10 has the prefix too, but never gets here because its name
            // holds neither money word.
            const bool total = name.rfind("TOTAL_", 0) == 0;
            EXPECT_NE(e.text().find(total ? "in the bank" : "over the lifetime of your character"), std::string::npos);
        }
    }
    // One more than the number of ids: the two entries that share id 168 still need titles of
    // their own.
    EXPECT_EQ(titles.size(), 178u);
}

// Turning an entry into a Value builds a list of id, title and text. Lists behave as shared
// objects in scripts, so each reading must give a new one, or a script could rewrite the table.
TEST(Achievements, AnEntryReadsAsANewIdTitleTextListEachTime) {
    Value entry = Achievements::TOTAL_ACHIEVEMENTS_10;
    ASSERT_TRUE(entry.isArray());
    ASSERT_EQ(entry.length(), 3u);
    EXPECT_EQ(entry.at(0).toInt(), 102);
    EXPECT_EQ(entry.at(1).toString(), "High Achiever");
    EXPECT_EQ(entry.at(2).toString(), "Your character has earnt ten achievements.");
    // Writes into the list already handed out; the next reading must still give the title from the
    // table.
    entry.setAt(1, Value("Scribbled Over"));
    EXPECT_EQ(Achievements::TOTAL_ACHIEVEMENTS_10.toValue().at(1).toString(), "High Achiever");

    // The whole name has to match: ANVIL is found, while ANVILS, which merely begins with it,
    // gives an empty optional.
    ASSERT_TRUE(Achievements::byName("ANVIL").has_value());
    EXPECT_EQ(Achievements::byName("ANVIL")->id(), 173);
    EXPECT_FALSE(Achievements::byName("ANVILS").has_value());
}

// The inner block limits the life of the temporary folder: when it closes, the earlier asset root
// is back and the final load reads from there.
TEST(Achievements, ABadTextsFileIsTracedAndEveryEntryStillHasAName) {
    {
        TempAssetRoot assets("achievements");
        TraceCapture trace;
        EXPECT_FALSE(Achievements::loadTexts());  // no file at all
        EXPECT_TRUE(trace.mentions("achievements.json"));
        // Without a text, the title is made from the entry's name: underscores become spaces and
        // each word keeps only its first capital, so CATCH_10_FISH reads "Catch 10 Fish". Numbers
        // pass through unchanged.
        EXPECT_EQ(Achievements::CATCH_10_FISH.title(), "Catch 10 Fish");
        EXPECT_EQ(Achievements::SURVIVE_HIT_OF_1000_POINTS_DAMAGE.title(), "Survive Hit Of 1000 Points Damage");
        // The titles made from names must be as distinct as the written ones, so a missing file
        // does not make two achievements look alike.
        std::set<std::string> titles;
        for (const auto& e : Achievements::all()) titles.insert(e.title());
        EXPECT_EQ(titles.size(), 178u);

        // One usable entry and three kinds of fault: ANVILS names no achievement, DO_SOMERSALT has
        // a number where its title belongs, and RESURRECT repeats the title already given to
        // ANVIL.
        assets.write("data/achievements/achievements.json",
                     R"({"achievements": {"ANVIL": ["Clang", "Watch the sky."], "ANVILS": ["x", "y"],)"
                     R"( "DO_SOMERSALT": [3, "Flip."], "RESURRECT": ["Clang", "Twice."]}})");
        // Drops the traces of the first load, so the mentions checked below can only come from
        // this one.
        trace.lines.clear();
        // Any fault makes the load report false, yet the good entry is still taken over: the
        // result says whether the file was complete and correct, not whether anything was read.
        EXPECT_FALSE(Achievements::loadTexts());
        EXPECT_EQ(Achievements::ANVIL.title(), "Clang");
        EXPECT_EQ(Achievements::ANVIL.text(), "Watch the sky.");
        // The faulty entry falls back to the title made from its name instead of showing the
        // number or nothing.
        EXPECT_EQ(Achievements::DO_SOMERSALT.title(), "Do Somersalt");
        EXPECT_TRUE(trace.mentions("DO_SOMERSALT"));
        EXPECT_TRUE(trace.mentions("ANVILS"));
        EXPECT_TRUE(trace.mentions("\"Clang\" twice"));
    }
    EXPECT_TRUE(Achievements::loadTexts());
}

}  // namespace
}  // namespace gld
