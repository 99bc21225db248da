#pragma once
#include <functional>
#include <memory>

#include "platform/display/Rectangle.h"

namespace gld {

class DisplayObjectContainer;
class Quad;

// The white page turn of the story screens (the intro and the outro): a flat white cover as large
// as the visible screen, laid over everything a screen shows, that rises to full white and later
// falls away again while the next page shows through.
class WhiteCover {
public:
    static constexpr double kTicks = 120;
    static constexpr double kPauseTicks = 60;

    // Lays the cover over `area` at the top of `screen`'s children at opacity 0 and raises it to 1
    // in kTicks (ease in); then `covered` runs (a callback bound to the screen's life).
    void rise(DisplayObjectContainer& screen, const Rectangle& area, std::function<void()> covered);
    // Sets the cover to opacity 1 and lowers it to 0 in kTicks (ease in) after kPauseTicks; nothing
    // without a cover.
    void fall();
    // Stops the cover's tweens (the screen's teardown removes the picture itself).
    void stop();

    const std::shared_ptr<Quad>& quad() const { return quad_; }

private:
    std::shared_ptr<Quad> quad_;
};

}  // namespace gld
