/*
 * Numbers the followers from 1 to 21 without gaps, so 0 is no follower, and repeats those numbers
 * in one array for code that walks through them.
 */
#pragma once
#include <array>

namespace gld {

// The follower numbers. The number is also the frame of the follower's picture.
struct Entourage {
    static constexpr int SQUIRE = 1;
    static constexpr int ABBOT = 2;
    static constexpr int SCIENTIST = 3;
    static constexpr int COURT_DANDY = 4;
    static constexpr int HERALD = 5;
    static constexpr int SILVER_STAG = 6;
    static constexpr int BARD = 7;
    static constexpr int PRIEST = 8;
    static constexpr int FAIR_MAIDEN = 9;
    static constexpr int DUKE = 10;
    static constexpr int KITTEN = 11;
    static constexpr int GLADIATOR = 12;
    static constexpr int CRUSADER = 13;
    static constexpr int STRONGMAN = 14;
    static constexpr int BEAR = 15;
    static constexpr int ASTRONOMER = 16;
    static constexpr int WIZARD = 17;
    static constexpr int VAMPIRE = 18;
    static constexpr int PORTLY_CHILD = 19;
    static constexpr int BAKER = 20;
    static constexpr int SPOILT_PRINCESS = 21;

    // Written out by hand: a new follower needs its number here and the size raised. A size larger
    // than the list would compile and leave zeros at the end.
    static constexpr std::array<int, 21> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
};

}  // namespace gld
