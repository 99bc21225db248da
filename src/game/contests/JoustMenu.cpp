/*
 * Runs a joust as a chain of timed steps and a per-frame phase machine. A tilt moves through
 * gamePhase from "waiting" (choose an aim) to "charging" (stop the shrinking or growing ring),
 * "brace" (the riders close in), "impact" and "endTilt". Timers start the steps between phases,
 * while doEnterFrame drives the ring, the approach and the moment of contact. A free joust loops
 * from nextTilt back to initTilt until its tilts are used up and then pays out; a tournament pass
 * is one tilt that deals real damage and leaves through endTilt. Points and the tilt number
 * outlast a tilt, the rest is reset.
 */
#include "game/contests/JoustMenu.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "game/characters/BattleTypes.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Horse.h"
#include "game/characters/HorseObject.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/characters/Mouth.h"
#include "game/contests/EndAdventurePanel.h"
#include "game/contests/JoustAim.h"
#include "game/contests/JoustScore.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/ProTips.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/GameBackground.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/DamageSplat.h"
#include "game/widgets/GiantTextAnim.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/values/FieldTable.h"

namespace gld {
namespace {

constexpr std::string_view kPool = "joustMenu";
constexpr double kBackdropRise = 50;
constexpr double kHeroHorseX = 160, kHeroHorseY = 500;
constexpr double kVillainHorseY = 480, kVillainRiderY = 380;
constexpr double kFigureScale = 0.5;
constexpr double kFlagAX = 250, kFlagBX = 550, kFlagY = -100;
constexpr double kFlagAToX = -150, kFlagBToX = 950, kFlagToY = 700;
constexpr double kFlagTurn = 10, kFlagToTurn = 55;
// Flag B takes six ticks longer than flag A, so when B's tween completes both have finished and
// can be removed together.
constexpr int kFlagATicks = 186, kFlagBTicks = 192;
constexpr double kCircleX = 400, kCircleY = 300;
// The target circle waits 60 ticks and is gone at 120, just as the ring starts to fade; the ring
// is gone at 180. The judged ring thus stays readable longer.
constexpr int kRingFadeTicks = 60, kRingFadeDelay = 120, kCircleFadeTicks = 60, kCircleFadeDelay = 60;
constexpr double kSplatHeroX = 200, kSplatVillainX = 600, kSplatY = 200;
constexpr int kParticleFrame = 16;
constexpr double kParticleSeconds = 1;
constexpr int kShake = 20;
constexpr double kDoneFromRight = 60, kDoneY = 540;
constexpr int kProTipTicks = 3000, kProTipX = 400, kProTipY = 700;
constexpr double kDukeDamage = 1.25;
constexpr std::uint64_t kJoltSalt = 0x4a6f757374ULL;  // the riders' jolt: a stream of its own

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Gives scripts a display object, or null when it is missing or already disposed, so they are not
// handed a dead picture.
Value shown(const std::shared_ptr<DisplayObject>& o) {
    if (!o || o->isDisposed()) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(o));
}

// Builds a new object from the two numbers, so a script that changes it does not move the menu's
// own point.
Value pointValue(const Point& p) {
    Value v = Value::object();
    v.set("x", Value(p.x));
    v.set("y", Value(p.y));
    return v;
}

// Tints the bone's picture and every picture of the armature it holds.
void tintBone(const Jouster& rider, const std::string& name, std::uint32_t colour) {
    const auto& armature = rider.armature();
    // A rider without an armature, or without a bone of that name, is left untinted.
    Bone* b = armature ? armature->bone(name) : nullptr;
    if (!b) return;
    Character::changeColor(b->image().get(), colour);
    if (const auto& sub = b->subArmature())
        for (const auto& inner : sub->bones()) Character::changeColor(inner->image().get(), colour);
}

// Takes the member by reference so that it ends up null; a second call for the same figure then
// does nothing.
template <class T>
void killFigure(std::shared_ptr<T>& f) {
    if (!f) return;
    f->killMe();
    f.reset();
}

}  // namespace

JoustMenu::~JoustMenu() = default;

// ---- Opening ----

void JoustMenu::setupScreen() { drawScreen(); }

void JoustMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    // Read once on opening and kept for the life of the screen: it decides the labels, the damage,
    // the number of tilts and the way out.
    tournamentPass_ = GlobalVars::myCharacterObject && GlobalVars::myCharacterObject->tournamentInProgress;
    arena = std::make_shared<Sprite>();
    arena->setName("arena");
    addChild(arena);
    // The backdrop is decoration, so a failure to build it is traced and the joust goes on without
    // one.
    try {
        DrawnClip bg = DrawnClip::make("CastleBGImage");
        bg.child("bigHeadingMC").setVisible(false);
        // The castle shows the frame that equals the knight's number of pieces; with none, or with
        // no knight, it is hidden. This has to be settled before the clip is turned into a still
        // image.
        const int pieces = GlobalVars::myCharacterObject ? GlobalVars::myCharacterObject->castlePieces : 0;
        ClipChild castle = bg.child("castle");
        if (pieces > 0) castle.gotoAndStop(pieces);
        else castle.setVisible(false);
        screenBG = Assets::convertToImage(bg, section, "screenImage");
        screenBG->setName("screenBG");
        screenBG->setY(screenBG->y() - kBackdropRise);
        arena->addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line(std::string("JoustMenu: no backdrop (") + e.what() + ")");
    }
    backStrip = GameBackground::create(true, section);
    arena->addChild(backStrip);
    // The front strip is made here but joins the arena in addCharacters, because it has to lie
    // above the opponent and below the knight.
    frontStrip = GameBackground::create(false, section);
    for (const auto& strip : {backStrip, frontStrip})
        pinToScreen(strip, [weak = std::weak_ptr<GameBackground>(strip)](DisplayObject&, const Rectangle& v) {
            if (const auto s = weak.lock()) s->lineUpFrom(v.left());
        });
    after(t1, kOpeningMs, &JoustMenu::setupJoustPartTwo);
}

// Schedules a step as the sole pending one for its handle: a timer still waiting there is
// cancelled first, so two steps cannot both be due on it. The callback holds the menu weakly and
// checks tornDown(), because the screen may have gone before the time is up.
void JoustMenu::after(TimerId& handle, double ms, void (JoustMenu::*step)()) {
    if (handle) timers.cancel(handle);
    std::weak_ptr<JoustMenu> weak = weakSelfAs<JoustMenu>();
    handle = timers.setTimeout(ms, [weak, step] {
        auto m = weak.lock();
        if (m && !m->tornDown()) ((*m).*step)();
    });
}

void JoustMenu::setupJoustPartTwo() {
    // Scripts can call this step as well as the opening timer, and a second run would add a second
    // set of figures and another frame listener.
    if (partTwoDone_) return;
    partTwoDone_ = true;
    addCharacters();
    addWeatherSheets();
    // Particles left on the root's shared layer would otherwise go on over the joust.
    if (auto home = root())
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer())) layer->killParticles();
    if (!heroCharacter) return;  // no knight: nothing to ride
    initTilt();
}

// Prepares both records, builds riders, shadows and horses from them, stacks these in the arena
// and starts the frame listener. Without a knight it returns early and leaves the figures null,
// which the later steps test for.
void JoustMenu::addCharacters() {
    heroCharacterObject = GlobalVars::myCharacterObject;
    if (!heroCharacterObject) {
        Trace::line("JoustMenu: no knight to joust; no figures");
        return;
    }
    if (!GlobalVars::villainCharacterObject) {
        Trace::line("JoustMenu: no opponent; a generated one rides");
        // The generated opponent is stored in GlobalVars, so code that looks there finds the same
        // rider as this screen.
        GlobalVars::villainCharacterObject = CharacterObject::create(false, "", 1, true);
    }
    villainCharacterObject = GlobalVars::villainCharacterObject;
    // Both records are renewed before the figures are built from them.
    for (const auto& record : {heroCharacterObject, villainCharacterObject}) {
        record->rejuvinate();
        record->isAlive = true;
    }
    // A fresh horse goes to the figure alone; the record's horseObject stays empty.
    auto horseOf = [](const std::shared_ptr<CharacterObject>& record, const char* who) {
        if (record->horseObject) return record->horseObject;
        Trace::line(std::string("JoustMenu: ") + who + " has no horse; a fresh one is ridden");
        return HorseObject::create();
    };
    const auto self = weakSelf();
    heroCharacter = Character::make<Jouster>(heroCharacterObject);
    villainCharacter = Character::make<Jouster>(villainCharacterObject);
    heroCharacter->setName("heroCharacter");
    villainCharacter->setName("villainCharacter");
    heroCharacter->setLocation(self);
    villainCharacter->setLocation(self);
    heroShadow = Character::make<JousterShadow>(heroCharacterObject);
    villainShadow = Character::make<JousterShadow>(villainCharacterObject);
    heroShadow->setShadowCaster(heroCharacter);
    villainShadow->setShadowCaster(villainCharacter);
    heroHorse = std::make_shared<Horse>(horseOf(heroCharacterObject, "the knight"));
    villainHorse = std::make_shared<Horse>(horseOf(villainCharacterObject, "the opponent"));
    heroHorse->setName("heroHorse");
    villainHorse->setName("villainHorse");
    // seat() leaves a jumping rider alone, so the flag has to be off for the riders to follow
    // their saddles.
    heroCharacter->jumping = false;
    villainCharacter->jumping = false;
    // The fence runs between the two lanes; each shadow shows its rider's far side behind his horse.
    arena->addChild(villainShadow);
    arena->addChild(villainHorse);
    arena->addChild(villainCharacter);
    arena->addChild(frontStrip);
    arena->addChild(heroShadow);
    arena->addChild(heroHorse);
    arena->addChild(heroCharacter);
    scaleCharacters();
    // The listener belongs to the menu itself, so it refers back weakly; a strong reference would
    // make a cycle that keeps the screen alive.
    std::weak_ptr<BaseMenu> weak = weakSelf();
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            auto m = std::static_pointer_cast<JoustMenu>(weak.lock());
            if (m && !m->tornDown()) m->doEnterFrame();
        },
        weak);
}

void JoustMenu::scaleCharacters() {
    for (DisplayObject* f :
         {static_cast<DisplayObject*>(heroCharacter.get()), static_cast<DisplayObject*>(heroHorse.get())})
        if (f) f->setScale(kFigureScale);
    // The negative horizontal scale mirrors the opponent and his horse so that they face the
    // knight.
    for (DisplayObject* f :
         {static_cast<DisplayObject*>(villainCharacter.get()), static_cast<DisplayObject*>(villainHorse.get())}) {
        if (!f) continue;
        f->setScaleX(-kFigureScale);
        f->setScaleY(kFigureScale);
    }
}

// ---- A tilt ----

void JoustMenu::initTilt() {
    // Starts a fresh tilt: phase, ring, flags, splats, poses and positions are set back, while the
    // joust points and tiltNumber are kept. It is called by the setup and, in a free joust, by the
    // timer that nextTilt sets.
    if (tornDown() || !heroCharacter) return;
    if (GlobalVars::musicOn) playSound("JoustingJingle");
    gamePhase = "waiting";
    enemyStartDistance = kEnemyStart;
    ring_.reset();
    circlePressed = false;
    hitSuccess = false;
    splats = Value::array();
    // The last tilt's chance and damage are zeroed before applyAim adds those of the new aim.
    for (const auto& record : {heroCharacterObject, villainCharacterObject}) {
        record->impactDamage = 0;
        record->impactChance = 0;
    }
    heroHorse->setPosition(kHeroHorseX, kHeroHorseY);
    villainHorse->setPosition(enemyStartDistance, kVillainHorseY);
    villainCharacter->setPosition(enemyStartDistance, kVillainRiderY);
    heroCharacter->animate("WaitingHorse");
    villainCharacter->animate("WaitingHorse");
    heroHorse->animate("standing");
    villainHorse->animate("standing");
    // Flags from an earlier tilt may still be flying if this step is called early, so they go
    // before the members are filled again.
    removeJoustFlags();
    try {
        DrawnClip a = DrawnClip::make("JoustFlagMC");
        joustFlagA = Assets::convertToImage(a, section, "joustFlagA");
        DrawnClip b = DrawnClip::make("JoustFlagMC");
        joustFlagB = Assets::convertToImage(b, section, "joustFlagB");
    } catch (const std::exception& e) {
        Trace::line(std::string("JoustMenu: no start flags (") + e.what() + ")");
    }
    // The flags are shown as a pair. If the second could not be made, the first is held without
    // being displayed and removeJoustFlags drops it later.
    if (joustFlagA && joustFlagB) {
        joustFlagA->setName("joustFlagA");
        joustFlagB->setName("joustFlagB");
        joustFlagA->setPosition(kFlagAX, kFlagY);
        joustFlagA->setRotation(radians(-kFlagTurn));
        joustFlagB->setPosition(kFlagBX, kFlagY);
        // Flag B is flag A mirrored, so its turn and its path have the opposite sign.
        joustFlagB->setScaleX(-1);
        joustFlagB->setRotation(radians(kFlagTurn));
        addChild(joustFlagA);
        addChild(joustFlagB);
        auto ta = BTween::create(joustFlagA, kFlagATicks, BTween::EASE_OUT);
        ta->moveTo(kFlagAToX, kFlagToY);
        ta->rotateTo(radians(kFlagToTurn));
        ta->start();
        auto tb = BTween::create(joustFlagB, kFlagBTicks, BTween::EASE_OUT);
        tb->moveTo(kFlagBToX, kFlagToY);
        tb->rotateTo(radians(-kFlagToTurn));
        std::weak_ptr<JoustMenu> weak = weakSelfAs<JoustMenu>();
        // The tween's callback keeps just a weak reference, so it does nothing if the menu has
        // gone by the time the flag lands.
        tb->onComplete = [weak] {
            if (auto m = weak.lock()) m->removeJoustFlags();
        };
        tb->start();
    }
    after(t1, kSetupTiltMs, &JoustMenu::setupTilt);
}

// Takes each flag out of the tween queue before disposing of it, so that no tween goes on moving a
// dead picture. The emptied members make repeated calls harmless, which matters because the
// tween's end, initTilt, removeAssets and scripts all come here.
void JoustMenu::removeJoustFlags() {
    for (auto* flag : {&joustFlagA, &joustFlagB}) {
        if (!*flag) continue;
        BTween::removeTargetFromCue(*flag);
        (*flag)->removeFromParent(true);
        flag->reset();
    }
}

void JoustMenu::setupTilt() {
    // Ends the pause after the flags: from here the knight can pick an aim.
    if (tornDown() || leaving()) return;
    gamePhase = "waiting";
    activateButtons();
}

void JoustMenu::activateButtons() {
    // Clearing first means that a repeated call replaces the three buttons instead of stacking new
    // ones on top.
    deactivateButtons();
    if (tornDown() || leaving() || !heroCharacter || gamePhase != "waiting") return;
    for (const JoustAim& aim : JoustAim::all()) {
        // A tournament pass labels the same aim by its share of damage, a free joust by its
        // points: the head reads "Power 75%" or "3 POINTS".
        auto b = DuzarButton::create(std::string(aim.button),
                                     std::string(tournamentPass_ ? aim.passLabel : aim.freeLabel), clickHandlerFn());
        b->setPosition(aim.buttonX, JoustAim::kButtonY);
        addChild(b);
        if (aim.target == "head") buttonAimHead = b;
        else if (aim.target == "torso") buttonAimTorso = b;
        else buttonAimShield = b;
    }
    doProTip(ProTips::ABOUT_JOUSTING, std::string(kProTip), 1, kProTipTicks, kProTipX, kProTipY);
}

// The emptied buttonAimHead also tells clickHandler that no aim can be chosen.
void JoustMenu::deactivateButtons() {
    for (auto* b : {&buttonAimHead, &buttonAimTorso, &buttonAimShield}) {
        if (!*b) continue;
        (*b)->removeFromParent(true);
        b->reset();
    }
}

void JoustMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving()) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == ButtonName::EXIT) {
        // EXIT counts once the final prompt has created its button; before that a touch with this
        // name is ignored.
        if (!buttonExit || !heroCharacterObject) return;
        auto& k = *heroCharacterObject;
        // The weapon and its number are put back from the backup before the stats are computed, so
        // the knight leaves with figures that match what he carries.
        k.equippedWeapon = k.backupEquippedWeapon;
        k.weapon = k.backupEquippedWeaponNum;
        k.getCurrentStats(false);
        navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::JOUST_MENU));
        return;
    }
    const JoustAim* aim = JoustAim::byButton(name);
    if (!aim || gamePhase != "waiting" || !buttonAimHead || !heroCharacter) return;
    // The knight's aim has to be applied before the charge begins, because addPressCircles reads
    // aimTargetPoints to choose the target picture.
    applyAim(*heroCharacter, *heroCharacterObject, *aim, villainCharacterObject->maxArmour);
    beginCharging(*aim);
}

// Copies an aim into the rider and his record; targetMaxArmour is that of the other rider. The
// torso against a maxArmour of 40 gives 2 points, a chance of 50 and a damage of 20.
void JoustMenu::applyAim(Jouster& rider, CharacterObject& record, const JoustAim& aim, int targetMaxArmour) {
    rider.aimTarget = std::string(aim.target);
    rider.aimTargetPoints = aim.points;
    record.addImpactChance(aim.impactChance);
    record.addImpactDamage(aim.damageFor(targetMaxArmour));
}

// The duke counts twice: beginCharging passes the answer to the ring, and doImpact raises the
// damage of a tournament hit by it.
bool JoustMenu::heroHasDuke() const {
    return heroCharacterObject && heroCharacterObject->hasEquippedItem("entourage", Entourage::DUKE) != 0;
}

// Opens the charge: draws the opponent's aim, sets the timing window, starts the ring and the
// horses, and listens for taps. Both figures must exist and the phase must be "waiting", which the
// callers check.
void JoustMenu::beginCharging(const JoustAim& aim) {
    playSound("horseGallop", 1, 99);
    killProTip();
    const JoustAim& theirs = JoustAim::byDraw(snippets::randomBetween(1, 3));
    // The opponent's damage is measured against the knight's armour, just as the knight's was
    // against his.
    applyAim(*villainCharacter, *villainCharacterObject, theirs, heroCharacterObject->maxArmour);
    minCircle = JoustAim::kWindowLower;
    // The lower bound is shared by the three aims and the upper one grows as the reward shrinks:
    // the head allows 0.85 to 1.17, the shield 0.85 to 1.43.
    maxCircle = aim.windowUpper;
    // The ring starts before the circles are drawn, because addPressCircles takes the selector's
    // first scale from it.
    ring_.begin(heroHasDuke());
    deactivateButtons();
    addPressCircles();
    // Listening on the stage lets a tap anywhere stop the ring. The stage is remembered so that
    // stopStageTouches can remove the listener from the very same one.
    if (Stage* st = stage()) {
        std::weak_ptr<JoustMenu> weak = weakSelfAs<JoustMenu>();
        stageTouchListener_ = st->addEventListener(
            TouchEvent::TOUCH,
            [weak](Event& e) {
                auto m = weak.lock();
                const TouchEvent* te = e.asTouchEvent();
                if (!m || m->tornDown() || !te) return;
                // A tap counts when the finger lifts.
                for (const Touch& t : te->touches())
                    if (t.phase() == TouchPhase::Ended) m->touchHandler(t);
            },
            weakSelf());
        touchStage_ = st->self();
    }
    for (const auto& pair : {std::pair{heroCharacter, heroHorse}, std::pair{villainCharacter, villainHorse}}) {
        pair.first->jumping = false;
        const auto& h = pair.second->horseObject();
        // A horse figure without a record gets speed 0 instead of a null read.
        const double speed = h ? h->speed : 0;
        pair.first->horseSpeed = speed;
        pair.first->horseSpeedMax = speed;
        pair.first->animate("RidingHorse", true, Eyes::RIGHT, Mouth::NORMAL);
        pair.second->animate("run", true);
    }
    gamePhase = "charging";
    // Any value above 0 runs the watchdog in doEnterFrame; testImpact sets it back to 0.
    forceMoveOn = 1;
}

void JoustMenu::addPressCircles() {
    // initTilt leaves the circles of the last tilt in place, so they are cleared here, tweens
    // first.
    for (auto* img : {&pressCircle, &pressCircleSelector}) {
        if (!*img) continue;
        BTween::removeTargetFromCue(*img);
        (*img)->removeFromParent(true);
        img->reset();
    }
    // The points double as the frame of the target picture and as part of its name, so the three
    // aims do not share one image. Without a rider the torso's 2 is used.
    const int points = heroCharacter ? heroCharacter->aimTargetPoints : 2;
    try {
        DrawnClip target = DrawnClip::make("PressCircleMC");
        pressCircle = Assets::convertToImage(target, section, "pressCircle" + std::to_string(points), points, points);
        DrawnClip selector = DrawnClip::make("PressCircleSelectorMC");
        pressCircleSelector = Assets::convertToImage(selector, section, "pressCircleSelector");
    } catch (const std::exception& e) {
        Trace::line(std::string("JoustMenu: no press circles (") + e.what() + ")");
    }
    if (pressCircle) {
        pressCircle->setName("pressCircle");
        pressCircle->setPosition(kCircleX, kCircleY);
        addChild(pressCircle);
    }
    // The selector is added after the target so that the moving ring lies on top of it.
    if (pressCircleSelector) {
        pressCircleSelector->setName("pressCircleSelector");
        pressCircleSelector->setPosition(kCircleX, kCircleY);
        pressCircleSelector->setScale(ring_.scale());
        addChild(pressCircleSelector);
    }
}

// Advances the ring by one step for each frame of the charge. When step() reports that the ring
// has stopped by itself, this counts as a press at the scale it has reached, so a player who does
// not tap still gets a verdict.
void JoustMenu::doPressCircleLogic() {
    if (circlePressed) return;
    if (pressCircleSelector) pressCircleSelector->setColor(kRingTint);
    const bool stoppedItself = ring_.step();
    if (pressCircleSelector) pressCircleSelector->setScale(ring_.scale());
    if (stoppedItself) checkCirclePos();
}

void JoustMenu::touchHandler(const Touch& touch) {
    (void)touch;
    // A tap is dropped outside the charge, after the ring has been judged, or while the ring does
    // not accept one.
    if (gamePhase != "charging" || circlePressed || !ring_.takesTap()) return;
    checkCirclePos();
}

void JoustMenu::stopStageTouches() {
    // The stage is held weakly and may be gone already. Clearing the handle afterwards lets the
    // method run again without effect.
    if (auto st = touchStage_.lock(); st && stageTouchListener_)
        st->removeEventListener(TouchEvent::TOUCH, stageTouchListener_);
    stageTouchListener_ = 0;
    touchStage_.reset();
}

// Judges the timing once, whether a tap or the ring's own stop led here, and moves the tilt on to
// "brace". The verdict is kept in hitSuccess until resolveLances reads it at contact.
void JoustMenu::checkCirclePos() {
    if (circlePressed) return;
    circlePressed = true;
    ring_.stop();
    // Both bounds belong to the window: with the torso's 0.85 to 1.30, a scale of 1.10 or 1.30
    // hits and 1.35 misses.
    hitSuccess = ring_.scale() >= minCircle && ring_.scale() <= maxCircle;
    if (pressCircleSelector) pressCircleSelector->setColor(hitSuccess ? kRingHitTint : kRingMissTint);
    playSound(hitSuccess ? "viola" : "harpsichord");
    stopSound("horseGallop");
    if (pressCircleSelector) {
        auto t = BTween::create(pressCircleSelector, kRingFadeTicks, BTween::EASE_IN, kRingFadeDelay);
        t->fadeTo(0);
        t->start();
    }
    if (pressCircle) {
        auto t = BTween::create(pressCircle, kCircleFadeTicks, BTween::EASE_IN, kCircleFadeDelay);
        t->scaleTo(0);
        t->fadeTo(0);
        t->start();
    }
    stopStageTouches();
    gamePhase = "brace";
    heroCharacter->animate("Lunge", true, Eyes::ANGRY, Mouth::SMIRK);
    villainCharacter->animate("Lunge", true, Eyes::ANGRY, Mouth::SMIRK);
    // The opponent takes over the knight's speed, so the knight's own horse decides how fast the
    // gap closes.
    villainCharacter->horseSpeed = heroCharacter->horseSpeed;
}

// ---- Every frame ----

void JoustMenu::seat(Jouster& rider, const Horse& horse, int drop) {
    // A rider in the air is no longer held to his saddle.
    if (rider.jumping) return;
    // The point is asked for in arena coordinates because the riders are children of the arena. A
    // missing or non-finite answer leaves the rider where he was, so a bad pose cannot throw him
    // off the screen.
    const auto at = horse.getBonePoint("saddle", arena.get());
    if (!at || !std::isfinite(at->x) || !std::isfinite(at->y)) return;
    rider.setPosition(at->x, at->y + drop);
    const double turn = horse.getBoneRotation("saddle", arena.get());
    if (std::isfinite(turn)) rider.setRotation(turn);
}

void JoustMenu::doEnterFrame() {
    // The watchdog counts ahead of the pause test, so paused frames count too. It starts at 1 and
    // fires once the count exceeds kWatchdogFrames.
    if (forceMoveOn > 0) {
        ++forceMoveOn;
        if (forceMoveOn > kWatchdogFrames) {
            forceMoveOn = 0;
            watchdogFired();
        }
    }
    if (GlobalVars::gamePaused || !heroCharacter || !villainCharacter) return;
    // Riders shake in the saddle by a drop of 12 to 14 while the horses gallop, and sit at a
    // steady drop otherwise.
    const bool jolting = gamePhase == "charging" || gamePhase == "brace";
    // When the bone gives no usable point, the one from an earlier frame is kept, so the distance
    // test below still has numbers to work with.
    auto torsoOf = [this](const Jouster& rider, Point& into) {
        const auto p = rider.getBonePoint("torso", arena.get());
        if (p && std::isfinite(p->x) && std::isfinite(p->y)) into = *p;
    };
    // This is drawn twice a frame, so its own stream keeps the shaking apart from the draws that
    // decide the joust.
    Random& jolt = Random::stream(kJoltSalt);
    // A rider is seated before his torso is measured, because the torso moves with him.
    seat(*heroCharacter, *heroHorse, jolting ? static_cast<int>(jolt.between(12, 14)) : static_cast<int>(kSeatDrop));
    torsoOf(*heroCharacter, heroTorsoPoint);
    seat(*villainCharacter, *villainHorse,
         jolting ? static_cast<int>(jolt.between(12, 14)) : static_cast<int>(kSeatDrop));
    torsoOf(*villainCharacter, villainTorsoPoint);
    if (gamePhase != "waiting") {
        if (backStrip) backStrip->moveBackgrounds();
        if (frontStrip) frontStrip->moveBackgrounds();
        // The opponent stays at his starting place until the ring has been judged. The background
        // strips give the sense of speed up to then.
        if (circlePressed) villainHorse->setX(villainHorse->x() - villainCharacter->horseSpeed);
    }
    // The ring's step can switch the phase to "brace", so the contact test that follows can
    // already apply in the same frame. That test uses the torso points measured before the horse's
    // move above.
    if (gamePhase == "charging") doPressCircleLogic();
    if (gamePhase == "brace" && snippets::findPointDistance(heroTorsoPoint, villainTorsoPoint) < kImpactDistance)
        testImpact();
}

// ---- The impact ----

void JoustMenu::testImpact() {
    // Contact is settled once per tilt: the phase changes before the lances are resolved, so the
    // next frame or a script call is turned away here.
    if (gamePhase != "brace") return;
    forceMoveOn = 0;
    gamePhase = "impact";
    ++impactTests;
    resolveLances(true);
    handBackTilt();
}

// Settles both lances separately, so both riders may hit, one may, or neither. With
// drawForOpponent false, as the watchdog calls it, no number is drawn and both miss, even if the
// knight's timing was good.
void JoustMenu::resolveLances(bool drawForOpponent) {
    const int draw = drawForOpponent ? snippets::randomBetween(1, 100) : 100;
    if (hitSuccess && drawForOpponent) {
        doImpact(false, heroCharacter->aimTarget);
        playSound("hitClub_" + std::to_string(snippets::randomBetween(1, 3)));
    } else {
        addDamageSplat(false, 0, 1, "dodged");
        playSound("miss" + std::to_string(snippets::randomBetween(1, 5)));
    }
    // A chance of 50 hits on draws of 1 to 49; a 50 already misses.
    if (drawForOpponent && draw < villainCharacterObject->impactChance) {
        doImpact(true, villainCharacter->aimTarget);
        playSound("hitClub_" + std::to_string(snippets::randomBetween(1, 3)));
    } else {
        addDamageSplat(true, 0, 1, "dodged");
        playSound("miss" + std::to_string(snippets::randomBetween(1, 5)));
    }
}

// Chooses what follows the impact. A tournament pass is decided after this one tilt, so its winner
// and counters are settled now; a free joust leaves that to nextTilt. checkWinners has to run
// first because the counting reads trueVictory.
void JoustMenu::handBackTilt() {
    if (tiltTimeout) timers.cancel(tiltTimeout);
    tiltTimeout = 0;
    if (tournamentPass_) {
        checkWinners();
        checkJoustingAchievements(victory);
        after(tiltTimeout, kEndPassMs, &JoustMenu::endTilt);
    } else {
        after(tiltTimeout, kNextTiltMs, &JoustMenu::nextTilt);
    }
}

void JoustMenu::watchdogFired() {
    // A tilt that has already reached its impact has a next step waiting on a timer and needs no
    // rescue.
    if (tornDown() || leaving() || !heroCharacter || gamePhase == "impact" || gamePhase == "endTilt") return;
    Trace::line("JoustMenu: no impact within 700 frames; the tilt ends with both lances missing");
    // If the ring was still running, its part of the charge is closed here as a miss, without the
    // lunge that checkCirclePos would start.
    if (!circlePressed) {
        circlePressed = true;
        ring_.stop();
        hitSuccess = false;
        if (pressCircleSelector) pressCircleSelector->setColor(kRingMissTint);
        stopSound("horseGallop");
        stopStageTouches();
        deactivateButtons();
    }
    // The phase leaves "charging" or "brace" before the lances are settled, so a late contact
    // cannot count the tilt a second time.
    gamePhase = "impact";
    resolveLances(false);
    handBackTilt();
}

void JoustMenu::doImpact(bool heroIsHit, const std::string& hitLoc) {
    // One routine serves both directions: heroIsHit picks who is hitter and who is target, and the
    // hitter's points go to his side. Both figures and both records must exist.
    Jouster& hitter = heroIsHit ? *villainCharacter : *heroCharacter;
    Jouster& target = heroIsHit ? *heroCharacter : *villainCharacter;
    CharacterObject& hitterRecord = heroIsHit ? *villainCharacterObject : *heroCharacterObject;
    CharacterObject& targetRecord = heroIsHit ? *heroCharacterObject : *villainCharacterObject;
    (heroIsHit ? villainJoustPoints : heroJoustPoints) += hitter.aimTargetPoints;
    // The tint for a struck bone is used on the opponent alone.
    if (!heroIsHit) tintBone(target, hitLoc, kHitBoneTint);
    const JoustAim* aim = JoustAim::byTarget(hitLoc);
    // A location that names no aim falls back to the torso's movement.
    target.animateTiltResult(std::string(aim ? aim->hitMovement() : JoustAim::byDraw(2).hitMovement()), false);
    hitter.animateTiltResult("RidingWonJoust", true);
    bool bleeds = false;
    // Armour is lost in a tournament pass alone; a free joust scores points and leaves bleeds
    // false.
    if (tournamentPass_) {
        if (!heroIsHit && heroHasDuke()) {
            // The raised damage is cut to a whole number: 20 becomes 25, and 15 becomes 18 from
            // 18.75. It is written back to the record, so the splat below shows the raised figure.
            hitterRecord.impactDamage = static_cast<std::int32_t>(hitterRecord.impactDamage * kDukeDamage);
            doQuickMessage(std::string(kDukeMessage));
        }
        bleeds = targetRecord.takeDamage(hitterRecord.impactDamage);
    }
    // A blow to the head unseats the rider, in a pass at any time and in a free joust in its last
    // tilt, since after that nobody has to ride again.
    if (hitLoc == "head" && (tournamentPass_ || tiltNumber == kTilts)) {
        // The leap grows with the hitter's speed, cut to a whole number before it is multiplied:
        // 7.8 gives -21.
        if (heroIsHit) target.initJump(-2, -3 * static_cast<int>(villainCharacter->horseSpeed), -10, true);
        else target.initJump(2, -3 * static_cast<int>(heroCharacter->horseSpeed), 10, true);
    }
    const Point& at = heroIsHit ? heroTorsoPoint : villainTorsoPoint;
    if (auto home = root()) {
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer())) {
            // The torso point is in arena coordinates while the particle layer belongs to the
            // root, so it is converted to global ones.
            const Point p = arena ? arena->localToGlobal(at) : at;
            layer->addParticle(kParticleFrame, p.x, p.y, PEXParticles::RAINBOW_SPARKS, kParticleSeconds);
            layer->addParticle(kParticleFrame, p.x, p.y,
                               bleeds ? PEXParticles::BLOOD_SPLAT : PEXParticles::RAINBOW_SPARKS, kParticleSeconds);
        }
    }
    if (bleeds) {
        std::string extra;
        // Death needs a blow that draws blood and leaves the knight no armour. `killed` is acted
        // on later, when endJoust picks the next screen; the opponent has no such case here.
        if (heroIsHit && targetRecord.currentArmour <= 0) {
            extra = "DEATH";
            killed = true;
        }
        addDamageSplat(heroIsHit, hitterRecord.impactDamage, 3, extra);
    } else {
        // A hit without blood shows the damage in a tournament pass and the points in a free
        // joust.
        addDamageSplat(heroIsHit, tournamentPass_ ? hitterRecord.impactDamage : hitter.aimTargetPoints, 2, "");
    }
    snippets::shakeScreen(kShake, kShake, kShake, arena);
}

void JoustMenu::addDamageSplat(bool hero, int amt, int frame, const std::string& extra) {
    // Records the splat for scripts as well as showing it. The list gathers the entries of a tilt
    // until initTilt empties it, whereas damageSplat refers to the latest one.
    Value shownSplat = Value::object();
    shownSplat.set("hero", Value(hero));
    shownSplat.set("amount", Value(amt));
    shownSplat.set("frame", Value(frame));
    shownSplat.set("extra", Value(extra));
    splats.push(shownSplat);
    damageSplat = DamageSplat::create(amt, frame, extra);
    damageSplat->setPosition(hero ? kSplatHeroX : kSplatVillainX, kSplatY);
    addChild(damageSplat);
}

// ---- After the tilt ----

void JoustMenu::nextTilt() {
    if (tornDown()) return;
    playSound("horseWhinny");
    stopSound("horseGallop");
    gamePhase = "endTilt";
    // The number is raised before the banner is made, so a value above kTilts means that the tilt
    // just ridden was the last and the banner is the closing one.
    ++tiltNumber;
    if (giantText) giantText->killMe();
    const JoustScore::Banner b = JoustScore::banner(heroJoustPoints, villainJoustPoints, tiltNumber > kTilts);
    bannerGold_ = b.gold;
    bannerSilver_ = b.silver;
    giantText = GiantTextAnim::create(b.gold, b.silver, section, true);
    addChild(giantText);
    if (tiltTimeout) timers.cancel(tiltTimeout);
    tiltTimeout = 0;
    // Winner and achievements are counted once, after the last tilt; earlier tilts just wait out
    // the banner and start again.
    if (tiltNumber > kTilts) {
        checkWinners();
        checkJoustingAchievements(victory);
        after(tiltTimeout, kBannerMs, &JoustMenu::showWinners);
    } else {
        after(tiltTimeout, kBannerMs, &JoustMenu::initTilt);
    }
}

void JoustMenu::checkWinners() {
    // A draw counts as a victory but not as a true one: 3 to 3 sets victory and leaves trueVictory
    // false.
    victory = heroJoustPoints >= villainJoustPoints;
    trueVictory = heroJoustPoints > villainJoustPoints;
}

void JoustMenu::checkJoustingAchievements(bool won) {
    if (!heroCharacterObject) return;
    auto& k = *heroCharacterObject;
    // The counters go to the scoring code as a plain copy and are written back before the
    // achievements are granted, so the record is up to date by then.
    JoustScore::Counters c{k.totalJoustsWon, k.joustsWinningStreak, k.totalJoustsLost, k.joustsLosingStreak};
    const auto earned = JoustScore::count(c, won, trueVictory);
    k.totalJoustsWon = c.totalWon;
    k.joustsWinningStreak = c.winStreak;
    k.totalJoustsLost = c.totalLost;
    k.joustsLosingStreak = c.loseStreak;
    for (const auto& entry : earned) doAchievement(entry);
}

void JoustMenu::showWinners() {
    if (tornDown() || !heroCharacterObject) return;
    // The score decides gold, headings and the knight's closing movement together, from both point
    // totals and his level.
    const JoustScore::Result r =
        JoustScore::result(heroJoustPoints, villainJoustPoints, villainCharacterObject->characterName,
                           heroCharacterObject->characterLevel);
    heroCharacterObject->addGold(r.gold);
    checkWinners();
    // An empty movement means that the knight keeps his present pose.
    if (!r.riderMovement.empty()) heroCharacter->animateTiltResult(r.riderMovement, r.riderWon);
    resultHeading_ = r.heading;
    resultSubheading_ = r.subheading;
    if (endAdventurePanel) endAdventurePanel->killMe();
    endAdventurePanel = std::make_shared<EndAdventurePanel>(victory, r.heading, r.subheading, true);
    addChild(endAdventurePanel);
    after(t1, kPromptMs, &JoustMenu::showEndJoustingPrompt);
}

void JoustMenu::showEndJoustingPrompt() {
    // One button is enough, and its existence is what makes clickHandler accept EXIT.
    if (tornDown() || leaving() || buttonExit) return;
    buttonExit = DuzarButton::create(std::string(ButtonName::EXIT), "DONE", clickHandlerFn());
    buttonExit->setY(kDoneY);
    pinToRightEdge(buttonExit, kDoneFromRight);
    addChild(buttonExit);
}

void JoustMenu::endTilt() {
    if (tornDown()) return;
    gamePhase = "endTilt";
    // A rider thrown by the blow is let back into the saddle, since seat() skips those who are
    // jumping.
    heroCharacter->jumping = false;
    villainCharacter->jumping = false;
    heroCharacter->animate("WaitingHorse", true);
    villainCharacter->animate("WaitingHorse", true);
    heroHorse->animate("standing", true);
    villainHorse->animate("standing", true);
    endJoust();
}

void JoustMenu::endJoust() {
    // The exit may be reached from the timer and from scripts; the flag makes sure the records are
    // changed and the next screen is chosen once.
    if (joustEnded_) return;
    joustEnded_ = true;
    // Both records are switched to combat before the screen is left.
    heroCharacterObject->battleType = std::string(BattleTypes::COMBAT);
    villainCharacterObject->battleType = std::string(BattleTypes::COMBAT);
    heroCharacterObject->effectsArray = Value::array();
    heroCharacterObject->busy = false;
    deactivateButtons();
    // The knight, his shadow and his horse vanish for the change of screen, while the opponent
    // stays visible.
    for (DisplayObject* f :
         {static_cast<DisplayObject*>(heroCharacter.get()), static_cast<DisplayObject*>(heroShadow.get()),
          static_cast<DisplayObject*>(heroHorse.get())})
        if (f) f->setVisible(false);
    // A knight killed in the pass goes to the end of the game with his cause of death set
    // beforehand; otherwise the contest moves on to the arena.
    if (killed) {
        heroCharacterObject->causeOfDeath = std::string(kCauseOfDeath);
        navMenuTo(std::string(MenuName::END_GAME_MENU), std::string(MenuName::JOUST_MENU));
    } else {
        navMenuTo(std::string(MenuName::ARENA_MENU), std::string(MenuName::JOUST_MENU));
    }
}

// ---- Leaving ----

void JoustMenu::removeAssets() {
    // Timers, touches and the frame listener stop before anything is destroyed, so no step can run
    // on half-removed figures.
    timers.cancel(t1);
    timers.cancel(tiltTimeout);
    t1 = tiltTimeout = 0;
    stopStageTouches();
    stopSound("horseGallop");
    removeEventListeners(Event::ENTER_FRAME);
    if (giantText) giantText->killMe();
    giantText.reset();
    if (endAdventurePanel) endAdventurePanel->killMe();
    endAdventurePanel.reset();
    removeJoustFlags();
    // The pictures leave the tween queue while they still exist.
    for (auto* img : {&pressCircle, &pressCircleSelector})
        if (*img) BTween::removeTargetFromCue(*img);
    killFigure(heroCharacter);
    killFigure(villainCharacter);
    killFigure(heroShadow);
    killFigure(villainShadow);
    killFigure(heroHorse);
    killFigure(villainHorse);
    // The pool goes last, after the figures and effects above have been let go.
    TexturePack::deleteTexturePack(kPool);
}

// ---- Scripts ----

namespace {

// The table is built on first use and shared by all menus of this class. Entries made with field()
// bind a member directly; those made with accessor() have a getter and nullptr in the setter's
// place, as their values are computed or belong to the screen.
const FieldTable<JoustMenu>& joustFields() {
    using M = JoustMenu;
    static const FieldTable<M> t =
        FieldTable<M>("JoustMenu")
            .field("tiltNumber", &M::tiltNumber)
            .field("heroJoustPoints", &M::heroJoustPoints)
            .field("villainJoustPoints", &M::villainJoustPoints)
            .field("victory", &M::victory)
            .field("trueVictory", &M::trueVictory)
            .field("killed", &M::killed)
            .field("forceMoveOn", &M::forceMoveOn)
            .field("enemyStartDistance", &M::enemyStartDistance)
            .field("minCircle", &M::minCircle)
            .field("maxCircle", &M::maxCircle)
            .field("circlePressed", &M::circlePressed)
            .field("hitSuccess", &M::hitSuccess)
            .field("impactTests", &M::impactTests)
            .accessor(
                "splats", [](const M& m) { return m.splats; }, nullptr)
            .accessor(
                "tournamentPass", [](const M& m) { return Value(m.tournamentPass()); }, nullptr)
            .accessor(
                "circleDelay", [](const M& m) { return Value(m.ring().delay()); }, nullptr)
            .accessor(
                "circleSpeed", [](const M& m) { return Value(m.ring().speed()); }, nullptr)
            .accessor(
                "circleDecay", [](const M& m) { return Value(m.ring().decay()); }, nullptr)
            .accessor(
                "circleScale", [](const M& m) { return Value(m.ring().scale()); }, nullptr)
            .accessor(
                "heroTorsoPoint", [](const M& m) { return pointValue(m.heroTorsoPoint); }, nullptr)
            .accessor(
                "villainTorsoPoint", [](const M& m) { return pointValue(m.villainTorsoPoint); }, nullptr)
            .accessor(
                "torsoDistance",
                [](const M& m) { return Value(snippets::findPointDistance(m.heroTorsoPoint, m.villainTorsoPoint)); },
                nullptr)
            .accessor(
                "bannerGold", [](const M& m) { return Value(m.bannerGold()); }, nullptr)
            .accessor(
                "bannerSilver", [](const M& m) { return Value(m.bannerSilver()); }, nullptr)
            .accessor(
                "resultHeading", [](const M& m) { return Value(m.resultHeading()); }, nullptr)
            .accessor(
                "resultSubheading", [](const M& m) { return Value(m.resultSubheading()); }, nullptr)
            .accessor(
                "heroCharacterObject",
                [](const M& m) {
                    return m.heroCharacterObject ? Value(std::static_pointer_cast<ValueObject>(m.heroCharacterObject))
                                                 : Value::null();
                },
                nullptr)
            .accessor(
                "villainCharacterObject",
                [](const M& m) {
                    return m.villainCharacterObject
                               ? Value(std::static_pointer_cast<ValueObject>(m.villainCharacterObject))
                               : Value::null();
                },
                nullptr)
            .accessor(
                "heroCharacter", [](const M& m) { return shown(m.heroCharacter); }, nullptr)
            .accessor(
                "villainCharacter", [](const M& m) { return shown(m.villainCharacter); }, nullptr)
            .accessor(
                "heroHorse", [](const M& m) { return shown(m.heroHorse); }, nullptr)
            .accessor(
                "villainHorse", [](const M& m) { return shown(m.villainHorse); }, nullptr)
            .accessor(
                "arena", [](const M& m) { return shown(m.arena); }, nullptr)
            .accessor(
                "pressCircle", [](const M& m) { return shown(m.pressCircle); }, nullptr)
            .accessor(
                "pressCircleSelector", [](const M& m) { return shown(m.pressCircleSelector); }, nullptr)
            .accessor(
                "buttonAimHead", [](const M& m) { return shown(m.buttonAimHead); }, nullptr)
            .accessor(
                "buttonAimTorso", [](const M& m) { return shown(m.buttonAimTorso); }, nullptr)
            .accessor(
                "buttonAimShield", [](const M& m) { return shown(m.buttonAimShield); }, nullptr)
            .accessor(
                "buttonExit", [](const M& m) { return shown(m.buttonExit); }, nullptr)
            .accessor(
                "giantText", [](const M& m) { return shown(m.giantText); }, nullptr)
            .accessor(
                "endAdventurePanel", [](const M& m) { return shown(m.endAdventurePanel); }, nullptr)
            .accessor(
                "damageSplat", [](const M& m) { return shown(m.damageSplat); }, nullptr);
    return t;
}

}  // namespace

std::vector<std::string> JoustMenu::fieldNames() const {
    // The base menu's names come first, then the bound fields, then the accessors.
    std::vector<std::string> names = BaseMenu::fieldNames();
    for (const auto& n : joustFields().fieldNames()) names.push_back(n);
    for (const auto& a : joustFields().accessors()) names.push_back(a.name);
    return names;
}

std::optional<Value> JoustMenu::getField(std::string_view name) const {
    // This screen's own table is asked first, so it wins over a base field of the same name.
    if (auto v = joustFields().get(*this, name)) return v;
    return BaseMenu::getField(name);
}

bool JoustMenu::setField(std::string_view name, const Value& v) {
    // Once the table knows the name its answer is final; a refused value is not passed on to the
    // base menu.
    if (joustFields().find(name)) return joustFields().set(*this, name, v);
    return BaseMenu::setField(name, v);
}

void JoustMenu::playSound(const std::string& id, double volume, int repetitions) {
    // The sound manager is held weakly by the context, so with none alive the joust simply runs
    // silent.
    if (auto s = context().sounds.lock()) s->playSound(id, volume, repetitions);
}

void JoustMenu::stopSound(const std::string& id) {
    if (auto s = context().sounds.lock()) s->stopSound(id);
}

}  // namespace gld

GLD_REGISTER_SCREEN(JoustMenu)
