/*
 * Chooses at each call between a replacement function and the flavour tome. The replacements are
 * static, so one put in serves every caller until it is emptied or overwritten.
 */
#include "game/characters/CharacterFlavour.h"

#include "game/flavour/tomeOfCharacterNames.h"
#include "game/flavour/tomeOfInsults.h"
#include "game/flavour/tomeOfNicknames.h"

namespace gld {

std::string CharacterFlavour::random_name(int level, bool allowPrefix, bool allowSuffix, const std::string& descent,
                                          bool horse) {
    if (randomName) return randomName(level, allowPrefix, allowSuffix, descent, horse);
    return tomeOfCharacterNames::random_name(level, allowPrefix, allowSuffix, descent, horse);
}

std::optional<std::string> CharacterFlavour::getNickname(const std::string& stat, bool bizarre) {
    // An empty result from the replacement is final; the tome is not asked as a second try.
    if (nickname) return nickname(stat, bizarre);
    return tomeOfNicknames::getNickname(stat, bizarre);
}

std::string CharacterFlavour::getInsult() { return insult ? insult() : tomeOfInsults::getInsult(); }

std::string CharacterFlavour::getCompliment() { return compliment ? compliment() : tomeOfInsults::getCompliment(); }

void CharacterFlavour::reset() {
    // Assigning nullptr empties a std::function, so its check fails and the tome answers again.
    randomName = nullptr;
    nickname = nullptr;
    insult = nullptr;
    compliment = nullptr;
}

}  // namespace gld
