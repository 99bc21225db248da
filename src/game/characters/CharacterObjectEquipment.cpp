// The record's equipment rules: three inventories addressed by kind name, each with an equipped
// bar (positions 0-4) and a backpack (5 up to the last slot); seven armour pieces that absorb hits
// before health does, wear with every hit, break off the figure when emptied and come back with a
// repair; and the weapon in hand with its damage and its backup.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/ScreenNames.h"
#include "game/core/snippets.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

namespace {

using C = CharacterObject;

// The bar length and the first backpack position are both 5 and must stay equal: slots 0-4 are
// read as equipped, and backpack counting starts at 5, so a difference would count a slot twice or
// not at all.
constexpr int kEquippedBar = 5;  // positions 0-4
constexpr int kFirstBackpackPosition = 5;
constexpr std::string_view kJoustMenu = ScreenNames::JOUST_MENU;
// A hit picks pieces until its amount is spent; this many picks is far beyond any real hit.
constexpr int kMaxArmourPicks = 100000;

bool knownKind(std::string_view kind) { return kind == "battle" || kind == "entourage" || kind == "jousting"; }

// An empty position is not an object and so matches no number. The two readers below make no such
// test; their callers check the position first.
bool holds(const Value& position, int n) {
    return position.isObject() && position.get("itemNum").toNumber() == static_cast<double>(n);
}
int itemNumOf(const Value& position) { return toInt32(position.get("itemNum").toNumber()); }
int quantityOf(const Value& position) { return toInt32(position.get("currentQty").toNumber()); }

// Ties a piece's name to its fields on the record. currentField and current must mean the same
// field: damage is written through the field table by name, but the total is summed through the
// member pointer, so a mismatch would leave the total unchanged after a hit.
struct ArmourPiece {
    std::string_view name;
    std::string_view currentField;
    std::int32_t C::*level;
    std::int32_t C::*current;
    std::int32_t C::*max;
    bool C::*undamaged;
};

// In the order the record sums them.
constexpr std::array<ArmourPiece, 7> kPieces{{
    {"breastplate", "breastplateCurrentArmour", &C::breastplate, &C::breastplateCurrentArmour, &C::breastplateMaxArmour,
     &C::breastplateUndamaged},
    {"boot", "bootCurrentArmour", &C::boot, &C::bootCurrentArmour, &C::bootMaxArmour, &C::bootUndamaged},
    {"gauntlet", "gauntletCurrentArmour", &C::gauntlet, &C::gauntletCurrentArmour, &C::gauntletMaxArmour,
     &C::gauntletUndamaged},
    {"helmet", "helmetCurrentArmour", &C::helmet, &C::helmetCurrentArmour, &C::helmetMaxArmour, &C::helmetUndamaged},
    {"shoulderguard", "shoulderguardCurrentArmour", &C::shoulderguard, &C::shoulderguardCurrentArmour,
     &C::shoulderguardMaxArmour, &C::shoulderguardUndamaged},
    {"shield", "shieldCurrentArmour", &C::shield, &C::shieldCurrentArmour, &C::shieldMaxArmour, &C::shieldUndamaged},
    {"cape", "capeCurrentArmour", &C::cape, &C::capeCurrentArmour, &C::capeMaxArmour, &C::capeUndamaged},
}};
// These values index kPieces directly, so their order must follow the rows of that table.
enum PieceIndex { BREASTPLATE, BOOT, GAUNTLET, HELMET, SHOULDERGUARD, SHIELD, CAPE };

// The order in which the maxima are refreshed from the catalogue.
constexpr std::array<PieceIndex, 7> kRefreshOrder{CAPE, HELMET, BREASTPLATE, SHIELD, SHOULDERGUARD, GAUNTLET, BOOT};
// The piece a hit lands on, by a roll of 1 to 7.
constexpr std::array<PieceIndex, 7> kHitOrder{CAPE, HELMET, SHIELD, SHOULDERGUARD, GAUNTLET, BOOT, BREASTPLATE};

// The result points into the constant table and stays valid for the whole run; an unknown name
// gives null, which the caller has to test.
const ArmourPiece* pieceNamed(std::string_view name) {
    for (const ArmourPiece& p : kPieces)
        if (p.name == name) return &p;
    return nullptr;
}

// The bones a broken piece throws off the figure.
std::vector<std::string> bonesOf(const ArmourPiece& piece) {
    const std::string name(piece.name);
    if (piece.name == "breastplate") return {"breastplate", "belt"};
    // Paired pieces throw one bone per side, so "gauntlet" becomes "Rgauntlet" and "Lgauntlet".
    if (piece.name == "shoulderguard" || piece.name == "gauntlet") return {"R" + name, "L" + name};
    if (piece.name == "boot") return {"Rboot", "Lboot", "Rshinguard", "Lshinguard"};
    return {name};
}

// Each kind is also the name of the record field that holds its level. The order matters too,
// because it settles ties when the best weapon is chosen.
constexpr std::array<std::string_view, 4> kWeaponKinds{"sword", "axe", "club", "bow"};

// The catalogue's sub-type of an item of a kind.
std::string subTypeOf(std::string_view kind, int n) {
    if (kind == "battle") return std::string(tomeOfKnowledge::battleItemRules(n).subType);
    return std::string(tomeOfKnowledge::item(kind, n).subType);
}

}  // namespace

// ---- Inventories ----

Value CharacterObject::inventory(std::string_view kind) const {
    // An unknown kind is reported and answered with null, so it never reaches the field table as a
    // made-up field name.
    if (!knownKind(kind)) {
        Trace::once("CharacterObject: there is no inventory of kind \"" + std::string(kind) + "\"");
        return Value::null();
    }
    // The field name is built from the kind: "battle" reads "battleInventory".
    const std::optional<Value> list = fieldTable().get(*this, std::string(kind) + "Inventory");
    return list ? *list : Value::null();
}

Value CharacterObject::inventory(std::string_view kind, bool create) {
    Value list = std::as_const(*this).inventory(kind);
    if (list.isArray() || !create || !knownKind(kind)) return list;
    // A record restored without this list gets a new, empty one.
    list = Value::array();
    fieldTable().set(*this, std::string(kind) + "Inventory", list);
    return list;
}

// Joins the kind and the suffix into a field name, as in "battle" and "EquippedSlots" giving
// "maxBattleEquippedSlots". An unknown kind or a missing field counts as 0 slots.
int CharacterObject::slotCount(std::string_view kind, std::string_view which) const {
    if (!knownKind(kind)) return 0;
    const std::optional<Value> v = fieldTable().get(*this, "max" + snippets::firstToUpper(kind) + std::string(which));
    return v ? toInt32(v->toNumber()) : 0;
}

// The stored maximum is held between 0 and 5, so a record claiming 8 equipped slots still has only
// positions 0-4 read as equipped and never runs on into the backpack.
int CharacterObject::usableEquippedSlots(std::string_view kind) const {
    return std::clamp(slotCount(kind, "EquippedSlots"), 0, kEquippedBar);
}

// First tops up stacks already held, and only if there are none looks for an empty position. The
// positions are edited in place through the array pointer, with no write to the record afterwards.
void CharacterObject::addInvItem(std::string_view kind, int n, int quantity) {
    Value list = inventory(kind, true);
    ArrayData* positions = list.arrayData();
    if (!positions) return;

    // More of an item already held joins its stacks, wherever they sit.
    bool held = false;
    for (Value& position : positions->dense) {
        if (!holds(position, n)) continue;
        // The sum is made in double, so adding two large quantities cannot overflow an int before
        // toInt32 converts it.
        position.set("currentQty", Value(toInt32(static_cast<double>(quantityOf(position)) + quantity)));
        held = true;
    }
    if (held) return;

    // A new item takes the first empty position: in the player's backpack, or from the start of
    // an opponent's list (so it fills his equipped bar). The squire always stands first.
    const bool squire = kind == "entourage" && n == Entourage::SQUIRE;
    const int start = isPlayer && !squire ? kFirstBackpackPosition : 0;
    const int last = lastSlot(kind);
    for (int i = start; i <= last; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < positions->dense.size() && !positions->dense[at].isNullish()) continue;
        // The list may be shorter than the slot it needs. A player's list of 3 entries grows to 6
        // for a new item at position 5, and the null filler keeps positions 3 and 4 empty.
        if (at >= positions->dense.size()) positions->dense.resize(at + 1, Value::null());
        positions->dense[at] = tomeOfKnowledge::getItemInfo(kind, n, quantity);
        return;
    }
    // No room: the item is not added.
}

// An emptied stack is set to null and not erased, so the other items keep their positions and
// nothing slides from the backpack into the equipped bar. Taking 2 from 3 leaves 1; taking 5 from
// 3 clears the position.
void CharacterObject::removeInvItem(std::string_view kind, int n, int quantity) {
    Value list = inventory(kind);
    ArrayData* positions = list.arrayData();
    if (!positions) return;
    for (std::size_t i = positions->dense.size(); i-- > 0;) {
        Value& position = positions->dense[i];
        if (!holds(position, n) || quantityOf(position) <= 0) continue;
        const std::int32_t left = toInt32(static_cast<double>(quantityOf(position)) - quantity);
        if (left <= 0) position = Value::null();
        else position.set("currentQty", Value(left));
    }
}

// Gives the quantity at the first position holding the item, not a total over several stacks. The
// search ends at the last slot or the end of the list, whichever comes first, so an empty list
// gives 0.
int CharacterObject::hasInvItem(std::string_view kind, int n) const {
    const Value list = inventory(kind);
    const int last = std::min<std::int64_t>(lastSlot(kind), static_cast<std::int64_t>(list.length()) - 1);
    for (int i = 0; i <= last; ++i) {
        const Value position = list.at(static_cast<std::size_t>(i));
        if (holds(position, n)) return quantityOf(position);
    }
    return 0;
}

// Positions are tried in order, and each may match by number or by sub-type. A sub-type match in
// slot 0 therefore wins over the exact item in slot 2. An empty subType turns the second test off.
int CharacterObject::hasEquippedItem(std::string_view kind, int n, std::string_view subType) const {
    const Value list = inventory(kind);
    const int usable = usableEquippedSlots(kind);
    for (int i = 0; i < usable; ++i) {
        const Value position = list.at(static_cast<std::size_t>(i));
        if (!position.isObject()) continue;
        if (holds(position, n)) return quantityOf(position);
        if (!subType.empty() && subTypeOf(kind, itemNumOf(position)) == subType) return quantityOf(position);
    }
    return 0;
}

bool CharacterObject::hasEquippedSomething(std::string_view kind) const { return !getAllEquippedItems(kind).empty(); }

// An item needs a positive number and a positive quantity to count. A number equipped in two slots
// is listed twice.
std::vector<int> CharacterObject::getAllEquippedItems(std::string_view kind) const {
    std::vector<int> items;
    const Value list = inventory(kind);
    const int usable = usableEquippedSlots(kind);
    for (int i = 0; i < usable; ++i) {
        const Value position = list.at(static_cast<std::size_t>(i));
        if (position.isObject() && itemNumOf(position) > 0 && quantityOf(position) > 0)
            items.push_back(itemNumOf(position));
    }
    return items;
}

// Reads the catalogue entry, not the record's inventory, so the item need not be held; the
// quantity of 0 only fills the call's last argument.
Value CharacterObject::getInvInfo(int n, std::string_view kind, std::string_view field) const {
    return tomeOfKnowledge::getItemInfo(kind, n, 0).get(field);
}

int CharacterObject::getMaxEquippedSpace(std::string_view kind) const { return slotCount(kind, "EquippedSlots"); }

int CharacterObject::getMaxInventorySpace(std::string_view kind) const { return slotCount(kind, "InventorySlots"); }

// Counts occupied backpack positions, whatever quantity each holds; the equipped bar is left out.
int CharacterObject::getUsedInventorySpace(std::string_view kind) const {
    const Value list = inventory(kind);
    const int last = std::min<std::int64_t>(lastSlot(kind), static_cast<std::int64_t>(list.length()) - 1);
    int used = 0;
    for (int i = kFirstBackpackPosition; i <= last; ++i)
        if (!list.at(static_cast<std::size_t>(i)).isNullish()) ++used;
    return used;
}

// With 24 backpack positions this is one less than the empty ones: a shop keeps the last free.
int CharacterObject::getFreeInventorySpace(std::string_view kind) const {
    // With the last slot at 28 and an empty backpack this gives 28 - (0 + 5) = 23, although
    // positions 5 to 28 are 24.
    return toInt32(static_cast<double>(lastSlot(kind)) - (getUsedInventorySpace(kind) + kFirstBackpackPosition));
}

// Counts from position 0, so equipped followers and the squire are included, unlike the backpack
// count above.
int CharacterObject::hasEntourage() const {
    const Value list = inventory("entourage");
    const int last = std::min<std::int64_t>(lastSlot("entourage"), static_cast<std::int64_t>(list.length()) - 1);
    int followers = 0;
    for (int i = 0; i <= last; ++i)
        if (!list.at(static_cast<std::size_t>(i)).isNullish()) ++followers;
    return followers;
}

// Looks at battle items only, in the bar and the backpack alike. The item number decides; the
// quantity is not checked.
bool CharacterObject::hasInventory() const {
    const Value list = inventory("battle");
    const int last = std::min<std::int64_t>(lastSlot("battle"), static_cast<std::int64_t>(list.length()) - 1);
    for (int i = 0; i <= last; ++i) {
        const Value position = list.at(static_cast<std::size_t>(i));
        if (position.isObject() && itemNumOf(position) > 0) return true;
    }
    return false;
}

// ---- Armour ----

int CharacterObject::sumCurrentArmour() const {
    double sum = 0;
    for (const ArmourPiece& p : kPieces) sum += this->*p.current;
    return toInt32(sum);
}

// Refreshes all seven maxima from the catalogue on every call, even when the current total is
// asked for; the flag only chooses which sum is returned.
int CharacterObject::getArmourStats(bool max) {
    for (PieceIndex i : kRefreshOrder) {
        const ArmourPiece& p = kPieces[i];
        // The level is adjusted in a local copy, so the record keeps its own number. For a
        // legend's helmet 11 is looked up as 3 and 25 as 17, while 10 stays 10.
        int level = this->*p.level;
        // A legend's own helmet and breastplate (numbers 11 to 25) are as strong as the level
        // number - 8.
        if (zuvuzeOfLegend && (i == HELMET || i == BREASTPLATE) && level > 10) level -= 8;
        this->*p.max = tomeOfKnowledge::armourMax(p.name, level);
    }
    if (!max) return sumCurrentArmour();
    double sum = 0;
    for (const ArmourPiece& p : kPieces) sum += this->*p.max;
    return toInt32(sum);
}

// Without a full repair the quality stays as worn, and each piece returns to that share: a maximum
// of 60 at quality 90 gives 54. A full repair first resets the quality to 100, so wear from
// earlier hits is forgotten.
void CharacterObject::repairArmour(bool fullrepair) {
    // Broken pieces are back on the figure.
    for (const ArmourPiece& p : kPieces) this->*p.undamaged = true;
    shinguardUndamaged = true;
    if (fullrepair) repairQuality = 100;
    // Each piece gets back its share of the maximum as last refreshed.
    for (const ArmourPiece& p : kPieces) this->*p.current = toInt32(roundHalfUp(this->*p.max) * repairQuality / 100.0);
    // Called for the maxima it writes; the returned sum is not used.
    getArmourStats(true);
    currentArmour = sumCurrentArmour();
}

// Costs nothing when the two totals agree. If they differ while the quality is still 100, the
// product is 0 and the added 1 is the whole price.
int CharacterObject::getRepairCost() const {
    if (currentArmour == maxArmour) return 0;
    return toInt32(std::ceil(maxArmour * (100.0 - repairQuality)) + 1);
}

// Returns the damage the piece could not absorb, or -1 if it took no part, being empty or unknown.
// The bone selects the flag and the thrown bones, the field selects the value, and nothing checks
// that they belong together, so pass both from one table row. currentArmour is not updated here;
// the caller sums it again.
int CharacterObject::armourDamaged(std::string_view bone, std::string_view field, int amount, bool isVisible) {
    const ArmourPiece* piece = pieceNamed(bone);
    const std::optional<Value> armourLeft = fieldTable().get(*this, field);
    bool isArmourField = false;
    for (const ArmourPiece& p : kPieces) isArmourField |= p.currentField == field;
    if (!piece || !armourLeft || !isArmourField) {
        Trace::line("CharacterObject.armourDamaged: no armour piece " + std::string(bone) + " / " + std::string(field));
        return -1;
    }
    const double armour = armourLeft->toNumber();
    if (armour <= 0) return -1;

    // With 30 armour, a hit of 45 leaves 15 to pass on and breaks the piece; a hit of exactly 30
    // leaves 0 and breaks it too.
    const int residual = toInt32(std::max(0.0, amount - armour));
    double after = armour - amount;
    const bool broken = after <= 0;
    if (broken) {
        after = 0;
        this->*piece->undamaged = false;
    }
    fieldTable().set(*this, field, Value(after));
    if (broken) {
        // The figure may be gone already; the record is updated all the same, and only the flying
        // bones are skipped.
        if (const auto figure = myCharacter.lock()) {
            for (const std::string& b : bonesOf(*piece)) figure->throwBone(b, std::string(piece->name), isVisible);
        }
    }
    return residual;
}

// Spends the hit on randomly picked pieces until the hit or the armour is used up, then takes the
// rest from health. Returns true only if some damage got past the armour or bypassed it.
bool CharacterObject::takeDamage(int amount, bool bypassArmour, bool isVisible) {
    int remaining = amount;
    if (currentArmour > 0 && !bypassArmour) {
        // Every hit on armour wears it, whatever its size.
        if (repairQuality > 0) --repairQuality;
        // A roll can land on an empty piece, which absorbs nothing and costs only a pick. The
        // total is summed again after each pick, so the loop ends once the last piece is empty.
        for (int picks = 0; remaining > 0 && currentArmour > 0 && picks < kMaxArmourPicks; ++picks) {
            const ArmourPiece& p = kPieces[kHitOrder[static_cast<std::size_t>(randomBetween(1, 7) - 1)]];
            const int residual = armourDamaged(p.name, p.currentField, remaining, isVisible);
            if (residual >= 0) remaining = residual;  // -1: the piece was empty already
            currentArmour = sumCurrentArmour();
        }
    }
    currentArmour = sumCurrentArmour();
    if (remaining < 1) return false;

    currentHealth = toInt32(static_cast<double>(currentHealth) - remaining);
    if (currentHealth <= 0) {
        // The joust wounds but never kills.
        if (GlobalVars::currentMenuName == kJoustMenu) {
            // Health goes back to full and isAlive is left alone, yet the method still returns
            // true for the wound.
            currentHealth = maxHealth;
        } else {
            currentHealth = 0;
            isAlive = false;
        }
    }
    return true;
}

// ---- Weapons ----

int CharacterObject::weaponLevel(std::string_view kind) const {
    const std::optional<Value> level = fieldTable().get(*this, kind);
    return level ? toInt32(level->toNumber()) : 0;
}

// Does nothing if a weapon is already set. With sword 3, axe 5 and bow 5 the axe is taken, since
// only a strictly higher level replaces the best so far; with all levels 0 the result is the sword
// at 0.
void CharacterObject::checkHasWeapon() {
    if (equippedWeapon) return;
    // The best weapon owned; a tie goes to the first kind in the list.
    std::string_view best = kWeaponKinds.front();
    int bestLevel = weaponLevel(best);
    for (std::string_view kind : kWeaponKinds) {
        const int level = weaponLevel(kind);
        if (level > bestLevel) {
            best = kind;
            bestLevel = level;
        }
    }
    equippedWeapon = std::string(best);
    weapon = bestLevel;
}

void CharacterObject::getWeaponStats() {
    weaponDamage = tomeOfKnowledge::weaponDamage(equippedWeapon.value_or(""), weapon);
    // A weapon damage of 12 with strength 8 gives 22.
    damage = toInt32(static_cast<double>(weaponDamage) + strength + 2);
}

// The weapon in hand is replaced, not swapped: it is not kept as the new backup, so a second call
// selects the same weapon again. With no backup set, a club of level 0 is stored as one first.
void CharacterObject::switchToBackupWeapon() {
    if (!backupEquippedWeapon) {
        backupEquippedWeapon = "club";
        backupEquippedWeaponNum = 0;
    }
    equippedWeapon = backupEquippedWeapon;
    // The enchantment is kept per kind, in a field such as "clubEnchanted"; a kind without that
    // field is traced and treated as "none".
    const std::optional<Value> enchantment = fieldTable().get(*this, *backupEquippedWeapon + "Enchanted");
    if (!enchantment) Trace::line("CharacterObject: the backup weapon \"" + *backupEquippedWeapon + "\" is no kind");
    weaponEnchanted = enchantment ? enchantment->toString() : std::string("none");
    weapon = backupEquippedWeaponNum;
    // Comes last, after the weapon's kind, enchantment and level have all been replaced.
    getCurrentStats(false);
}

}  // namespace gld
