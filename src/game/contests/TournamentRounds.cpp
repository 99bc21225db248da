/*
 * Computes a tournament's rounds, fee, sheet layout and roads from the arguments given, without
 * drawing anything or writing to the knight's record. A caller passes what it found on arrival to
 * decide, applies the returned Decision itself, and can use its opponentEntry as the index for
 * rosterEntry. The state kept between calls is the roster in tomeOfZuvuzes and a private key
 * recording which tournament and knight it was built for. rosterNeedsBuilding compares against
 * that key, and buildRoster must have run before rosterEntry can return this tournament's knights.
 */
#include "game/contests/TournamentRounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/characters/CharacterObject.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

using W = TournamentRounds::Waypoint;

// Points run in walking order. Each road starts near the end of the one before: this one ends at
// (344, 792) and kRoad2 starts at (355, 792), so moving an end point affects the join with its
// neighbour.
constexpr W kRoad1[] = {{99, 764},  {139, 764}, {178, 763}, {202, 762}, {227, 752},
                        {263, 757}, {286, 775}, {312, 784}, {344, 792}};
constexpr W kRoad2[] = {{355, 792}, {392, 795}, {430, 792}, {463, 787}, {493, 770}, {514, 748}};
constexpr W kRoad3[] = {{522, 734}, {521, 699}, {510, 656}, {474, 623}};
constexpr W kRoad4[] = {{464, 614}, {432, 596}, {413, 581}, {408, 564}, {394, 554}, {371, 549}, {350, 548}};
constexpr W kRoad5[] = {{324, 544}, {298, 546}, {279, 542}, {260, 539}, {239, 533},
                        {216, 526}, {203, 519}, {182, 508}, {162, 496}};
constexpr W kRoad6[] = {{161, 498}, {157, 487}, {157, 471}, {159, 452}, {163, 439}, {175, 426}, {188, 415}, {202, 408}};
constexpr W kRoad7[] = {{213, 398}, {230, 403}, {242, 407}, {248, 402}, {253, 395}, {262, 391}, {270, 393},
                        {282, 395}, {292, 398}, {302, 399}, {312, 396}, {320, 388}, {331, 379}, {342, 366}};
constexpr W kRoad8[] = {{348, 358}, {350, 349}, {359, 339}, {350, 323}, {344, 310},
                        {362, 292}, {384, 274}, {402, 271}, {422, 269}, {443, 261}};
constexpr W kRoad9[] = {{440, 267}, {458, 262}, {477, 254}, {499, 252}, {522, 247}, {545, 247}, {567, 248},
                        {591, 249}, {617, 252}, {636, 253}, {652, 259}, {672, 264}, {692, 268}};
constexpr W kRoad10[] = {{712, 272}, {728, 281}, {735, 294}, {734, 310}, {730, 327}, {720, 338}, {726, 348},
                         {722, 364}, {727, 375}, {732, 392}, {726, 404}, {713, 415}, {701, 426}, {687, 434},
                         {674, 443}, {657, 450}, {638, 462}, {635, 478}, {636, 496}};
constexpr W kRoad11[] = {{648, 518}, {660, 530}, {675, 540}, {688, 550}, {702, 568}, {710, 584}, {711, 603}, {707, 622},
                         {698, 638}, {684, 650}, {673, 665}, {684, 672}, {702, 681}, {718, 690}, {726, 703}};
constexpr W kRoad12[] = {{725, 704}, {744, 726}, {737, 743}, {727, 764}, {738, 779}, {759, 789}, {782, 802}, {805, 809},
                         {823, 816}, {844, 821}, {864, 822}, {882, 822}, {902, 825}, {920, 818}, {939, 807}};
constexpr W kRoad13[] = {{930, 813}, {951, 803}, {974, 778}, {990, 746}, {988, 707}, {987, 674},
                         {979, 641}, {961, 605}, {937, 578}, {915, 558}, {888, 541}, {854, 525},
                         {826, 513}, {814, 495}, {824, 470}, {851, 463}, {877, 461}};
constexpr W kRoad14[] = {{921, 453}, {937, 445}, {951, 431}, {952, 409}, {932, 400}, {911, 393},
                         {894, 384}, {875, 373}, {853, 360}, {844, 344}, {851, 337}};
constexpr W kRoadLast[] = {{848, 335}, {843, 317}, {845, 290}, {863, 278}, {886, 258}, {897, 237}, {902, 220},
                           {910, 211}, {918, 200}, {930, 189}, {935, 174}, {937, 155}, {935, 135}};

// Indexed by tournament number minus one, so the order matters. The spans only view the arrays
// above, which last as long as the program. kRoadLast is left out because pathArray falls back to
// it.
constexpr std::array<std::span<const W>, 14> kRoads = {
    std::span<const W>(kRoad1),  std::span<const W>(kRoad2),  std::span<const W>(kRoad3),  std::span<const W>(kRoad4),
    std::span<const W>(kRoad5),  std::span<const W>(kRoad6),  std::span<const W>(kRoad7),  std::span<const W>(kRoad8),
    std::span<const W>(kRoad9),  std::span<const W>(kRoad10), std::span<const W>(kRoad11), std::span<const W>(kRoad12),
    std::span<const W>(kRoad13), std::span<const W>(kRoad14)};

// What the roster was built for.
struct RosterKey {
    int tournament = 0;
    // Weak, so the key itself keeps no knight alive, and a new object that reuses a freed address
    // cannot pass for the old one.
    std::weak_ptr<CharacterObject> player;
    std::uint32_t characterID = 0;
};
RosterKey& rosterKey() {
    static RosterKey key;
    return key;
}

// Zero is a legal round here, meaning that none has been recorded yet. The what text only names
// the field in the trace.
int clampRound(int round, int maxZuvuzes, const char* what) {
    const int r = std::clamp(round, 0, maxZuvuzes);
    if (r != round)
        Trace::line(std::string("TournamentRounds: ") + what + " " + std::to_string(round) + " is outside 0.." +
                    std::to_string(maxZuvuzes) + "; read as " + std::to_string(r));
    return r;
}

}  // namespace

// Only reports: the record and the registry flags stay as they are until the caller applies the
// result. For a field of 5, a used scroll in a running tournament with tournamentRound 1 gives
// round 2, opponentEntry 3 and Ready. With no flags set and lastTournamentRound 0, the result is
// round 0 and EntryPending.
TournamentRounds::Decision TournamentRounds::decide(const Arrival& in, int maxZuvuzes) {
    const int m = std::clamp(maxZuvuzes, 1, kIcons);
    if (m != maxZuvuzes)
        Trace::line("TournamentRounds: a field of " + std::to_string(maxZuvuzes) + " read as " + std::to_string(m));
    Decision d;
    int r = 0;
    if (in.usedScroll) {
        // A scroll makes tournamentRound the source instead of lastTournamentRound. It also lifts
        // the round to at least 2 in a running tournament, or to at least 1 otherwise, so a scroll
        // visit never stays at round 0.
        r = clampRound(in.tournamentRound, m, "tournamentRound");
        if (in.tournamentInProgress) r = std::max(r, 2);
        else if (r == 0) r = 1;
    } else {
        r = clampRound(in.lastTournamentRound, m, "lastTournamentRound");
    }
    // The scroll's raise may pass a small field's legend round: the legend is met then.
    r = std::min(r, m);
    // Overrides whatever round was worked out above, so it has to come before bossFight,
    // opponentEntry and visit are derived from r. The caller is told to clear the flag, since it
    // would force the legend's round again on the next visit.
    if (in.returnToBossFight) {
        d.clearReturnToBossFight = true;
        r = m;
    }
    d.round = r;
    d.bossFight = r == m;
    // Slot 1 of the roster is the player, so opponents sit one slot after their round. In the
    // legend's round this gives m + 1, the last slot.
    d.opponentEntry = r + 1;
    d.shownRound = r;
    if (d.bossFight) {
        d.visit = Visit::LegendsRound;
    } else if (r > 1 || in.usedScroll || in.tournamentCostPaid) {
        d.visit = Visit::Ready;
        // A paid tournament shows round 2 at least; never the legend's round, which only a
        // hand-back reaches (a field of one has no round 2).
        if (in.tournamentCostPaid && r <= 2) d.shownRound = std::max(r, std::min(2, m - 1));
    } else {
        d.visit = Visit::EntryPending;
    }
    return d;
}

const char* TournamentRounds::visitName(Visit v) {
    // There is no default case, so a compiler can warn when a new Visit value is left out. Scripts
    // compare these words, so changing one changes what they see.
    switch (v) {
        case Visit::LegendsRound: return "legend";
        case Visit::Ready: return "ready";
        case Visit::EntryPending: break;
    }
    return "entry";
}

int TournamentRounds::clampTournament(int tNum) {
    const int t = std::clamp(tNum, 1, kTournaments);
    if (t != tNum)
        Trace::line("TournamentRounds: tournament " + std::to_string(tNum) + " read as " + std::to_string(t));
    return t;
}

std::string TournamentRounds::romanNumeral(int n) {
    const auto& numerals = tomeOfKnowledge::romanNumeralsArray;
    if (n >= 0 && static_cast<std::size_t>(n) < numerals.size()) return numerals[static_cast<std::size_t>(n)];
    return std::to_string(n);
}

int TournamentRounds::fightsLeft(int maxZuvuzes, int round) {
    // Rounds 0 and 1 give the same count, because round 0 stands before the first fight: a field
    // of 10 gives 9 for both, then 8 for round 2.
    const int n = maxZuvuzes - round - (round == 0 ? 1 : 0);
    return std::max(n, 1);
}

std::string TournamentRounds::fightsText(int maxZuvuzes, int round, const std::string& legendName) {
    return (maxZuvuzes - round == 1 ? "more fight until " : "fights until ") + legendName + "!";
}

// The fraction is dropped to keep whole units: 7 knights give 82, not 82.86. The inner max
// prevents a division by zero for an empty field.
int TournamentRounds::iconSpacing(int maxZuvuzes) { return static_cast<int>(kIconsWidth / std::max(maxZuvuzes, 1)); }

std::array<TournamentRounds::Icon, TournamentRounds::kIcons> TournamentRounds::sheetIcons(int maxZuvuzes, int round) {
    std::array<Icon, kIcons> icons{};
    const int spacing = iconSpacing(maxZuvuzes);
    for (int i = 1; i <= kIcons; ++i) {
        Icon& icon = icons[static_cast<std::size_t>(i - 1)];
        icon.x = kIconsFromX + spacing * (i - 1);
        // Beaten is tested first, so it wins over the legend's frame. For a field of 5 in round 3
        // the spacing is 116: icons 1 and 2 are beaten at x 110 and 226, 3 and 4 are still to
        // fight, 5 is the legend at 574, and 6 to 10 are hidden.
        if (i < round) {
            icon.frame = 3;
        } else if (i == maxZuvuzes) {
            icon.frame = 2;
        } else if (i > maxZuvuzes) {
            icon.shown = false;
            icon.x = kHiddenIconX;
        } else {
            icon.frame = 1;
        }
    }
    return icons;
}

int TournamentRounds::entryFee(int fee, bool fairMaiden) {
    return fairMaiden ? static_cast<int>(std::ceil(fee * 0.5)) : fee;
}

TournamentRounds::EntryButton TournamentRounds::entryButton(bool ownsHorse, int fee, int stars) {
    EntryButton b;
    // Opacity depends on the stars alone, so a knight with neither horse nor stars gets "Buy A
    // Horse" at half opacity. Having exactly the fee is enough to enter.
    b.opacity = fee > stars ? 0.5 : 1;
    if (!ownsHorse) {
        b.label = "Buy A Horse";
    } else if (fee > stars) {
        b.label = "You need " + std::to_string(fee) + " stars";
    } else {
        b.label = "Enter (" + std::to_string(fee) + " stars)";
        b.canEnter = true;
    }
    return b;
}

std::string TournamentRounds::entryCostText(int fee, int prize) {
    return "Entry cost " + std::to_string(fee) + " stars, victory prize " + std::to_string(prize) +
           " stars\nTournament rules: No horse, no entry!";
}

std::span<const TournamentRounds::Waypoint> TournamentRounds::pathArray(int tNum) {
    if (tNum >= 1 && tNum <= static_cast<int>(kRoads.size())) return kRoads[static_cast<std::size_t>(tNum - 1)];
    return kRoadLast;
}

int TournamentRounds::opponentLevelSpread(int tNum) {
    if (tNum <= 4) return 1;
    if (tNum <= 9) return 2;
    return 3;
}

bool TournamentRounds::rosterNeedsBuilding(int tNum, const std::shared_ptr<CharacterObject>& player) {
    const auto& roster = tomeOfZuvuzes::tournamentZuvuzes;
    if (roster.empty()) return true;
    const RosterKey& key = rosterKey();
    if (key.tournament != tNum) return true;
    // The pointer test catches a different knight object, and the characterID test below catches
    // the same object now holding another character. A null player always asks for a rebuild.
    const auto builtFor = key.player.lock();
    if (!player || builtFor != player) return true;
    return player->characterID != key.characterID;
}

void TournamentRounds::buildRoster(int tNum, int maxZuvuzes, const std::shared_ptr<CharacterObject>& player) {
    auto& roster = tomeOfZuvuzes::tournamentZuvuzes;
    // For a field of 5 this makes seven slots: 0 stays null, 1 is the player, 2 to 5 are generated
    // opponents and 6 is the legend. Round numbers therefore map to slots without a lookup. The
    // old roster is replaced in place.
    roster.assign(static_cast<std::size_t>(maxZuvuzes) + 2, nullptr);
    roster[1] = player;
    for (int i = 2; i <= maxZuvuzes + 1; ++i)
        roster[static_cast<std::size_t>(i)] = CharacterObject::create(false, "", 1, true);
    // The legend's slot needs an object from the loop above before this call, which is why the
    // loop runs to maxZuvuzes + 1.
    tomeOfZuvuzes::getZuvuze(tNum, roster[static_cast<std::size_t>(maxZuvuzes) + 1]);
    // Recorded last, once the roster is complete, so that rosterNeedsBuilding describes what is
    // really in it.
    RosterKey& key = rosterKey();
    key.tournament = tNum;
    key.player = player;
    key.characterID = player ? player->characterID : 0;
}

std::shared_ptr<CharacterObject> TournamentRounds::rosterEntry(int i) {
    const auto& roster = tomeOfZuvuzes::tournamentZuvuzes;
    if (i < 0 || static_cast<std::size_t>(i) >= roster.size()) return nullptr;
    return roster[static_cast<std::size_t>(i)];
}

// An empty key holds no knight, so the next rosterNeedsBuilding returns true even while the old
// roster is still filled.
void TournamentRounds::forgetRoster() { rosterKey() = RosterKey{}; }

}  // namespace gld
