#pragma once
#include <string>
#include <vector>

namespace gld {

class CharacterObject;

// What the followers bring while the knight is in town, worked out on his record at the record's
// hour. Every chance is a draw of 1..100 on the rules' dice, made only when the conditions written
// before it hold: the Court Dandy's purse at 7 (once in a life), the Spoilt Princess's stars at 8
// (once in a life), then the first of the Scientist's potion, the Portly Child's loot and the
// Baker's breakfast whose conditions all hold (each once a day).
struct FollowerGifts {
    struct Gift {
        std::string message;  // a floating message, or empty
        std::string sound;    // a sound to play, or empty
    };
    static std::vector<Gift> bring(CharacterObject& knight);
};

}  // namespace gld
