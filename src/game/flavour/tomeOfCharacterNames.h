#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/flavour/FlavourList.h"

namespace gld {

// Makes up names: a knight's title, given name and surname, or a horse's one name. A static module
// of constant tables that keeps nothing between calls; all chance comes from
// snippets::randomBetween. The nine name lists live in assets/data/flavour/names.json and are
// read on first use.
class tomeOfCharacterNames {
public:
    tomeOfCharacterNames() = delete;

    // The title by level ÷ 10, rounded down. Knights' levels run 1 to 50, so only "Sir" (up to 39)
    // and "Lord" (from 40) are ever given; a level past the table takes its nearest row.
    static constexpr std::array<std::string_view, 10> prefixes{
        "Sir", "Sir", "Sir", "Sir", "Lord", "Lord", "High Lord", "High Lord", "Grand Marshall", "Grail Zuvuze"};

    // A new name. Draws, always in this order: the descent (1 to 10), the surname kind (1 to 20),
    // for a horse whether it takes a rare surname as its name (1 to 20), the given name and the
    // surname (each from index 1 to the end of its list: the first entry is never drawn).
    // - descent "english", "french" or "euro" (exact, lower case) fixes the descent the roll chose;
    //   otherwise 1-5 English, 6-9 French, 10 European.
    // - a surname roll of 19 takes the rare surnames, 20 the place surnames.
    // - horse: the given name comes from the horse names, or on a further 20 from the rare surnames.
    // The name is the given name; with allowPrefix the title and a blank go before it unless the
    // player's intro is running; with allowSuffix a blank and the surname follow. Nothing else is
    // added or changed.
    static std::string random_name(int characterLevel, bool allowPrefix, bool allowSuffix,
                                   std::string_view descent = "", bool horse = false);

    // The title row for a level (see prefixes).
    static std::string_view prefixFor(int characterLevel);

    // The name lists, each always at its full count.
    static const FlavourList& english_first_names();
    static const FlavourList& english_last_names();
    static const FlavourList& french_first_names();
    static const FlavourList& french_last_names();
    static const FlavourList& euro_first_names();
    static const FlavourList& euro_last_names();
    static const FlavourList& rare_last_names();
    static const FlavourList& location_last_names();
    static const FlavourList& horseNames();

    // Reads the lists again (also done on first use). False when the file or any list was bad;
    // whatever it could not give comes from a small reserve in code, with a trace naming the file.
    static bool loadLists();

    static constexpr std::string_view dataFile = "data/flavour/names.json";

    // Whether the player's intro is running, read from the player's record's
    // introInProgress field (Knights::currentPlayer). With no record a name keeps its title.
    static bool playerIntroInProgress();
};

}  // namespace gld
