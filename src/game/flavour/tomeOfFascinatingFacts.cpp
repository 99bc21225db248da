/*
 * Serves numbered facts from one list, read on first use into a function-local static. Numbers
 * count from 1 and become list positions in fact(), which getRandomFact() also goes through.
 */
#include "game/flavour/tomeOfFascinatingFacts.h"

#include <optional>

#include "game/core/snippets.h"
#include "game/flavour/FlavourFile.h"

namespace gld {

namespace {

constexpr std::string_view kOwner = "tomeOfFascinatingFacts";

struct FactList {
    bool loaded = false;
    FlavourList facts{"facts",
                      static_cast<std::size_t>(tomeOfFascinatingFacts::totalFacts),
                      {"Forks were rare at medieval tables; most people ate with a knife, a spoon and their fingers."},
                      FlavourList::Rules{2048, false}};
};

FactList& store() {
    static FactList list;
    return list;
}

FactList& list() {
    if (!store().loaded) tomeOfFascinatingFacts::loadLists();
    return store();
}

}  // namespace

bool tomeOfFascinatingFacts::loadLists() {
    FactList& l = store();
    // Set first, so a failed read is not repeated on every call.
    l.loaded = true;
    const std::optional<Value> doc = FlavourFile::read(kOwner, dataFile);
    if (!doc) {
        // With no document there is nothing for load() to work on, so the reserve is asked for
        // directly.
        l.facts.useReserve();
        return false;
    }
    return l.facts.load(*doc, kOwner, dataFile);
}

const FlavourList& tomeOfFascinatingFacts::facts() { return list().facts; }

// Zero and below all become -1, since subtracting 1 from the smallest int would overflow.
const std::string& tomeOfFascinatingFacts::fact(int number) {
    // Fact n stands at position n − 1; the list reads the nearest end for anything outside.
    return list().facts.at(number <= 0 ? -1 : number - 1);
}

std::string tomeOfFascinatingFacts::getRandomFact() { return fact(snippets::randomBetween(1, totalFacts)); }

}  // namespace gld
