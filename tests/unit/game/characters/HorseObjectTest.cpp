// The horse record: a random horse by the stable setting, its colours, and copies that keep
// everything, the kind names included.
#include <algorithm>
#include <map>

#include "CharacterTestSupport.h"
#include "game/core/snippets.h"

namespace gld {
namespace {

using testing::CharacterTest;

// The fixture swaps the name generator for a recorder, so a test can check both which name a horse
// got and what was asked of the generator to get it.
class Horses : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        newKnight();
        // The lambda captures the fixture itself, so it must not be called once the test object is
        // gone. It goes in after newKnight(), which keeps that call's own name requests out of the
        // record.
        CharacterFlavour::randomName = [this](int level, bool prefix, bool suffix, const std::string& descent,
                                              bool horse) {
            // A request is noted as its level followed by the flags that were set. Level 1 with
            // only the horse flag reads "1 horse", and level 50 with only the prefix flag reads
            // "50 prefix".
            asked.push_back(std::to_string(level) + (prefix ? " prefix" : "") + (suffix ? " suffix" : "") +
                            (descent.empty() ? "" : " " + descent) + (horse ? " horse" : ""));
            return horse ? std::string("Clover") : std::string("Lord Aldous");
        };
    }
    std::vector<std::string> asked;
};

TEST_F(Horses, WithTheFantasyStableOffEveryHorseIsACharger) {
    // The fields are random, so the ranges are checked over many draws rather than one.
    for (int i = 0; i < 200; ++i) {
        asked.clear();
        const auto h = HorseObject::create();
        EXPECT_EQ(h->horseType, "Charger");
        EXPECT_EQ(h->horseTypeNum, 1);
        EXPECT_EQ(h->itemValue, 20);
        EXPECT_EQ(h->characterName, "Clover");
        // The whole list is compared, so this also proves that the name was asked for exactly
        // once. It holds only because the list is cleared in each round.
        EXPECT_EQ(asked, std::vector<std::string>{"1 horse"});
        EXPECT_GE(h->horseScale, 0.75);
        EXPECT_LT(h->horseScale, 0.85);
        EXPECT_GE(h->maxHealth, 100);
        EXPECT_LE(h->maxHealth, 149);
        EXPECT_EQ(h->currentHealth, h->maxHealth);
        EXPECT_GE(h->age, 2);
        EXPECT_LE(h->age, 5);
        EXPECT_EQ(h->speed, 20);
        EXPECT_EQ(h->currentHunger, 100);
        EXPECT_EQ(h->maxHunger, 100);
        EXPECT_EQ(h->characterLevel, 1);
        EXPECT_EQ(h->itemLevel, 1);
        EXPECT_EQ(h->characterID, 0u);
        EXPECT_LT(h->armourColorA, 0xFFFFFFu);
        EXPECT_LT(h->armourColorB, 0xFFFFFFu);
    }
}

TEST_F(Horses, WithTheFantasyStableOnEachKindComesUpAndTheFantasticAreLordsForNothing) {
    // The tests that expect only chargers leave this flag alone and rely on finding it off.
    GlobalVars::fantasyStableOn = true;
    std::map<std::string, int> kinds;
    for (int i = 0; i < 400; ++i) {
        asked.clear();
        const auto h = HorseObject::create();
        ++kinds[h->horseType];
        EXPECT_EQ(h->horseType, h->kindName(h->horseTypeNum));
        // Kind 1 is named by the horse branch of the generator and costs 20. The other kinds ask
        // for a prefixed name at level 50 without the horse flag, hence "Lord Aldous".
        if (h->horseTypeNum == 1) {
            EXPECT_EQ(h->itemValue, 20);
            EXPECT_EQ(asked, std::vector<std::string>{"1 horse"});
            continue;
        }
        EXPECT_EQ(h->itemValue, 0);
        EXPECT_EQ(h->characterName, "Lord Aldous");
        EXPECT_EQ(asked, std::vector<std::string>{"50 prefix"});
        // These bounds are the charger's times 1.3: 0.75 becomes 0.975 and 0.85 becomes 1.105.
        EXPECT_GE(h->horseScale, 0.975);
        EXPECT_LT(h->horseScale, 1.105);
    }
    // Four equally likely kinds in 400 draws give about 100 apiece, so the limits of 60 and 140
    // leave wide room for chance.
    ASSERT_EQ(kinds.size(), 4u);
    for (const auto& [kind, count] : kinds) {
        EXPECT_GT(count, 60) << kind;
        EXPECT_LT(count, 140) << kind;
    }
    // A map count is 0 or 1, so a sum of 3 means that all three names turned up.
    EXPECT_EQ(kinds.count("Skeletal Horse") + kinds.count("Unicorn") + kinds.count("Nightmare"), 3u);
}

TEST_F(Horses, CoatAndManeAreDrawnIndependentlyFromTheSevenColours) {
    const auto& colours = tomeOfKnowledge::horseSkinColors;
    int alike = 0;
    const int horses = 700;
    for (int i = 0; i < horses; ++i) {
        const auto h = HorseObject::create();
        const auto coat = std::find(colours.begin(), colours.end(), h->skinColor);
        // This must stop the test, because the position found is used as an index into the names
        // on the next step.
        ASSERT_NE(coat, colours.end());
        // Colours and names are parallel lists: the name of a coat stands at the same index as its
        // colour.
        EXPECT_EQ(h->skinColorName,
                  tomeOfKnowledge::horseSkinColorNames[static_cast<std::size_t>(coat - colours.begin())]);
        EXPECT_NE(std::find(colours.begin(), colours.end(), h->hairColor), colours.end());
        alike += h->hairColor == h->skinColor;
    }
    // Independent draws from seven colours agree about 100 times in 700. The limits are 35 and
    // 175, so a mane that copied the coat (700) or avoided it (0) would fail.
    EXPECT_GT(alike, horses / 20);  // about one in seven
    EXPECT_LT(alike, horses / 4);
}

TEST_F(Horses, ACopyKeepsEveryFieldAndChangesNothingOfTheOriginal) {
    const auto stable = HorseObject::create();
    // The saved fields as JSON text serve as a snapshot, so one string comparison covers the whole
    // stored record.
    const std::string before = toJson(stable->saveFields());
    const auto mine = stable->clone();
    EXPECT_EQ(toJson(mine->saveFields()), before);
    // Only the copy is altered here. Had the two shared their fields, the original's text would no
    // longer match the snapshot.
    mine->horseTypeNum = 3;
    mine->horseType = mine->HORSE_TYPE_UNICORN_HORSE;
    EXPECT_EQ(toJson(stable->saveFields()), before);

    // A knight given a copy through a serialise round trip holds a horse of his own.
    const auto k = GlobalVars::myCharacterObject;
    ASSERT_TRUE(k->setField("horseObject", snippets::objClone(Value(std::static_pointer_cast<ValueObject>(stable)))));
    ASSERT_TRUE(k->horseObject);
    // The pointers must differ while the contents agree, which tells a real copy from a second
    // reference to the stable's horse.
    EXPECT_NE(k->horseObject, stable);
    EXPECT_EQ(toJson(k->horseObject->saveFields()), before);
}

TEST_F(Horses, AStoredHorseKeepsTheKindNamesItWasSavedWith) {
    Value stored = HorseObject::create()->saveFields();
    // Both the horse's kind and the name table entry for chargers are changed, since the two must
    // agree after the load. The kind names are fields of the record, not constants, and so travel
    // with it.
    stored.set("horseType", Value("Destrier"));
    stored.set("HORSE_TYPE_CHARGER", Value("Destrier"));
    const auto h = HorseObject::blank();
    ASSERT_TRUE(h->restoreFields(stored));
    EXPECT_EQ(h->kindName(1), "Destrier");
    EXPECT_EQ(h->horseType, h->kindName(h->horseTypeNum));
    EXPECT_EQ(toJson(h->saveFields()), toJson(stored));
}

TEST_F(Horses, ABlankHorseThrowsNoDice) {
    // With the same seed the first draw repeats exactly. If blank() took a number from the rules
    // stream, the draw after it would be the second one and differ from the expected value.
    Random::seedAll(5);
    const double expected = Random::rules().nextDouble();
    Random::seedAll(5);
    const auto h = HorseObject::blank();
    EXPECT_EQ(Random::rules().nextDouble(), expected);
    EXPECT_EQ(h->horseTypeNum, 1);
    EXPECT_EQ(h->HORSE_TYPE_NIGHTMARE_HORSE, "Nightmare");
}

TEST_F(Horses, TheStableIsStockedWithElevenNewHorses) {
    tomeOfTime::setupHorses();
    ASSERT_EQ(tomeOfTime::horsesForSaleToday.size(), 11u);
    for (const auto& h : tomeOfTime::horsesForSaleToday) {
        ASSERT_TRUE(h);
        EXPECT_EQ(h->horseType, "Charger");
    }
    // This compares pointers, not contents: the first two places must hold separate records.
    EXPECT_NE(tomeOfTime::horsesForSaleToday[0], tomeOfTime::horsesForSaleToday[1]);
}

}  // namespace
}  // namespace gld
