#pragma once

#include "game/charactersheet/SheetFigures.h"

namespace gld {

// The character sheet's figures as the game draws them: the knight is his skeletal Character (it
// takes the record's back-reference, so broken armour reaches the figure on the sheet) and the
// horse is a Horse figure of a copy of the record's horse. The composition root makes one and
// hands it to CharacterSheetMenu::useFigures.
class SheetFiguresOfTheGame : public SheetFigures {
public:
    std::unique_ptr<SheetFigure> knight(const std::shared_ptr<CharacterObject>& record) override;
    std::unique_ptr<SheetFigure> horse(const HorseObject& horse) override;
};

}  // namespace gld
