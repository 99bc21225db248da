/*
 * Picks spoken lines and dream words at random from seven lists kept in one function-local static.
 * The first access through lists() loads them, and later ones reuse the same object. Most pickers
 * return a copy of a single entry, while getInsult() either joins three words into a line or
 * returns a ready-made one.
 */
#include "game/flavour/tomeOfInsults.h"

#include <array>
#include <optional>

#include "game/core/snippets.h"
#include "game/flavour/FlavourFile.h"

namespace gld {

namespace {

constexpr std::string_view kOwner = "tomeOfInsults";
constexpr FlavourList::Rules kWordRules{48, false};
constexpr FlavourList::Rules kSpokenRules{400, true};

struct InsultLists {
    bool loaded = false;
    FlavourList wordA{"insultsA", 67, {"churlish", "scurvy"}, kWordRules};
    FlavourList wordB{"insultsB", 52, {"turnip-brained", "mutton-headed"}, kWordRules};
    FlavourList wordC{"insultsC", 68, {"knave", "varlet"}, kWordRules};
    FlavourList lines{"insultsArray", 124, {"Have at you!", "Prepare yourself!"}, kSpokenRules};
    FlavourList compliments{"complimentsArray", 204, {"Well met, good sir!", "Fair fight!"}, kSpokenRules};
    FlavourList dreams{"triviaArray", 172, {"dragons", "warm bread"}, kWordRules};
    FlavourList dreamAdjectives{"dreamPrefixes", 13, {"strange", "vivid"}, kWordRules};

    // loadLists() fills only what is listed here, so a new list needs its pointer added and the
    // array size raised.
    std::array<FlavourList*, 7> all{&wordA, &wordB, &wordC, &lines, &compliments, &dreams, &dreamAdjectives};
};

InsultLists& store() {
    static InsultLists lists;
    return lists;
}

InsultLists& lists() {
    if (!store().loaded) tomeOfInsults::loadLists();
    return store();
}

const std::string& drawAny(const FlavourList& list) { return list.at(snippets::randomBetween(0, list.lastIndex())); }

}  // namespace

bool tomeOfInsults::loadLists() {
    InsultLists& l = store();
    // Set before the read, so that lists() does not go back to a bad file at every pick.
    l.loaded = true;
    return FlavourFile::loadLists(kOwner, dataFile, l.all);
}

const FlavourList& tomeOfInsults::insultsA() { return lists().wordA; }
const FlavourList& tomeOfInsults::insultsB() { return lists().wordB; }
const FlavourList& tomeOfInsults::insultsC() { return lists().wordC; }
const FlavourList& tomeOfInsults::insultsArray() { return lists().lines; }
const FlavourList& tomeOfInsults::complimentsArray() { return lists().compliments; }
const FlavourList& tomeOfInsults::triviaArray() { return lists().dreams; }
const FlavourList& tomeOfInsults::dreamPrefixes() { return lists().dreamAdjectives; }

std::string tomeOfInsults::getInsult() {
    InsultLists& l = lists();
    const std::string& a = drawAny(l.wordA);
    const std::string& b = drawAny(l.wordB);
    const std::string& c = drawAny(l.wordC);
    const std::string built = "Thou " + a + ",\n" + b + " " + c + "!";
    // Rolled after the words are drawn, so a ready-made line, 4 times in 10, takes one draw more
    // than a built one. Such a built line could be "Thou scurvy,\nmutton-headed varlet!".
    if (snippets::randomBetween(1, 10) <= 4) return drawAny(l.lines);
    return built;
}

std::string tomeOfInsults::getCompliment() { return drawAny(lists().compliments); }

std::string tomeOfInsults::getDream() { return drawAny(lists().dreams); }

std::string tomeOfInsults::getDreamPrefix() { return drawAny(lists().dreamAdjectives); }

}  // namespace gld
