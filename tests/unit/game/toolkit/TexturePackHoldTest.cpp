/*
 * Checks that a pack stays registered while at least one hold on its key exists and is deleted
 * with the last. Holds share a count per key, which the tests follow through copies of the key,
 * moves, assignment and release.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ToolkitTestSupport.h"
#include "game/toolkit/TexturePack.h"
#include "game/toolkit/TexturePackHold.h"

namespace gld {
namespace {

using TexturePackHoldTest = testing::PackTest;

void offer(const char* pool, const char* sequence) {
    // The pack carries only a key and no texture, which is enough for the registry.
    auto tp = std::make_shared<TexturePack>();
    tp->pool = pool;
    tp->sequence = sequence;
    TexturePack::addTexturePack(tp);
}

TEST_F(TexturePackHoldTest, TheKeyLeavesThePoolWithTheLastHoldHoweverTheHoldsGo) {
    offer("Pool", "pic");
    // The optional lets the test end this hold at a chosen moment through reset.
    std::optional<TexturePackHold> first(std::in_place, "Pool", "pic");
    std::vector<TexturePackHold> others;
    others.emplace_back("Pool", "pic");
    EXPECT_EQ(TexturePackHold::holders("Pool", "pic"), 2);

    // Moving hands the share on: still two holders, and the moved-from hold lets go of nothing.
    TexturePackHold moved(std::move(others.front()));
    others.clear();
    EXPECT_EQ(TexturePackHold::holders("Pool", "pic"), 2);

    first.reset();
    EXPECT_EQ(TexturePackHold::holders("Pool", "pic"), 1);
    EXPECT_TRUE(TexturePack::getTexturePack("Pool", "pic"));

    // Assigning over a hold lets go of what it held before.
    moved = TexturePackHold("Pool", "other");
    // No pack was offered under the new key, yet it can be held. The old key loses its last holder
    // here, so its pack goes.
    EXPECT_EQ(TexturePackHold::holders("Pool", "pic"), 0);
    EXPECT_FALSE(TexturePack::getTexturePack("Pool", "pic"));
    moved.release();
    // The second release must change nothing, or the count would be lowered twice for one hold.
    moved.release();
    EXPECT_FALSE(moved.held());
    EXPECT_EQ(TexturePackHold::holders("Pool", "other"), 0);
}

TEST_F(TexturePackHoldTest, AHoldWithoutASequenceNeverDeletesItsWholePool) {
    offer("Pool", "a");
    { const TexturePackHold whole("Pool", ""); }
    // Deleting with an empty sequence clears a whole pool, so a hold without one must not pass its
    // key on when it ends.
    EXPECT_TRUE(TexturePack::getTexturePack("Pool", "a"));
}

}  // namespace
}  // namespace gld
