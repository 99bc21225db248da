#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Checks a text, such as a name typed for a knight, for forbidden words: the title words the game
// awards itself and profanities. It can refuse the text or mask the words. The list lives in
// assets/data/flavour/badwords.json; every entry is 3 to 14 lower-case letters, blanks and
// hyphens, so an entry is only ever sought as plain text.
//
// Any bytes are safe input. Lower-casing changes ASCII letters and the Latin, Greek, Cyrillic and
// Armenian capitals that have a single lower-case partner; bytes that are not well-formed UTF-8
// pass through unchanged. The entries are ASCII, and an ASCII byte never stands inside a
// well-formed multi-byte character, so masking never splits a character.
class BadWords {
public:
    // Takes its own copy of the list as it stands now.
    BadWords();

    // The text unchanged when no entry stands anywhere in its lower-cased form (inside a longer
    // word, or across a blank for entries that hold one). Otherwise the empty text when
    // returnName is set (a name is refused), else the lower-cased text with every entry masked.
    std::string checkForBadWords(std::string_view str, bool returnName) const;

    // For each entry in list order, every occurrence in the current text, left to right without
    // overlap, becomes "***" whatever the entry's length; the next entry is sought in the result.
    // Exact and case-sensitive: only lower-case occurrences are masked.
    std::string replaceWithAsterisks(std::string_view str) const;

    const std::vector<std::string>& words() const { return _badWords; }

    // Reads the shared list again (also done when the first instance is made). Instances made
    // before keep their lists. False when the file was bad: entries that are not fit are
    // dropped, and with no usable file the list is the nine title words alone.
    static bool loadList();

    static constexpr std::string_view dataFile = "data/flavour/badwords.json";

    // Lower-cases the text as checkForBadWords does.
    static std::string lowerCase(std::string_view text);

private:
    std::vector<std::string> _badWords;
};

}  // namespace gld
