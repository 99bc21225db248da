#pragma once
#include <functional>
#include <memory>

namespace gld {

class CharacterFigure;
class CharacterObject;

// Where screens get a knight's figure: the skeletal figure (tracker issue 13) installs its maker
// here; until then make() gives none and traces it, and the screens go on without a figure.
class CharacterFigures {
public:
    using Maker = std::function<std::shared_ptr<CharacterFigure>(const std::shared_ptr<CharacterObject>& record)>;
    static void setMaker(Maker maker);
    static bool hasMaker();
    // A new figure of the record (linked as the record's myCharacter), or null without a maker or
    // a record.
    static std::shared_ptr<CharacterFigure> make(const std::shared_ptr<CharacterObject>& record);
};

}  // namespace gld
