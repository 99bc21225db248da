/*
 * Runs the weapon shop as a set of pages named by shopScreen. A tap reaches clickHandler, which
 * acts by button name and current page; a page change sets shopScreen first and then calls
 * activateButtons, which clears the old controls and builds the ones for the new page. Owned
 * grades are read from the knight's record each time, so buttons, refusals and achievements follow
 * the record. A purchase goes through refusal check, payment, handing over and return to the
 * intro, in that order.
 */
#include "game/town/WeaponSmithMenu.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/ShopLines.h"
#include "game/town/WeaponSmithRules.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr double kEnchantSeconds = 5;

// One row serves two pages: x and y place the buy button on the intro, switchX and switchY the
// choice button on enchantB. The kind is also the name of the knight's field that holds the grade.
struct KindButton {
    std::string_view kind, icon, label, switchName;
    double x, y, switchX, switchY;
};
// The row order bow, club, sword, axe is relied on by the field arrays in activateButtons, which
// are paired with these rows by index.
constexpr KindButton kKindButtons[] = {
    {"bow", ButtonName::BUY_BOW, "Bows", "buttonSwitchBow", 440, 200, 580, 360},
    {"club", ButtonName::BUY_CLUB, "Clubs", "buttonSwitchClub", 700, 200, 460, 360},
    {"sword", ButtonName::BUY_SWORD, "Swords", "buttonSwitchSword", 440, 400, 460, 200},
    {"axe", ButtonName::BUY_AXE, "Axes", "buttonSwitchAxe", 700, 400, 580, 200},
};

}  // namespace

// Looks the grade up by field name, so kind must be spelled as the record spells it. No knight
// gives 0, and a field that is not found counts as grade 0 before ownedGrade sees it.
int WeaponSmithMenu::owned(std::string_view kind) const {
    const auto k = knight();
    if (!k) return 0;
    const auto v = k->getField(kind);
    return ShopLines::ownedGrade(v ? static_cast<int>(v->toInt()) : 0, kind);
}

void WeaponSmithMenu::setupScreen() {
    shopKeeperGreetings = std::string(WeaponSmithRules::kGreeting);
    shopKeeperFarewell = std::string(WeaponSmithRules::kFarewell);
    shopKeeperBrowse = std::string(WeaponSmithRules::kBrowse);
    shopType = "Weapon";
    drawScreen();
    // Must be set before activateButtons, which picks the controls by page.
    shopScreen = "intro";
    showCharacter(true);
    addEquipment();
    activateButtons();
}

void WeaponSmithMenu::drawScreen() {
    outdoors = false;
    // Set before addShopKeeper, which is handed this name.
    section = std::string(kPool);
    addShopBackground();
    addShopKeeper("WeaponSmith", section);
    addSpeechBubble();
}

void WeaponSmithMenu::showCharacter(bool vis) { showKnightFigure(vis); }

void WeaponSmithMenu::activateButtons() {
    // Clearing first makes this method repeatable on every page change. It also comes before the
    // gone() test, so a screen that has gone still loses its buttons.
    deactivateButtons();
    if (gone()) return;
    activateCharSheetButton();
    const auto k = knight();
    placeExitButton("Exit Shop");
    if (shopScreen == "intro") {
        // Same order as kKindButtons: index 2 is the sword in both. Reordering one alone would
        // leave a field holding another kind's button.
        std::shared_ptr<DuzarButton>* fields[] = {&buttonBuyBow, &buttonBuyClub, &buttonBuySword, &buttonBuyAxe};
        for (std::size_t i = 0; i < std::size(kKindButtons); ++i) {
            const KindButton& b = kKindButtons[i];
            *fields[i] = placeButton(b.icon, std::string(b.label), b.icon, b.x, b.y);
        }
        // Built, never shown: nothing opens the enchanting pages.
        buttonEnchanter = DuzarButton::create(std::string(ButtonName::ENCHANT), "Enchant", clickHandlerFn());
        buttonEnchanter->setPosition(580, 300);
    } else if (shopScreen == "viewEquipment") {
        const int agility = k ? k->agility : 0;
        // Without a knight, agility counts as 0 and the owned grade as 0, so the preview can still
        // be drawn.
        const bool dimmed = WeaponSmithRules::buyDimmed(featuredEquipmentName, featuredEquipmentNum,
                                                        owned(featuredEquipmentName), agility);
        const bool priest = k && k->hasEquippedItem("entourage", Entourage::PRIEST);
        // The alpha is more than looks: clickHandler reads the face's dimming back and ignores a
        // tap on a dimmed steal button.
        placePreviewButtons(dimmed ? 0.25 : 1, WeaponSmithRules::stealAlpha(dimmed, priest));
    } else if (shopScreen == "enchantA") {
        buttonFire = placeButton(ButtonName::ENCHANT_FIRE, "Fire", ButtonName::ENCHANT_FIRE, 520, 320);
        buttonIce = placeButton(ButtonName::ENCHANT_ICE, "Ice", ButtonName::ENCHANT_ICE, 640, 320);
    } else if (shopScreen == "enchantB") {
        // With no weapon owned, no switch buttons are placed. With at least one, all four appear
        // and the kinds not owned are dimmed.
        bool any = false;
        for (const KindButton& b : kKindButtons) any = any || owned(b.kind) > 0;
        if (any) {
            std::shared_ptr<DuzarButton>* fields[] = {&buttonSwitchBow, &buttonSwitchClub, &buttonSwitchSword,
                                                      &buttonSwitchAxe};
            for (std::size_t i = 0; i < std::size(kKindButtons); ++i) {
                const KindButton& b = kKindButtons[i];
                auto btn =
                    DuzarButton::create(std::string(b.icon), "roundIcons", clickHandlerFn(), DuzarButton::INVENTORY);
                // Named apart from the buy button that shares its icon, so clickHandler can match
                // on switchName.
                btn->setName(std::string(b.switchName));
                btn->setPosition(b.switchX, b.switchY);
                if (owned(b.kind) == 0) dimFace(*btn, 0.5);
                addChild(btn);
                *fields[i] = btn;
            }
        }
    } else if (shopScreen == "enchantC") {
        buttonEnchant = placeButton(ButtonName::STARS, "Enchant", ButtonName::STARS, 620, 540);
        // Only a cost above the knight's stars dims the button: at a cost of 30, 29 stars dim it
        // and 30 do not. clickHandler takes the dimming as the answer to whether the knight can
        // pay.
        if (k && totalEnchantCost > k->stars) dimFace(*buttonEnchant, 0.5);
    }
}

// Goes through the buttons of every page whatever shopScreen says, because the page has usually
// changed by the time this runs. Fields of pages not visited are still null here. A new button
// field has to join this list, or its button would outlive its page.
void WeaponSmithMenu::deactivateButtons() {
    takeDownSharedButtons();
    for (auto* b :
         {&buttonBuyBow, &buttonBuyClub, &buttonBuySword, &buttonBuyAxe, &buttonEnchanter, &buttonFire, &buttonIce,
          &buttonEnchant, &buttonSwitchSword, &buttonSwitchAxe, &buttonSwitchClub, &buttonSwitchBow})
        takeDown(*b);
}

void WeaponSmithMenu::clickHandler(const Touch& touch) {
    if (gone()) return;
    const std::string name = tappedName(touch);
    const bool dimmed = isFaceDimmed(touch);
    if (name == ButtonName::EXIT) {
        // Exit leaves for the town from the intro only; from any other page it steps back to the
        // intro, so leaving a preview takes two taps.
        if (shopScreen == "intro") navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::WEAPONSMITH_MENU));
        else returnToShopIntro(shopKeeperBrowse);
        return;
    }
    for (const KindButton& b : kKindButtons) {
        if (name == b.icon && shopScreen == "intro") {
            viewEquipment(std::string(b.kind), ShopLines::openingGrade(owned(b.kind)));
            return;
        }
        if (name == b.switchName && shopScreen == "enchantB") {
            // A kind not owned gets a spoken line instead of a page, which keeps grade 0 out of
            // the price worked out on page C.
            if (dimmed || owned(b.kind) == 0) {
                changeSpeechBubble(std::string(WeaponSmithRules::notOwnedLine(b.kind)));
                return;
            }
            enchantWeaponType = std::string(b.kind);
            // The owned grade is kept because showEnchantPageC derives the cost from it.
            enchantWeaponNum = owned(b.kind);
            showEnchantPageC();
            return;
        }
    }
    // A dimmed steal button does nothing, while the gold button always calls buy(), so the player
    // hears why a purchase is refused.
    if (shopScreen == "viewEquipment") {
        if (name == ButtonName::LEFT) changeEquipment(-1);
        else if (name == ButtonName::RIGHT) changeEquipment(1);
        else if (name == ButtonName::STEAL && !dimmed) stealItem(featuredEquipmentNum);
        else if (name == ButtonName::GOLD) buy();
        return;
    }
    if (name == ButtonName::ENCHANT) showEnchantPageA();
    else if (name == ButtonName::ENCHANT_FIRE || name == ButtonName::ENCHANT_ICE) {
        // Only the two element names reach this line, so anything but fire is ice.
        enchantType = name == ButtonName::ENCHANT_FIRE ? "fire" : "ice";
        showEnchantPageB();
    } else if (name == ButtonName::STARS && shopScreen == "enchantC") {
        if (dimmed) changeSpeechBubble(std::string(WeaponSmithRules::kShortOnStars));
        else showEnchantPageD();
    }
}

// Every refusal is settled before any gold moves. The weapon is handed over only after
// doTransaction succeeds, since acquireItem itself takes no payment.
void WeaponSmithMenu::buy() {
    const auto k = knight();
    if (!k) return;
    const std::string kind = featuredEquipmentName;
    const int grade = featuredEquipmentNum;
    const std::string refusal = WeaponSmithRules::buyRefusal(kind, grade, owned(kind), k->agility, k->gold);
    if (!refusal.empty()) {
        changeSpeechBubble(refusal);
        return;
    }
    const WeaponRecord w = tomeOfKnowledge::weapon(kind, grade);
    if (!doTransaction(w.itemValue, "buying", "gold")) return;
    acquireItem();
    returnToShopIntro(WeaponSmithRules::boughtLine(w.itemName));
}

// Writes the weapon on show into the knight's record and makes it the one in hand. An unknown kind
// is traced and dropped, as it would otherwise become a field name.
void WeaponSmithMenu::acquireItem() {
    const auto k = knight();
    if (!k || !WeaponSmithRules::isKind(featuredEquipmentName)) {
        Trace::line("WeaponSmithMenu: no weapon kind \"" + featuredEquipmentName + "\" to give");
        return;
    }
    const std::string kind = featuredEquipmentName;
    // Keeps the stored grade in range: 0 becomes 1, and anything above kMaxGrade becomes
    // kMaxGrade.
    const int grade = std::clamp(featuredEquipmentNum, 1, ShopLines::kMaxGrade);
    k->setField(kind, Value(grade));
    // The field name is built from the kind, "sword" giving "swordEnchanted". Any enchantment on
    // the previous weapon of this kind is cleared, both here and in the equipped weapon's own
    // field.
    k->setField(kind + "Enchanted", Value("none"));
    k->weaponEnchanted = "none";
    k->equippedWeapon = kind;
    k->weapon = grade;
    k->getCurrentStats(false);
    // Counted after the record is written, so the new weapon is included: with bow, club and axe
    // already owned, a first sword makes all true. One kind at exactly kMaxGrade is enough for
    // great.
    bool all = true, great = false;
    for (std::string_view kd : WeaponSmithRules::kKinds) {
        all = all && owned(kd) > 0;
        great = great || owned(kd) == ShopLines::kMaxGrade;
    }
    if (all) doAchievement(Achievements::OWN_ALL_FOUR_WEAPONS);
    if (great) doAchievement(Achievements::OWN_GREAT_WEAPON);
}

void WeaponSmithMenu::changeEquipment(int amt) {
    if (gone()) return;
    // Goes back through viewEquipment with the same kind, so a step by arrow and a first opening
    // share one path.
    viewEquipment(featuredEquipmentName, ShopLines::wrapGrade(featuredEquipmentNum, amt, ShopLines::kMaxGrade));
}

void WeaponSmithMenu::describeEquipment() {
    shopItemObj = tomeOfKnowledge::getWeaponInfo(featuredEquipmentName, featuredEquipmentNum);
    const auto k = knight();
    changeSpeechBubble(WeaponSmithRules::describe(featuredEquipmentName, featuredEquipmentNum,
                                                  owned(featuredEquipmentName), k ? k->agility : 0));
}

void WeaponSmithMenu::showEnchantPageA() {
    if (gone()) return;
    shopScreen = "enchantA";
    changeSpeechBubble(std::string(WeaponSmithRules::kEnchantChoice));
    activateButtons();
}

void WeaponSmithMenu::showEnchantPageB() {
    if (gone()) return;
    shopScreen = "enchantB";
    // Page C hides the figure again itself, so it does not depend on this page having run.
    showCharacter(false);
    changeSpeechBubble(
        std::string(enchantType == "fire" ? WeaponSmithRules::kEnchantFire : WeaponSmithRules::kEnchantIce));
    activateButtons();
}

void WeaponSmithMenu::showEnchantPageC() {
    if (gone()) return;
    shopScreen = "enchantC";
    showCharacter(false);
    // The effect is optional: with no root, or a top layer of another type, it is skipped and the
    // page still opens.
    if (auto home = root()) {
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer())) {
            if (enchantType == "fire") layer->addParticle(1, 560, 360, PEXParticles::FIRE, kEnchantSeconds);
            else layer->addParticle(1, 560, 300, PEXParticles::AURORA_ROTATION, kEnchantSeconds);
        }
    }
    // Has to precede activateButtons, which compares this cost with the knight's stars to dim the
    // button.
    totalEnchantCost = WeaponSmithRules::enchantCost(enchantWeaponNum);
    changeSpeechBubble(WeaponSmithRules::enchantOffer(enchantWeaponType, enchantType, totalEnchantCost));
    activateButtons();
}

void WeaponSmithMenu::showEnchantPageD() {
    const auto k = knight();
    // The kind check matters because the kind is made into a field name below; an empty one would
    // write a field called "Enchanted".
    if (gone() || !k || !WeaponSmithRules::isKind(enchantWeaponType)) return;
    doAchievement(enchantType == "fire" ? Achievements::ENCHANT_A_WEAPON_FIRE : Achievements::ENCHANT_A_WEAPON_ICE);
    if (!doTransaction(totalEnchantCost, "buying", "stars")) return;
    k->setField(enchantWeaponType + "Enchanted", Value(enchantType));
    k->weaponEnchanted = enchantType;
    returnToShopIntro(std::string(WeaponSmithRules::kEnchanted));
}

void WeaponSmithMenu::removeAssets() {
    ShopMenu::removeAssets();
    // Deleted last, so the pack is still there while the base class removes its assets.
    TexturePack::deleteTexturePack(kPool);
}

std::vector<std::string> WeaponSmithMenu::fieldNames() const {
    std::vector<std::string> names = ShopMenu::fieldNames();
    // Each name added here needs a matching branch in getField, and the base names stay in front.
    names.insert(names.end(), {"enchantType", "enchantWeaponType", "enchantWeaponNum", "totalEnchantCost"});
    return names;
}

std::optional<Value> WeaponSmithMenu::getField(std::string_view name) const {
    if (name == "enchantType") return Value(enchantType);
    if (name == "enchantWeaponType") return Value(enchantWeaponType);
    if (name == "enchantWeaponNum") return Value(enchantWeaponNum);
    if (name == "totalEnchantCost") return Value(totalEnchantCost);
    // Names not handled here fall through to the base class, so shared shop fields stay readable.
    return ShopMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(WeaponSmithMenu)
