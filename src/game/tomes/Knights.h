#pragma once
#include <memory>

#include "game/tomes/KnightRecord.h"

namespace gld {

class HorseObject;

// Where the tomes find knights and horses: the player's record (GlobalVars::myCharacterObject)
// and new horses for the stable. The module that owns the records installs the one source at
// start-up (installCharacterSeams); tests install their own. With none installed the tomes work
// as if there were no knight, and the stable stays empty.
class Knights {
public:
    virtual ~Knights() = default;
    // The player's knight; null while there is none.
    virtual std::shared_ptr<KnightRecord> player() const = 0;
    // A horse drawn at random; null when none can be made.
    virtual std::shared_ptr<HorseObject> newHorse() const = 0;

    // Installs the source and gives back the one it replaces.
    static std::shared_ptr<const Knights> install(std::shared_ptr<const Knights> knights);
    // The installed source; null while none is.
    static const Knights* installed();
    // The player's knight through the installed source; null without one.
    static std::shared_ptr<KnightRecord> currentPlayer();
};

}  // namespace gld
