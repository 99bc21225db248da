#pragma once
#include <array>
#include <string>

namespace gld {

// The eight duelling grounds. An arena's id is also the frame of its grass strip and preview
// picture. A knight starts with the first two open; all eight are open from level 38.
struct Arenas {
    static constexpr int GREAT_OAK_HILL = 1;
    static constexpr int THE_RAMPARTS = 2;
    static constexpr int DARK_DUNGEONS = 3;
    static constexpr int DRUID_ISLAND = 4;
    static constexpr int THE_GRAVEYARD = 5;
    static constexpr int DEVILS_PASS = 6;
    static constexpr int FATHOMLESS_CAVERNS = 7;
    static constexpr int THE_BEANSTALKS = 8;
    static constexpr int totalArenas = 8;

    // Display names by id; "" at 0.
    static const std::array<std::string, 9> arenaNamesArray;
    // The display name of an arena; "" for 0 (none chosen) and, traced, for an id that is no arena.
    static const std::string& arenaName(int arenaNum);

    // 1 for the gloomy indoor arenas (the dungeons and the caverns), 0 for any other value.
    static int useGloom(int arenaNum);

    // The arena's epigraph: a short quotation, then its credit line. "No quote" for the first two
    // arenas and any id that is no arena. The texts live in assets/data/arenas/epigraphs.json.
    static std::string getArenaDescription(int arenaNum);

    // Re-reads the epigraphs (also done on first use). False when the file was missing or bad;
    // an arena without its epigraph reads "No quote".
    static bool loadEpigraphs();
};

}  // namespace gld
