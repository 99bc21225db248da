#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// The noble deeds: 123 short scenes of a good turn in or around the town, each with a mishap that
// can spoil it and the kind of reward a turned card raises (good) or lowers (bad). The kinds are
// fixed here; the deed and mishap texts come from assets/data/deeds/deeds.json, read once at
// start-up. Every record is built anew for its caller.
class tomeOfNobleDeeds {
public:
    tomeOfNobleDeeds() = delete;

    // Reward kinds.
    static constexpr int STARS = 1;
    static constexpr int LUCK = 2;
    static constexpr int GOLD = 3;  // no deed carries it
    static constexpr int STRENGTH = 4;
    static constexpr int AGILITY = 5;
    static constexpr int WITS = 6;
    static constexpr int VITALITY = 7;

    static constexpr int kDeedCount = 123;
    static constexpr std::string_view kDataFile = "data/deeds/deeds.json";

    // With getMaxDeeds: [123, false]. Otherwise [deed text, mishap text, reward kind] of the deed
    // at index (0 to 122); an index outside the table is traced and gives ["", "", LUCK].
    static Value getDeed(int index, bool getMaxDeeds = false);
    // The reward kind of a deed; LUCK outside the table.
    static int kindOf(int index);

    // Reads the texts file again. A missing or damaged file, or a damaged entry, is traced and
    // leaves those texts empty; the kinds never change.
    static void setupTome();
    static void loadTexts(const Value& document);
};

// Registers tomeOfNobleDeeds.getDeed for scripted play.
void registerTomeOfNobleDeedsScript();

}  // namespace gld
