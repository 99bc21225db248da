#pragma once
#include <memory>
#include <vector>

#include "platform/display/IAnimatable.h"

namespace gld {

// The animation clock. Movie clips (and anything else animatable) advance only when their juggler
// advances; the loop's animation phase advances the stage's juggler once per display frame.
//
// The juggler holds what it animates, so nothing it calls can have been freed. Objects added
// while it advances start with the next advance; objects removed while it advances are not called
// again. An object that reports animationFinished() (a disposed clip) is dropped.
class Juggler : public IAnimatable {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adding an object twice keeps one entry.
    void add(std::shared_ptr<IAnimatable> object);
    void remove(const IAnimatable* object);
    bool contains(const IAnimatable* object) const;
    void purge();  // removes everything
    std::size_t size() const;

    void advanceTime(double passedSeconds) override;
    double elapsedTime() const { return elapsed_; }

private:
    void compact();
    std::vector<std::shared_ptr<IAnimatable>> objects_;
    double elapsed_ = 0;
    int advancing_ = 0;
};

}  // namespace gld
