// Whole duels fought off stage: one outcome each, the turn marks always on one fighter, no turn
// after the end, no frozen turn, one log per input, and the game left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "game/battle/DuelTurnLoop.h"
#include "game/battle/HeadlessDuel.h"
#include "game/battle/Zuvuze.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "platform/loop/Loop.h"
#include "unit/game/battle/BattleTestSupport.h"

namespace gld::testing {
namespace {

class HeadlessDuelTest : public BattleTest {
protected:
    // A player's knight of a level, with stats that grow with it, and an opponent made for him.
    void atLevel(int level) {
        hero = newKnight("Percival");
        hero->characterLevel = level;
        const int stat = 2 + level / 2;
        setStats(*hero, stat, stat, stat, stat);
        hero->busy = false;
        hero->getLevelSkills();
        hero->getCurrentStats(true);
        hero->currentStamina = hero->maxStamina;
        villain = newOpponent(true, "Mordred");
    }
    static HeadlessDuel::Policy ai() { return {}; }
    static HeadlessDuel::Policy keys(std::vector<std::string> k, std::vector<int> rolls = {}) {
        HeadlessDuel::Policy p;
        p.ai = false;
        p.clickKeys = std::move(k);
        p.luckRolls = std::move(rolls);
        return p;
    }
};

// The invariants of one duel, from its log and its counters.
void expectSoundDuel(HeadlessDuel& d, const std::string& what) {
    const HeadlessDuel::Report& r = d.report();
    EXPECT_TRUE(r.winner == "player" || r.winner == "opponent") << what << " ended " << r.winner;
    EXPECT_NE(r.how, "none") << what;
    EXPECT_EQ(d.turnMarkBreaks(), 0) << what;
    EXPECT_FALSE(d.watchdogAnvil()) << what << ": a turn froze";
    int results = 0;
    bool over = false;
    for (const std::string& line : r.log) {
        if (line.find("] fightOver ") != std::string::npos || line.find("] view anvil drops") != std::string::npos)
            over = true;
        if (line.find("] result ") != std::string::npos) ++results;
        if (over) {
            EXPECT_EQ(line.find("] turn "), std::string::npos) << what << ": a turn after the end: " << line;
        }
    }
    EXPECT_EQ(results, 1) << what;
}

// A thousand seeded duels, 250 at each of the levels 1, 10, 30 and 50, one test a level so they
// run side by side.
class ThousandDuels : public HeadlessDuelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThousandDuels, KeepTheInvariants) {
    const int level = GetParam();
    const auto started = std::chrono::steady_clock::now();
    int playerWins = 0, edgeEnds = 0;
    atLevel(level);
    for (std::uint64_t seed = 1; seed <= 250; ++seed) {
        auto d = HeadlessDuel::start(hero, villain, seed * 7919 + static_cast<std::uint64_t>(level), ai());
        d->finish();
        expectSoundDuel(*d, "level " + std::to_string(level) + " seed " + std::to_string(seed));
        playerWins += d->report().winner == "player";
        edgeEnds += d->report().how == "water";
        if (HasFailure()) return;
    }
    // Both sides win some, and some duels end in the water.
    EXPECT_GT(playerWins, 0);
    EXPECT_LT(playerWins, 250);
    EXPECT_GT(edgeEnds, 0);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("level %d: 250 duels in %lld ms, %d won by the player, %d in the water\n", level,
                static_cast<long long>(ms.count()), playerWins, edgeEnds);
}

INSTANTIATE_TEST_SUITE_P(AtLevels, ThousandDuels, ::testing::Values(1, 10, 30, 50));

TEST_F(HeadlessDuelTest, OneInputGivesOneLogAndAnotherSeedAnother) {
    atLevel(10);
    const auto a = HeadlessDuel::run(hero, villain, 42, ai());
    const auto b = HeadlessDuel::run(hero, villain, 42, ai());
    const auto c = HeadlessDuel::run(hero, villain, 43, ai());
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_NE(a.hash, c.hash);
    EXPECT_EQ(a.hash.size(), 16u);
}

TEST_F(HeadlessDuelTest, ADuelLeavesTheGamesTimeDrawsKnightAndRegistryAlone) {
    atLevel(10);
    GlobalVars::villainCharacterObject = villain;
    Random before = Random::rules();
    const double nowMs = Loop::main().nowMs();
    const int health = hero->currentHealth, villainHealth = villain->currentHealth;
    const int luck = hero->luck;
    const auto r = HeadlessDuel::run(hero, villain, 5, ai());
    EXPECT_EQ(Loop::main().nowMs(), nowMs);
    EXPECT_EQ(Random::rules().nextU64(), before.nextU64()) << "the rules' stream moved";
    EXPECT_EQ(GlobalVars::myCharacterObject, hero);
    EXPECT_EQ(GlobalVars::villainCharacterObject, villain);
    EXPECT_EQ(hero->currentHealth, health);
    EXPECT_EQ(villain->currentHealth, villainHealth);
    EXPECT_EQ(hero->luck, luck);
    EXPECT_TRUE(hero->isAlive);
    // It fought copies, and hands the final ones back.
    ASSERT_TRUE(r.hero && r.villain);
    EXPECT_NE(r.hero, hero);
    EXPECT_TRUE(!r.hero->isAlive || !r.villain->isAlive || r.how == "water" || r.how == "fart" || r.how == "anvil");
    EXPECT_GT(r.ms, 2000);  // the caption alone takes two seconds of its clock
}

// The first line of a log that starts with `prefix` after its frame, or "" when none does.
std::string firstLine(const std::vector<std::string>& log, const std::string& prefix) {
    for (const std::string& l : log) {
        const std::size_t at = l.find("] ");
        if (at != std::string::npos && l.compare(at + 2, prefix.size(), prefix) == 0) return l.substr(at + 2);
    }
    return "";
}

TEST_F(HeadlessDuelTest, DrawsQueuedBeforeADuelAreItsOwnAndTheRestGoWithIt) {
    atLevel(10);
    HeadlessDuel::Policy logged = ai();
    logged.logDraws = true;
    // The opening toss is the duel's first draw of 1..2: a queued one decides it.
    const std::string toss = firstLine(HeadlessDuel::run(hero, villain, 5, logged).log, "draw 1..2 = ");
    ASSERT_FALSE(toss.empty());
    const int other = toss.back() == '1' ? 2 : 1;
    drawOf(1, 2, other);
    EXPECT_EQ(firstLine(HeadlessDuel::run(hero, villain, 5, logged).log, "draw 1..2 = "),
              "draw 1..2 = " + std::to_string(other));
    EXPECT_EQ(drawsLeft(), 0u);

    // Draws the duel leaves unused go with it; the game's stream goes on as if none were queued.
    const Random before = Random::rules();
    draws({7});
    drawOf(1, 999983, 5);  // a draw no rule of the duel makes
    HeadlessDuel::run(hero, villain, 5, ai());
    EXPECT_EQ(drawsLeft(), 0u);
    Random expected = before;
    EXPECT_EQ(Random::rules().nextU64(), expected.nextU64()) << "the game's stream moved";

    // Between the steps of a duel, queued draws are the duel's too; a finished duel takes none.
    auto d = HeadlessDuel::start(hero, villain, 5, logged);
    d->step(1);
    drawOf(1, 2, other);
    d->finish();
    EXPECT_EQ(firstLine(d->report().log, "draw 1..2 = "), "draw 1..2 = " + std::to_string(other));
    EXPECT_EQ(drawsLeft(), 0u);
    draws({3});
    d->within([] {});
    EXPECT_EQ(drawsLeft(), 1u);
}

// The stall watchdog counts while the opponent acts: his turn, one frame short of the limit, one
// frame more, and the anvil falls.
TEST_F(HeadlessDuelTest, AnOpponentsTurnThatNeverEndsEndsInTheAnvil) {
    atLevel(10);
    auto d = HeadlessDuel::start(hero, villain, 5, ai());
    ASSERT_TRUE(d->duel());
    while (!d->finished() && !(d->duel()->tossDone() && d->villainCharacter->myTurn())) d->step(1);
    ASSERT_FALSE(d->finished());
    d->duel()->fightAbandonedCounter = 449;
    d->step(1);
    EXPECT_TRUE(d->watchdogAnvil());
    d->finish();
    EXPECT_EQ(d->report().winner, "player");
    EXPECT_EQ(d->report().how, "anvil");
}

TEST_F(HeadlessDuelTest, MissingOrSharedRecordsDoNotStart) {
    atLevel(1);
    const HeadlessDuel::Report none1 = HeadlessDuel::run(nullptr, villain, 1, ai());
    const HeadlessDuel::Report none2 = HeadlessDuel::run(hero, nullptr, 1, ai());
    const HeadlessDuel::Report self = HeadlessDuel::run(hero, hero, 1, ai());
    for (const auto* r : {&none1, &none2, &self}) {
        EXPECT_EQ(r->winner, "none");
        EXPECT_EQ(r->how, "none");
        EXPECT_FALSE(r->started);
        EXPECT_EQ(r->frames, 0);
    }
}

TEST_F(HeadlessDuelTest, BadRecordsAreDecidedOrRefusedWithoutACrash) {
    atLevel(5);
    struct Case {
        const char* what;
        std::function<void(CharacterObject&)> spoil;
    };
    const Case cases[] = {
        {"effects no list", [](CharacterObject& c) { c.effectsArray = Value("sleepy"); }},
        {"a row with bad turns",
         [](CharacterObject& c) {
             c.effectsArray = Value::array({Value::array({Value(104), Value("asleep"), Value("many")})});
         }},
        {"no weapon", [](CharacterObject& c) { c.equippedWeapon = std::nullopt; }},
        {"an unknown weapon", [](CharacterObject& c) { c.equippedWeapon = "spoon"; }},
        {"odd stats",
         [](CharacterObject& c) {
             c.maxHealth = 0;
             c.currentHealth = -5;
             c.vitality = -3;
         }},
    };
    for (const Case& c : cases) {
        auto spoiled = CharacterObject::duplicate(*villain);
        c.spoil(*spoiled);
        auto d = HeadlessDuel::start(hero, spoiled, 9, ai());
        d->finish(20000);
        EXPECT_TRUE(d->finished()) << c.what;
        EXPECT_EQ(d->turnMarkBreaks(), 0) << c.what;
    }
}

TEST_F(HeadlessDuelTest, ScriptedKeysPlayInTurnThenTheAiTakesOver) {
    atLevel(10);
    auto d = HeadlessDuel::start(hero, villain, 3, keys({"moveForward", "nonsense", "button3", "charge"}));
    d->finish();
    const auto& log = d->report().log;
    auto at = [&](const std::string& s) {
        return std::find_if(log.begin(), log.end(),
                            [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    ASSERT_NE(at("tap moveForward"), log.end());
    EXPECT_LT(at("tap moveForward"), at("tap nonsense"));
    EXPECT_LT(at("tap nonsense"), at("tap button3"));
    EXPECT_LT(at("tap button3"), at("tap charge"));
    // The key no button holds and the empty slot end the turn after 100 ms.
    EXPECT_NE(std::find_if(at("tap nonsense"), log.end(),
                           [](const std::string& l) { return l.find("endTurn 100") != std::string::npos; }),
              log.end());
    EXPECT_NE(at("player ai"), log.end()) << "the AI takes over once the keys are used up";
}

TEST_F(HeadlessDuelTest, TheLuckTestAtTheEdgeIsAnsweredByThePolicyRolls) {
    atLevel(10);
    // Shoved hard from near the left edge, the player faces the luck test; a roll of 9 is no die
    // face and counts as 6, so he keeps his footing.
    auto d = HeadlessDuel::start(hero, villain, 11, keys({}, {9}));
    d->step(200);
    ASSERT_TRUE(d->heroCharacter && d->villainCharacter);
    d->heroCharacter->setX(260);
    d->within([&] { d->heroCharacter->shoved(500, true); });
    d->step(120);
    const auto& log = d->report().log;
    EXPECT_NE(
        std::find(log.begin(), log.end(), "[" + std::to_string(200) + "] view luck test Don't fall off the edge! 4"),
        log.end());
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.find("luck roll 6 of 4") != std::string::npos; }),
              log.end());
    EXPECT_FALSE(d->heroCharacter->fellInWater());
}

}  // namespace
}  // namespace gld::testing
