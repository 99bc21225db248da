/*
 * Runs a shop that only talks: no tap here starts a transaction or changes the knight.
 * setupScreen() sets the keeper's texts, draws him with his speech bubble and puts up the buttons.
 * Each stat button carries the name of an item group's button, and clickHandler() uses that name
 * to find the line the keeper says.
 */
#include "game/town/SurvivalistMenu.h"

#include "game/core/ButtonName.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/AlchemistRules.h"

namespace gld {
namespace {

// The stats' buttons wear the item groups' icons and the keeper answers with the groups' lines.
struct StatButton {
    // The icon is also the button's name, so it decides which line is spoken; the label is only
    // what the player reads.
    std::string_view label, icon;
    double x;
};
// The order must match the fields array in activateButtons(), which pairs the two by index.
constexpr StatButton kStats[] = {
    {"Strength", ButtonName::BUY_POTIONS, 420},
    {"Agility", ButtonName::BUY_AMULETS, 530},
    {"Wits", ButtonName::BUY_FIREWORKS, 640},
    {"Vitality", ButtonName::BUY_MISC, 750},
};
constexpr double kStatsY = 210;

}  // namespace

void SurvivalistMenu::setupScreen() {
    // The greeting and the shop's settings are in place before drawScreen() builds the keeper and
    // his bubble.
    shopKeeperGreetings = std::string(kGreeting);
    shopType = "Survivalist";
    shopUsesArmature = false;
    drawScreen();
    shopScreen = "intro";
    activateButtons();
}

void SurvivalistMenu::drawScreen() {
    outdoors = true;
    // section has to be set before addShopKeeper(), which is handed it.
    section = std::string(kPool);
    addShopKeeper("SurvivalistShopKeeper", section);
    addSpeechBubble();
}

void SurvivalistMenu::activateButtons() {
    deactivateButtons();
    // Checked after the old buttons are down, so a closing screen loses its buttons and gets no
    // new ones.
    if (gone()) return;
    activateCharSheetButton();
    placeExitButton("Exit Shop");
    std::shared_ptr<DuzarButton>* fields[] = {&buttonStrength, &buttonAgility, &buttonWits, &buttonVitality};
    for (std::size_t i = 0; i < std::size(kStats); ++i)
        *fields[i] = placeButton(kStats[i].icon, std::string(kStats[i].label), kStats[i].icon, kStats[i].x, kStatsY);
}

void SurvivalistMenu::deactivateButtons() {
    takeDownSharedButtons();
    for (auto* b : {&buttonStrength, &buttonAgility, &buttonWits, &buttonVitality}) takeDown(*b);
}

void SurvivalistMenu::clickHandler(const Touch& touch) {
    if (gone()) return;
    const std::string name = tappedName(touch);
    if (name == ButtonName::EXIT) {
        navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::SURVIVALIST_MENU));
        return;
    }
    // A name that belongs to no group gives null and leaves the bubble as it is.
    if (const auto* g = AlchemistRules::groupOfButton(name)) changeSpeechBubble(std::string(g->line));
}

void SurvivalistMenu::removeAssets() {
    ShopMenu::removeAssets();
    // The pack goes after the base class has cleaned up.
    TexturePack::deleteTexturePack(kPool);
}

}  // namespace gld

GLD_REGISTER_SCREEN(SurvivalistMenu)
