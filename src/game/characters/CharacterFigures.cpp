/*
 * Builds a record's figure in two steps: construction first, then the link from the record back to
 * it.
 */
#include "game/characters/CharacterFigures.h"

#include "game/characters/Character.h"

namespace gld {

std::shared_ptr<CharacterFigure> CharacterFigures::make(const std::shared_ptr<CharacterObject>& record) {
    if (!record) return nullptr;
    auto figure = Character::make<Character>(record);
    figure->takeBackReference();
    return figure;
}

}  // namespace gld
