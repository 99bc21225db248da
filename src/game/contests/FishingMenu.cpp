/*
 * Runs the lake as a loop of casts. drawScreen lays the scene and sets a timer for the first
 * goFish, which rolls the luck and throws the line to a random spot. showLuckResult takes the
 * roll, moves the clock on, has FishingRules work out lastOutcome, and lays the catch, the texts
 * and the buttons. "Fish Again" leads back to goFish, or to the end of the game when hunger or
 * overeating has gone too far. fishX and fishY are the line's far end throughout: whatever changes
 * them moves the line and the drips at the next frame.
 */
#include "game/menu/TakeOff.h"
#include "game/contests/FishingMenu.h"

#include <algorithm>
#include <exception>
#include <numbers>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/Sky.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/Stroke.h"

namespace gld {
namespace {

constexpr std::string_view kPool = "fishingMenu";
constexpr double kFigureScale = 0.3, kFigureX = 80, kFigureY = 350;
constexpr double kLineThickness = 2, kLineAlpha = 0.5;
constexpr std::uint32_t kLineColour = 0x999999;
constexpr double kRippleFps = 10, kDripsFps = 15, kDripsScale = 2.5;
constexpr int kRippleFrames = 14, kDripsFrames = 10;
constexpr double kFishSpeed = 0.2;
constexpr double kDoneFromRight = 60, kAgainFromRight = 180, kButtonY = 540;
constexpr int kFirstMoonFrame = 167;

// Angles in this code are written in degrees, while setRotation and rotateTo are given radians.
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

void FishingMenu::setupScreen() {
    fadeIn("fade");
    drawScreen();
}

// The order of the calls is the stacking order: water at the back, then the foreground, the knight
// and the line. A part whose picture can't be drawn is traced and left out, and the rest of the
// screen still comes up.
void FishingMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    // Both ends start at the tip, so the line has no length until the first cast.
    fishingLineX = fishX = kLineTipX;
    fishingLineY = fishY = kLineTipY;
    addFishingLine();
    addWaterImage();
    try {
        DrawnClip fg = DrawnClip::make("FishingForegroundImage");
        screenBG = Assets::convertToImage(fg, section, "screenImage");
        screenBG->setName("screenBG");
        scaleBackground(*screenBG);
        addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line(std::string("FishingMenu: no foreground (") + e.what() + ")");
    }
    addCharacter();
    addChild(fishingLine);

    // The timer and the frame listener hold the screen weakly, so neither keeps it alive, and both
    // check tornDown before touching it.
    std::weak_ptr<FishingMenu> weak = weakSelfAs<FishingMenu>();
    fishTimeout = timers.setTimeout(kFirstCastMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown() && !m->leaving()) m->goFish();
    });
    if (auto s = context().sounds.lock()) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("Fishing", 1, 999);
    }
    // Redrawing at each frame is what makes the line follow fishX and fishY; the code that changes
    // them doesn't draw.
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto m = weak.lock(); m && !m->tornDown()) m->drawFishingLine();
        },
        weak);

    // Both clips are made and set running here but not yet laid on the screen: goFish lays the
    // ripple and layCatch the drips, each through toTop.
    try {
        DrawnClip ripple = DrawnClip::make("WaterRipplesMC");
        waterRipple = Assets::convertToMovieClip(ripple, section, "WaterRipple", 1, kRippleFrames);
        waterRipple->setFps(kRippleFps);
        waterRipple->setName("waterRipple");
        DrawnClip drips = DrawnClip::make("WaterDripsMC");
        waterDrips = Assets::convertToMovieClip(drips, section, "WaterDrips", 1, kDripsFrames);
        waterDrips->setFps(kDripsFps);
        waterDrips->setScale(kDripsScale);
        waterDrips->setName("waterDrips");
        if (Stage* st = stage()) {
            st->juggler().add(waterRipple);
            st->juggler().add(waterDrips);
        }
        waterRipple->play();
        waterDrips->play();
    } catch (const std::exception& e) {
        Trace::line(std::string("FishingMenu: no ripple or drips (") + e.what() + ")");
    }
}

void FishingMenu::addFishingLine() {
    fishingLine = std::make_shared<Stroke>();
    fishingLine->setName("fishingLine");
    fishingLine->setTouchable(false);
    drawFishingLine();
}

// Clears the stroke and draws it again as two vertices, from the tip to the far end; without the
// clear, the vertices of earlier frames would pile up. The drips are moved along to the far end.
void FishingMenu::drawFishingLine() {
    if (!fishingLine) return;
    fishingLine->clear();
    fishingLine->addVertex(fishingLineX, fishingLineY, kLineThickness, kLineColour, kLineAlpha);
    fishingLine->addVertex(fishX, fishY, kLineThickness, kLineColour, kLineAlpha);
    if (waterDrips) waterDrips->setPosition(fishX, fishY);
}

// Draws the lake with the sky of the present hour and weather. It runs on opening and again after
// each cast, because a cast takes an hour; the old texture goes first so that the earlier sky
// isn't shown again. The new picture is added on top of all children, so a later caller has to
// lift what belongs in front of it.
void FishingMenu::addWaterImage() {
    if (waterImage) {
        takeOff(waterImage);
        TexturePack::deleteTexturePack(section, "waterImage");
    }
    try {
        DrawnClip lake = DrawnClip::make("FishingBackgroundImage");
        // Frames count from 1, so hour 0 shows the sky of hour 1.
        const int h = std::max(1, tomeOfTime::currentHour);
        lake.child("skyMC").gotoAndStop(h);
        // The sky's background has a day and a night frame only: a weather past them shows the
        // last, as a clip sent beyond its end does.
        ClipChild skyBG = lake.child("skyMC/skyBG");
        skyBG.gotoAndStop(std::clamp(tomeOfTime::currentWeather, 1, std::max(1, skyBG.totalFrames())));
        lake.child("skyMC/cloudPattern").gotoAndStop(tomeOfTime::currentWeather);
        // Each hour has ten frames for the sun and moon, and one is drawn at random. At hour 16 a
        // draw of 6 gives 166, still before the first moon frame, and a draw of 7 gives 167; from
        // hour 17 on the moon's phase is set for every draw.
        const int s = h * 10 + snippets::randomBetween(1, 10);
        lake.child("skyMC/sunAndMoon").gotoAndStop(s);
        if (s >= kFirstMoonFrame) {
            const auto knight = GlobalVars::myCharacterObject;
            // Adding 23 before the second remainder keeps the phase within 0 to 22 even for a
            // negative day count: -1 becomes 22. Phase 0 has no frame of its own and shows frame
            // 1, so days 46 and 47 look alike.
            const int phase = knight ? ((knight->totalDays % 23) + 23) % 23 : 0;
            lake.child("skyMC/sunAndMoon/moon").gotoAndStop(phase == 0 ? 1 : phase);
        }
        waterImage = Assets::convertToImage(lake, section, "waterImage");
        waterImage->setName("waterImage");
        // As wide as the visible screen, from its left edge.
        pinToScreen(waterImage, [](DisplayObject& water, const Rectangle& vis) {
            // The scale goes back to 1 first, so that the width measured is the picture's own and
            // a repeated call doesn't build on the last result. A picture 800 wide on a visible
            // width of 960 gets 1.2. The bounds are then read again, because scaling can shift the
            // left edge, and x and y are moved by what is missing.
            water.setScaleX(1);
            const Rectangle b = water.bounds();
            if (b.width > 0) water.setScaleX(vis.width / b.width);
            const Rectangle scaled = water.bounds();
            water.setX(water.x() + vis.left() - scaled.x);
            water.setY(water.y() + kLakeTop - scaled.y);
        });
        addChild(waterImage);
    } catch (const std::exception& e) {
        Trace::line(std::string("FishingMenu: no lake (") + e.what() + ")");
    }
}

void FishingMenu::addCharacter() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("FishingMenu: no knight to sit on the pier");
        return;
    }
    // The figure is made once and kept for the whole visit; later casts only animate it and lift
    // it to the front.
    if (!myCharacter) myCharacter = CharacterFigures::make(knight);
    if (auto shown = myCharacter ? myCharacter->displayObject() : nullptr) {
        shown->setScale(kFigureScale);
        shown->setPosition(kFigureX, kFigureY);
        shown->setName("myCharacter");
        addChild(shown);
    }
}

// Lifts a child to the front, or adds it if it isn't on this screen. The second case brings back
// the ripple and the drips after removeFromParent has taken them off.
void FishingMenu::toTop(const std::shared_ptr<DisplayObject>& o) {
    if (!o) return;
    if (o->parent() == this) setChildIndex(o.get(), numChildren() - 1);
    else addChild(o);
}

void FishingMenu::playSound(const std::string& id) {
    if (auto s = context().sounds.lock()) s->playSound(id);
}

// Begins a cast, from the opening timer or from "Fish Again". The buttons are taken away so that
// no second cast can be started from them during the roll; showLuckResult lays them again.
void FishingMenu::goFish() {
    if (tornDown() || leaving()) return;
    deactivateButtons();
    addWeatherSheets();
    // The weather sheets have just been added, so the line and the ripple are lifted over them.
    toTop(fishingLine);
    toTop(waterRipple);
    if (fishingText) {
        takeOff(fishingText);
        TexturePack::deleteTexturePack(section, "fishingText");
    }
    // A bear in the entourage changes the roll that is needed, and a message tells the player so.
    int needed = FishingRules::kNeededRoll;
    const auto knight = GlobalVars::myCharacterObject;
    if (knight && knight->hasEquippedItem("entourage", Entourage::BEAR) > 0) {
        needed = FishingRules::kNeededRollWithBear;
        doQuickMessage(FishingRules::kBearMessage);
    }
    testYourLuck(FishingRules::kCastHeading, needed);
    if (myCharacter) {
        myCharacter->animate("Fishing", true, Eyes::BLINK, Mouth::NORMAL);
        myCharacter->setAnimSpeed(kFishSpeed);
    }
    // The far end jumps to a random spot in the water, and the ripple marks it. If the cast
    // succeeds, this is also where the catch appears.
    fishX = snippets::randomBetween(100, 550);
    fishY = snippets::randomBetween(430, GlobalVars::stageH - 20);
    if (waterRipple) waterRipple->setPosition(fishX, fishY);
}

// Settles a cast from its roll. The hour is added before the sky and the lake are drawn, so both
// show the new time.
void FishingMenu::showLuckResult(int result, bool success) {
    if (tornDown()) return;
    tomeOfTime::addHours(1);
    if (sky) sky->updateSky();
    addWaterImage();
    // The new lake picture lies on top, so the foreground and the knight are lifted over it again.
    // The buttons, the catch and the texts are added after this and so come to lie in front.
    toTop(screenBG);
    if (myCharacter) toTop(myCharacter->displayObject());
    // Laid before the knight is looked up, so that the player can leave even when there is none.
    activateButtons();
    if (waterRipple) waterRipple->removeFromParent();

    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("FishingMenu: a cast with no knight on the pier");
        return;
    }
    // The visit's record is passed on from cast to cast, and clickHandler reads its poisoned and
    // overeaten to decide how the visit ends.
    lastOutcome = FishingRules::resolve(visit, *knight, result, success,
                                        [this](const Achievements::Entry& e) { doAchievement(e); });
    const FishingOutcome& o = lastOutcome;
    for (const std::string& s : o.sounds) playSound(s);
    if (myCharacter) {
        myCharacter->animate(o.animation, false, o.eyes, o.mouth);
        // A negative speed target means that the figure's speed stays as it is.
        if (o.speedTarget >= 0) myCharacter->setAnimSpeed(o.speedTarget);
    }
    if (o.caught) layCatch();
    else {
        // With nothing caught, the far end returns to the tip and the line has no length again.
        fishX = fishingLineX;
        fishY = fishingLineY;
    }
    layResultPanel();
}

// Shows the catch where the line went in and reels it to the tip. If the picture can't be made,
// the far end stays at the cast's spot and the result texts still appear.
void FishingMenu::layCatch() {
    hideFish();
    const FishingOutcome& o = lastOutcome;
    try {
        DrawnClip clip = DrawnClip::make("FishMC");
        clip.gotoAndStop(o.fishFrame);
        // The frame number is part of the texture's name, so each kind of catch has its own: frame
        // 3 is kept as "FishMC3".
        fish = Assets::convertToImage(clip, section, "FishMC" + std::to_string(o.fishFrame), o.fishFrame, o.fishFrame);
    } catch (const std::exception& e) {
        Trace::line(std::string("FishingMenu: no catch picture (") + e.what() + ")");
        return;
    }
    fish->setName("fish");
    fish->setScale(o.fishScale);
    fish->setPosition(fishX, fishY);
    fish->setRotation(radians(snippets::rotateToPoint(fishX, fishingLineX, fishingLineX, fishingLineY)));
    if (waterDrips) waterDrips->setPosition(fishX, fishY);
    addChild(fish);
    toTop(waterDrips);
    std::weak_ptr<FishingMenu> weak = weakSelfAs<FishingMenu>();
    std::weak_ptr<Image> picture = fish;
    auto t = BTween::create(fish, kReelTicks, BTween::EASE_IN);
    t->rotateTo(radians(-3)).moveTo(fishingLineX, fishingLineY);
    // The tween moves only the picture; this callback copies its place into fishX and fishY, so
    // the line shortens with it. The picture is held weakly because the tween already works on it,
    // and a strong hold here could keep both alive.
    t->onTween = [weak, picture] {
        auto m = weak.lock();
        auto f = picture.lock();
        if (m && f && !m->tornDown()) m->updateFishPos(static_cast<int>(f->x()), static_cast<int>(f->y()));
    };
    t->start();
}

// The caller cuts off the fraction, so a picture at 210.7 puts the line's end at 210, at most a
// pixel away.
void FishingMenu::updateFishPos(int x, int y) {
    fishX = x;
    fishY = y;
}

void FishingMenu::layResultPanel() {
    if (fishingText) takeOff(fishingText);
    // Drawn afresh every time: a kept texture would show the previous cast's words.
    TexturePack::deleteTexturePack(section, "fishingText");
    try {
        DrawnClip panel = DrawnClip::make("FishingTextMC");
        writeText(panel, "headingText", lastOutcome.heading);
        writeText(panel, "mainText", lastOutcome.body);
        fishingText = Assets::convertToImage(panel, section, "fishingText");
    } catch (const std::exception& e) {
        Trace::line(std::string("FishingMenu: no result panel (") + e.what() + ")");
        return;
    }
    fishingText->setName("fishingText");
    fishingText->setPosition(GlobalVars::stageWC, GlobalVars::stageHC);
    addChild(fishingText);
}

// Takes the catch away along with the drips and the ripple; with no catch it leaves those two
// alone. The reeling tween is removed first, so that it doesn't go on moving a picture that has
// been taken off.
void FishingMenu::hideFish() {
    if (!fish) return;
    if (waterDrips) waterDrips->removeFromParent();
    if (waterRipple) waterRipple->removeFromParent();
    BTween::removeTargetFromCue(fish);
    takeOff(fish);
}

void FishingMenu::activateButtons() {
    // Clearing first means that a repeated call replaces the two buttons instead of laying a
    // second pair over them.
    deactivateButtons();
    buttonBack = DuzarButton::create(std::string(ButtonName::EXIT), "Done", clickHandlerFn());
    buttonBack->setName("buttonBack");
    buttonBack->setY(kButtonY);
    pinToRightEdge(buttonBack, kDoneFromRight);
    addChild(buttonBack);
    buttonTryAgain = DuzarButton::create(std::string(ButtonName::FISH), "Fish Again", clickHandlerFn());
    buttonTryAgain->setName("buttonTryAgain");
    buttonTryAgain->setY(kButtonY);
    pinToRightEdge(buttonTryAgain, kAgainFromRight);
    addChild(buttonTryAgain);
}

void FishingMenu::deactivateButtons() {
    removeTextfields();
    takeOff(buttonBack);
    takeOff(buttonTryAgain);
}

// Tells the buttons apart by the name of the touched object, so the names set in activateButtons
// must match those compared here.
void FishingMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving() || isFaceDimmed(touch)) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    const auto knight = GlobalVars::myCharacterObject;
    const std::string here(MenuName::FISHING_MENU);
    if (name == "buttonBack") {
        // Poison takes effect on leaving: "Done" then leads to the end of the game instead of back
        // to the adventures. The cause of death is set before the change of menu.
        if (visit.poisoned) {
            if (knight) knight->causeOfDeath = FishingRules::kPoisonDeath;
            navMenuTo(std::string(MenuName::END_GAME_MENU), here);
            doAchievement(Achievements::FISHING_POISONED);
        } else {
            if (auto s = context().sounds.lock()) s->stopSound("Fishing");
            navMenuTo(std::string(MenuName::ADVENTURE_MENU), here);
        }
    } else if (name == "buttonTryAgain") {
        // Hunger is tested before overeating, so a knight with hunger 0 who has also overeaten
        // twice dies of starvation. A hunger of exactly 1 still allows another cast.
        if (knight && knight->currentHunger < 1) {
            knight->causeOfDeath = FishingRules::kStarvationDeath;
            navMenuTo(std::string(MenuName::END_GAME_MENU), here);
        } else if (visit.overeaten >= 2) {
            if (knight) knight->causeOfDeath = FishingRules::kGluttonyDeath;
            navMenuTo(std::string(MenuName::END_GAME_MENU), here);
            doAchievement(Achievements::FISHING_GLUTTONY);
        } else {
            // hideFish also takes off the ripple, so it has to run before goFish, which lays it
            // again.
            hideFish();
            goFish();
        }
    }
}

// Ends the reeling tween and the clips first, then takes off the pictures, and deletes the pool
// last, when those pictures no longer need its textures.
void FishingMenu::removeAssets() {
    hideFish();
    // The loop goes over pointers to the two members, so that takeOff works on the members
    // themselves and not on copies.
    for (auto* clip : {&waterRipple, &waterDrips}) {
        if (!*clip) continue;
        (*clip)->stop();
        // The clips were given to the juggler by hand in drawScreen, so they are also taken from
        // it by hand; otherwise it would go on advancing them.
        if (Stage* st = stage()) st->juggler().remove(clip->get());
        takeOff(*clip);
    }
    takeOff(waterImage);
    takeOff(fishingLine);
    takeOff(fishingText);
    if (myCharacter) myCharacter->killMe();
    myCharacter.reset();
    TexturePack::deleteTexturePack(kPool);
}

// Adds this screen's names to the base's. A name added here needs its branch in getField, or the
// lookup falls through to BaseMenu.
std::vector<std::string> FishingMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"fishingLineX",
                               "fishingLineY",
                               "fishX",
                               "fishY",
                               "poisoned",
                               "overeaten",
                               "rainbowEel",
                               "fishCaughtInARow",
                               "fishNotCaughtInARow",
                               "hungerResponse",
                               "fishType",
                               "fishSize",
                               "heading",
                               "body",
                               "fishFrame",
                               "hasFigure",
                               "fish",
                               "fishingText",
                               "waterImage",
                               "waterRipple",
                               "waterDrips",
                               "fishingLine",
                               "buttonBack",
                               "buttonTryAgain"});
    return names;
}

std::optional<Value> FishingMenu::getField(std::string_view name) const {
    // An object that is missing or already disposed is reported as null, so a reader doesn't get
    // hold of a dead one.
    auto ref = [](const std::shared_ptr<DisplayObject>& o) {
        return o && !o->isDisposed() ? Value(std::static_pointer_cast<ValueObject>(o)) : Value::null();
    };
    if (name == "fishingLineX") return Value(fishingLineX);
    if (name == "fishingLineY") return Value(fishingLineY);
    if (name == "fishX") return Value(fishX);
    if (name == "fishY") return Value(fishY);
    if (name == "poisoned") return Value(visit.poisoned);
    if (name == "overeaten") return Value(visit.overeaten);
    if (name == "rainbowEel") return Value(visit.rainbowEel);
    if (name == "fishCaughtInARow") return Value(visit.fishCaughtInARow);
    if (name == "fishNotCaughtInARow") return Value(visit.fishNotCaughtInARow);
    if (name == "hungerResponse") return Value(lastOutcome.hungerResponse);
    if (name == "fishType") return Value(lastOutcome.fishType);
    if (name == "fishSize") return Value(lastOutcome.fishSize);
    if (name == "heading") return Value(lastOutcome.heading);
    if (name == "body") return Value(lastOutcome.body);
    if (name == "fishFrame") return Value(lastOutcome.fishFrame);
    if (name == "hasFigure") return Value(myCharacter != nullptr);
    if (name == "fish") return ref(fish);
    if (name == "fishingText") return ref(fishingText);
    if (name == "waterImage") return ref(waterImage);
    if (name == "waterRipple") return ref(waterRipple);
    if (name == "waterDrips") return ref(waterDrips);
    if (name == "fishingLine") return ref(fishingLine);
    if (name == "buttonBack") return ref(buttonBack);
    if (name == "buttonTryAgain") return ref(buttonTryAgain);
    return BaseMenu::getField(name);
}

// Four fields of the visit can be set here; other names go to the base. The comma makes each
// branch return true after assigning, since returning the assigned value would report failure for
// false or 0. Numbers lose their fraction: 2.9 is stored as 2.
bool FishingMenu::setField(std::string_view name, const Value& v) {
    if (name == "poisoned") return (visit.poisoned = v.toBool(), true);
    if (name == "overeaten") return (visit.overeaten = static_cast<int>(v.toNumber()), true);
    if (name == "fishCaughtInARow") return (visit.fishCaughtInARow = static_cast<int>(v.toNumber()), true);
    if (name == "fishNotCaughtInARow") return (visit.fishNotCaughtInARow = static_cast<int>(v.toNumber()), true);
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(FishingMenu)
