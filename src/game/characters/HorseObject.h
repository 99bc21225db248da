#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/FieldRecord.h"
#include "platform/values/FieldTable.h"

namespace gld {

// One horse: its kind, name, looks, age, speed and price. A knight's record holds its horse in
// horseObject. Every new horse is a random one. Horses are handed on by value: the stable and the
// rewards give the knight a copy (clone), so changing his horse never touches the stable's.
//
// The four kind names are ordinary fields of every horse, saved and copied with it, and readers
// compare horseType with the names of the horse they hold.
class HorseObject : public FieldRecord<HorseObject> {
    struct Key {
        explicit Key() = default;
    };

public:
    // A new random horse (randomizeHorse).
    static std::shared_ptr<HorseObject> create();
    // A horse with its declared initial values and no draw made, for restoring a stored horse.
    static std::shared_ptr<HorseObject> blank();
    // A deep copy with every field, the kind names included.
    std::shared_ptr<HorseObject> clone() const;

    explicit HorseObject(Key) {}

    static const FieldTable<HorseObject>& fieldTable();

    // Overwrites every generated field with a new random horse.
    void randomizeHorse();

    // Fields in their stored order.
    std::uint32_t characterID = 0;
    std::string characterName;
    std::int32_t speed = 0;
    std::int32_t currentHunger = 0;
    std::int32_t maxHunger = 0;
    std::int32_t currentHealth = 0;
    std::int32_t maxHealth = 0;
    double horseScale = 0;
    std::uint32_t skinColor = 0;
    std::uint32_t hairColor = 0;
    std::uint32_t armourColorA = 0;
    std::uint32_t armourColorB = 0;
    std::string horseType;
    std::int32_t horseTypeNum = 1;
    std::int32_t age = 0;
    std::string skinColorName;
    std::int32_t itemLevel = 1;
    std::int32_t itemValue = 0;
    std::int32_t characterLevel = 0;
    std::string HORSE_TYPE_CHARGER = "Charger";
    std::string HORSE_TYPE_SKELETAL_HORSE = "Skeletal Horse";
    std::string HORSE_TYPE_UNICORN_HORSE = "Unicorn";
    std::string HORSE_TYPE_NIGHTMARE_HORSE = "Nightmare";

    // The kind name of kind number 1 to 4 as this horse spells it ("" for another number).
    const std::string& kindName(int typeNum) const;
};

}  // namespace gld
