/*
 * Runs a shop screen where the knight buys battle items with stars and swaps stars and gold. The
 * value of shopScreen, "intro" or "transmute", decides which buttons activateButtons places and
 * which taps clickHandler accepts, so it must be set before the buttons are rebuilt. showItemGroup
 * fills the picture grid; the item numbered featuredEquipmentNum is described, offered and sold
 * through describeEquipment, activateBuyButton and buy. AlchemistRules supplies rates, refusals
 * and texts, while this class reads the knight, moves currency through doTransaction and shows the
 * answer.
 */
#include "game/town/AlchemistMenu.h"

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/AlchemistRules.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr double kTransmuteX = 570, kTransmuteY = 60;
constexpr double kStealX = 500;
constexpr double kBurstSeconds = 0.1;

}  // namespace

void AlchemistMenu::setupScreen() {
    shopKeeperGreetings = std::string(AlchemistRules::kGreeting);
    shopKeeperBrowse = std::string(AlchemistRules::kBrowse);
    shopKeeperFarewell = std::string(AlchemistRules::kFarewell);
    shopType = "Battle";
    shopUsesArmature = false;
    drawScreen();
    // activateButtons branches on shopScreen, so the value has to be in place before that call.
    shopScreen = "intro";
    activateButtons();
    showItemGroup("potion");
}

void AlchemistMenu::drawScreen() {
    outdoors = false;
    section = std::string(kPool);
    addShopBackground();
    addShopKeeper("BattleShopKeeper", section);
    addSpeechBubble();
}

void AlchemistMenu::activateButtons() {
    // Clearing first lets this method run repeatedly without doubling buttons. It comes before the
    // gone() test, so a screen that is gone still drops its buttons.
    deactivateButtons();
    if (gone()) return;
    activateCharSheetButton();
    placeExitButton("Exit Shop");
    const auto k = knight();
    if (shopScreen == "intro") {
        buttonTransmute =
            placeButton(ButtonName::TRANSMUTE, "Transmute", ButtonName::TRANSMUTE, kTransmuteX, kTransmuteY);
        // Paired by index with AlchemistRules::groups(): potion, amulet, firework, misc. A new
        // group needs its field here, at the same position.
        std::shared_ptr<DuzarButton>* fields[] = {&buttonPotion, &buttonAmulet, &buttonFireworks, &buttonMisc};
        for (std::size_t i = 0; i < AlchemistRules::groups().size(); ++i) {
            const auto& g = AlchemistRules::groups()[i];
            *fields[i] = placeButton(g.button, std::string(g.label), g.button, g.x, g.y);
        }
    } else if (shopScreen == "transmute") {
        for (const auto& r : AlchemistRules::rates()) {
            // Several rates share one icon, so the button carries the rate's own name, which
            // clickHandler passes to AlchemistRules::rate.
            auto b = placeButton(r.icon, std::string(r.label), r.name, r.x, r.y);
            // A rate out of reach is dimmed, not left out. With 12 stars the 100-star button is
            // dimmed, and tapping it brings up that rate's dimmedLine.
            if (!k || !AlchemistRules::rateAffordable(r, k->stars, k->gold)) dimFace(*b, 0.25);
            rateButtons.push_back(b);
        }
    }
}

void AlchemistMenu::deactivateButtons() {
    takeDownSharedButtons();
    for (auto* b : {&buttonTransmute, &buttonPotion, &buttonAmulet, &buttonFireworks, &buttonMisc}) takeDown(*b);
    for (auto& b : rateButtons) takeDown(b);
    // activateButtons appends to this list, so it has to be emptied or old entries would pile up.
    rateButtons.clear();
}

// Walks item numbers 1 to kCatalogueEnd and shows those of the given subType that are marked for
// the shop. The old grid is cleared first because hideItemGroup also empties group_ and grid_.
void AlchemistMenu::showItemGroup(const std::string& subType) {
    hideItemGroup();
    group_ = subType;
    int s = 0;
    for (int n = 1; n <= AlchemistRules::kCatalogueEnd; ++n) {
        const ItemRecord item = tomeOfKnowledge::battleItem(n);
        if (item.subType != subType || !item.showInShop) continue;
        // The place counter advances only for items shown, so skipped numbers leave no gaps in the
        // grid.
        const auto place = AlchemistRules::gridPlace(++s);
        addShopGroupItem(n, place.x, place.y);
        grid_.push_back(n);
    }
}

void AlchemistMenu::hideItemGroup() {
    // Searches by child name over the whole catalogue range instead of trusting grid_, so a
    // picture is found even if grid_ does not list it.
    for (int n = 1; n <= AlchemistRules::kCatalogueEnd; ++n) {
        const std::string name = "shopGroupItem" + std::to_string(n);
        if (auto c = getChildByName(name)) {
            c->removeEventListeners();
            c->removeFromParent(true);
            TexturePack::deleteTexturePack(texPack, name);
        }
    }
    grid_.clear();
    group_.clear();
    shopGroupItem.reset();
}

// Without a knight the text is written as for a level 1 character carrying none of the item.
void AlchemistMenu::describeEquipment() {
    const ItemRecord item = tomeOfKnowledge::battleItem(featuredEquipmentNum);
    shopItemObj = item.toValue();
    const auto k = knight();
    const int carried = k ? k->hasInvItem("battle", featuredEquipmentNum) : 0;
    changeSpeechBubble(AlchemistRules::describe(item, carried, k ? k->characterLevel : 1));
}

void AlchemistMenu::activateBuyButton() {
    if (gone()) return;
    // Both buttons are replaced each time, because the dimming below depends on the item now
    // featured.
    takeDown(buttonBuy);
    takeDown(buttonSteal);
    buttonSteal = placeButton(ButtonName::STEAL, "Steal", ButtonName::STEAL, kStealX, kBottomRowY);
    hideButton(*buttonSteal);  // the alchemist offers no theft
    buttonBuy = pinToRightEdge(placeButton(ButtonName::STARS, "Buy", ButtonName::STARS, 0, kBottomRowY), kBuyFromRight);
    const auto k = knight();
    const ItemRecord item = tomeOfKnowledge::battleItem(featuredEquipmentNum);
    const int carried = k ? k->hasInvItem("battle", featuredEquipmentNum) : 0;
    // Only the carrying limit and the level dim the button. A knight short of stars sees it lit
    // and learns the reason from buy.
    if (!k || AlchemistRules::buyDimmed(item, carried, k->characterLevel)) dimFace(*buttonBuy, 0.25);
}

// Routes a tap by button name and, for most buttons, by the current screen. Exit is handled first
// and means two things: leave the shop from "intro", or go back to "intro" from elsewhere.
void AlchemistMenu::clickHandler(const Touch& touch) {
    if (gone()) return;
    const std::string name = tappedName(touch);
    const bool dimmed = isFaceDimmed(touch);
    if (name == ButtonName::EXIT) {
        if (shopScreen == "intro") {
            if (boughtItem) {
                // Set before doCharSheet is called, so the page choice is already recorded when
                // the sheet is requested.
                GlobalVars::lastCharacterSheetMenuVisited = "battleInv";
                doCharSheet(nullptr);
                navMenuTo("", std::string(MenuName::TOWN_MENU));
            } else {
                navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::ALCHEMIST_MENU));
            }
        } else {
            returnToShopIntro(shopKeeperBrowse);
        }
        return;
    }
    if (const auto* g = AlchemistRules::groupOfButton(name); g && shopScreen == "intro") {
        changeSpeechBubble(std::string(g->line));
        showItemGroup(std::string(g->subType));
        return;
    }
    if (name == ButtonName::TRANSMUTE && shopScreen == "intro") {
        viewTransmute();
        return;
    }
    if (const auto* r = AlchemistRules::rate(name); r && shopScreen == "transmute") {
        const auto k = knight();
        if (dimmed || !k || !AlchemistRules::rateAffordable(*r, k->stars, k->gold))
            changeSpeechBubble(std::string(r->dimmedLine));
        else doTransmute(r->amount, r->starsToGold);
        return;
    }
    // No test of dimmed here: a tap on a dimmed Buy still reaches buy, which explains the refusal.
    if (name == ButtonName::STARS) buy();
}

// Checks the item, asks buyRefusal, takes payment and only then hands over the item. Each failed
// step returns before anything is given.
void AlchemistMenu::buy() {
    const auto k = knight();
    if (!k || featuredEquipmentNum < 1) return;
    const int n = featuredEquipmentNum;
    const ItemRecord item = tomeOfKnowledge::battleItem(n);
    if (item.subType == "none" || !item.showInShop) {
        Trace::line("AlchemistMenu: item " + std::to_string(n) + " is not for sale");
        return;
    }
    const int carried = k->hasInvItem("battle", n);
    const std::string refusal =
        AlchemistRules::buyRefusal(item, carried, k->characterLevel, k->stars, k->getFreeInventorySpace("battle"));
    if (!refusal.empty()) {
        changeSpeechBubble(refusal);
        return;
    }
    if (!doTransaction(item.itemValue.value_or(0), "buying", "stars")) return;
    acquireItem();
    // Counted again after the purchase, since both the reply and the dimming depend on the new
    // total. With maxQty 3 and 2 carried, it becomes 3 and Buy is dimmed.
    const int now = k->hasInvItem("battle", n);
    changeSpeechBubble(AlchemistRules::bought(item, now));
    if (AlchemistRules::soldOut(item, now) && buttonBuy) dimFace(*buttonBuy, 0.5);
}

void AlchemistMenu::acquireItem() {
    if (auto k = knight()) k->addInvItem("battle", featuredEquipmentNum, 1);
}

void AlchemistMenu::viewTransmute() {
    if (gone()) return;
    deactivateButtons();
    // Changed between taking the old buttons down and placing new ones, because activateButtons
    // picks the rate buttons by this value.
    shopScreen = "transmute";
    hideItemGroup();
    activateButtons();
    const auto k = knight();
    if (!k || k->stars < 1) {
        returnToShopIntro(std::string(AlchemistRules::kNoStarsOpening));
        return;
    }
    changeSpeechBubble(AlchemistRules::rateText());
}

void AlchemistMenu::doTransmute(int amt, bool tStars) {
    const auto k = knight();
    if (gone() || !k) return;
    if (auto ga = GlobalVars::googleAnalytics) ga->trackEvent(GoogleAnalytics::CUSTOM_EVENT, "TransmuteGold");
    int gold = 0, stars = 0;
    if (tStars) {
        // The payout uses transmuteRatioStars, not the rate's gives: 10 stars yield 200 * 10 =
        // 2000 gold. Change the two together.
        gold = transmuteRatioStars * amt;
        if (!doTransaction(amt, "buying", "stars")) return;
        doTransaction(gold, "selling", "gold");
    } else {
        // Gold goes by the table: 1000 gold finds the rate that gives 2 stars. The end pointer
        // marks "no rate found", so gold amounts must stay unique among the gold rates.
        const auto* r = AlchemistRules::rates().end();
        for (const auto& rate : AlchemistRules::rates())
            if (!rate.starsToGold && rate.amount == amt) r = &rate;
        if (r == AlchemistRules::rates().end()) {
            Trace::line("AlchemistMenu: no rate for " + std::to_string(amt) + " gold");
            return;
        }
        stars = r->gives;
        // Tested before either transaction, because the stars are credited ahead of the gold being
        // taken.
        if (k->gold < amt) return;
        doTransaction(stars, "selling", "stars");
        doTransaction(amt, "buying", "gold");
    }
    playSound("gotStar" + std::to_string(snippets::randomBetween(1, 5)));
    playSound("magic1");
    if (auto home = root()) {
        // The cast gives null for a missing layer or one of another type, and the burst is then
        // skipped.
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer()))
            layer->addParticle(1, kTransmuteX, kTransmuteY, PEXParticles::TELEPORTER, kBurstSeconds);
    }
    // The range 0 to 8 matches the nine entries of kExclamations.
    const std::string_view word = AlchemistRules::exclamation(snippets::randomBetween(0, 8));
    boughtItem = false;
    if (tStars) {
        if (k->stars < 1) {
            returnToShopIntro(std::string(AlchemistRules::kNoMoreStars));
            boughtItem = false;
            return;
        }
        changeSpeechBubble(AlchemistRules::starsTransmuted(word, amt, gold, k->gold, k->stars));
    } else {
        if (k->gold < 1) {
            returnToShopIntro(std::string(AlchemistRules::kNoMoreGold));
            boughtItem = false;
            return;
        }
        changeSpeechBubble(AlchemistRules::goldTransmuted(word, amt, stars, k->gold, k->stars));
    }
    // Rebuilds the rate buttons against the new balance: after turning 10 of 12 stars into gold,
    // the 10-star button becomes dimmed too.
    activateButtons();
}

void AlchemistMenu::removeAssets() {
    // Runs ahead of the base clean-up because hideItemGroup finds the pictures as children of this
    // screen and frees their packs through texPack.
    hideItemGroup();
    ShopMenu::removeAssets();
    TexturePack::deleteTexturePack(kPool);
}

// Each name added here needs a matching branch in getField.
std::vector<std::string> AlchemistMenu::fieldNames() const {
    std::vector<std::string> names = ShopMenu::fieldNames();
    names.insert(names.end(), {"transmuteRatioStars", "transmuteRatioGold", "gridItems", "itemGroup"});
    return names;
}

std::optional<Value> AlchemistMenu::getField(std::string_view name) const {
    if (name == "transmuteRatioStars") return Value(transmuteRatioStars);
    if (name == "transmuteRatioGold") return Value(transmuteRatioGold);
    if (name == "itemGroup") return Value(group_);
    if (name == "gridItems") {
        // Builds a new list in display order, so changing it does not alter grid_.
        Value list = Value::array();
        for (int n : grid_) list.push(Value(n));
        return list;
    }
    return ShopMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(AlchemistMenu)
