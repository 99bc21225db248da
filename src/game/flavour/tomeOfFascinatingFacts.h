#pragma once
#include <string>
#include <string_view>

#include "game/flavour/FlavourList.h"

namespace gld {

// Trivia about medieval life for the town's new-day panel, which shows "Did you know ... " and the
// fact with its first letter lowered. A static module of 143 constant facts, numbered 1 to 143,
// that keeps nothing between calls. The facts live in assets/data/flavour/facts.json (fact n at
// position n − 1) and are read on first use.
class tomeOfFascinatingFacts {
public:
    tomeOfFascinatingFacts() = delete;

    static constexpr int totalFacts = 143;

    // The fact of a number drawn from 1 to 143, as written: lowering its first letter is the
    // caller's business.
    static std::string getRandomFact();

    // The fact of a number from 1 to 143; a number past either end reads the nearest end and traces.
    static const std::string& fact(int number);

    static const FlavourList& facts();

    // Reads the facts again (also done on first use); false when the file or the list was bad.
    static bool loadLists();

    static constexpr std::string_view dataFile = "data/flavour/facts.json";
};

}  // namespace gld
