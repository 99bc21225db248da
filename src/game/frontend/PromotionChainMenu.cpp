/*
 * Runs the common course of the promotion screens: fade in, let the subclass draw, and lay out the
 * buttons after a delay. A tap is offered to the subclass's answer by button name, and a yes leads
 * on through goOn. Subclasses build their pictures and buttons with the helpers here, and
 * removeAssets cancels the pending button timer.
 */
#include "game/frontend/PromotionChainMenu.h"

#include <exception>

#include "game/menu/MenuName.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"
#include "platform/base/Utf8Decoder.h"

namespace gld {

PromotionChainMenu::PromotionChainMenu(ScreenContext context, std::string pool) : BaseMenu(std::move(context)) {
    section = std::move(pool);
}

void PromotionChainMenu::setupScreen() {
    fadeIn("fade", kFadeTicks);
    drawScreen();
    buttonsTimer = timers.setTimeout(kButtonsMs, bound(&PromotionChainMenu::activateButtons));
}

void PromotionChainMenu::writeBigHeading(DrawnClip& clip, const std::string& heading, const std::string& subText) {
    // The length is in bytes, so an accented capital stays whole: "Éa" is cut after two bytes,
    // leaving "a" for the heading.
    const std::size_t first = Utf8Decoder::next(heading, 0).length;
    writeText(clip, "bigHeading/fancyLetter/firstLetter", heading.substr(0, first));
    writeText(clip, "bigHeading/headingText", heading.substr(first));
    writeText(clip, "bigHeading/subText", subText);
}

void PromotionChainMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval) return;
    const DisplayObject* target = touch.target();
    if (target && answer(target->name())) goOn();
}

void PromotionChainMenu::goOn() {
    navMenuTo(std::string(MenuName::LEVELUP_MENU), std::string(MenuName::CONGRATULATIONS_MENU));
}

std::shared_ptr<Image> PromotionChainMenu::picture(std::string_view clipName, std::string_view key, int frame) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        return Assets::convertToImage(clip, section, key, frame, frame);
    } catch (const std::exception& e) {
        // A failed drawing is logged under the subclass's name and gives null, so callers must
        // check before using the picture.
        Trace::line(className() + ": " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<DuzarButton> PromotionChainMenu::addButton(std::shared_ptr<DuzarButton>& slot, std::string_view name,
                                                           std::string_view face, const std::string& label, int style,
                                                           double x, double y) {
    // The slot is the caller's own member. Emptying it first means a repeated call replaces the
    // button instead of stacking a second one.
    removeButton(slot);
    slot = DuzarButton::create(std::string(face), label, clickHandlerFn(), style);
    // This name, not the face, is what clickHandler hands to answer.
    slot->setName(std::string(name));
    slot->setPosition(x, y);
    addChild(slot);
    return slot;
}

void PromotionChainMenu::removeButton(std::shared_ptr<DuzarButton>& slot) {
    if (slot) {
        BTween::removeTargetFromCue(slot);
        slot->removeFromParent(true);
    }
    slot.reset();
}

void PromotionChainMenu::removeAssets() {
    // Otherwise the timer could lay out buttons on a screen already cleared.
    timers.cancel(buttonsTimer);
    if (screenBG) screenBG->removeFromParent(true);
    screenBG.reset();
}

}  // namespace gld
