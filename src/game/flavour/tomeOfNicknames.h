#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/flavour/FlavourList.h"

namespace gld {

// Picks a knight's nickname: one that praises his best stat or, when asked, a bizarre one whatever
// his stats. A static module of constant lists that keeps nothing between calls. The five lists
// live in assets/data/flavour/nicknames.json and are read on first use.
class tomeOfNicknames {
public:
    tomeOfNicknames() = delete;

    // A nickname drawn uniformly from index 0 to the end of the list of `stat` ("strength",
    // "agility", "wits" or "vitality", compared exactly), or of the bizarre list when `bizarre` is
    // set, whatever the stat. Nothing is remembered, so two calls may give the same nickname.
    // Another stat without the flag has no list: nothing is drawn and no nickname comes back.
    // The caller passes the record's best stat (getBestStat) as a plain id.
    static std::optional<std::string> getNickname(std::string_view stat, bool bizarre = false);

    static const FlavourList& strength();
    static const FlavourList& agility();
    static const FlavourList& wits();
    static const FlavourList& vitality();
    static const FlavourList& bizarre();

    // Reads the lists again (also done on first use); false when the file or a list was bad.
    static bool loadLists();

    static constexpr std::string_view dataFile = "data/flavour/nicknames.json";
};

}  // namespace gld
