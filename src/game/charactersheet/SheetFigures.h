#pragma once
#include <memory>

#include "game/charactersheet/SheetFigure.h"

namespace gld {

class CharacterObject;
class HorseObject;

// Where the character sheet gets its figures: the skeletal knight of a record (which the record
// then reaches through its myCharacter) and the horse figure. Set once by the composition root
// (CharacterSheetMenu::useFigures); while none is set the sheet shows its pages without figures and
// switches weapons on the record alone.
class SheetFigures {
public:
    virtual ~SheetFigures() = default;
    virtual std::unique_ptr<SheetFigure> knight(const std::shared_ptr<CharacterObject>& record) = 0;
    virtual std::unique_ptr<SheetFigure> horse(const HorseObject& horse) = 0;
};

}  // namespace gld
