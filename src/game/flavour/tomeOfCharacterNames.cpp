/*
 * Makes up character and horse names by drawing from nine word lists kept in one function-local
 * static. The list accessors and random_name() reach them through lists(), which triggers the load
 * on first use and hands out the same object from then on. random_name() rolls dice to choose a
 * given-name list and a surname list, draws one entry from each and joins the parts. The title
 * depends on the level alone and is left off while the player's intro runs.
 */
#include "game/flavour/tomeOfCharacterNames.h"

#include <array>
#include <optional>

#include "game/core/snippets.h"
#include "game/flavour/FlavourFile.h"
#include "game/tomes/Knights.h"
#include "platform/base/Trace.h"

namespace gld {

namespace {

constexpr std::string_view kOwner = "tomeOfCharacterNames";
constexpr FlavourList::Rules kNameRules{64, false};

// The lists are plain members, and `all` points at them so that one call can load them together. A
// list added here needs its pointer in `all` and a larger array size, or the file is never read
// into it. The pointers refer to this very object, so a copy would still point at the original's
// lists.
struct NameLists {
    bool loaded = false;
    FlavourList englishFirst{"english_first_names", 236, {"Percival", "Gawain", "Tristram"}, kNameRules};
    FlavourList englishLast{"english_last_names", 283, {"Ashdown", "Fletcher", "Thorne"}, kNameRules};
    FlavourList frenchFirst{"french_first_names", 219, {"Guillaume", "Thibault", "Renaud"}, kNameRules};
    FlavourList frenchLast{"french_last_names", 86, {"Beaumont", "de Valois", "Martel"}, kNameRules};
    FlavourList euroFirst{"euro_first_names", 181, {"Rodrigo", "Lorenzo", "Anders"}, kNameRules};
    FlavourList euroLast{"euro_last_names", 319, {"Castillo", "Rossi", "van Beek"}, kNameRules};
    FlavourList rareLast{"rare_last_names", 71, {"Turnip", "Hammer", "Teapot"}, kNameRules};
    FlavourList locationLast{"location_last_names", 83, {"of the North", "the Saxon"}, kNameRules};
    FlavourList horses{"horseNames", 401, {"Dobbin", "Clover", "Biscuit"}, kNameRules};

    std::array<FlavourList*, 9> all{&englishFirst, &englishLast, &frenchFirst,  &frenchLast, &euroFirst,
                                    &euroLast,     &rareLast,    &locationLast, &horses};
};

NameLists& store() {
    static NameLists lists;
    return lists;
}

NameLists& lists() {
    // loadLists() has to use store(), not this function: coming back here before the flag is set
    // would recurse without end.
    if (!store().loaded) tomeOfCharacterNames::loadLists();
    return store();
}

// An entry drawn from index 1 to the end: the first entry of a name list is never drawn.
const std::string& drawFromSecond(const FlavourList& list) {
    return list.at(snippets::randomBetween(1, list.lastIndex()));
}

}  // namespace

bool tomeOfCharacterNames::loadLists() {
    NameLists& l = store();
    // Set before the read and whatever its result, so a bad file is tried once and not again at
    // every name. A direct call to loadLists() still reads it afresh.
    l.loaded = true;
    return FlavourFile::loadLists(kOwner, dataFile, l.all);
}

const FlavourList& tomeOfCharacterNames::english_first_names() { return lists().englishFirst; }
const FlavourList& tomeOfCharacterNames::english_last_names() { return lists().englishLast; }
const FlavourList& tomeOfCharacterNames::french_first_names() { return lists().frenchFirst; }
const FlavourList& tomeOfCharacterNames::french_last_names() { return lists().frenchLast; }
const FlavourList& tomeOfCharacterNames::euro_first_names() { return lists().euroFirst; }
const FlavourList& tomeOfCharacterNames::euro_last_names() { return lists().euroLast; }
const FlavourList& tomeOfCharacterNames::rare_last_names() { return lists().rareLast; }
const FlavourList& tomeOfCharacterNames::location_last_names() { return lists().locationLast; }
const FlavourList& tomeOfCharacterNames::horseNames() { return lists().horses; }

// Level 39 gives row 3, "Sir", and level 40 gives row 4, "Lord". Plain division would round -5 to
// row 0; the formula gives -(4 / 10) - 1 = -1, which the range check then catches. Adding 1 before
// negating also keeps the smallest int from overflowing.
std::string_view tomeOfCharacterNames::prefixFor(int characterLevel) {
    // Level ÷ 10 rounded down (toward minus infinity for a negative level).
    const int row = characterLevel >= 0 ? characterLevel / 10 : -((-(characterLevel + 1)) / 10) - 1;
    const int last = static_cast<int>(prefixes.size()) - 1;
    if (row < 0 || row > last) {
        Trace::line(std::string(kOwner) + ": no title for level " + std::to_string(characterLevel) +
                    "; using the nearest row");
        return prefixes[row < 0 ? 0 : static_cast<std::size_t>(last)];
    }
    return prefixes[static_cast<std::size_t>(row)];
}

bool tomeOfCharacterNames::playerIntroInProgress() {
    if (!Knights::installed()) {
        Trace::once(std::string(kOwner) + ": the player's record cannot be read yet; names keep their titles");
        return false;
    }
    const auto player = Knights::currentPlayer();
    const std::optional<Value> v = player ? player->readField("introInProgress") : std::nullopt;
    // A missing player and a record without the field both arrive here as an empty optional and
    // are answered alike.
    if (!v) {
        Trace::once(std::string(kOwner) + ": a name was drawn with no player's record; it keeps its title");
        return false;
    }
    return v->toBool();
}

std::string tomeOfCharacterNames::random_name(int characterLevel, bool allowPrefix, bool allowSuffix,
                                              std::string_view descent, bool horse) {
    NameLists& l = lists();
    const std::string_view prefix = prefixFor(characterLevel);

    // Both dice are rolled before the descent is looked at, so a fixed descent uses up as many
    // draws as a free one and the later draws keep their place in the random sequence.
    int descentRoll = snippets::randomBetween(1, 10);
    const int surnameRoll = snippets::randomBetween(1, 20);
    // Each fixed value only has to fall inside its band below: 1 in 1-5, 6 in 6-9, and 10 alone.
    if (descent == "english") {
        descentRoll = 1;
    } else if (descent == "french") {
        descentRoll = 6;
    } else if (descent == "euro") {
        descentRoll = 10;
    }

    const FlavourList* given = &l.englishFirst;
    const FlavourList* surnames = &l.englishLast;
    if (descentRoll >= 6 && descentRoll <= 9) {
        given = &l.frenchFirst;
        surnames = &l.frenchLast;
    } else if (descentRoll == 10) {
        given = &l.euroFirst;
        surnames = &l.euroLast;
    }
    // Checked after the descent, so a fixed descent can still end in a rare or place surname, 2
    // times in 20.
    if (surnameRoll == 19) {
        surnames = &l.rareLast;
    } else if (surnameRoll == 20) {
        surnames = &l.locationLast;
    }
    if (horse) {
        given = &l.horses;
        if (snippets::randomBetween(1, 20) == 20) given = &l.rareLast;
    }

    std::string name = drawFromSecond(*given);
    // Separate statements keep the given name drawn before the surname. The surname is drawn even
    // when allowSuffix is false, so the flag does not change the number of draws.
    const std::string& surname = drawFromSecond(*surnames);

    // At level 12, "Gawain" and "Fletcher" become "Sir Gawain Fletcher" with both flags set.
    if (allowPrefix && !playerIntroInProgress()) name = std::string(prefix) + " " + name;
    if (allowSuffix) name += " " + surname;
    return name;
}

}  // namespace gld
