/*
 * Shows a credits sheet that drifts vertically over a fixed background, with a back button and two
 * invisible link areas. Setup draws first, because the scroll control needs the finished sheet,
 * and then adds a frame listener that keeps the drift going. Clicks are told apart by button name
 * and lead either to the main menu or to a web link opened through the save service.
 */
#include "game/frontend/CreditsMenu.h"

#include <exception>

#include "game/frontend/DisplayRef.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/ScrollControl.h"
#include "game/saves/amfPHP.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"

namespace gld {

CreditsMenu::CreditsMenu(ScreenContext context) : BaseMenu(std::move(context)) {}

CreditsMenu::~CreditsMenu() = default;

std::string CreditsMenu::versionText() { return "Version " + GlobalVars::gameVersion; }

void CreditsMenu::setupScreen() {
    fadeIn("down");
    drawScreen();
    activateButtons();
    // If the sheet could not be drawn there is nothing to scroll, so scrollControl stays null and
    // its users test for that.
    if (creditsImage) {
        scrollControl = std::make_unique<ScrollControl>();
        scrollControl->init(creditsImage, ScrollControl::VERTICAL);
        scrollControl->set_pixel_sensitivity(kPixelSensitivity);
    }
    // The menu holds this listener itself, so a strong pointer would keep the menu alive for good.
    std::weak_ptr<BaseMenu> weak = weakSelf();
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            auto m = std::static_pointer_cast<CreditsMenu>(weak.lock());
            if (m && !m->tornDown()) m->doEnterFrame();
        },
        weak);
}

void CreditsMenu::drawScreen() {
    outdoors = false;
    section = "creditsMenu";
    // Background and sheet are tried separately, so losing one does not lose the other. The
    // background goes first because later children are drawn on top.
    try {
        DrawnClip bg = DrawnClip::make("CreditsSheetBGImage");
        screenBG = Assets::convertToImage(bg, section, "screenImage");
        addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line("credits: background not drawn: " + std::string(e.what()));
    }
    try {
        DrawnClip sheet = DrawnClip::make("CreditsSheetImage");
        // The text has to be written while the sheet is still a clip, as the next step turns it
        // into a picture.
        writeText(sheet, "versionText", versionText());
        creditsImage = Assets::convertToImage(sheet, section, "creditsImage");
        creditsImage->setName("creditsImage");
        addChild(creditsImage);
    } catch (const std::exception& e) {
        Trace::line("credits: sheet not drawn: " + std::string(e.what()));
    }
}

// Assigns the speed instead of adding to it, so the drift stays constant and takes hold again on
// the next frame if something else changed it.
void CreditsMenu::doEnterFrame() {
    if (scrollControl) scrollControl->autoScrollY = kDrift;
}

void CreditsMenu::activateButtons() {
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    buttonBack = DuzarButton::create(std::string(ButtonName::EXIT), "Back", clickHandlerFn(), DuzarButton::ROUND);
    buttonBack->setName("buttonBack");
    buttonBack->setY(GlobalVars::stageH - 60);
    pinToRightEdge(buttonBack, 60);
    addChild(buttonBack);
    // Ties each link button to its member, so one loop can create and store both. The name doubles
    // as the key in clickHandler.
    struct Link {
        std::shared_ptr<DuzarButton> CreditsMenu::*button;
        const char* name;
        double x, y;
    };
    for (const Link& l :
         {Link{&CreditsMenu::buttonLink1, "link1", 584, 142}, Link{&CreditsMenu::buttonLink2, "link2", 508, 264}}) {
        auto b = DuzarButton::create(l.name, l.name, clickHandlerFn(), DuzarButton::INVISIBLE);
        b->setName(l.name);
        // The areas are children of the menu, not of the sheet, so these are screen positions and
        // do not move with the scrolling.
        b->setPosition(l.x, l.y);
        b->setWidth(180);
        b->setHeight(30);
        addChild(b);
        this->*l.button = std::move(b);
    }
}

// Moving the pointer out first leaves the member empty during the removal, while the local copy
// keeps the button alive until it is done.
void CreditsMenu::deactivateButtons() {
    for (auto member : {&CreditsMenu::buttonBack, &CreditsMenu::buttonLink1, &CreditsMenu::buttonLink2}) {
        if (auto b = std::move(this->*member)) b->removeFromParent(true);
        (this->*member).reset();
    }
}

void CreditsMenu::clickHandler(const Touch& touch) {
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    if (name == "buttonBack") {
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::CREDITS_MENU));
    } else if (name == "link1") {
        // The service is held weakly, so the click does nothing once it is gone.
        if (auto amf = context().saves.lock()) amf->doNavURL(GlobalVars::studioWebSiteLink, "_self");
    } else if (name == "link2") {
        if (auto amf = context().saves.lock()) amf->doNavURL(GlobalVars::composerWebSiteLink, "_self");
    }
}

// Listeners go first, so no frame can reach the control while it is being shut down. The control
// is killed before the menu lets go of the sheet it scrolls.
void CreditsMenu::removeAssets() {
    removeEventListeners();
    if (scrollControl) scrollControl->kill();
    scrollControl.reset();
    creditsImage.reset();
}

std::vector<std::string> CreditsMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"creditsImage", "autoScrollY"});
    return names;
}

std::optional<Value> CreditsMenu::getField(std::string_view name) const {
    if (name == "creditsImage") return displayRef(creditsImage);
    // Reads 0 when there is no scroll control, the same as a sheet standing still.
    if (name == "autoScrollY") return Value(scrollControl ? scrollControl->autoScrollY : 0.0);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(CreditsMenu)
