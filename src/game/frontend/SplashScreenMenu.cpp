/*
 * Plays the opening sequence from the splash picture through the credits to the main menu. Timers
 * and tween endings chain the steps: killSplashScreen, fadeQuenfold, showCreators, the three lines
 * flying off, doEagleAnim2 and killThis. Where a picture that should lead on is missing, a timer
 * or a direct call takes its place. A tap on the full-screen button jumps to the eagle's swoop,
 * and the flags skipped, swooping and endMenu keep the two routes from running a step twice.
 * Meanwhile doEnterFrame moves the clouds and the rainbow on every frame.
 */
#include "game/frontend/SplashScreenMenu.h"

#include <exception>

#include "game/frontend/DisplayRef.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/Main.h"
#include "game/core/SoundManager.h"
#include "game/frontend/Eagle.h"
#include "game/menu/MenuRoot.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tweener.h"
#include "platform/values/FieldTable.h"

namespace gld {
namespace {

// Starts a tick tween on a picture that may be missing; returns the tween (null without target).
std::shared_ptr<BTween> tweenOf(const std::shared_ptr<DisplayObject>& target, double ticks, std::string_view ease,
                                double pause = 0) {
    // The tween comes back not yet running: callers add their steps and ending, then call start().
    if (!target) return nullptr;
    return BTween::create(target, ticks, ease, pause);
}

void playSound(const ScreenContext& c, std::string_view id, double volume, int repetitions) {
    // The sound manager is held weakly, so the call is silently dropped once it is gone.
    if (auto s = c.sounds.lock()) s->playSound(std::string(id), volume, repetitions);
}

}  // namespace

void SplashScreenMenu::setupScreen() { drawScreen(); }

void SplashScreenMenu::drawScreen() {
    if (GlobalVars::musicOn) playSound(context(), kTheme, 1, 999);
    // Set before the first picture, because it names the pool that the splash picture and the
    // credit lines are drawn into.
    section = "splashScreenMenu";
    screenBG = picture("SplashScreenMC", section, "screenImage");
    if (screenBG) {
        scaleBackground(*screenBG);
        addChild(screenBG);
    }
    if (auto ga = GlobalVars::googleAnalytics)
        ga->trackEvent(std::string(GoogleAnalytics::CUSTOM_EVENT), std::string(GoogleAnalytics::FIRST_LOADED));
    // This timer starts the rest of the sequence, whether or not the splash picture was drawn.
    timers.setTimeout(kSplashBitmapMs, bound(&SplashScreenMenu::killSplashScreen));
    whiteQuad = std::make_shared<Quad>(1, 1, 0xffffff);
    pinCover(whiteQuad, 1.2, 10);
    // The cover lies over the whole screen, so it must let touches through to what is beneath.
    whiteQuad->setTouchable(false);
    addChild(whiteQuad);
    Tweener::main().tween(whiteQuad, 1)->to("alpha", 0).delay(1).ease("easeInSine");
    // Asked for only after this screen's own white cover is up, so one white takes over from the
    // other with no gap between them.
    if (auto home = root()) home->killWhiteQuad();
}

// Gives null when the clip can't be drawn. The sequence is built to go on without any of its
// pictures, so each caller tests the result.
std::shared_ptr<Image> SplashScreenMenu::picture(std::string_view clipName, std::string_view pool,
                                                 std::string_view sequence) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        return Assets::convertToImage(clip, pool, sequence);
    } catch (const std::exception& e) {
        Trace::line("splash screen: " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Image> SplashScreenMenu::creditLine(const std::string& sequence, std::string_view name,
                                                    std::string_view role, double x, double y) {
    std::shared_ptr<Image> line;
    try {
        DrawnClip clip = DrawnClip::make("Creator_CreditMC");
        writeText(clip, "nameText", std::string(name));
        writeText(clip, "roleText", std::string(role));
        line = Assets::convertToImage(clip, section, sequence);
    } catch (const std::exception& e) {
        Trace::line("splash screen: credit line " + sequence + " not drawn: " + e.what());
        return nullptr;
    }
    line->setName(sequence);
    line->setPosition(x, y);
    // Lines begin invisible; the caller's tween fades them in. A line whose tween was never
    // started would stay unseen.
    line->setAlpha(0);
    addChild(line);
    return line;
}

// Takes down the root's splash picture and opens the credits: clouds first, then two lines at
// about a third and two thirds of the height, 198 and 396 on a stage 600 high.
void SplashScreenMenu::killSplashScreen() {
    if (GlobalVars::ROOT) GlobalVars::ROOT->killSplashScreen();
    playSound(context(), kSnowfall, 1, 10);
    createClouds();
    creatorImage0 = creditLine("creatorImage0", kPublisher, "PRESENT", GlobalVars::stageWC, GlobalVars::stageH * 0.33);
    creatorImage0A =
        creditLine("creatorImage0A", kStudio, "PRODUCTION", GlobalVars::stageWC, GlobalVars::stageH * 0.66);
    for (const auto& line : {creatorImage0, creatorImage0A}) {
        // Waits 120 ticks and fades for 240, so the lines are full at tick 360. Only the first one
        // carries the ending, so fadeQuenfold is called once.
        auto t = tweenOf(line, 240, BTween::EASE_IN, 120);
        if (!t) continue;
        t->fadeTo(1);
        if (line == creatorImage0) t->onComplete = bound(&SplashScreenMenu::fadeQuenfold);
        t->start();
    }
    // Without the publisher's line nothing would ever lead on.
    if (!creatorImage0) timers.setTimeout(3000, bound(&SplashScreenMenu::fadeQuenfold));
}

// The order of adding is the order of depth: second cloud, rainbow, first cloud, then the eagle in
// front. Credit lines made afterwards lie over them all.
void SplashScreenMenu::createClouds() {
    const Rectangle v = visibleScreen();
    cloudImage1 = picture("SplashScreenClouds1MC", kCloudsPool, "cloudImage1");
    cloudImage2 = picture("SplashScreenClouds2MC", kCloudsPool, "cloudImage2");
    rainbowImage = picture("RainbowMC", kCloudsPool, "rainbowImage");
    if (cloudImage2) {
        // Anchored at its right edge (the clip's registration point).
        cloudImage2->setPosition(v.right() + 20, 300);
        addChild(cloudImage2);
    }
    if (rainbowImage) {
        rainbowImage->setScale(1.5);
        // Must not be zero: doEnterFrame brightens the rainbow by multiplying, and zero would
        // never grow.
        rainbowImage->setAlpha(0.05);
        addChild(rainbowImage);
    }
    if (cloudImage1) {
        cloudImage1->setPosition(v.left(), 300);
        addChild(cloudImage1);
    }
    doEagleAnim1();
    // Keeps a second call from adding another listener, which would move the clouds at double
    // speed.
    if (!framesRunning_) {
        framesRunning_ = true;
        // The listener holds the screen weakly, so it doesn't keep it alive, and it does nothing
        // once the screen is torn down.
        std::weak_ptr<BaseMenu> weak = weakSelf();
        addEventListener(
            Event::ENTER_FRAME,
            [weak](Event&) {
                auto m = std::static_pointer_cast<SplashScreenMenu>(weak.lock());
                if (m && !m->tornDown()) m->doEnterFrame();
            },
            weak);
    }
}

void SplashScreenMenu::doEagleAnim1() {
    const Rectangle v = visibleScreen();
    eagle = Eagle::create();
    eagle->setPosition(v.left() - 200, 400);
    eagle->setScale(1);
    addChild(eagle);
    // After a pause of 60 ticks the eagle crosses from left to right in 460, shrinking to 0.15 as
    // if flying away. It isn't removed at the end, because doEagleAnim2 brings the same eagle
    // back.
    auto t = BTween::create(eagle, 460, BTween::EASE_OUT, 60);
    t->moveTo(v.right() + 100, 280);
    t->scaleTo(0.15);
    t->start();
}

// Sends off the first two lines and opens the way for skipping. showCreators follows when the
// first line has faded, or at once if that line was never made.
void SplashScreenMenu::fadeQuenfold() {
    for (const auto& line : {creatorImage0, creatorImage0A}) {
        auto t = tweenOf(line, 120, BTween::EASE_IN);
        if (!t) continue;
        t->scaleTo(1.25);
        t->fadeTo(0);
        if (line == creatorImage0) {
            std::weak_ptr<BaseMenu> weak = weakSelf();
            t->onComplete = [weak] {
                auto m = std::static_pointer_cast<SplashScreenMenu>(weak.lock());
                // A tap may come during the 120 ticks of fading, so skipped is checked when the
                // tween ends, not when it is set up.
                if (m && !m->tornDown() && !m->skipped) m->showCreators();
            };
        }
        t->start();
    }
    if (!creatorImage0) showCreators();
    if (buttonSkip || skipped) return;
    // An invisible button the size of the stage turns a tap anywhere into a skip. It is made only
    // at this point, so the first two lines can't be skipped while they fade in.
    buttonSkip = DuzarButton::create("", "", clickHandlerFn(), DuzarButton::RECTANGLE);
    buttonSkip->setName(std::string(kSkipButton));
    buttonSkip->setPosition(0, 0);
    buttonSkip->setWidth(GlobalVars::stageW);
    buttonSkip->setHeight(GlobalVars::stageH);
    buttonSkip->setAlpha(0);
    addChild(buttonSkip);
}

void SplashScreenMenu::showCreators() {
    // The last test stops a second run from making the three lines again.
    if (skipped || endMenu || creatorImage1) return;
    // One row per line. Pointers to members let a single loop fill three different fields and bind
    // three different endings.
    struct Line {
        std::shared_ptr<Image> SplashScreenMenu::*image;
        const char* sequence;
        std::string_view name;
        const char* role;
        double y;
        double pause;
        void (SplashScreenMenu::*done)();
    };
    // With pauses of 60, 90 and 120 ticks before a tween of 480, the lines finish at ticks 540,
    // 570 and 600, and so leave one after another from the top.
    const Line lines[] = {
        {&SplashScreenMenu::creatorImage1, "creatorImage1", kDesigner, "GAME DESIGN", 150, 60,
         &SplashScreenMenu::endCreator1},
        {&SplashScreenMenu::creatorImage2, "creatorImage2", kIllustrator, "ILLUSTRATION", 300, 90,
         &SplashScreenMenu::endCreator2},
        {&SplashScreenMenu::creatorImage3, "creatorImage3", kComposer, "MUSIC COMPOSITION", 450, 120,
         &SplashScreenMenu::endCreator3},
    };
    for (const Line& l : lines) {
        auto& image = this->*l.image;
        image = creditLine(l.sequence, l.name, l.role, GlobalVars::stageWC, l.y);
        auto t = tweenOf(image, 480, BTween::LINEAR, l.pause);
        if (!t) continue;
        t->fadeTo(1);
        t->scaleTo(1.25);
        t->onComplete = bound(l.done);
        t->start();
    }
    // Only the third line's flight leads to the eagle, so a timer stands in when that line is
    // missing.
    if (!creatorImage3) timers.setTimeout(5000, bound(&SplashScreenMenu::doEagleAnim2));
    // Adding them again brings them to the front: the cloud drifts over the new lines, and the
    // button stays above everything to catch taps.
    if (cloudImage1) addChild(cloudImage1);
    if (buttonSkip) addChild(buttonSkip);
}

void SplashScreenMenu::flyOff(const std::shared_ptr<Image>& line, bool last) {
    if (!line) return;
    // A line still fading in stops doing so: it flies off from where it is.
    BTween::removeTargetFromCue(line);
    auto t = BTween::create(line, 60, BTween::EASE_IN);
    t->fadeTo(0);
    t->scaleTo(1.5);
    t->moveTo(GlobalVars::stageWC, -100);
    // Only the last line leads on to the swoop. After a skip it doesn't, because clickHandler has
    // already seen to the swoop itself.
    if (last) {
        std::weak_ptr<BaseMenu> weak = weakSelf();
        t->onComplete = [weak] {
            auto m = std::static_pointer_cast<SplashScreenMenu>(weak.lock());
            if (m && !m->tornDown() && !m->skipped) m->doEagleAnim2();
        };
    }
    t->start();
}

// Each of these ends its line's own tween and is also called by endThis, where a line not yet made
// is simply passed over.
void SplashScreenMenu::endCreator1() { flyOff(creatorImage1, false); }
void SplashScreenMenu::endCreator2() { flyOff(creatorImage2, false); }
void SplashScreenMenu::endCreator3() { flyOff(creatorImage3, true); }

void SplashScreenMenu::clickHandler(const Touch&) {
    if (skipped || endMenu) return;
    // If the swoop is already under way, a tap only hurries the remaining lines off.
    if (!swooping) doEagleAnim2();
    endThis();
}

void SplashScreenMenu::endThis() {
    // Also read by doEnterFrame, which from now on lifts the clouds faster and fades them.
    skipped = true;
    if (auto b = std::move(buttonSkip)) b->removeFromParent(true);
    buttonSkip.reset();
    endCreator1();
    endCreator2();
    endCreator3();
}

void SplashScreenMenu::doEagleAnim2() {
    if (swooping) return;
    swooping = true;
    if (!eagle) {
        // Without an eagle there is no tween whose ending could lead on, so the screen is left at
        // once.
        killThis();
        return;
    }
    // After an early tap the first flight may still be running, and two tweens would pull the
    // eagle in different directions.
    BTween::removeTargetFromCue(eagle);
    // Turns the eagle to face left. From 0.15 the horizontal scale becomes -0.15 and then runs to
    // -3 while the vertical one runs to 3, so it grows without flipping back.
    eagle->setScaleX(-eagle->scaleX());
    auto t = BTween::create(eagle, 90, BTween::EASE_IN);
    t->moveTo(visibleScreen().left() - 400, eagle->y() - 60);
    t->animate("scaleX", -3);
    t->animate("scaleY", 3);
    t->onComplete = bound(&SplashScreenMenu::killThis);
    t->start();
}

// The clearing up may run again harmlessly, but endMenu lets the move to the main menu happen
// once.
void SplashScreenMenu::killThis() {
    if (eagle) {
        BTween::removeTargetFromCue(eagle);
        eagle->killMe();
        eagle.reset();
    }
    removeEventListeners(Event::ENTER_FRAME);
    framesRunning_ = false;
    if (endMenu) return;
    endMenu = true;
    navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::SPLASH_SCREEN_MENU));
    // Just the snowfall is stopped here; the theme is left playing.
    if (auto s = context().sounds.lock()) s->stopSound(std::string(kSnowfall));
}

// The rainbow waits at 0.05 until the first cloud has risen from 300 to above 290, at 0.5 a frame.
// It then grows by a tenth each frame, passes 0.8 after 30 steps at about 0.87, and from there
// fades by half a percent a frame. Without the first cloud it stays at 0.05.
void SplashScreenMenu::doEnterFrame() {
    if (rainbowImage) {
        double a = rainbowImage->alpha();
        if (rainbowFadeIn) {
            if (cloudImage1 && cloudImage1->y() < 290) a *= 1.1;
            if (a > 0.8) rainbowFadeIn = false;
        } else {
            a *= 0.995;
        }
        rainbowImage->setAlpha(a);
    }
    // Holds a reference to the screen's own pointer, so the loop copies no ownership.
    struct Drift {
        std::shared_ptr<Image>& cloud;
        double rise;
    };
    for (Drift d : {Drift{cloudImage1, 0.5}, Drift{cloudImage2, 2}}) {
        if (!d.cloud) continue;
        double y = d.cloud->y() - d.rise;
        // After a skip the clouds rise 1.5 and 3 a frame instead of 0.5 and 2, and lose a
        // twentieth of their opacity each time.
        if (skipped) {
            y -= 1;
            d.cloud->setAlpha(d.cloud->alpha() * 0.95);
        }
        // A cloud far above the stage comes in again from the bottom. The second one, starting at
        // 300 and rising 2 a frame, gets there after 651 frames.
        if (y < -1000) y = GlobalVars::stageH;
        d.cloud->setY(y);
    }
}

void SplashScreenMenu::removeAssets() {
    // Needed when the screen goes before killThis has run; after killThis the pointer is already
    // empty.
    if (eagle) {
        BTween::removeTargetFromCue(eagle);
        eagle->killMe();
        eagle.reset();
    }
    TexturePack::deleteTexturePack(kCloudsPool);
    TexturePack::deleteTexturePack("splashScreenMenu");
}

// ---- Fields for scripts ----

namespace {

// The table is built on the first call and shared by all later ones. The flags are bound as plain
// fields, while the pictures go through getters with no setter. The small helper makes such a
// getter for any Image member.
const FieldTable<SplashScreenMenu>& splashFields() {
    using M = SplashScreenMenu;
    auto ref = [](std::shared_ptr<Image> M::*member) { return [member](const M& m) { return displayRef(m.*member); }; };
    static const FieldTable<M> t = FieldTable<M>("SplashScreenMenu")
                                       .field("skipped", &M::skipped)
                                       .field("endMenu", &M::endMenu)
                                       .field("rainbowFadeIn", &M::rainbowFadeIn)
                                       .field("swooping", &M::swooping)
                                       .accessor(
                                           "buttonSkip", [](const M& m) { return displayRef(m.buttonSkip); }, nullptr)
                                       .accessor(
                                           "eagle", [](const M& m) { return displayRef(m.eagle); }, nullptr)
                                       .accessor(
                                           "whiteQuad", [](const M& m) { return displayRef(m.whiteQuad); }, nullptr)
                                       .accessor("creatorImage0", ref(&M::creatorImage0), nullptr)
                                       .accessor("creatorImage0A", ref(&M::creatorImage0A), nullptr)
                                       .accessor("creatorImage1", ref(&M::creatorImage1), nullptr)
                                       .accessor("creatorImage2", ref(&M::creatorImage2), nullptr)
                                       .accessor("creatorImage3", ref(&M::creatorImage3), nullptr)
                                       .accessor("cloudImage1", ref(&M::cloudImage1), nullptr)
                                       .accessor("cloudImage2", ref(&M::cloudImage2), nullptr)
                                       .accessor("rainbowImage", ref(&M::rainbowImage), nullptr);
    return t;
}

}  // namespace

std::vector<std::string> SplashScreenMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    // The table keeps fields and accessors in separate lists, so both are walked after the base
    // names.
    for (const auto& n : splashFields().fieldNames()) names.push_back(n);
    for (const auto& a : splashFields().accessors()) names.push_back(a.name);
    return names;
}

std::optional<Value> SplashScreenMenu::getField(std::string_view name) const {
    // This screen's own names win; the base class is asked only when the table has no value.
    if (auto v = splashFields().get(*this, name)) return v;
    return BaseMenu::getField(name);
}

bool SplashScreenMenu::setField(std::string_view name, const Value& v) {
    // Once the table knows the name, its result stands, even a refusal, and the base class isn't
    // tried.
    if (splashFields().find(name)) return splashFields().set(*this, name, v);
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(SplashScreenMenu)
