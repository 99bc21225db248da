#pragma once

namespace gld {

// The mouth expressions of a drawn figure. An id is also the number of the mouth part image.
class Mouth {
public:
    static constexpr int NORMAL = 1;
    static constexpr int ANGRY = 2;
    static constexpr int PAIN = 3;
    static constexpr int HAPPY = 4;
    static constexpr int BIG_SMILE = 5;
    static constexpr int TONGUE_POKE = 6;
    static constexpr int FROWN = 7;
    static constexpr int OPEN = 8;
    static constexpr int SMIRK = 9;
    static constexpr int CLENCH_TEETH = 10;
    static constexpr int BLOW_KISS = 11;
    static constexpr int YELL = 12;
    static constexpr int GRIMACE = 13;
    static constexpr int RASPBERRY_A = 14;
    static constexpr int RASPBERRY_B = 15;

    static constexpr int count = 15;

    // A mouth id drawn uniformly from 1 to 15 with the game's dice.
    static int getRandomMouth();
};

}  // namespace gld
