#pragma once

namespace gld {

// Something the animation clock (a Juggler) advances.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double passedSeconds) = 0;
    // True once the object has nothing more to animate ever (a disposed clip): the juggler then
    // lets it go.
    virtual bool animationFinished() const { return false; }
};

}  // namespace gld
