/*
 * Tells the end of the knight's story as three pages drawn one at a time into the same screen.
 * Each page arms a timer for its button, and a tap on that button either turns the page or, on the
 * last one, leaves for the victory screen. A page turn goes through endCurrentIntro, the rise of
 * the white cover, doNextIntro behind it and then the cover's fall, with turning_ holding off taps
 * and buttons meanwhile. introPart is the shared page state that the figure, the button's label
 * and the delayed pose read, so it has to be set before they run.
 */
#include "game/frontend/OutroMenu.h"

#include <exception>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/Sky.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {
constexpr int kLeavesImage = 24;
}

std::string OutroMenu::initialOf(int page) {
    if (page == 2) return "Y";
    if (page == 3) return "N";
    return "A";
}

std::string OutroMenu::firstPageText(const std::string& name, const std::string& nickname) {
    return "...nd so it came to pass that the whole realm had heard of " + name + ", known far and wide as '" +
           nickname +
           "'.\n\nIt seems so long ago that he set out on his quest, and nobody could have known how great "
           "he would become.\n\nFor " +
           name + " is no longer a mere knight...";
}

OutroMenu::OutroMenu(ScreenContext context) : BaseMenu(std::move(context)) {
    outdoors = true;
    section = std::string(kPool);
}

OutroMenu::~OutroMenu() = default;

void OutroMenu::setupScreen() {
    // Silence comes first, because drawScreen starts this screen's own music and a later stop
    // would cut it off.
    if (auto s = context().sounds.lock()) s->stopAllSounds();
    drawScreen();
}

void OutroMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    if (GlobalVars::musicOn) {
        if (auto s = context().sounds.lock()) s->playSound("TownNight", 1, 999);
    }
    addIntroScreen(1);
    fadeIn("fade", kOpenFadeTicks);
}

// Does nothing without a figure, so it can be called again at each page and at teardown. The
// picture leaves the display before the last reference held here is dropped.
void OutroMenu::killFigure() {
    if (!myCharacter) return;
    if (auto shown = myCharacter->displayObject()) shown->removeFromParent();
    myCharacter->killMe();
    myCharacter.reset();
}

void OutroMenu::addIntroScreen(int page) {
    killFigure();
    // Set before addCharacter and the timers, which choose pose, scenery and label by it.
    introPart = page;
    forgetTexts();
    const auto knight = GlobalVars::myCharacterObject;
    // A page that can't be drawn is only logged. Figure, sound and button still follow, so the
    // story can always be finished.
    try {
        DrawnClip clip = DrawnClip::make("OutroImage");
        // The frame number is the page number, so page 2 shows frame 2, and the same number is
        // passed twice below to convert just that frame.
        clip.gotoAndStop(page);
        writeText(clip, "fancyLetter/firstLetter", initialOf(page));
        if (page == 1) {
            writeText(clip, "mainText",
                      firstPageText(knight ? knight->characterName : std::string(), knight ? knight->nickname : ""));
        }
        auto next = Assets::convertToImage(clip, section, "screenImage", page, page);
        // The old picture goes only once the new one exists. On a normal page turn removeAssets
        // has already cleared it, so this matters when a page is drawn directly over another.
        if (introImage) {
            BTween::removeTargetFromCue(introImage);
            introImage->removeFromParent(true);
        }
        introImage = next;
        introImage->setAlpha(0);
        // Index 0 puts the page behind whatever the screen already holds.
        addChildAt(introImage, 0);
        auto t = BTween::create(introImage, kPageFadeTicks, BTween::EASE_OUT);
        t->fadeTo(1);
        t->start();
    } catch (const std::exception& e) {
        Trace::line("outro: page " + std::to_string(page) + " not drawn: " + e.what());
    }
    if (page == 1) {
        if (auto ga = GlobalVars::googleAnalytics)
            ga->trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::CHARACTER_CREATED);
    } else if (page == 3) {
        if (auto s = context().sounds.lock()) {
            // Stops the night music begun on page 1 even if music has been switched off since; the
            // closing tune then plays once.
            s->stopAllSounds();
            if (GlobalVars::musicOn) s->playSound("ZuvuzeOfLegendIntro", 1, 1);
        }
        snippets::shakeScreen(10, 10, 10, self());
    }
    if (page <= 2) addCharacter();
    if (page == 2) {
        if (auto layer = GlobalVars::TopPDparticleLayer)
            leafParticle = layer->addParticle(kLeavesImage, visibleScreen().left() - 10, 300, PEXParticles::LEAVES);
    }
    // Armed on every page, whether or not its picture was drawn, since the button is the way on.
    timers.setTimeout(kButtonsMs, bound(&OutroMenu::activateButtons));
}

// Page 1 shows a large smiling portrait. Page 2 shows a smaller figure facing the other way, with
// the castle top fading in over it. Without a knight both are left out, the castle top included.
void OutroMenu::addCharacter() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    myCharacter = CharacterFigures::make(knight);
    if (!myCharacter) return;
    auto shown = myCharacter->displayObject();
    if (introPart == 1) {
        if (shown) {
            shown->setScale(1.5);
            shown->setPosition(100, 700);
            addChild(shown);
        }
        myCharacter->animate("Portrait", false, Eyes::HAPPY, Mouth::BIG_SMILE);
        return;
    }
    myCharacter->setAnimSpeed(0.2);
    if (shown) {
        shown->setScale(0.75);
        // setScale has set both axes, so only the horizontal one is turned negative to mirror the
        // figure at the same size.
        shown->setScaleX(-0.75);
        shown->setPosition(570, 450);
        addChild(shown);
    }
    timers.setTimeout(kSpareMs, bound(&OutroMenu::showSpare));
    try {
        DrawnClip clip = DrawnClip::make("CastleTopFrontMC");
        castleTop = Assets::convertToImage(clip, section, "castleTopMC");
        castleTop->setPosition(325, 328);
        castleTop->setAlpha(0);
        addChild(castleTop);
        // The last argument is a pause: the castle top waits 60 ticks while the page fades in,
        // then takes 60 more, and is fully visible at tick 120.
        auto t = BTween::create(castleTop, kPageFadeTicks, BTween::LINEAR, kPageFadeTicks);
        t->fadeTo(1);
        t->start();
    } catch (const std::exception& e) {
        Trace::line("outro: the castle top is not drawn: " + std::string(e.what()));
    }
}

void OutroMenu::showSpare() {
    // The timer may fire after the figure is gone or the page has changed, so both are checked
    // again here.
    if (myCharacter && introPart == 2) myCharacter->animate("Spare", false, Eyes::LEFT, Mouth::NORMAL);
}

void OutroMenu::activateButtons() {
    // Clearing first keeps a repeated call from leaving two buttons. During a page turn or
    // teardown the old button still goes, but no new one is made.
    deactivateButtons();
    if (flagForRemoval || tornDown() || turning_) return;
    // Pages 1 and 2 read "Next", page 3 "Hurrah!". The button's name stays the same, so
    // clickHandler tells them apart by introPart.
    buttonNext = DuzarButton::create(std::string(ButtonName::RIGHT), introPart >= kPages ? "Hurrah!" : "Next",
                                     clickHandlerFn(), DuzarButton::ROUND);
    buttonNext->setName("buttonNext");
    // Starts low and slides up 160 units to 540 in 60 ticks.
    buttonNext->setY(700);
    pinToRightEdge(buttonNext, 60);
    addChild(buttonNext);
    auto t = BTween::create(buttonNext, 60, BTween::EASE_OUT);
    t->animate("y", 540);
    t->start();
}

void OutroMenu::deactivateButtons() {
    removeTextfields();
    if (buttonNext) {
        // The slide is cancelled first so that no tween goes on moving a button that has left the
        // screen.
        BTween::removeTargetFromCue(buttonNext);
        buttonNext->removeFromParent(true);
    }
    buttonNext.reset();
}

void OutroMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval || turning_) return;
    const DisplayObject* target = touch.target();
    if (!target || target->name() != "buttonNext") return;
    if (introPart >= kPages) {
        // The button goes before the name changes, so a second tap can't add the title again. The
        // prefix is put on without looking at the name: "Sir Bob" becomes "Sir Sir Bob".
        deactivateButtons();
        if (auto knight = GlobalVars::myCharacterObject) knight->characterName = "Sir " + knight->characterName;
        navMenuTo(std::string(MenuName::WIN_GAME_MENU), std::string(MenuName::OUTRO_MENU));
        return;
    }
    endCurrentIntro();
}

void OutroMenu::endCurrentIntro() {
    // Raised before the cover starts, so neither a second tap nor a late button timer can start
    // another turn.
    turning_ = true;
    deactivateButtons();
    whiteSquare.rise(*this, visibleScreen(), bound(&OutroMenu::doNextIntro));
    pinCover(whiteSquare.quad());
}

void OutroMenu::doNextIntro() {
    // Page 2's castle top is taken off the display here, because removeAssets leaves it there and
    // merely cancels its tween at teardown.
    if (castleTop) {
        BTween::removeTargetFromCue(castleTop);
        castleTop->removeFromParent(true);
        castleTop.reset();
        if (leafParticle) leafParticle->stop(true);
        leafParticle.reset();
    }
    // Has to come before the next page is drawn: it deletes the texture pack of the pool that the
    // new picture goes into.
    removeAssets();
    addIntroScreen(introPart + 1);
    turning_ = false;
    whiteSquare.fall();
}

// Serves both page turns and teardown. The cover is stopped only at teardown, since during a turn
// doNextIntro still needs it for the fall.
void OutroMenu::removeAssets() {
    if (sky) {
        sky->close();
        sky.reset();
    }
    if (introImage) {
        BTween::removeTargetFromCue(introImage);
        introImage->removeFromParent(true);
        introImage.reset();
    }
    TexturePack::deleteTexturePack(section);
    if (tornDown()) {
        killFigure();
        if (leafParticle) leafParticle->stop(true);
        leafParticle.reset();
        whiteSquare.stop();
        if (castleTop) BTween::removeTargetFromCue(castleTop);
    }
}

std::vector<std::string> OutroMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    // Each name added here needs its own line in getField, or it would be passed on to the base
    // class.
    names.insert(names.end(),
                 {"introPart", "turning", "hasFigure", "whiteSquare", "castleTop", "leaves", "buttonNext"});
    return names;
}

std::optional<Value> OutroMenu::getField(std::string_view name) const {
    if (name == "introPart") return Value(static_cast<std::int64_t>(introPart));
    if (name == "turning") return Value(turning_);
    if (name == "hasFigure") return Value(myCharacter != nullptr);
    if (name == "whiteSquare") return displayRef(whiteSquare.quad());
    if (name == "castleTop") return displayRef(castleTop);
    if (name == "leaves") return Value(leafParticle != nullptr);
    if (name == "buttonNext") return displayRef(buttonNext);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(OutroMenu)
