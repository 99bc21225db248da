#pragma once

namespace gld {

// The eye expressions of a drawn figure. An id is also the number of the eyes part image: id n
// shows entry n of the figure's eye images. Every figure starts with NORMAL.
class Eyes {
public:
    static constexpr int NORMAL = 1;
    static constexpr int ANGRY = 2;
    static constexpr int BLINK = 3;
    static constexpr int DOWN = 4;
    static constexpr int HAPPY = 5;
    static constexpr int SCARED = 6;
    static constexpr int LEFT = 7;
    static constexpr int PAIN = 8;
    static constexpr int RIGHT = 9;
    static constexpr int SAD = 10;
    static constexpr int LARGE = 11;
    static constexpr int UP = 12;
    static constexpr int SUSPICIOUS = 13;

    static constexpr int count = 13;

    // An eye id drawn uniformly from 1 to 13 with the game's dice.
    static int getRandomEye();
};

}  // namespace gld
