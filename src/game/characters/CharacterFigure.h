#pragma once
#include <memory>
#include <string>

namespace gld {

class DisplayObject;

// What a record and the screens ask of the figure that draws it. The skeletal figure implements
// this and the record points back at it (CharacterObject::myCharacter, a weak link, so a record
// never reaches a figure that has gone). Screens make one through CharacterFigures::make.
//
// The operations beyond throwBone do nothing unless the figure gives them a meaning, so a figure
// that has not built them yet still serves.
class CharacterFigure {
public:
    virtual ~CharacterFigure() = default;
    // A broken armour piece flies off: the bone named `bone` of the piece `piece`.
    virtual void throwBone(const std::string& bone, const std::string& piece, bool isVisible) = 0;

    // The figure on the display, to place, scale and add to a screen; null when it has none.
    virtual std::shared_ptr<DisplayObject> displayObject() { return nullptr; }
    // Plays a named movement (not restarted if it plays already) with the eye and mouth pictures.
    virtual void animate(const std::string& movement, bool loop = true, int eyes = 1, int mouth = 1) {
        (void)movement;
        (void)loop;
        (void)eyes;
        (void)mouth;
    }
    // The movement speed the figure eases towards.
    virtual void setAnimSpeed(double speed) { (void)speed; }
    // Shows or hides one part ("hair", "facehair", "helmet", ...).
    virtual void showBone(const std::string& texBone, bool show) {
        (void)texBone;
        (void)show;
    }
    // Re-applies every owned piece and the colours from the record.
    virtual void skinCharacter() {}
    // Stops and frees the figure.
    virtual void killMe() {}
};

}  // namespace gld
