/*
 * Tells a two-page story around the first fight. Page 1 runs on timers: the knight starts fishing,
 * then the squire calls and the buttons appear; "To battle!" records page 2 in the knight and
 * leaves for the arena, so the next visit opens on that page. Page 2 ends in knighting, which
 * "Skip Intro" reaches directly from page 1. The page can also be turned in place: endCurrentIntro
 * raises a white cover, doNextIntro swaps the pages behind it and the cover falls again.
 */
#include "game/frontend/IntroMenu.h"

#include <exception>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/tomes/ProTips.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/Sky.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"

namespace gld {

// Any value other than 2, such as 0 in a fresh or damaged record, starts the story at page 1.
int IntroMenu::pageOf(int part) { return part == 2 ? 2 : 1; }

// This letter is drawn apart from the text, as a large initial, so each text in textOf begins
// without it: "T" and "he battle won", "W" and "...ho has ever heard". A change to one needs the
// other.
std::string IntroMenu::initialOf(int page) { return page == 2 ? "T" : "W"; }

std::string IntroMenu::textOf(int page, const std::string& name) {
    if (page == 2)
        return "he battle won, the King stepped out from behind a tree, helped up by a squire, and brushed the "
               "leaves from his robes.\n\nBeaming from ear to ear, he declared: 'For the rescue of my beloved "
               "puppy, brave fisherman, I shall make thee a knight of the realm!'";
    return "...ho has ever heard of " + name + "? Nobody, for " + name +
           " is but a humble peasant who idles his days away farming turnips and fishing in the river.";
}

IntroMenu::IntroMenu(ScreenContext context) : BaseMenu(std::move(context)) { outdoors = true; }

IntroMenu::~IntroMenu() = default;

void IntroMenu::setupScreen() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        // No knight to tell of (the sheet's quit to the title dropped him): the story waits at the title.
        Trace::line("intro: no knight; to the title screen");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::INTRO_MENU));
        return;
    }
    introPart = pageOf(knight ? knight->introPart : 1);
    drawScreen();
}

void IntroMenu::drawScreen() {
    outdoors = true;
    section = "introMenu";
    // Page 1 leads into a fight, so its opponent is made here and left in the shared slot for the
    // arena. Page 2 comes after the fight and needs none.
    if (introPart == 1)
        GlobalVars::villainCharacterObject = CharacterObject::create(false, std::string(kRuffian), 2, true);
    addIntroScreen(introPart);
    fadeIn("fade", 120);
}

void IntroMenu::addIntroScreen(int part) {
    const auto knight = GlobalVars::myCharacterObject;
    const std::string name = knight ? knight->characterName : std::string();
    if (part == 1) {
        if (auto ga = GlobalVars::googleAnalytics)
            ga->trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::CHARACTER_CREATED);
    }
    // If the page cannot be drawn, the timers below are still set, so the buttons appear and the
    // player can go on.
    try {
        DrawnClip clip = DrawnClip::make("IntroImage");
        clip.gotoAndStop(part);
        writeText(clip, "fancyLetter/firstLetter", initialOf(part));
        writeText(clip, "mainText", textOf(part, name));
        introImage = Assets::convertToImage(clip, section, "screenImage", part, part);
        introImage->setAlpha(0);
        // At the bottom, over the sky once the screen has one (a page turned within the screen).
        addChildAt(introImage, sky && sky->parent() == this ? getChildIndex(sky.get()) + 1 : 0);
        auto t = BTween::create(introImage, 60, BTween::EASE_OUT);
        t->fadeTo(1);
        t->start();
    } catch (const std::exception& e) {
        Trace::line("intro: page " + std::to_string(part) + " not drawn: " + e.what());
    }
    if (part == 1) {
        addCharacter();
        // Both ids are kept so that doNextIntro can stop them; otherwise a page turned early would
        // get page 1's tip and buttons on page 2.
        fishTimeout = timers.setTimeout(kFishMs, bound(&IntroMenu::goFish));
        squireTimeout_ = timers.setTimeout(kSquireMs, bound(&IntroMenu::squireNeedsHelp));
        addWeatherSheets();
    } else {
        // Page 2 has no scene to wait for, so its button comes after a plain delay.
        timers.setTimeout(kButtonsMs, bound(&IntroMenu::activateButtons));
    }
}

void IntroMenu::addCharacter() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    if (!myCharacter) myCharacter = CharacterFigures::make(knight);
    // Marks the knight as being in the intro; nothing in this screen clears the mark.
    knight->introInProgress = true;
    if (auto shown = myCharacter ? myCharacter->displayObject() : nullptr) {
        shown->setScale(0.3);
        shown->setPosition(80, 350);
        // He is placed now but stays unseen until goFish starts his animation, so he is never
        // shown in an idle pose.
        shown->setVisible(false);
        addChild(shown);
    }
}

void IntroMenu::goFish() {
    // An id of 0 means that no timer is waiting.
    fishTimeout = 0;
    if (!myCharacter) return;
    if (auto shown = myCharacter->displayObject()) shown->setVisible(true);
    myCharacter->animate("Fishing", true, Eyes::BLINK, Mouth::NORMAL);
    myCharacter->setAnimSpeed(0.2);
}

void IntroMenu::squireNeedsHelp() {
    squireTimeout_ = 0;
    if (myCharacter) {
        myCharacter->setAnimSpeed(2);
        myCharacter->animate("CaughtFish", false, Eyes::SCARED, Mouth::OPEN);
    }
    // The tip and the buttons do not depend on the figure, so the story goes on even when none
    // could be made.
    doProTip(ProTips::INTRO_WARNING, std::string(kSquireCall), 1, 20000, static_cast<int>(visibleScreen().right() - 60),
             540);
    activateButtons();
}

void IntroMenu::activateButtons() {
    // Old buttons go before the check, so a call during a page turn leaves the screen without
    // buttons and not with page 1's.
    deactivateButtons();
    if (flagForRemoval || tornDown() || turning_) return;
    const Rectangle v = visibleScreen();
    // Starts the button 100 units below the stage and slides it up to 540, where the text of the
    // page leaves room for it.
    auto rise = [this](const std::shared_ptr<DuzarButton>& b, double pause) {
        b->setY(GlobalVars::stageH + 100);
        addChild(b);
        auto t = BTween::create(b, 60, BTween::EASE_OUT, pause);
        t->animate("y", 540);
        t->start();
    };
    if (introPart == 1) {
        buttonSkip =
            DuzarButton::create(std::string(ButtonName::REST), "Skip Intro", clickHandlerFn(), DuzarButton::ROUND);
        buttonSkip->setName("buttonSkip");
        pinToRightEdge(buttonSkip, 200);
        rise(buttonSkip, 10);
    }
    // One slot serves both pages: it leads to the battle on page 1 and to the knighting on page 2.
    // clickHandler tells them apart by introPart, as the name is the same.
    buttonNext = DuzarButton::create(std::string(introPart == 1 ? ButtonName::DUEL : ButtonName::RIGHT),
                                     introPart == 1 ? "To battle!" : "Next", clickHandlerFn(), DuzarButton::ROUND);
    buttonNext->setName("buttonNext");
    buttonNext->setX(v.right() - 60);
    rise(buttonNext, 0);
}

void IntroMenu::deactivateButtons() {
    for (auto member : {&IntroMenu::buttonNext, &IntroMenu::buttonSkip}) {
        if (auto b = std::move(this->*member)) {
            BTween::removeTargetFromCue(b);
            b->removeFromParent(true);
        }
        (this->*member).reset();
    }
}

void IntroMenu::knighting(bool skipped) {
    // The title becomes part of the name itself, so each call adds another "Sir "; this must run
    // once for a knight.
    if (auto knight = GlobalVars::myCharacterObject) knight->characterName = "Sir " + knight->characterName;
    // A skip jumps over the battle, so the sounds of page 1 are cut and the title music is started
    // here, if the player has music on.
    if (skipped) {
        if (auto s = context().sounds.lock()) {
            s->stopAllSounds();
            if (GlobalVars::musicOn) s->playSound("TitleTheme_Full", 1, 999);
        }
    }
    navMenuTo(std::string(MenuName::CONGRATULATIONS_MENU), std::string(MenuName::ARENA_MENU));
}

void IntroMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval || turning_) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    if (name == "buttonSkip") return knighting(true);
    if (name != "buttonNext") return;
    if (introPart == 2) return knighting(false);
    doGotoBattle();
}

void IntroMenu::doGotoBattle() {
    deactivateButtons();
    // The page is stored before leaving, because the next IntroMenu reads it in setupScreen to
    // open on page 2.
    if (auto knight = GlobalVars::myCharacterObject) knight->introPart = 2;
    navMenuTo(std::string(MenuName::ARENA_MENU), std::string(MenuName::INTRO_MENU));
}

void IntroMenu::endCurrentIntro() {
    // Only page 1 can be turned, and only once: a second call during the turn is ignored, so the
    // cover does not start again.
    if (turning_ || introPart != 1 || flagForRemoval || tornDown()) return;
    turning_ = true;
    deactivateButtons();
    whiteSquare.rise(*this, visibleScreen(), bound(&IntroMenu::doNextIntro));
    // The cover is pinned after rise, once its quad has been made.
    pinCover(whiteSquare.quad());
}

// Normally called when the cover is fully up, but a script may call it directly, so it does not
// require turning_ and repeats the other checks itself.
void IntroMenu::doNextIntro() {
    if (introPart != 1 || flagForRemoval || tornDown()) return;
    // Page 1 goes whole, figure, timers, tip and rain with it.
    timers.cancel(fishTimeout);
    timers.cancel(squireTimeout_);
    fishTimeout = squireTimeout_ = 0;
    killProTip();
    removeWeatherSheets();
    if (myCharacter) {
        if (auto shown = myCharacter->displayObject()) shown->removeFromParent();
        myCharacter->killMe();
        myCharacter.reset();
    }
    if (introImage) {
        // The page may still be fading in, so its tween is removed before the picture.
        BTween::removeTargetFromCue(introImage);
        introImage->removeFromParent(true);
        introImage.reset();
    }
    // Each page is rasterised anew.
    TexturePack::deleteTexturePack(section, "screenImage");
    // Runs after the old page is gone and before addIntroScreen writes the new texts.
    forgetTexts();
    // Cleared before page 2 is built, since activateButtons refuses to work while it is set and
    // page 2 would get no "Next".
    turning_ = false;
    introPart = 2;
    addIntroScreen(introPart);
    whiteSquare.fall();
}

void IntroMenu::removeAssets() {
    if (myCharacter) myCharacter->killMe();
    myCharacter.reset();
    if (introImage) BTween::removeTargetFromCue(introImage);
    introImage.reset();
    // Stops a cover still in motion, so that it does not call doNextIntro on a screen that is
    // closing.
    whiteSquare.stop();
}

std::vector<std::string> IntroMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"introPart", "hasFigure", "buttonNext", "buttonSkip", "whiteSquare", "turning"});
    return names;
}

std::optional<Value> IntroMenu::getField(std::string_view name) const {
    if (name == "introPart") return Value(static_cast<std::int64_t>(introPart));
    if (name == "hasFigure") return Value(myCharacter != nullptr);
    if (name == "buttonNext") return displayRef(buttonNext);
    if (name == "buttonSkip") return displayRef(buttonSkip);
    if (name == "whiteSquare") return displayRef(whiteSquare.quad());
    if (name == "turning") return Value(turning_);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(IntroMenu)
