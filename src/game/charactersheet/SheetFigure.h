#pragma once
#include <memory>
#include <string>

namespace gld {

class DisplayObject;

// One skeletal figure the character sheet shows: the knight on the Armour page or the horse on
// the Misc page. The figure itself (its skeleton, pose and dress) is the figures' business; the
// sheet places the display object, shows and hides it, and disposes of it with killMe.
class SheetFigure {
public:
    virtual ~SheetFigure() = default;
    // What goes on the sheet's display list.
    virtual std::shared_ptr<DisplayObject> display() = 0;
    // The knight in the movement "Portrait", held still (a no-op for a horse).
    virtual void holdPortrait() = 0;
    // The figure's weapon switch: the record's weapon of that kind is equipped, the stats are
    // recomputed and the figure is dressed again.
    virtual void switchWeapon(const std::string& kind) = 0;
    virtual void killMe() = 0;
};

}  // namespace gld
