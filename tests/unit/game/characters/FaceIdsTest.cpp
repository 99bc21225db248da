// The face ids' random picks and the event kinds of a record.
#include <set>

#include "CharacterTestSupport.h"
#include "game/characters/BattleTypes.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"

namespace gld {
namespace {

using testing::CharacterTest;

class FaceIds : public CharacterTest {};

TEST_F(FaceIds, RandomPicksCoverEveryExpressionAndNothingElse) {
    std::set<int> eyes, mouths;
    // 2000 draws for at most 15 values, so with picks anywhere near even the chance of missing one
    // is negligible.
    for (int i = 0; i < 2000; ++i) {
        eyes.insert(Eyes::getRandomEye());
        mouths.insert(Mouth::getRandomMouth());
    }
    // A set is sorted, so its size with its first and last element fixes both how many ids turn up
    // and the range they span.
    EXPECT_EQ(eyes.size(), 13u);
    EXPECT_EQ(*eyes.begin(), Eyes::NORMAL);
    EXPECT_EQ(*eyes.rbegin(), Eyes::SUSPICIOUS);
    EXPECT_EQ(mouths.size(), 15u);
    EXPECT_EQ(*mouths.begin(), Mouth::NORMAL);
    EXPECT_EQ(*mouths.rbegin(), Mouth::RASPBERRY_B);
}

TEST_F(FaceIds, ARecordWhoseEventKindWasNeverSetIsInNoEvent) {
    const auto k = newKnight();
    EXPECT_FALSE(k->battleType.has_value());
    // An empty optional is unequal to any optional that holds a string, so a record without a kind
    // matches none of the three.
    for (std::string_view kind : {BattleTypes::COMBAT, BattleTypes::ARCHERY, BattleTypes::JOUSTING})
        EXPECT_NE(k->battleType, std::optional<std::string>(kind));
    ASSERT_TRUE(k->setField("battleType", Value(BattleTypes::ARCHERY)));
    EXPECT_EQ(json(*k, "battleType"), "\"archery\"");
}

}  // namespace
}  // namespace gld
