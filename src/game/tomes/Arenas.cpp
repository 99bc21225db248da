/*
 * Looks up an arena's display name, gloom flag and epigraph by its id. Names are fixed in the
 * code, while epigraphs are kept in a shared store that the first getArenaDescription call fills
 * from a JSON file. The arrays have nine slots so that ids 1 to 8 index them directly, with 0 left
 * for no arena.
 */
#include "game/tomes/Arenas.h"

#include <optional>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {

namespace {

constexpr const char* kEpigraphsFile = "data/arenas/epigraphs.json";
constexpr const char* kNoQuote = "No quote";

// The key of each arena's epigraph in the data file; the first two arenas have none.
constexpr std::array<const char*, 9> kEpigraphKeys = {
    nullptr,          nullptr,         nullptr,       "DARK_DUNGEONS",
    "DRUID_ISLAND",   "THE_GRAVEYARD", "DEVILS_PASS", "FATHOMLESS_CAVERNS",
    "THE_BEANSTALKS",
};

struct Epigraphs {
    bool loaded = false;
    std::array<std::string, 9> texts;
};

Epigraphs& store() {
    static Epigraphs e;
    return e;
}

std::optional<Value> readDataFile(const char* relative) { return DataFile::readJson("Arenas", assetPath(relative)); }

bool isArena(int arenaNum) { return arenaNum >= 1 && arenaNum <= Arenas::totalArenas; }

}  // namespace

const std::array<std::string, 9> Arenas::arenaNamesArray = {
    "",
    "Great Oak Hill",
    "The Ramparts",
    "Dark Dungeons",
    "Druid Island",
    "The Graveyard",
    "Devil's Pass",
    "Fathomless Caverns",
    "The Beanstalks",
};

// Ids 0 to 8 are used as the index; 9 or -1 is traced and gets the same element as 0.
const std::string& Arenas::arenaName(int arenaNum) {
    if (arenaNum == 0 || isArena(arenaNum)) return arenaNamesArray[static_cast<std::size_t>(arenaNum)];
    Trace::line("Arenas: there is no arena " + std::to_string(arenaNum));
    return arenaNamesArray[0];
}

int Arenas::useGloom(int arenaNum) { return arenaNum == DARK_DUNGEONS || arenaNum == FATHOMLESS_CAVERNS ? 1 : 0; }

bool Arenas::loadEpigraphs() {
    Epigraphs& e = store();
    // Set before the read so that a failed load is not repeated at every lookup.
    e.loaded = true;
    // Clears texts from an earlier load, so arenas the file omits go back to the default.
    e.texts.fill(kNoQuote);

    const auto doc = readDataFile(kEpigraphsFile);
    const Value list = doc ? doc->get("epigraphs") : Value();
    if (!list.isObject()) {
        if (doc) Trace::line(std::string("Arenas: ") + kEpigraphsFile + " needs an object \"epigraphs\"");
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < kEpigraphKeys.size(); ++i) {
        if (kEpigraphKeys[i] == nullptr) continue;
        const Value text = list.get(kEpigraphKeys[i]);
        if (text.isString() && !text.asString().empty()) {
            e.texts[i] = text.asString();
        } else {
            Trace::line(std::string("Arenas: ") + kEpigraphsFile + " has no epigraph for " + kEpigraphKeys[i]);
            ok = false;
        }
    }
    return ok;
}

std::string Arenas::getArenaDescription(int arenaNum) {
    if (!store().loaded) loadEpigraphs();
    // Ids are checked before indexing, since 9 or -1 would fall outside the array.
    if (!isArena(arenaNum)) return kNoQuote;
    return store().texts[static_cast<std::size_t>(arenaNum)];
}

}  // namespace gld
