/*
 * Holds the data of one horse and rolls random ones. create makes a blank record and fills it
 * through randomizeHorse, which settles the kind first because the name, scale and price depend on
 * it. blank skips the dice, and the field table uses it as its factory, so restoring a horse draws
 * nothing.
 */
#include "game/characters/HorseObject.h"

#include "game/characters/CharacterFlavour.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

std::shared_ptr<HorseObject> HorseObject::create() {
    auto horse = blank();
    horse->randomizeHorse();
    return horse;
}

// Key is private to the class, so outside code can't call this constructor and has to come through
// create, blank or clone.
std::shared_ptr<HorseObject> HorseObject::blank() { return std::make_shared<HorseObject>(Key{}); }

// The copy constructor is enough because the fields are plain numbers and strings; a pointer field
// added later would be shared with the original.
std::shared_ptr<HorseObject> HorseObject::clone() const { return std::make_shared<HorseObject>(*this); }

const FieldTable<HorseObject>& HorseObject::fieldTable() {
    using H = HorseObject;
    // Follows the order of the declarations in the class. A new field needs an entry here as well,
    // or the table won't know it.
    static const FieldTable<H> t = FieldTable<H>("HorseObject")
                                       .field("characterID", &H::characterID)
                                       .field("characterName", &H::characterName)
                                       .field("speed", &H::speed)
                                       .field("currentHunger", &H::currentHunger)
                                       .field("maxHunger", &H::maxHunger)
                                       .field("currentHealth", &H::currentHealth)
                                       .field("maxHealth", &H::maxHealth)
                                       .field("horseScale", &H::horseScale)
                                       .field("skinColor", &H::skinColor)
                                       .field("hairColor", &H::hairColor)
                                       .field("armourColorA", &H::armourColorA)
                                       .field("armourColorB", &H::armourColorB)
                                       .field("horseType", &H::horseType)
                                       .field("horseTypeNum", &H::horseTypeNum)
                                       .field("age", &H::age)
                                       .field("skinColorName", &H::skinColorName)
                                       .field("itemLevel", &H::itemLevel)
                                       .field("itemValue", &H::itemValue)
                                       .field("characterLevel", &H::characterLevel)
                                       .field("HORSE_TYPE_CHARGER", &H::HORSE_TYPE_CHARGER)
                                       .field("HORSE_TYPE_SKELETAL_HORSE", &H::HORSE_TYPE_SKELETAL_HORSE)
                                       .field("HORSE_TYPE_UNICORN_HORSE", &H::HORSE_TYPE_UNICORN_HORSE)
                                       .field("HORSE_TYPE_NIGHTMARE_HORSE", &H::HORSE_TYPE_NIGHTMARE_HORSE)
                                       .factory([] { return HorseObject::blank(); });
    return t;
}

// Returns a reference into this horse, valid only as long as the horse and its name field are. The
// static empty string gives the default case something lasting to refer to.
const std::string& HorseObject::kindName(int typeNum) const {
    static const std::string none;
    switch (typeNum) {
        case 1: return HORSE_TYPE_CHARGER;
        case 2: return HORSE_TYPE_SKELETAL_HORSE;
        case 3: return HORSE_TYPE_UNICORN_HORSE;
        case 4: return HORSE_TYPE_NIGHTMARE_HORSE;
        default: return none;
    }
}

// Leaves characterID and the four kind names as they are. Draws come from shared dice, so adding
// or reordering them changes which horse a given dice sequence yields.
void HorseObject::randomizeHorse() {
    characterLevel = 1;
    itemLevel = 1;
    age = randomBetween(2, 5);

    horseTypeNum = 1;
    // With the fantasy stable off the kind stays 1, a charger, and no draw is made for it.
    if (GlobalVars::fantasyStableOn) horseTypeNum = randomBetween(1, 4);
    horseType = kindName(horseTypeNum);
    const bool charger = horseTypeNum == 1;

    // A charger takes a horse's name; the fantasy kinds are lords among horses.
    characterName = charger ? CharacterFlavour::random_name(1, false, false, "", true)
                            : CharacterFlavour::random_name(50, true, false, "", false);

    speed = 20;
    currentHunger = 100;
    maxHunger = 100;

    Random& dice = Random::rules();
    maxHealth = toInt32(100 + dice.nextDouble() * 50);  // 100 to 149
    currentHealth = maxHealth;
    // Gives 0.75 to 0.85, and the other kinds are 1.3 times larger: a draw of 0.5 means 0.8 for a
    // charger and 1.04 for a unicorn.
    horseScale = 0.75 + dice.nextDouble() * 0.1;
    if (horseTypeNum > 1) horseScale *= 1.3;

    const int colours = static_cast<int>(tomeOfKnowledge::horseSkinColors.size());
    // Both ends can be drawn, so the last index is colours - 1. One index serves colour and name,
    // which keeps the two matched.
    const int coat = randomBetween(0, colours - 1);
    skinColor = tomeOfKnowledge::getHorseSkinColor(coat);
    skinColorName = tomeOfKnowledge::getHorseSkinColorName(coat);
    // Hair uses the coat list with a draw of its own, so it may equal the coat.
    hairColor = tomeOfKnowledge::getHorseSkinColor(randomBetween(0, colours - 1));

    // Scales a draw to a 24-bit colour: 0.5 gives 0x7FFFFF. Horse colours the blanket with
    // armourColorB.
    armourColorA = toUint32(dice.nextDouble() * 0xFFFFFF);
    armourColorB = toUint32(dice.nextDouble() * 0xFFFFFF);

    itemValue = charger ? 20 : 0;
}

}  // namespace gld
