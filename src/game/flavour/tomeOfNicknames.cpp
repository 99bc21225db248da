/*
 * Chooses a nickname from one of five lists: four are tied to a stat and the fifth is used on
 * request. The lists sit in one function-local static that lists() loads on first use.
 * getNickname() first settles which list applies and draws only once it has one.
 */
#include "game/flavour/tomeOfNicknames.h"

#include <array>

#include "game/core/snippets.h"
#include "game/flavour/FlavourFile.h"
#include "platform/base/Trace.h"

namespace gld {

namespace {

constexpr std::string_view kOwner = "tomeOfNicknames";
constexpr FlavourList::Rules kNicknameRules{64, false};
// A stat named in a trace is cut to this many bytes.
constexpr std::size_t kTracedStatBytes = 40;

struct NicknameLists {
    bool loaded = false;
    FlavourList strength{"strength", 50, {"The Ox", "Ironfist"}, kNicknameRules};
    FlavourList agility{"agility", 52, {"The Swift", "Lightfoot"}, kNicknameRules};
    FlavourList wits{"wits", 53, {"The Fox", "Sharpwit"}, kNicknameRules};
    FlavourList vitality{"vitality", 39, {"The Rock", "Ironhide"}, kNicknameRules};
    FlavourList bizarre{"bizarre", 155, {"The Spoon", "The Turnip"}, kNicknameRules};

    // The pointers refer to members of this same object, which is why the store is handed out by
    // reference and not copied.
    std::array<FlavourList*, 5> all{&strength, &agility, &wits, &vitality, &bizarre};
};

NicknameLists& store() {
    static NicknameLists lists;
    return lists;
}

NicknameLists& lists() {
    if (!store().loaded) tomeOfNicknames::loadLists();
    return store();
}

}  // namespace

bool tomeOfNicknames::loadLists() {
    NicknameLists& l = store();
    // Set whatever the read gives, so a failure is not repeated at each call.
    l.loaded = true;
    return FlavourFile::loadLists(kOwner, dataFile, l.all);
}

const FlavourList& tomeOfNicknames::strength() { return lists().strength; }
const FlavourList& tomeOfNicknames::agility() { return lists().agility; }
const FlavourList& tomeOfNicknames::wits() { return lists().wits; }
const FlavourList& tomeOfNicknames::vitality() { return lists().vitality; }
const FlavourList& tomeOfNicknames::bizarre() { return lists().bizarre; }

std::optional<std::string> tomeOfNicknames::getNickname(std::string_view stat, bool bizarre) {
    NicknameLists& l = lists();
    const FlavourList* list = nullptr;
    if (stat == "strength") {
        list = &l.strength;
    } else if (stat == "agility") {
        list = &l.agility;
    } else if (stat == "wits") {
        list = &l.wits;
    } else if (stat == "vitality") {
        list = &l.vitality;
    }
    // Comes after the stat is matched and overrides it, so an unknown stat still gets a nickname
    // when the flag is set and leaves no trace.
    if (bizarre) list = &l.bizarre;
    if (!list) {
        // The stat is the caller's text, so it is cut to keep a long one from flooding the trace.
        Trace::line(std::string(kOwner) + ": no nicknames for the stat \"" +
                    std::string(stat.substr(0, kTracedStatBytes)) + "\"");
        return std::nullopt;
    }
    return list->at(snippets::randomBetween(0, list->lastIndex()));
}

}  // namespace gld
