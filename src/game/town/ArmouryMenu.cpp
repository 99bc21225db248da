/*
 * Runs the armour shop, where the knight pays gold for graded pieces or for repairs. The "intro"
 * screen offers the piece buttons and Repair; choosing a piece moves to "viewEquipment", where
 * featuredEquipmentName and featuredEquipmentNum say which grade is on show. A purchase goes from
 * clickHandler to buy and acquireItem, which writes the grade and armour values to the knight and
 * then checks achievements. The repaired flag and repairCost carry the repair state between
 * methods, and ArmouryRules and ShopLines supply conditions and texts.
 */
#include "game/town/ArmouryMenu.h"

#include <algorithm>

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/ArmouryRules.h"
#include "game/town/ShopLines.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// The piece is the name of the knight's field as well as the featured equipment name, so its
// spelling must match both uses. The icon doubles as the button name that clickHandler compares.
struct PieceButton {
    std::string_view piece, icon, label;
    double x, y;
};
// The order must match the fields array in activateButtons, which is filled by index.
constexpr PieceButton kPieceButtons[] = {
    {"helmet", ButtonName::BUY_HELMET, "Helmets", 540, 80},
    {"cape", ButtonName::BUY_CAPE, "Capes", 420, 150},
    {"shoulderguard", ButtonName::BUY_SHOULDERGUARD, "Shoulders", 660, 150},
    {"breastplate", ButtonName::BUY_BREASTPLATE, "Breastplates", 540, 260},
    {"gauntlet", ButtonName::BUY_GAUNTLET, "Gauntlets", 420, 370},
    {"shield", ButtonName::BUY_SHIELD, "Shields", 660, 370},
    {"boot", ButtonName::BUY_BOOT, "Boots", 540, 430},
};

}  // namespace

// Reads the grade from the knight field named after the piece and passes it through
// ShopLines::ownedGrade. A missing field is read as 0, and without a knight the result is 0.
int ArmouryMenu::owned(std::string_view piece) const {
    const auto k = knight();
    if (!k) return 0;
    const auto v = k->getField(piece);
    return ShopLines::ownedGrade(v ? static_cast<int>(v->toInt()) : 0, piece);
}

// Returns 0 to 100, where 100 means nothing to repair; that is also the answer without a knight.
// An out-of-range value is traced and corrected on the knight himself, so this getter can change
// him: 130 is stored back as 100.
int ArmouryMenu::repairQuality() const {
    const auto k = knight();
    if (!k) return 100;
    if (k->repairQuality < 0 || k->repairQuality > 100) {
        Trace::line("ArmouryMenu: repairQuality " + std::to_string(k->repairQuality) + " is outside 0 to 100");
        k->repairQuality = std::clamp(k->repairQuality, 0, 100);
    }
    return k->repairQuality;
}

void ArmouryMenu::setupScreen() {
    const auto k = knight();
    // Worked out before the greeting, which quotes it, and kept at zero or above. tryRepair later
    // charges this stored figure.
    repairCost = k ? std::max(0, k->getRepairCost()) : 0;
    shopKeeperGreetings = ArmouryRules::greeting(repairQuality(), repairCost);
    shopKeeperBrowse = std::string(ArmouryRules::kBrowse);
    shopKeeperFarewell = std::string(ArmouryRules::kFarewell);
    shopType = "Armoury";
    drawScreen();
    // Has to be set before activateButtons, which chooses its buttons by it.
    shopScreen = "intro";
    showCharacter(true);
    addEquipment();
    activateButtons();
}

void ArmouryMenu::drawScreen() {
    outdoors = false;
    section = std::string(kPool);
    addShopBackground();
    addShopKeeper("Armourer", section);
    addSpeechBubble();
}

void ArmouryMenu::showCharacter(bool vis) { showKnightFigure(vis); }

void ArmouryMenu::activateButtons() {
    // Old buttons go first, so repeated calls do not stack them, and they go even when the screen
    // is gone.
    deactivateButtons();
    if (gone()) return;
    activateCharSheetButton();
    placeExitButton("Exit shop");
    const auto k = knight();
    if (shopScreen == "intro") {
        std::shared_ptr<DuzarButton>* fields[] = {&buttonBuyHelmet,      &buttonBuyCape,     &buttonBuyShoulderGuard,
                                                  &buttonBuyBreastPlate, &buttonBuyGauntlet, &buttonBuyShield,
                                                  &buttonBuyBoot};
        for (std::size_t i = 0; i < std::size(kPieceButtons); ++i) {
            const PieceButton& b = kPieceButtons[i];
            *fields[i] = placeButton(b.icon, std::string(b.label), b.icon, b.x, b.y);
        }
        buttonRepair = placeButton(ButtonName::REPAIR, "Repair", ButtonName::REPAIR, 720, 260);
        // Repair is dimmed when there is no damage or a repair was already made this visit. It
        // still takes taps, and clickHandler answers them with kNotDamaged.
        if (repairQuality() == 100 || repaired) dimFace(*buttonRepair, 0.5);
    } else if (shopScreen == "viewEquipment") {
        // The test uses both the grade already owned and the knight's strength. When it holds,
        // both values passed to placePreviewButtons are 0, and the priest makes no difference.
        const bool hidden = ArmouryRules::buyDimmed(featuredEquipmentName, featuredEquipmentNum,
                                                    owned(featuredEquipmentName), k ? k->strength : 0);
        const bool priest = k && k->hasEquippedItem("entourage", Entourage::PRIEST);
        placePreviewButtons(hidden ? 0 : 1, hidden ? 0 : (priest ? 0.5 : 1));
    }
}

void ArmouryMenu::deactivateButtons() {
    takeDownSharedButtons();
    for (auto* b : {&buttonBuyHelmet, &buttonBuyCape, &buttonBuyShoulderGuard, &buttonBuyBreastPlate,
                    &buttonBuyGauntlet, &buttonBuyShield, &buttonBuyBoot, &buttonRepair})
        takeDown(*b);
}

// Exit is handled before the screen tests because it works on every screen: it leaves for town
// from "intro" and otherwise returns there.
void ArmouryMenu::clickHandler(const Touch& touch) {
    if (gone()) return;
    const std::string name = tappedName(touch);
    const bool dimmed = isFaceDimmed(touch);
    if (name == ButtonName::EXIT) {
        if (shopScreen == "intro") navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::ARMOURY_MENU));
        else returnToShopIntro(shopKeeperBrowse);
        return;
    }
    if (shopScreen == "intro") {
        for (const PieceButton& b : kPieceButtons) {
            if (name == b.icon) {
                // The preview starts at a grade derived from the one already owned, not always at
                // the first.
                viewEquipment(std::string(b.piece), ShopLines::openingGrade(owned(b.piece)));
                return;
            }
        }
        if (name == ButtonName::REPAIR) {
            if (dimmed) returnToShopIntro(std::string(ArmouryRules::kNotDamaged));
            else tryRepair();
        }
        return;
    }
    if (shopScreen != "viewEquipment") return;
    if (name == ButtonName::RIGHT) changeEquipment(1);
    else if (name == ButtonName::LEFT) changeEquipment(-1);
    else if (name == ButtonName::STEAL && !dimmed) stealItem(featuredEquipmentNum);
    else if (name == ButtonName::GOLD) buy();
}

// Asks for a refusal, takes the gold, then grants the piece, so a failed payment leaves the armour
// unchanged.
void ArmouryMenu::buy() {
    const auto k = knight();
    if (!k) return;
    const std::string piece = featuredEquipmentName;
    const int grade = featuredEquipmentNum;
    const std::string refusal = ArmouryRules::buyRefusal(piece, grade, owned(piece), k->strength, k->gold);
    if (!refusal.empty()) {
        changeSpeechBubble(refusal);
        return;
    }
    const ArmourRecord a = tomeOfKnowledge::armour(piece, grade);
    if (!doTransaction(a.itemValue, "buying", "gold")) return;
    acquireItem();
    // Buying a piece while the armour is damaged also brings a repair, without a further
    // doTransaction here. Setting repaired makes activateButtons dim Repair afterwards.
    if (repairQuality() < 100) {
        playSound("armoury");
        repaired = true;
        k->repairArmour(true);
        returnToShopIntro(ArmouryRules::boughtLine(a.itemName, true));
    } else {
        returnToShopIntro(ArmouryRules::boughtLine(a.itemName, false));
    }
}

// Gives the featured piece by writing to the knight's fields. The name is checked first because it
// is used to build field names, and an unknown piece is traced and dropped.
void ArmouryMenu::acquireItem() {
    const auto k = knight();
    if (!k || !ArmouryRules::isPiece(featuredEquipmentName)) {
        Trace::line("ArmouryMenu: no armour piece \"" + featuredEquipmentName + "\" to give");
        return;
    }
    const std::string piece = featuredEquipmentName;
    // Keeps the stored grade from 1 to kMaxGrade, whatever number is featured.
    const int grade = std::clamp(featuredEquipmentNum, 1, ShopLines::kMaxGrade);
    const ArmourRecord a = tomeOfKnowledge::armour(piece, grade);
    k->setField(piece, Value(grade));
    // The field names are built from the piece, such as "helmetCurrentArmour" and
    // "helmetMaxArmour". Both get the record's maximum, so a new piece starts undamaged.
    k->setField(piece + "CurrentArmour", Value(a.maxArmour));
    k->setField(piece + "MaxArmour", Value(a.maxArmour));
    k->getCurrentStats(false);
    // Must follow the grade being written, since the check reads the pieces back through owned().
    checkAchievements();
}

void ArmouryMenu::tryRepair() {
    const auto k = knight();
    if (!k) return;
    if (k->gold < repairCost) {
        returnToShopIntro(std::string(ArmouryRules::kNoCharity));
        return;
    }
    // Read before repairArmour runs, because the achievements depend on how damaged the armour was
    // beforehand.
    const int quality = repairQuality();
    if (ArmouryRules::earnsRepair50(quality)) doAchievement(Achievements::REPAIR_ARMOUR_50);
    if (ArmouryRules::earnsRepair99(quality)) doAchievement(Achievements::REPAIR_ARMOUR_99);
    doTransaction(repairCost, "buying", "gold");
    playSound("armoury");
    k->repairArmour(true);
    repaired = true;
    returnToShopIntro(ArmouryRules::repairedLine(repairCost));
}

// Both flags start true and one failing piece clears them: a single piece at grade 0 loses both
// sets, and one at grade 1 keeps the basic set but loses the best if kMaxGrade is higher.
void ArmouryMenu::checkAchievements() {
    bool all = true, best = true;
    for (std::string_view p : ArmouryRules::kPieces) {
        const int g = owned(p);
        all = all && g >= 1;
        // The shoulderguard also counts above kMaxGrade, while other pieces must equal it exactly.
        best = best && (p == "shoulderguard" ? g >= ShopLines::kMaxGrade : g == ShopLines::kMaxGrade);
    }
    if (all) doAchievement(Achievements::OWN_FULL_ARMOUR_SET_BASIC);
    if (best) doAchievement(Achievements::OWN_FULL_ARMOUR_SET_BEST);
}

// Without a knight, the owned grade and strength both go in as 0.
void ArmouryMenu::describeEquipment() {
    shopItemObj = tomeOfKnowledge::getArmourInfo(featuredEquipmentName, featuredEquipmentNum);
    const auto k = knight();
    changeSpeechBubble(ArmouryRules::describe(featuredEquipmentName, featuredEquipmentNum, owned(featuredEquipmentName),
                                              k ? k->strength : 0));
}

void ArmouryMenu::removeAssets() {
    ShopMenu::removeAssets();
    TexturePack::deleteTexturePack(kPool);
}

std::vector<std::string> ArmouryMenu::fieldNames() const {
    std::vector<std::string> names = ShopMenu::fieldNames();
    names.insert(names.end(), {"repaired", "repairCost"});
    return names;
}

std::optional<Value> ArmouryMenu::getField(std::string_view name) const {
    if (name == "repaired") return Value(repaired);
    if (name == "repairCost") return Value(repairCost);
    return ShopMenu::getField(name);
}

// Returns true once a name is handled here; other names go on to ShopMenu. Names added here should
// also appear in fieldNames and getField.
bool ArmouryMenu::setField(std::string_view name, const Value& v) {
    if (name == "repaired") {
        repaired = v.toBool();
        return true;
    }
    if (name == "repairCost") {
        repairCost = static_cast<int>(v.toInt());
        return true;
    }
    return ShopMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(ArmouryMenu)
