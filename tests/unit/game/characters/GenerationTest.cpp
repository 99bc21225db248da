// Generated opponents: reproducible by seed, within their ranges outside and inside a
// tournament, the rare opponents, nicknames, and the player's random look and talents.
#include <algorithm>
#include <cmath>
#include <set>

#include "CharacterTestSupport.h"
#include "game/core/snippets.h"

namespace gld {
namespace {

using testing::CharacterTest;

// The most battle items a knight of this level may carry: 1 up to level 5, then one more past each
// of 5, 15, 25 and 35. Level 20 gives 3.
int carriedFor(int level) { return level > 35 ? 5 : level > 25 ? 4 : level > 15 ? 3 : level > 5 ? 2 : 1; }

struct Bounds {
    int low, high;
};
// The range of weapon levels for an agility. Agility 37 gives ceil(3.7) = 4 to ceil(7.4) = 8;
// agility 3 gives 1 to 1. Both ends are held between 1 and 10, and the low end can't pass the high
// one.
Bounds weaponBounds(int agility) {
    const int high = std::min(std::max(static_cast<int>(std::ceil(agility * 0.2)), 1), 10);
    return {std::min(std::max(static_cast<int>(std::ceil(agility * 0.1)), 1), high), high};
}
// The highest armour level for a knight's strength and level, at most 10. Strength 25 at level 30
// gives 1 + 3 + 1 = 5: the strength part rounds up, the level part down.
int armourHigh(int strength, int level) {
    return std::min(10, 1 + static_cast<int>(std::ceil(strength * 0.1)) + static_cast<int>(std::floor(level * 0.05)));
}

std::vector<int> armourOf(const CharacterObject& o) {
    return {o.breastplate, o.boot, o.gauntlet, o.helmet, o.shoulderguard, o.shield, o.cape};
}

// The battle items on the record: position, number and quantity.
struct Carried {
    std::size_t position;
    int n, qty;
};
// Slots that hold no object are skipped, but the position kept is the slot's own index, so a
// caller can tell whether there are gaps between the items.
std::vector<Carried> carried(const CharacterObject& o) {
    std::vector<Carried> out;
    for (std::size_t i = 0; i < o.battleInventory.length(); ++i) {
        const Value p = o.battleInventory.at(i);
        if (p.isObject())
            out.push_back(
                {i, static_cast<int>(p.get("itemNum").toInt()), static_cast<int>(p.get("currentQty").toInt())});
    }
    return out;
}

class Generation : public CharacterTest {
protected:
    // Sets up the player against whom later opponents are measured. Tests may ignore the returned
    // record, as newOpponent() isn't passed it. The stats are recomputed last, once the level is
    // in place.
    std::shared_ptr<CharacterObject> player(int level, int tournament, bool running) {
        const auto p = newKnight();
        p->characterLevel = level;
        p->currentTournament = tournament;
        p->tournamentInProgress = running;
        p->getCurrentStats(true);
        return p;
    }
};

TEST_F(Generation, ASeedReproducesAnOpponentDrawForDraw) {
    player(20, 6, false);
    // The generator is seeded again right before each opponent, as any draw in between would shift
    // the sequence. The whole saved record is compared, and seed 43 shows that the result does
    // depend on the seed.
    Random::seedAll(42);
    const std::string first = toJson(newOpponent()->saveFields());
    Random::seedAll(42);
    EXPECT_EQ(toJson(newOpponent()->saveFields()), first);
    Random::seedAll(43);
    EXPECT_NE(toJson(newOpponent()->saveFields()), first);
}

TEST_F(Generation, OpponentsOutsideATournamentStayWithinTheirRanges) {
    const int T = 6;
    player(20, T, false);
    std::set<int> levels;
    for (int i = 0; i < 300; ++i) {
        const auto o = newOpponent();
        const int L = o->characterLevel;
        // With the bounds asserted below, six different levels at the end mean that each one from
        // 17 to 22 came up.
        levels.insert(L);
        ASSERT_GE(L, 17);
        ASSERT_LE(L, 22);

        // Talents: every point dealt out.
        EXPECT_EQ(o->talentPoints, 0);
        // 4 is the sum of the bases before any point is spent, as the intro opponent further down
        // shows; dealt points come on top of it.
        const int bases = o->baseStrength + o->baseAgility + o->baseWits + o->baseVitality;
        if (L < 9) {
            EXPECT_EQ(bases, 4 + o->maxTalentPoints);
        } else {
            EXPECT_GE(bases, 4 + o->maxTalentPoints);
        }

        // Weapons from agility, the one in hand with its backup.
        const Bounds w = weaponBounds(o->agility);
        for (int level : {o->axe, o->club, o->sword, o->bow}) {
            EXPECT_GE(level, w.low);
            EXPECT_LE(level, w.high);
        }
        // The weapon's kind is also the name of the field with its level: for "sword", o->weapon
        // must equal o->sword.
        const std::string kind = o->equippedWeapon.value_or("");
        EXPECT_EQ(o->weapon, field(*o, kind).toInt());
        // Bow and club fall back on a sword, a sword on a club, and an axe on another axe.
        const std::string backup = kind == "bow"     ? "sword"
                                   : kind == "sword" ? "club"
                                   : kind == "club"  ? "sword"
                                                     : "axe";
        EXPECT_EQ(o->backupEquippedWeapon.value_or(""), backup) << kind;
        EXPECT_EQ(o->backupEquippedWeaponNum, o->weapon);
        EXPECT_EQ(o->lance, 1);

        // Armour: near a level capped by the player's progress, and in full repair.
        const int high = armourHigh(o->strength, L);
        for (int piece : armourOf(*o)) {
            EXPECT_GE(piece, 0);
            // The player's tournament caps the armour as well: with T = 6 no piece passes 7, even
            // where strength 60 at level 20 would allow 1 + 6 + 1 = 8.
            EXPECT_LE(piece, std::min(high, T + 1));
        }
        EXPECT_EQ(o->currentArmour, o->maxArmour);
        EXPECT_EQ(o->repairQuality, 100);

        // Battle items on the equipped bar only, each of a level he may carry.
        EXPECT_GE(o->maxBattleEquippedSlots, 1);
        EXPECT_LE(o->maxBattleEquippedSlots, carriedFor(L));
        const auto items = carried(*o);
        EXPECT_GE(items.size(), 1u);
        EXPECT_LE(items.size(), static_cast<std::size_t>(o->maxBattleEquippedSlots));
        for (const Carried& c : items) {
            // Positions are distinct, so if each is below the count the items fill the bar from
            // the front: three items can only sit in slots 0, 1 and 2.
            EXPECT_LT(c.position, items.size());
            EXPECT_LE(tomeOfKnowledge::getBattleItemInfo(c.n).get("itemLevel").toInt(), L);
            EXPECT_GE(c.qty, 1);
        }

        // Honour and a greeting, a horse, no nickname outside a tournament.
        EXPECT_LE(std::abs(o->currentHonour), 20 * L + 100);
        EXPECT_TRUE(o->greetingsText.has_value());
        EXPECT_TRUE(o->ownsHorse && o->horseObject);
        EXPECT_EQ(o->nickname, "");
        EXPECT_FALSE(o->bestStat.has_value());
        EXPECT_EQ(o->currentHealth, o->maxHealth);
        EXPECT_GT(o->currentXP, 0);
        EXPECT_LT(o->currentXP, o->nextXP);
    }
    EXPECT_EQ(levels.size(), 6u);
}

TEST_F(Generation, InATournamentEveryOpponentIsFullyArmed) {
    // The first tournament: the armour still goes to its high bound, past the tournament's cap.
    player(30, 1, true);
    bool pastTheCap = false;
    for (int i = 0; i < 200; ++i) {
        const auto o = newOpponent();
        const int L = o->characterLevel;
        ASSERT_GE(L, 29);
        ASSERT_LE(L, 31);
        // Only the high end counts here, since inside a tournament the weapons aren't drawn from a
        // range. Agility 23 gives ceil(4.6) = 5 for all four.
        const int w = weaponBounds(o->agility).high;
        EXPECT_EQ(o->axe, w);
        EXPECT_EQ(o->club, w);
        EXPECT_EQ(o->sword, w);
        EXPECT_EQ(o->bow, w);
        const int high = armourHigh(o->strength, L);
        for (int piece : armourOf(*o)) EXPECT_EQ(piece, high);
        // Shows that the equality above was tested with armour beyond level 1. At level 30 the
        // level part is 1, so any positive strength gives a high bound of at least 3.
        pastTheCap |= high > 1;
        EXPECT_FALSE(o->hideHelmet);
        EXPECT_EQ(o->maxBattleEquippedSlots, carriedFor(L));
        // At level 30 this makes 4 + 90 = 94 points.
        EXPECT_EQ(o->maxTalentPoints, 4 + 3 * L);
    }
    EXPECT_TRUE(pastTheCap);
}

TEST_F(Generation, TheFirstOpponentOfTheIntroKeepsHisTalentsUnspent) {
    // The flag has to be on the player before the opponent is made, as it changes how he is
    // generated.
    player(5, 1, false)->introInProgress = true;
    const auto o = newOpponent(true, "Hapless Ruffian");
    EXPECT_EQ(o->characterName, "Hapless Ruffian");
    EXPECT_EQ(o->baseStrength + o->baseAgility + o->baseWits + o->baseVitality, 4);
    EXPECT_EQ(o->talentPoints, o->maxTalentPoints);
    EXPECT_EQ(o->equippedWeapon.value_or(""), "sword");  // every intro opponent holds a sword
    EXPECT_GE(o->sword, 1);
}

TEST_F(Generation, TheLowestOpponentsGoWithoutArmourOrItems) {
    player(1, 1, false);
    for (int i = 0; i < 50; ++i) {
        const auto o = newOpponent();
        ASSERT_EQ(o->characterLevel, 1);
        // One zero for each of the seven pieces armourOf() lists.
        EXPECT_EQ(armourOf(*o), std::vector<int>(7, 0));
        EXPECT_EQ(o->maxArmour, 0);
        EXPECT_TRUE(carried(*o).empty());
    }
    player(3, 1, false);
    bool armoured = false;
    for (int i = 0; i < 100; ++i) {
        const auto o = newOpponent();
        ASSERT_LE(o->characterLevel, 3);
        EXPECT_TRUE(carried(*o).empty()) << "level " << o->characterLevel;
        // Level 1 is left out because the first half has shown that such opponents wear nothing;
        // armour has to turn up at level 2 or 3, while items still don't.
        if (o->characterLevel > 1) armoured |= o->maxArmour > 0;
    }
    EXPECT_TRUE(armoured);
}

TEST_F(Generation, TheBowIsInHandOnlyOnceThePlayerPassesLevelThree) {
    struct Case {
        int level;
        bool bows;
    };
    // The two levels on either side of the threshold: no bow may turn up in 300 opponents at 3,
    // and at least one must at 4.
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        player(c.level, 1, false);
        bool bow = false, axeBackedByAxe = true;
        for (int i = 0; i < 300; ++i) {
            const auto o = newOpponent();
            bow |= o->equippedWeapon == "bow";
            if (o->equippedWeapon == "axe") axeBackedByAxe &= o->backupEquippedWeapon == "axe";
        }
        EXPECT_EQ(bow, c.bows) << c.level;
        EXPECT_TRUE(axeBackedByAxe);
    }
}

TEST_F(Generation, WeaponsStayWithinTheCatalogueForAVeryAgileKnight) {
    player(10, 1, false);
    const auto o = newOpponent();
    // High enough that chance drops out: with agility 150 the ends would be 15 and 30, both cut to
    // 10, so each weapon must come out at exactly 10. The stats are recomputed before the items
    // are drawn, since the range is taken from the current agility, not the base.
    o->baseAgility = 150;
    o->getCurrentStats(true);
    o->randomizeItems(false);
    for (int level : {o->axe, o->club, o->sword, o->bow}) EXPECT_EQ(level, 10);
}

TEST_F(Generation, RareOpponentsComeWithTheirOwnLooks) {
    player(10, 1, false);
    // A single record is rolled again and again instead of making a new opponent for each try.
    const auto o = newOpponent(false);
    std::set<std::string> trolls, cindervales;
    int crazy = 0, mad = 0;
    // Ends as soon as all four rare kinds have been seen; the count only bounds the run if one of
    // them fails to appear.
    for (int i = 0; i < 300000 && (trolls.empty() || cindervales.empty() || !crazy || !mad); ++i) {
        // A rare roll overwrites the name and the helmet flag. Without putting them back, the next
        // roll would start from a changed name, and a leftover flag could satisfy the checks
        // below.
        o->characterName = "Bob";
        o->hideHelmet = false;
        o->randomizeCharacter();
        if (o->characterName == "Crazy Bob") {
            // For these two the changed colour must also be written to the base colour, so that
            // both agree: the skin for the crazy one, the hair for the mad one.
            ++crazy;
            EXPECT_EQ(o->skinColor, o->baseSkinColor);
        } else if (o->characterName == "Mad Bob") {
            ++mad;
            EXPECT_EQ(o->hairColor, o->baseHairColor);
        } else if (o->characterName == "Drubb the Troll") {
            EXPECT_EQ(o->hair, 0);
            EXPECT_EQ(o->hairColor, 0x805491u);
            EXPECT_EQ(o->baseHairColor, 0x805491u);
            EXPECT_EQ(o->facehair, 1);
            EXPECT_EQ(o->faceHairColor, 0x5F3921u);
            EXPECT_EQ(o->skinColor, 0x809C00u);
            EXPECT_EQ(o->features, 1);
            EXPECT_TRUE(o->hideHelmet);
            // A missing greeting goes in as an empty line, which the loops at the end reject.
            trolls.insert(o->greetingsText.value_or(""));
        } else if (o->characterName == "Cindervale") {
            EXPECT_EQ(o->hair, 1);
            EXPECT_EQ(o->hairColor, 0x5F3921u);
            EXPECT_EQ(o->facehair, 7);
            EXPECT_EQ(o->faceHairColor, 0x5F3921u);
            EXPECT_EQ(o->skinColor, 0xFFC0A1u);
            EXPECT_EQ(o->features, 10);
            EXPECT_TRUE(o->hideHelmet);
            cindervales.insert(o->greetingsText.value_or(""));
        } else {
            ASSERT_EQ(o->characterName, "Bob");
        }
    }
    EXPECT_GT(crazy, 0);
    EXPECT_GT(mad, 0);
    ASSERT_FALSE(trolls.empty());
    ASSERT_FALSE(cindervales.empty());
    // Their own lines, not an insult or a compliment.
    for (const auto& line : trolls) EXPECT_TRUE(!line.empty() && line.find("Thou") == std::string::npos) << line;
    for (const auto& line : cindervales) EXPECT_TRUE(!line.empty() && line.find("Thou") == std::string::npos) << line;
}

TEST_F(Generation, ThePlayerAndTheLegendsNeverBecomeRareOpponents) {
    const auto p = player(10, 1, false);
    const auto legend = newOpponent(false, "Sir Legend");
    legend->zuvuzeOfLegend = true;
    // Each roll could bring a rare name, and the asserts stop at the first that does.
    for (int i = 0; i < 5000; ++i) {
        p->randomizeCharacter();
        legend->randomizeCharacter();
        ASSERT_EQ(p->characterName, "Percival");
        ASSERT_EQ(legend->characterName, "Sir Legend");
    }
    // The player's random look touches his looks only.
    EXPECT_EQ(p->currentHonour, 0);
    EXPECT_FALSE(p->greetingsText.has_value());
    // A rolled hair starts at 1; 0 is what the troll gets.
    EXPECT_GE(p->hair, 1);
    EXPECT_LE(p->hair, 50);
    EXPECT_LE(p->facehair, 24);
    EXPECT_LE(p->features, 19);
    EXPECT_EQ(p->baseSkinColor, p->skinColor);
    EXPECT_EQ(p->baseHairColor, p->hairColor);
}

TEST_F(Generation, TournamentKnightsOfLevelNineOrMoreMayCarryANicknameButNeverThePlayers) {
    const std::vector<std::string> nicknames{"The Mighty", "The Brave", "The Bold"};
    int bizarreAsks = 0;
    // Stands in for the nickname source. It holds the locals above by reference, so it may be
    // called only while this test runs.
    CharacterFlavour::nickname = [&](const std::string&, bool bizarre) -> std::optional<std::string> {
        bizarreAsks += bizarre;
        return nicknames[static_cast<std::size_t>(snippets::randomBetween(0, 2))];
    };
    struct Case {
        int level;
        bool running;
        bool nicknamed;
    };
    // Only the first case meets both conditions; the second fails on level, the third because no
    // tournament is running.
    for (const Case c : {Case{20, true, true}, Case{5, true, false}, Case{20, false, false}}) {
        const auto p = player(c.level, 6, c.running);
        // One of the three names the source hands out, so about a third of its answers clash with
        // the player's and must not reach an opponent.
        p->nickname = "The Mighty";
        int named = 0;
        for (int i = 0; i < 400; ++i) {
            const auto o = newOpponent();
            if (o->nickname.empty()) {
                // The best stat is filled in together with a nickname, so without one it stays
                // unset.
                EXPECT_FALSE(o->bestStat.has_value());
                continue;
            }
            ++named;
            EXPECT_NE(o->nickname, "The Mighty");
            EXPECT_EQ(o->bestStat.value_or(""), o->getBestStat());
        }
        EXPECT_EQ(named > 0, c.nicknamed) << c.level << " " << c.running;
        if (c.nicknamed) {
            // A quarter of 400 is 100. The bounds lie 60 to either side, about seven standard
            // deviations, so chance alone won't break them.
            EXPECT_GT(named, 40);  // about a quarter
            EXPECT_LT(named, 160);
        }
    }
    EXPECT_GT(bizarreAsks, 0);
}

}  // namespace
}  // namespace gld
