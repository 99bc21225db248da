/*
 * Checks the rules of the noble deed card game without a stage: dealing a deck, judging whether a
 * stored deck can be used, choosing card and panel frames, and paying out outcomes. A card's
 * outcome goes through applyOutcome, which changes the knight in place and returns the text, sound
 * and frame to show. A good or bad outcome also depends on the deed's kind, and a Crusader
 * follower raises the amounts. Random draws come from one shared generator, which the fixture
 * seeds and whose queue it empties before each of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/quests/NobleDeedRules.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfNobleDeeds.h"
#include "platform/base/Random.h"

namespace gld {
namespace {

using N = NobleDeedRules;
using D = tomeOfNobleDeeds;

class NobleDeedRulesTest : public ::testing::Test {
protected:
    // The follower and deed lookups below read from the tome, so it is set up once before the
    // first test of the suite.
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
    void SetUp() override {
        Random::seedAll(11);
        // A queued draw outlives the test that queued it; one left over would be handed to a later
        // test and change its result.
        Random::rules().clearQueuedDraws();
        knight = CharacterObject::create(true, "Tester");
    }
    // The global reference is dropped as well as the fixture's own, so the next test does not
    // start with this knight.
    void TearDown() override { GlobalVars::myCharacterObject.reset(); }
    // The Crusader in the first follower slot, in service.
    void crusader() {
        // A knight without followers may hold something other than an array here, so an empty list
        // is started in that case. The edited list is then written back to the knight as a whole.
        Value list = knight->entourageInventory.isArray() ? knight->entourageInventory : Value::array();
        list.setAt(0, tomeOfKnowledge::getEntourageItemInfo(Entourage::CRUSADER, 1));
        knight->entourageInventory = list;
        // Checks the setup itself, so a change in how followers are stored shows up here and not
        // as puzzling amounts further on.
        ASSERT_TRUE(N::hasCrusader(*knight));
    }
    std::shared_ptr<CharacterObject> knight;
};

TEST_F(NobleDeedRulesTest, EveryDealHoldsEightDeedsAndTheEightOutcomes) {
    // Two hundred fixed seeds give many different deals, yet a failure can be repeated from the
    // seed it prints.
    for (int seed = 1; seed <= 200; ++seed) {
        Random::seedAll(static_cast<std::uint64_t>(seed));
        const Value deck = N::dealDeck();
        ASSERT_TRUE(N::deckIsSound(deck)) << seed;
        // A multiset, because "xp" and "none" are each dealt twice and a plain set would hide a
        // missing copy. The deed numbers go into a plain set, so a repeated deed makes it smaller
        // than 8.
        std::multiset<std::string> outcomes;
        std::set<long long> deeds;
        for (std::size_t i = 0; i < deck.length(); ++i) {
            outcomes.insert(deck.at(i).at(2).asString());
            deeds.insert(deck.at(i).at(0).toInt());
            // The middle value of a card is its played flag, which is false on a fresh deal.
            EXPECT_FALSE(deck.at(i).at(1).toBool());
        }
        EXPECT_EQ(deeds.size(), 8u);
        EXPECT_EQ(outcomes, (std::multiset<std::string>{"bad", "good", "xp", "xp", "food", "gold", "none", "none"}));
    }
    EXPECT_FALSE(N::allPlayed(N::dealDeck()));
}

TEST(NobleDeedDeck, ADamagedDeckIsNotTrusted) {
    auto entry = [](Value d, Value p, Value o) { return Value::array({d, p, o}); };
    Value good = Value::array();
    // Deeds 0 to 7 all with "none" count as sound: the check asks for known outcomes and different
    // deeds, not for the mix that a deal has.
    for (int i = 0; i < 8; ++i) good.push(entry(Value(i), Value(false), Value("none")));
    EXPECT_TRUE(NobleDeedRules::deckIsSound(good));
    // The first three have the wrong shape: no array, no cards, and two cards where eight are
    // needed. The later ones keep eight cards and spoil only the one at index 3.
    std::vector<Value> bad;
    bad.push_back(Value());
    bad.push_back(Value::array());
    bad.push_back(Value::array({good.at(0), good.at(1)}));
    for (auto [at, e] :
         std::vector<std::pair<int, Value>>{{3, entry(Value(123), Value(false), Value("xp"))},
                                            {3, entry(Value(-1), Value(false), Value("xp"))},
                                            {3, entry(Value(0), Value(false), Value("xp"))},  // repeats deed 0
                                            {3, entry(Value(40), Value(1), Value("xp"))},
                                            {3, entry(Value(40), Value(false), Value("jackpot"))},
                                            {3, entry(Value(2.5), Value(false), Value("xp"))},
                                            {3, Value("card")}}) {
        // A deep copy keeps the good deck whole, so each case carries exactly one kind of damage.
        Value d = good.deepCopy();
        d.setAt(static_cast<std::size_t>(at), e);
        bad.push_back(d);
    }
    for (const Value& d : bad) EXPECT_FALSE(NobleDeedRules::deckIsSound(d)) << d.toString();
}

TEST(NobleDeedFaces, FacesAndPanelsFollowTheOutcomeAndKind) {
    // Kind 3 has no card face and is left out. For kind 4 the good face is 7 and the bad one 14;
    // the good faces end at 10 and the bad ones begin at 11, so the two never share a frame.
    for (int kind : {1, 2, 4, 5, 6, 7}) {
        EXPECT_EQ(N::cardFrame("good", kind), kind + 3);
        EXPECT_EQ(N::cardFrame("bad", kind), kind + 10);
    }
    // A kind without a face gives frame 0, not an error.
    EXPECT_EQ(N::cardFrame("good", 3), 0);
    EXPECT_EQ(N::cardFrame("bad", 9), 0);
    // For these four outcomes the kind plays no part in the face.
    EXPECT_EQ(N::cardFrame("xp", 2), 3);
    EXPECT_EQ(N::cardFrame("gold", 2), 18);
    EXPECT_EQ(N::cardFrame("food", 2), 19);
    EXPECT_EQ(N::cardFrame("none", 2), 2);
    // The result panels number their frames apart from the card faces: "xp" is face 3 but panel 4.
    // Only gold and food use the same number in both.
    const std::map<std::string, int> panels{{"none", 1}, {"good", 2},  {"bad", 3},
                                            {"xp", 4},   {"gold", 18}, {"food", 19}};
    for (const auto& [o, f] : panels) EXPECT_EQ(N::resultFrame(o), f) << o;
}

TEST_F(NobleDeedRulesTest, RewardLinesApplyAndNameTheirAmounts) {
    struct Case {
        int kind;
        bool good;
        int before;
        std::string line;
        int after;
    };
    // Without a Crusader a good deed adds 2 and a bad one takes 1.
    const Case cases[] = {
        {D::STARS, true, 5, "You gain 2 stars", 7},
        {D::STARS, false, 0, "You lose 1 star", 0},  // the floor does not change the number named
        {D::LUCK, true, 1, "You gain 2 luck", 3},
        {D::LUCK, false, 0, "You lose 1 luck", 0},
        {D::STRENGTH, true, 3, "You gain 2 strength", 5},
        {D::STRENGTH, false, 3, "You lose 1 strength", 2},
        {D::STRENGTH, false, 1, "You lose 1 strength", 1},  // names a loss it does not take
        {D::AGILITY, false, 1, "You lose 1 agility", 0},    // the other stats go to 0
        {D::WITS, false, 1, "You lose 1 wits", 0},
        {D::VITALITY, true, 1, "You gain 2 vitality", 3},
        {D::VITALITY, false, 4, "You lose 1 vitality", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Picks the record field that the row's kind should change. The last branch takes every
        // kind not named before it, so a row for a new kind needs a branch of its own.
        std::int32_t* field = c.kind == D::STARS      ? &knight->stars
                              : c.kind == D::LUCK     ? &knight->luck
                              : c.kind == D::STRENGTH ? &knight->baseStrength
                              : c.kind == D::AGILITY  ? &knight->baseAgility
                              : c.kind == D::WITS     ? &knight->baseWits
                                                      : &knight->baseVitality;
        *field = c.before;
        EXPECT_EQ(N::deedRewardLine(c.kind, c.good, *knight), c.line);
        EXPECT_EQ(*field, c.after);
    }
}

TEST_F(NobleDeedRulesTest, TheCrusaderMakesEveryOutcomeStronger) {
    crusader();
    struct Case {
        int kind;
        bool good;
        int before;
        std::string line;
        int after;
    };
    // The Crusader turns the 2 gained into 4 and the 1 lost into 3. Stars name the full 3 even
    // when only 2 are held, while strength or agility at 1 names a loss of 1.
    const Case cases[] = {
        {D::STARS, true, 5, "You gain 4 stars", 9},        {D::STARS, false, 2, "You lose 3 star", 0},
        {D::LUCK, false, 5, "You lose 3 luck", 2},         {D::STRENGTH, true, 3, "You gain 4 strength", 7},
        {D::STRENGTH, false, 5, "You lose 3 strength", 2}, {D::STRENGTH, false, 1, "You lose 1 strength", 1},
        {D::AGILITY, false, 5, "You lose 3 agility", 2},   {D::AGILITY, false, 1, "You lose 1 agility", 0},
        {D::WITS, true, 1, "You gain 4 wits", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Here the last branch is wits; this table has no vitality row, and adding one would need
        // a branch for it.
        std::int32_t* field = c.kind == D::STARS      ? &knight->stars
                              : c.kind == D::LUCK     ? &knight->luck
                              : c.kind == D::STRENGTH ? &knight->baseStrength
                              : c.kind == D::AGILITY  ? &knight->baseAgility
                                                      : &knight->baseWits;
        *field = c.before;
        EXPECT_EQ(N::deedRewardLine(c.kind, c.good, *knight), c.line);
        EXPECT_EQ(*field, c.after);
    }
    knight->characterLevel = 5;
    knight->nextXP = 600;
    EXPECT_EQ(N::applyOutcome("xp", tomeOfNobleDeeds::getDeed(0), *knight).subText, "\nYou earn 60 experience points!");
    knight->characterLevel = 3;
    knight->gold = 0;
    // The draw of 75 times level 3 is 225, and the Crusader doubles it to 450.
    Random::rules().queueDraw(25, 75, 75);
    EXPECT_EQ(N::applyOutcome("gold", tomeOfNobleDeeds::getDeed(0), *knight).subText,
              "\n...and along the way you find 450 gold coins!");
    EXPECT_EQ(knight->gold, 450);
    knight->maxHunger = 10;
    knight->currentHunger = 0;
    N::applyOutcome("food", tomeOfNobleDeeds::getDeed(0), *knight);
    // The Crusader triples the meal: 9.9 in place of the 3.3 that a maxHunger of 10 gives without
    // him.
    EXPECT_NEAR(knight->currentHunger, 9.9, 1e-9);
}

TEST_F(NobleDeedRulesTest, OutcomesGiveTheirAmountsAndLines) {
    knight->characterLevel = 5;
    knight->nextXP = 600;
    knight->currentXP = 0;
    auto o = N::applyOutcome("xp", tomeOfNobleDeeds::getDeed(0), *knight);
    // 30 is a twentieth of nextXP; the same knight with a Crusader gets 60, a tenth.
    EXPECT_EQ(o.subText, "\nYou earn 30 experience points!");
    EXPECT_EQ(o.sound, "wonStar1");
    EXPECT_EQ(o.frame, 4);

    knight->characterLevel = 3;
    knight->gold = 0;
    Random::rules().queueDraw(25, 75, 75);
    o = N::applyOutcome("gold", tomeOfNobleDeeds::getDeed(0), *knight);
    EXPECT_EQ(o.subText, "\n...and along the way you find 225 gold coins!");
    EXPECT_EQ(knight->gold, 225);

    knight->maxHunger = 10;
    knight->currentHunger = 2;
    o = N::applyOutcome("food", tomeOfNobleDeeds::getDeed(0), *knight);
    // A meal restores 33 percent of maxHunger: 2 + 3.3 = 5.3. From 9 it would reach 12.3, so the
    // next case stops at the maximum of 10.
    EXPECT_NEAR(knight->currentHunger, 5.3, 1e-9);
    EXPECT_EQ(o.frame, 19);
    knight->currentHunger = 9;
    N::applyOutcome("food", tomeOfNobleDeeds::getDeed(0), *knight);
    EXPECT_DOUBLE_EQ(knight->currentHunger, 10);

    const Value deed = tomeOfNobleDeeds::getDeed(4);
    knight->baseVitality = 5;
    o = N::applyOutcome("bad", deed, *knight);
    // A bad outcome shows the deed's own text first, then the reward line with a full stop added.
    EXPECT_EQ(o.subText, deed.at(1).asString() + "\nYou lose 1 vitality.");
    EXPECT_EQ(o.sound, "magic1");

    // Forces each of the fifteen draws in turn. Draws start at 1 and the array at 0, so draw 1
    // shows the line at index 0 and draw 15 the one at index 14.
    for (int n = 1; n <= 15; ++n) {
        Random::rules().queueDraw(1, 15, n);
        o = N::applyOutcome("none", deed, *knight);
        EXPECT_EQ(o.subText, "\n" + std::string(N::kClosingLines[static_cast<std::size_t>(n - 1)]));
        EXPECT_EQ(o.frame, 1);
    }
}

TEST(NobleDeedAchievements, OnlyTheTenthFiftiethHundredthAndTwoHundredFiftiethCount) {
    // The count has to match exactly: 51 gives nothing, so a caller that skips 50 does not get
    // that achievement later.
    for (int n = 0; n <= 300; ++n) {
        const bool counts = n == 10 || n == 50 || n == 100 || n == 250;
        EXPECT_EQ(!NobleDeedRules::achievementFor(n).isUndefined(), counts) << n;
    }
}

}  // namespace
}  // namespace gld
