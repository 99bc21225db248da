#pragma once
#include <string>
#include <vector>

namespace gld {

class CharacterObject;

// The night worked out on the knight's record, in the order it is drawn: the followers who watch
// or wake him, the robbery roll and the amount, hunger and fatigue, the dream roll (its adjective
// before its subject), the luck gained and the move to the next day at the new-day hour. Where he
// sleeps is his record's sleepQuality: 1 the town square, 2 the woods, 3 the tavern room; another
// value is traced and read as the nearest of them.
struct SleepNight {
    static constexpr int kTownSquare = 1, kWoods = 2, kTavernRoom = 3;

    struct Night {
        int quality = kTownSquare;
        std::string music;        // played with music on
        std::string firstLetter;  // the heading's big letter
        std::string heading;      // the heading after it
        std::string dreamText;    // the dream line with the luck gained
        std::string wakeText;
        int goldRobbed = 0;
        bool robbed = false;
        std::vector<std::string> messages;  // floating messages, in order
        std::vector<std::string> sounds;    // sounds, in order
    };

    // The whole night, the record changed as it goes (gold, hunger, fatigue, luck, the day count,
    // the hour 6 and the place cleared). The clock's day moves on as well (tomeOfTime::addDays).
    static Night sleep(CharacterObject& knight);

    // The tavern room's robbery chance out of 10 for a robbery factor: half the factor, so the
    // lowest roll of 1 is never reached and a tavern night is never robbed.
    static double tavernChance(double factor) { return 1 * (factor * 0.5); }

    // The Astronomer's catch on waking, when he is active: a message, and the stars added.
    static std::string astronomer(CharacterObject& knight);
};

}  // namespace gld
