#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tomes/KnightRecord.h"
#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// The sixteen tournaments of a knight's career and their sixteen Zuvuzes of Legend. Tournament t
// ends in a duel with legend t; legends 1 to 15 are knights of story and history in rising
// strength, legend 16, the Zuvuze Of The Self, is a copy of the player's own knight. Tournament
// records and legends are made new on every request. The names and stories live in
// assets/data/zuvuzes/.
class tomeOfZuvuzes {
public:
    static constexpr int totalTournaments = 16;

    // The looks and strength of legends 1 to 15 (base stats before scaling by level).
    struct Legend {
        int characterLevel;
        int currentHonour;
        int hair;
        int facehair;
        int features;
        std::uint32_t hairColor;
        std::uint32_t faceHairColor;
        std::uint32_t skinColor;
        int baseStrength;
        int baseVitality;
        int baseAgility;
        int baseWits;
    };
    static const std::array<Legend, 15> legends;  // legend k at [k - 1]

    // The field of the tournament map: [1] the player, [2..maxZuvuzes] the opponents,
    // [maxZuvuzes + 1] the legend; [0] stays empty. Empty at start-up; nothing empties it.
    static inline std::vector<std::shared_ptr<CharacterObject>> tournamentZuvuzes;

    // The scaling factor of the last getZuvuze.
    static inline double difficultyModifier = 1;

    static void setupTome();  // reads the names and stories

    // A new tournament record: tournamentStarsPrize, tournamentStarsCost, maxZuvuzes,
    // tournamentName, tournamentDesc. A number outside 1..16 is traced and read as the nearest.
    static Value getTournament(int tNum);

    // Fills the record as Zuvuze of Legend kNum (1..16) and returns the same record. A number
    // outside 1..16 is traced and read as the nearest; a missing record is traced and returned.
    // Legend 16 copies the player's knight (Knights::currentPlayer).
    template <class Record>
    static std::shared_ptr<Record> getZuvuze(int kNum, std::shared_ptr<Record> cObj) {
        if (cObj) fillZuvuze(kNum, *cObj);
        else traceMissingRecord(kNum);
        return cObj;
    }
    static void fillZuvuze(int kNum, KnightRecord& cObj);

    // The texts of legend kNum: name, portrait, aftermath and greeting (legend 16's greeting
    // holds "{nickname}" where the player's nickname goes).
    struct LegendTexts {
        std::string characterName;
        std::string charDesc;
        std::string charAftermath;
        std::string greetingsText;
    };
    static const LegendTexts& legendTexts(int kNum);

    // Re-reads the data files (also done on first use). False when a file was missing or bad;
    // the entries it could not give fall back to plain names and empty stories.
    static bool loadTexts();

    static void reset();  // tests: empty field, factor 1

private:
    static void traceMissingRecord(int kNum);
};

}  // namespace gld
