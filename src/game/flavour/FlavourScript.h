#pragma once

namespace gld {

// Registers the flavour modules for scripted play under their own names: the operations
// ("tomeOfCharacterNames.random_name", "tomeOfNicknames.getNickname", "tomeOfInsults.getInsult",
// "tomeOfInsults.getCompliment", "tomeOfInsults.getDream", "tomeOfInsults.getDreamPrefix",
// "tomeOfFascinatingFacts.getRandomFact"), the word filter (constructor "BadWords" with the
// methods checkForBadWords and replaceWithAsterisks), and the modules' lists as read-only roots
// ("tomeOfInsults.dreamPrefixes[3]", "tomeOfCharacterNames.prefixes[4]").
void registerFlavourScript();

}  // namespace gld
