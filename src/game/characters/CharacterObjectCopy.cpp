// The record's exact copy, made through its field table so a field added there is copied too.
#include "game/characters/CharacterObject.h"

namespace gld {

std::shared_ptr<CharacterObject> CharacterObject::duplicate(const CharacterObject& source) {
    auto copy = std::make_shared<CharacterObject>(Key{});
    for (const auto& f : fieldTable().fields()) {
        if (!f.save || !f.store) continue;
        f.store(*copy, f.save(source).deepCopy());
    }
    return copy;
}

}  // namespace gld
