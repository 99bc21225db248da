#pragma once
#include <string>

namespace gld {

// What a record asks of the figure that draws it. The skeletal figure implements this and the
// record points back at it (CharacterObject::myCharacter, a weak link, so a record never reaches
// a figure that has gone).
class CharacterFigure {
public:
    virtual ~CharacterFigure() = default;
    // A broken armour piece flies off: the bone named `bone` of the piece `piece`.
    virtual void throwBone(const std::string& bone, const std::string& piece, bool isVisible) = 0;
};

}  // namespace gld
