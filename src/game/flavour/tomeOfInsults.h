#pragma once
#include <string>
#include <string_view>

#include "game/flavour/FlavourList.h"

namespace gld {

// Spoken and narrated flavour: the greetings a generated opponent speaks at the face-off (an
// insult for a knight of low honour, a compliment otherwise) and the words of the dream sentence
// the sleep screen writes on waking. A static module of constant lists that keeps nothing between
// calls; every pick is uniform and can return any entry, the first included. The seven lists
// live in assets/data/flavour/insults.json and are read on first use.
class tomeOfInsults {
public:
    tomeOfInsults() = delete;

    // Draws word A, word B and word C, then 1 to 10: up to 4 gives a whole taunt drawn from the
    // insult lines, otherwise the built line "Thou <A>,\n<B> <C>!" (one line break, after the
    // comma). The three words are drawn on every call, also when a whole taunt is returned.
    static std::string getInsult();
    static std::string getCompliment();
    // A dream subject, in lower case without final punctuation: it reads after "dream of".
    static std::string getDream();
    // A dream adjective, in lower case: it reads before "dreams of".
    static std::string getDreamPrefix();

    static const FlavourList& insultsA();
    static const FlavourList& insultsB();
    static const FlavourList& insultsC();
    static const FlavourList& insultsArray();
    static const FlavourList& complimentsArray();
    static const FlavourList& triviaArray();
    static const FlavourList& dreamPrefixes();

    // Reads the lists again (also done on first use); false when the file or a list was bad.
    static bool loadLists();

    static constexpr std::string_view dataFile = "data/flavour/insults.json";
};

}  // namespace gld
