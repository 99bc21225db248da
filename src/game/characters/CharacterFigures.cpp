#include "game/characters/CharacterFigures.h"

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterObject.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

CharacterFigures::Maker& maker() {
    static CharacterFigures::Maker m;
    return m;
}

}  // namespace

void CharacterFigures::setMaker(Maker m) { maker() = std::move(m); }

bool CharacterFigures::hasMaker() { return static_cast<bool>(maker()); }

std::shared_ptr<CharacterFigure> CharacterFigures::make(const std::shared_ptr<CharacterObject>& record) {
    if (!record) return nullptr;
    if (!maker()) {
        Trace::once("no knight's figure is drawn: the skeletal figure has not installed its maker");
        return nullptr;
    }
    auto figure = maker()(record);
    if (figure) record->myCharacter = figure;
    return figure;
}

}  // namespace gld
