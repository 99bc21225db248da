#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>

namespace gld {

class CharacterObject;

// The rules of a tournament's rounds, apart from the map that shows them: which round a visit of
// the map is, whom the knight meets in it, what the tournament sheet counts and shows, what the
// entry costs, the roads between the castles, and the field of knights (the roster) kept for the
// whole tournament.
//
// A round is decided from what the arena (or the grounds, the gift, a level-up, a quest) left on
// the record when it handed the knight to the map:
//
//     TournamentRounds::Arrival in{.usedScroll = k.usedScroll, ...};
//     const auto d = TournamentRounds::decide(in, maxZuvuzes);
//     k.tournamentRound = d.round;             // then d.opponentEntry, d.visit, d.shownRound
class TournamentRounds {
public:
    static constexpr int kTournaments = 16;
    static constexpr int kIcons = 10;
    static constexpr double kIconsFromX = 110;
    static constexpr double kIconsWidth = 580;
    static constexpr double kHiddenIconX = 500;
    static constexpr double kLegendOffsetX = 40;
    static constexpr double kLegendOffsetY = -4;

    // What the map finds on arrival.
    struct Arrival {
        bool usedScroll = false;
        bool tournamentInProgress = false;
        bool returnToBossFight = false;   // the registry's: a scroll was spent against the legend
        bool tournamentCostPaid = false;  // the registry's: the fee was paid in this run
        int tournamentRound = 0;
        int lastTournamentRound = 0;
    };

    // What the visit shows: the legend's reveal at once, the tower and entry panel, or the sheet.
    enum class Visit { LegendsRound, EntryPending, Ready };
    // "legend", "entry" or "ready": the visit as scripts read it.
    static const char* visitName(Visit v);

    struct Decision {
        int round = 0;           // written to tournamentRound when the round is decided
        int opponentEntry = 1;   // the roster entry of this round's opponent: round + 1
        bool bossFight = false;  // tournamentBossFight: exactly the legend's round
        bool clearReturnToBossFight = false;
        Visit visit = Visit::EntryPending;
        int shownRound = 0;  // the round the sheet shows (and the record keeps) after the visit's raise
    };

    // The round decision for a tournament whose legend is met in round maxZuvuzes (1..10). Rounds
    // out of 0..maxZuvuzes on a damaged record are clamped and traced.
    static Decision decide(const Arrival& in, int maxZuvuzes);

    // 1..16; anything else is traced and read as the nearest.
    static int clampTournament(int tNum);
    // The Roman numeral the catalogue gives n ("IV" for 4); the digits when it has none.
    static std::string romanNumeral(int n);

    // The sheet's count of fights left before the legend (at least 1 outside the legend's round:
    // the sixteenth tournament's single ordinary fight counts 1) and its words.
    static int fightsLeft(int maxZuvuzes, int round);
    static std::string fightsText(int maxZuvuzes, int round, const std::string& legendName);

    // The sheet's ten knight icons: a beaten knight (frame 3), the legend (2), one still to fight
    // (1); icons past the field are hidden at x 500.
    struct Icon {
        bool shown = true;
        int frame = 1;
        double x = 0;
    };
    static int iconSpacing(int maxZuvuzes);
    static std::array<Icon, kIcons> sheetIcons(int maxZuvuzes, int round);

    // The fee after the fair maiden's half price (rounded up).
    static int entryFee(int fee, bool fairMaiden);
    // "Buy A Horse", "You need N stars" or "Enter (N stars)"; canEnter false for the first two.
    struct EntryButton {
        std::string label;
        bool canEnter = false;
        double opacity = 1;  // the button rises to half opacity when the stars do not reach the fee
    };
    static EntryButton entryButton(bool ownsHorse, int fee, int stars);
    static std::string entryCostText(int fee, int prize);

    // The road from the previous tournament's castle to tournament tNum's, in map units; tournaments
    // 15 and 16 (and any other number) share the last road.
    struct Waypoint {
        double x, y;
    };
    static std::span<const Waypoint> pathArray(int tNum);

    // The spread of a generated opponent's level above the player's: 1, 2 or 3 by tournament.
    static int opponentLevelSpread(int tNum);

    // ---- The roster: tomeOfZuvuzes::tournamentZuvuzes ----
    // [1] the player, [2..M] generated opponents, [M + 1] the legend. It is built afresh when it is
    // empty or was built for another tournament or another knight's record (a new or reloaded
    // knight); within one tournament it persists across the map's visits.
    static bool rosterNeedsBuilding(int tNum, const std::shared_ptr<CharacterObject>& player);
    static void buildRoster(int tNum, int maxZuvuzes, const std::shared_ptr<CharacterObject>& player);
    // Entry i, or null (an entry the roster lacks: the face-off puts a new opponent in its place).
    static std::shared_ptr<CharacterObject> rosterEntry(int i);
    // Forgets what the roster was built for (the roster itself is the tome's).
    static void forgetRoster();
};

}  // namespace gld
