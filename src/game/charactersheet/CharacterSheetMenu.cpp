#include "game/charactersheet/CharacterSheetMenu.h"

#include <array>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/Main.h"
#include "game/menu/MenuRoot.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/BTween.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

namespace gld {
namespace {

constexpr std::uint32_t kBackdropColour = 0x2b1d14;
constexpr double kBackdropAlpha = 0.85;
constexpr std::uint32_t kHeadingColour = 0xf3e3c0;

struct Setting {
    const char* button;
    bool* value;
    const char* on;
    const char* off;
    double y;
};

const std::array<Setting, 5>& settings() {
    static const std::array<Setting, 5> s{{
        {"buttonSound", &GlobalVars::soundOn, "Sound On", "Sound Off", 120},
        {"buttonMusic", &GlobalVars::musicOn, "Music On", "Music Off", 200},
        {"buttonParticles", &GlobalVars::particlesOn, "Particles On", "Particles Off", 280},
        {"buttonWeatherFX", &GlobalVars::weatherFXOn, "Weather FX On", "Weather FX Off", 360},
        {"buttonDynamicBattleMenu", &GlobalVars::dynamicBattleMenuOn, "Dynamic Buttons", "Static Buttons", 440},
    }};
    return s;
}

constexpr std::string_view kBackButton = "buttonMainMenu";
constexpr double kSettingsX = 20;
constexpr double kBackY = 520;
constexpr double kTopRowY = 60;

}  // namespace

CharacterSheetMenu::Way CharacterSheetMenu::returnWay(const std::string& lastMenuName, bool tournamentInProgress) {
    const std::string sheet(MenuName::CHARACTER_SHEET_MENU);
    if (lastMenuName == MenuName::QUEST_MENU)
        return {std::string(tournamentInProgress ? MenuName::TOURNAMENT_MENU : MenuName::ADVENTURE_MENU), sheet};
    if (lastMenuName == MenuName::MAGIC_CUPS_MENU) return {std::string(MenuName::TAVERN_MENU), sheet};
    if (lastMenuName == MenuName::ALCHEMIST_MENU) return {std::string(MenuName::TOWN_MENU), sheet};
    if (lastMenuName == MenuName::KING_GIFT_MENU)
        return {std::string(MenuName::TOURNAMENT_MENU), std::string(MenuName::COMPETE_MENU)};
    return {};
}

std::string CharacterSheetMenu::settingCaption(const std::string& buttonName, bool on) {
    for (const Setting& s : settings()) {
        if (buttonName == s.button) return on ? s.on : s.off;
    }
    return {};
}

bool CharacterSheetMenu::assignmentMode() {
    const auto& knight = GlobalVars::myCharacterObject;
    return knight && tomeOfTime::currentHour == tomeOfTime::newDayHour && knight->hasEntourage() > 0;
}

CharacterSheetMenu::CharacterSheetMenu(ScreenContext context) : BaseMenu(std::move(context)) {
    // The sheet has a sky behind everything.
    outdoors = true;
}

void CharacterSheetMenu::setupScreen() {
    section = "characterSheetMenu";
    // The pro tip of the screen beneath goes; the figures stand still while the sheet is open.
    if (auto beneath = GlobalVars::currentMenu; beneath && beneath.get() != this) beneath->killProTip();
    GlobalVars::gamePaused = true;
    setAlpha(0);
    auto fade = BTween::create(self(), kFadeTicks, BTween::EASE_IN_OUT);
    fade->fadeTo(1);
    fade->start();
    if (!GlobalVars::myCharacterObject) {
        changePage(std::string(kSettingsPage));
        return;
    }
    shownRecord = GlobalVars::myCharacterObject;
    if (GlobalVars::viewVillain) {
        GlobalVars::viewVillain = false;
        if (GlobalVars::villainCharacterObject) shownRecord = GlobalVars::villainCharacterObject;
    }
    shownRecord->getCurrentStats(false);
    if (GlobalVars::lastCharacterSheetMenuVisited.empty()) GlobalVars::lastCharacterSheetMenuVisited = kStatsPage;
    changePage(GlobalVars::lastCharacterSheetMenuVisited);
}

void CharacterSheetMenu::changePage(const std::string& page) {
    viewPage = page;
    if (page != kSettingsPage) GlobalVars::lastCharacterSheetMenuVisited = page;
    deactivateButtons();
    removeTextfields();
    drawScreen();
    activateButtons();
}

void CharacterSheetMenu::drawScreen() {
    const Rectangle v = visibleScreen();
    if (!backdrop_) {
        backdrop_ = std::make_shared<Quad>(v.width + 2, v.height + 2, kBackdropColour);
        backdrop_->setName("characterSheetBackdrop");
        backdrop_->setAlpha(kBackdropAlpha);
        backdrop_->setTouchable(false);
        addChildAt(backdrop_, 0);
    }
    backdrop_->setPosition(v.x - 1, v.y - 1);
    const bool noKnight = !GlobalVars::myCharacterObject;
    const std::string heading = noKnight ? "Adjust the Game Settings" : viewPage;
    if (auto tf = addTextfield(heading, 400, noKnight ? 20 : 110, 50)) {
        tf->setWidth(600);
        tf->setX(100);
        tf->setColor(kHeadingColour);
        addChild(tf);
    }
}

void CharacterSheetMenu::addButton(const std::string& name, const std::string& caption, int style, double x,
                                   double y) {
    auto b = DuzarButton::create(name, caption, clickHandlerFn(), style);
    b->setName(name);
    b->setPosition(x, y);
    addChild(b);
    buttons_.push_back(std::move(b));
}

void CharacterSheetMenu::addSettingsButtons() {
    for (const Setting& s : settings()) {
        addButton(s.button, *s.value ? s.on : s.off, DuzarButton::RECTANGLE, kSettingsX, s.y);
    }
}

void CharacterSheetMenu::activateButtons() {
    deactivateButtons();
    if (!GlobalVars::myCharacterObject) {
        addSettingsButtons();
        addButton(std::string(kBackButton), "Back", DuzarButton::RECTANGLE, kSettingsX, kBackY);
        return;
    }
    const Rectangle v = visibleScreen();
    if (assignmentMode()) {
        addButton(std::string(ButtonName::YES), "Ready", DuzarButton::ROUND, v.right() - 60, kTopRowY);
        return;
    }
    addButton(std::string(ButtonName::CHARACTER_SHEET), "Return", DuzarButton::ROUND, v.right() - 60, kTopRowY);
    if (viewPage == kSettingsPage) addSettingsButtons();
}

void CharacterSheetMenu::deactivateButtons() {
    auto old = std::move(buttons_);
    buttons_.clear();
    for (const auto& b : old) b->removeFromParent(true);
}

void CharacterSheetMenu::clickHandler(const Touch& touch) {
    if (isDimmed(touch)) return;
    const DisplayObject* target = touch.target();
    std::string name;
    for (const DisplayObject* p = target; p; p = p->parent()) {
        if (!p->tapName().empty()) {
            name = p->tapName();
            break;
        }
    }
    if (name == ButtonName::CHARACTER_SHEET) return closeSheet();
    if (name == ButtonName::YES) return readyNewDay();
    if (name == kBackButton) {
        // The game ends once: the sheet leaves 250 ms later, and its buttons go now.
        if (endingGame_) return;
        endingGame_ = true;
        deactivateButtons();
        GlobalVars::gamePaused = false;
        endGame(false);
        return;
    }
    auto home = root();
    if (name == "buttonSound") {
        if (home) home->toggleSound();
    } else if (name == "buttonMusic") {
        if (home) home->toggleMusic();
    } else if (name == "buttonParticles") {
        GlobalVars::particlesOn = !GlobalVars::particlesOn;
    } else if (name == "buttonWeatherFX") {
        GlobalVars::weatherFXOn = !GlobalVars::weatherFXOn;
    } else if (name == "buttonDynamicBattleMenu") {
        GlobalVars::dynamicBattleMenuOn = !GlobalVars::dynamicBattleMenuOn;
    } else {
        return;
    }
    changePage(std::string(kSettingsPage));
}

void CharacterSheetMenu::closeSheet() {
    if (leaving()) return;
    const auto& knight = GlobalVars::myCharacterObject;
    const Way way = returnWay(GlobalVars::lastMenuName, knight && knight->tournamentInProgress);
    navMenuTo(way.next, way.last);
    GlobalVars::gamePaused = false;
    if (auto beneath = GlobalVars::currentMenu; beneath && beneath.get() != this && beneath->stage())
        beneath->reactivateMenu();
}

void CharacterSheetMenu::readyNewDay() {
    if (leaving()) return;
    if (auto knight = GlobalVars::myCharacterObject; knight && assignmentMode()) {
        tomeOfTime::addHours(1);
        knight->hoursPassed = 0;
        GlobalVars::lastCharacterSheetMenuVisited = kStatsPage;
    }
    closeSheet();
}

void CharacterSheetMenu::removeAssets() {
    deactivateButtons();
    backdrop_.reset();
    if (auto saves = context().saves.lock()) saves->saveSettings();
}

}  // namespace gld

GLD_REGISTER_SCREEN(CharacterSheetMenu)
