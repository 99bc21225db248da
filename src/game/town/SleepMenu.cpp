/*
 * Shows the night the knight sleeps through and then offers the way back to town. setupScreen()
 * lets drawScreen() name the texture section, then runs beginSleep(), which has SleepNight change
 * the knight's record and copies the result into the fields the pictures are drawn from.
 * showWakeText() starts a delayed fade whose end calls activateButtons(), so the wake button
 * follows the text. A picture that fails to draw is traced and left null, and the later steps test
 * for that and carry on.
 */
#include "game/town/SleepMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/town/PictureRef.h"
#include "game/town/SleepNight.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"

namespace gld {

// The same frame number is passed as first and last, so one frame is drawn. A failure gives null
// instead of an exception, so callers must test the result. section has to be set beforehand,
// which drawScreen() does.
std::shared_ptr<Image> SleepMenu::picture(std::string_view clipName, std::string_view sequence, int frame) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        return Assets::convertToImage(clip, section, sequence, frame, frame);
    } catch (const std::exception& e) {
        Trace::line("sleep: " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

void SleepMenu::setupScreen() {
    if (!GlobalVars::myCharacterObject) {
        Trace::line("sleep: no knight to put to bed; to the title screen");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::SLEEP_MENU));
        return;
    }
    if (auto s = context().sounds.lock()) s->stopAllSounds();
    fadeIn("fade");
    drawScreen();
    beginSleep();
}

void SleepMenu::drawScreen() {
    outdoors = false;
    section = std::string(kPool);
}

void SleepMenu::beginSleep() {
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    // This call changes the knight's record and moves the day on, so running beginSleep() twice
    // would cost him a second night.
    const SleepNight::Night night = SleepNight::sleep(*knight);
    quality = night.quality;
    goldRobbed = night.goldRobbed;
    wakeText = night.wakeText;
    wakeDelay = kWakeDelayTicks;
    auto sounds = context().sounds.lock();
    for (const std::string& m : night.messages) doQuickMessage(m);
    if (sounds) {
        for (const std::string& s : night.sounds) sounds->playSound(s);
        // The night's music needs musicOn as well as a live sound manager; the effects above need
        // only the manager.
        if (GlobalVars::musicOn) sounds->playSound(night.music);
    }
    // quality doubles as the frame number, so frames 1 to 3 of the clip must keep the order town
    // square, woods, tavern. sleepingPicsImage below relies on the same order.
    screenBG = picture("SleepImage", "screenImage", quality);
    if (screenBG) {
        screenBG->setName("screenImage");
        scaleBackground(*screenBG);
        addChildAt(screenBG, 0);
    }
    try {
        DrawnClip clip = DrawnClip::make("SleepImage2");
        writeText(clip, "bigHeadingMC/fancyLetter/firstLetter", night.firstLetter);
        writeText(clip, "bigHeadingMC/headingText", night.heading);
        writeText(clip, "bigHeadingMC/subText", night.dreamText);
        screenBG2 = Assets::convertToImage(clip, section, "screenImage2");
    } catch (const std::exception& e) {
        Trace::line("sleep: SleepImage2 not drawn: " + std::string(e.what()));
    }
    if (screenBG2) {
        screenBG2->setName("screenImage2");
        // The overlay covers part of the screen and must not take taps meant for the wake button.
        screenBG2->setTouchable(false);
        addChild(screenBG2);
    }
    sleepingPicsImage = picture("SleepingPicsMC", "sleepingPicsMC", quality);
    if (sleepingPicsImage) {
        sleepingPicsImage->setName("sleepingPicsMC");
        sleepingPicsImage->setPosition(kSleepingX, kSleepingY);
        sleepingPicsImage->setTouchable(false);
        addChild(sleepingPicsImage);
    }
    if (auto home = root()) {
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer()))
            layer->addParticle(kZsPicture, GlobalVars::stageWC, GlobalVars::stageH + 10, PEXParticles::SLEEPY_ZS,
                               kZsSeconds);
    }
    showWakeText();
}

void SleepMenu::showWakeText() {
    try {
        DrawnClip clip = DrawnClip::make("WakeTextMC");
        writeText(clip, "wakeText", wakeText);
        wakeTextImage = Assets::convertToImage(clip, section, "wakeText");
    } catch (const std::exception& e) {
        Trace::line("sleep: WakeTextMC not drawn: " + std::string(e.what()));
    }
    if (wakeTextImage) {
        wakeTextImage->setName("wakeText");
        wakeTextImage->setTouchable(false);
        wakeTextImage->setPosition(kWakeTextX, kWakeTextY);
        wakeTextImage->setAlpha(0);
        addChild(wakeTextImage);
        // At 120 ticks a second the fade waits 180 ticks (1.5 s) and runs for 60 (0.5 s), so
        // activateButtons() comes about 2 s from here.
        auto t = BTween::create(wakeTextImage, kWakeFadeTicks, BTween::EASE_OUT, wakeDelay);
        t->fadeTo(1);
        t->onComplete = bound(&SleepMenu::activateButtons);
        t->start();
    } else {
        // Without a picture there is no tween to finish, so a timer takes its place: (180 + 60) *
        // 1000 / 120 = 2000 ms, the same moment. Without it the wake button would not appear.
        timers.setTimeout((wakeDelay + kWakeFadeTicks) * 1000.0 / 120, bound(&SleepMenu::activateButtons));
    }
    if (auto knight = GlobalVars::myCharacterObject) {
        // This may add stars to the record, so it belongs to the night and must run once for each.
        const std::string catchLine = SleepNight::astronomer(*knight);
        if (!catchLine.empty()) doQuickMessage(catchLine);
    }
}

// Called when the wake button comes up and again on teardown, which covers a screen closed before
// the button appeared.
void SleepMenu::stopZs() {
    auto home = root();
    if (auto* layer = home ? dynamic_cast<PDParticleLayer*>(home->topParticleLayer()) : nullptr) layer->killParticles();
}

void SleepMenu::activateButtons() {
    stopZs();
    deactivateButtons();
    // The fade or the timer can end while the screen is already closing; no button may be added
    // then.
    if (leaving() || tornDown()) return;
    buttonBack = DuzarButton::create(std::string(ButtonName::YES), "Wake", clickHandlerFn());
    buttonBack->setName("buttonBack");
    // The button starts 100 below the bottom of the stage and the tween lifts it to kWakeButtonY.
    buttonBack->setY(GlobalVars::stageH + 100);
    pinToRightEdge(buttonBack, kWakeButtonIn);
    addChild(buttonBack);
    auto t = BTween::create(buttonBack, kWakeButtonTicks, BTween::EASE_OUT);
    t->animate("y", kWakeButtonY);
    t->start();
}

void SleepMenu::deactivateButtons() {
    if (!buttonBack) return;
    // The field is emptied first while the local pointer keeps the button alive. Its tween is
    // dropped before the removal, so nothing goes on moving a button that has left the stage.
    auto b = std::move(buttonBack);
    buttonBack.reset();
    BTween::removeTargetFromCue(b);
    b->removeFromParent(true);
}

void SleepMenu::clickHandler(const Touch& touch) {
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name != "buttonBack") return;
    // SleepNight::sleep() puts the new-day hour on the knight's record; the clock's own hour is
    // set here, as he leaves for town.
    tomeOfTime::currentHour = tomeOfTime::newDayHour;
    navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::SLEEP_MENU));
}

void SleepMenu::removeAssets() {
    stopZs();
    // Tweens are cancelled before the references go, so that a pending fade does not call
    // activateButtons() on a closed screen.
    for (auto* p : {&screenBG2, &sleepingPicsImage, &wakeTextImage}) {
        if (*p) BTween::removeTargetFromCue(*p);
        p->reset();
    }
    BTween::removeTargetFromCue(self());
    screenBG.reset();
}

std::vector<std::string> SleepMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"wakeText", "goldRobbed", "wakeDelay", "buttonBack", "screenBG2", "sleepingPicsImage",
                               "wakeTextImage", "quality"});
    return names;
}

std::optional<Value> SleepMenu::getField(std::string_view name) const {
    if (name == "wakeText") return Value(wakeText);
    if (name == "goldRobbed") return Value(goldRobbed);
    if (name == "wakeDelay") return Value(wakeDelay);
    if (name == "quality") return Value(quality);
    if (name == "buttonBack") return pictureRef(buttonBack);
    if (name == "screenBG2") return pictureRef(screenBG2);
    if (name == "sleepingPicsImage") return pictureRef(sleepingPicsImage);
    if (name == "wakeTextImage") return pictureRef(wakeTextImage);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(SleepMenu)
