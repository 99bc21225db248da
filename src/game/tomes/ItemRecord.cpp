/*
 * Turns a typed catalogue item into the plain record for scripts and saves. The category picks one
 * of four member lists, and each branch appends its members in a fixed order through a
 * RecordWriter. Fields that a category does not list are dropped, so a buff's price or quantity
 * never reaches its record.
 */
#include "game/tomes/ItemRecord.h"

#include "game/tomes/RecordWriter.h"

namespace gld {

Value ItemRecord::toValue() const {
    // Absence is written in two ways: a missing special function becomes a member holding null,
    // while a missing price leaves its member out altogether.
    const Value special = specialFunction ? Value(*specialFunction) : Value::null();
    switch (category) {
        case Category::Battle: {
            // The count given to the writer only reserves room: 23 is the battle list with its
            // price, and an item without one fills 22. A member added below should raise it to
            // avoid a reallocation, but the record comes out right either way.
            RecordWriter w(23);
            w.add("invType", invType).add("itemNum", itemNum).add("itemName", itemName).add("subType", subType);
            w.add("description", description).add("flavourText", flavourText).add("consumable", consumable);
            w.add("currentQty", currentQty).add("maxQty", maxQty).add("itemLevel", itemLevel);
            // The price keeps its place between itemLevel and wearable when there is one; in
            // follower and jousting records it comes last.
            if (itemValue) w.add("itemValue", *itemValue);
            w.add("wearable", wearable).add("effectsStat", effectsStat).add("effectAmount", effectAmount);
            w.add("effectDuration", effectDuration).add("effectIsPercentage", effectIsPercentage);
            w.add("effectIsBoolean", effectIsBoolean).add("useOnHero", useOnHero);
            w.add("particleEffect", particleEffect).add("particleNumber", particleNumber);
            w.add("specialFunction", special).add("showInShop", showInShop).add("anim", anim);
            return w.done();
        }
        case Category::Buff: {
            RecordWriter w(14);
            w.add("invType", invType).add("itemNum", itemNum).add("itemName", itemName).add("subType", subType);
            w.add("description", description).add("flavourText", flavourText).add("effectsStat", effectsStat);
            w.add("effectAmount", effectAmount).add("effectDuration", effectDuration).add("useOnHero", useOnHero);
            w.add("particleEffect", particleEffect).add("particleNumber", particleNumber);
            w.add("effectIsPercentage", effectIsPercentage).add("effectIsBoolean", effectIsBoolean);
            return w.done();
        }
        case Category::Entourage: {
            RecordWriter w(13);
            w.add("invType", invType).add("itemNum", itemNum).add("itemName", itemName).add("subType", subType);
            w.add("description", description).add("flavourText", flavourText).add("consumable", consumable);
            w.add("currentQty", currentQty).add("maxQty", maxQty).add("itemLevel", itemLevel);
            w.add("alignment", alignment).add("showInShop", showInShop);
            if (itemValue) w.add("itemValue", *itemValue);
            return w.done();
        }
        case Category::Jousting: {
            RecordWriter w(12);
            w.add("invType", invType).add("itemNum", itemNum).add("itemName", itemName).add("subType", subType);
            w.add("description", description).add("flavourText", flavourText).add("consumable", consumable);
            w.add("wearable", wearable).add("currentQty", currentQty).add("maxQty", maxQty);
            w.add("itemLevel", itemLevel);
            if (itemValue) w.add("itemValue", *itemValue);
            return w.done();
        }
    }
    // Reached only when category holds a value outside the four enumerators; the result is then an
    // object without members.
    return Value::object();
}

}  // namespace gld
