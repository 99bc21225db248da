#pragma once
#include <memory>

namespace gld {

class CharacterFigure;
class CharacterObject;

// Where screens get a knight's figure: the skeletal figure (Character), linked as the record's
// myCharacter. Screens add its displayObject() where they show him.
class CharacterFigures {
public:
    // A new figure of the record, or null without a record.
    static std::shared_ptr<CharacterFigure> make(const std::shared_ptr<CharacterObject>& record);
};

}  // namespace gld
