/*
 * Runs an archery contest in which the hero and an opponent shoot in turns at an apple in a
 * scrolling landscape. switchTurns starts a turn; a released drag or the opponent's timer leads
 * through aimBullet and fireBullet to continueFireBullet, which puts an arrow in flight.
 * onEnterFrame then moves the camera and the arrow until landArrow records the distance and
 * schedules the next switchTurns. The turn, the arrow counts and cameraTrack are shared by these
 * steps, and t1 holds the delay between them. Once the opponent has no arrows left, showEndArchery
 * settles the result.
 */
#include "game/menu/TakeOff.h"
#include "game/contests/ArcheryMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "game/characters/Archer.h"
#include "game/characters/BattleTypes.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/contests/EndAdventurePanel.h"
#include "game/contests/OverlayArcheryPanel.h"
#include "game/contests/Wilderness.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/ProTips.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DrawnEffectIds.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/GiantTextAnim.h"
#include "game/widgets/MiniText.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Polygon.h"
#include "platform/display/TouchEvent.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {

// Texture section for this screen's converted pictures; removeAssets drops it as a whole.
constexpr std::string_view kPool = "archeryMenu";
constexpr int kParticlePicture = 23;
constexpr double kTrailLimit = 10000, kTrailRate = 100, kBurstSeconds = 0.2;
constexpr double kBulletScale = 0.75;
constexpr double kIndicatorX = 460, kIndicatorY = 60;
// kCentreX is the screen x to which the camera brings the tracked point; kCameraMargin is the part
// of the landscape's width that scrolling leaves unused at its far end.
constexpr double kCentreX = 400, kCameraMargin = 1000;
constexpr double kWedgeHalf = 40;
constexpr std::uint32_t kWedgeColour = 0x30C9EF;
constexpr int kCircleTicks = 30, kCircleFadePause = 12;
constexpr double kExitFromRight = 60, kExitY = 540;
constexpr std::string_view kArcheryTip =
    "To fire arrows, just drag your finger along and release it. The further the blue circle is away from you, the "
    "further the arrow will go.";

// Gives null when there is no root or its top layer is of another class, so callers test the
// result and go without particles.
PDParticleLayer* topLayer(const std::shared_ptr<MenuRoot>& root) {
    return root ? dynamic_cast<PDParticleLayer*>(root->topParticleLayer()) : nullptr;
}

}  // namespace

void ArcheryMenu::setupScreen() {
    fadeIn("fade");
    drawScreen();
}

// Builds the scene from back to front. The landscape must exist before addCharacters, which places
// the figures by its points, and before beginGame, which measures the distance to the apple.
// Missing artwork for the background or the aim circle is logged and the contest goes on without
// it.
void ArcheryMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    try {
        DrawnClip bg = DrawnClip::make("ArcheryImage");
        screenBG = Assets::convertToImage(bg, section, "screenImage");
        screenBG->setName("screenBG");
        scaleBackground(*screenBG);
        screenBG->setTouchable(true);
        addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line(std::string("ArcheryMenu: no background (") + e.what() + ")");
    }

    wilderness = std::make_shared<Wilderness>();
    // Measured while the landscape is still empty of figures and arrows; moveCamera takes its
    // scrolling limit from this width.
    wildernessWidth = static_cast<int>(wilderness->getBounds(wilderness.get()).width);
    wilderness->setX(0);
    addChild(wilderness);

    addCharacters();
    cameraPoint = {0, 0};
    scrollMiddlePoint = {0, 0};
    bullets.clear();

    try {
        DrawnClip circle = DrawnClip::make("AimCircleMC");
        aimCircle = Assets::convertToImage(circle, section, "aimCircleMC");
        const Rectangle b = aimCircle->bounds();
        // Moves the pivot to the middle of the picture, so that it sits centred under the finger
        // and scales about its centre. With pivot and x at 0 and bounds from -30 to 50, the new
        // pivot is 0 + 40 - 30 = 10.
        aimCircle->setPivotX(aimCircle->pivotX() + b.width / 2 - (aimCircle->x() - b.x));
        aimCircle->setPivotY(aimCircle->pivotY() + b.height / 2 - (aimCircle->y() - b.y));
        aimCircle->setName("aimCircle");
    } catch (const std::exception& e) {
        Trace::line(std::string("ArcheryMenu: no aim circle (") + e.what() + ")");
    }
    // Only created here; it joins the display list when an aim begins.
    aimLine = std::make_shared<Polygon>();
    aimLine->setName("aimLine");
    aimLine->setTouchable(false);

    overlayArcheryPanel = std::make_shared<OverlayArcheryPanel>();
    addChild(overlayArcheryPanel);

    // One trail emitter serves all arrows: it stays stopped until a launch and follows the arrow
    // being tracked. It is held weakly, so later uses lock it first.
    if (auto* layer = topLayer(root())) {
        if (auto trail = layer->addParticle(kParticlePicture, 400, 300, PEXParticles::ARROW_TRAIL)) {
            trail->stop();
            bulletParticle = trail;
        }
    }

    beginGame();

    // The listeners hold the screen weakly, because a shared pointer stored in the screen's own
    // listeners would keep it alive for good.
    std::weak_ptr<ArcheryMenu> weak = weakSelfAs<ArcheryMenu>();
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto m = weak.lock(); m && !m->tornDown()) m->onEnterFrame();
        },
        weak);
    addEventListener(
        TouchEvent::TOUCH,
        [weak](Event& e) {
            auto m = weak.lock();
            if (const TouchEvent* te = e.asTouchEvent(); m && te && !m->tornDown()) m->onTouch(*te);
        },
        weak);

    if (auto s = context().sounds.lock()) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("ArcheryTheme", 1, 999);
    }
}

// Takes both contestants from the global records and stands their figures in the landscape. A
// missing opponent, or one that is the hero's own record, is replaced by a generated knight who is
// given a bow and stored globally. A missing hero merely leaves his figure out, so later code has
// to allow for a null hero record and figure.
void ArcheryMenu::addCharacters() {
    heroCharacterObject = GlobalVars::myCharacterObject;
    villainCharacterObject = GlobalVars::villainCharacterObject;
    if (!villainCharacterObject || (heroCharacterObject && villainCharacterObject == heroCharacterObject)) {
        Trace::line("ArcheryMenu: no opponent at the range; a knight is generated");
        villainCharacterObject = CharacterObject::create(false, "", 1, true);
        if (villainCharacterObject->bow <= 0) villainCharacterObject->bow = 1;
        villainCharacterObject->equippedWeapon = "bow";
        villainCharacterObject->weapon = villainCharacterObject->bow;
        GlobalVars::villainCharacterObject = villainCharacterObject;
    }
    // When the hero stands to the right of the apple, both figures are flipped to face left.
    const bool mirror = wilderness->heroPoint.x > wilderness->targetPoint.x;
    auto stand = [this, mirror](const std::shared_ptr<CharacterObject>& record, double x, double y) {
        record->busy = true;
        auto figure = Character::make<Archer>(record);
        figure->setPosition(x, y);
        // Inserts the figure beneath the landscape's three topmost children. The second figure
        // goes in one place higher than the first, as the count has grown by one; max keeps the
        // index valid when there are fewer than three children.
        wilderness->addChildAt(figure, std::max(0, wilderness->numChildren() - 3));
        if (mirror) figure->setScaleX(-std::fabs(figure->scaleX()));
        return figure;
    };
    if (heroCharacterObject)
        heroCharacter = stand(heroCharacterObject, wilderness->heroPoint.x, wilderness->heroPoint.y);
    else Trace::line("ArcheryMenu: no knight at the range; no figure for him");
    villainCharacter = stand(villainCharacterObject, wilderness->villainPoint.x, wilderness->heroPoint.y);
}

// heroTurn starts false because switchTurns flips it, which gives the hero the first shot. Until
// the timer fires, the camera heads for the apple.
void ArcheryMenu::beginGame() {
    heroTurn = false;
    cameraTrack = "target";
    std::weak_ptr<ArcheryMenu> weak = weakSelfAs<ArcheryMenu>();
    t1 = timers.setTimeout(kStartMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->switchTurns();
    });
    addAppleIndicator();
}

// Where a contestant stands, in landscape coordinates. Without a figure it falls back on the spot
// addCharacters would have used, so the camera and the opponent's aim still have a point to work
// from.
Point ArcheryMenu::figurePoint(bool hero) const {
    const auto& figure = hero ? heroCharacter : villainCharacter;
    if (figure) return {figure->x(), figure->y()};
    return hero ? wilderness->heroPoint : Point{wilderness->villainPoint.x, wilderness->heroPoint.y};
}

// Shows how far the hero stands from the apple. The distance is a number drawn into the picture,
// so an earlier indicator and its texture are dropped first; otherwise the old number could be
// reused.
void ArcheryMenu::addAppleIndicator() {
    if (appleIndicator) {
        takeOff(appleIndicator);
        TexturePack::deleteTexturePack(section, "appleIndicator");
    }
    const Point hero = figurePoint(true);
    const Point& apple = wilderness->targetPoint;
    // The pixel distance loses its fraction before it is converted to metres for the label.
    const double d = std::trunc(snippets::findDistance(hero.x, hero.y, apple.x, apple.y));
    // Frame 1 serves an apple to the left of the hero or level with him, frame 2 one to his right.
    const int frame = hero.x >= apple.x ? 1 : 2;
    try {
        DrawnClip clip = DrawnClip::make("AppleIndicatorMC");
        clip.gotoAndStop(frame);
        writeText(clip, "appleDistText", ArcheryRules::numberText(ArcheryRules::metres(d)) + " m");
        appleIndicator = Assets::convertToImage(clip, section, "appleIndicator", frame, frame);
    } catch (const std::exception& e) {
        Trace::line(std::string("ArcheryMenu: no apple indicator (") + e.what() + ")");
        return;
    }
    const Rectangle b = appleIndicator->bounds();
    appleIndicator->setPivotX(appleIndicator->pivotX() + b.width / 2 - (appleIndicator->x() - b.x));
    appleIndicator->setPivotY(appleIndicator->pivotY() + b.height / 2 - (appleIndicator->y() - b.y));
    appleIndicator->setName("appleIndicator");
    appleIndicator->setPosition(kIndicatorX, kIndicatorY);
    addChild(appleIndicator);
}

// Accepts a missing figure, which is how the contest runs without a hero.
void ArcheryMenu::animate(const std::shared_ptr<Archer>& who, const std::string& anim, int eye, int mouth) {
    if (who) who->animate(anim, false, eye, mouth);
}

void ArcheryMenu::playSound(const std::string& id) {
    if (auto s = context().sounds.lock()) s->playSound(id);
}

// Ends the running turn and starts the next, or ends the contest. It is reached from the opening
// delay, after a landing and from scripts, so it cancels any pending t1 itself; otherwise an
// earlier delay could switch the turn a second time.
void ArcheryMenu::switchTurns() {
    if (tornDown()) return;
    doProTip(ProTips::ABOUT_ARCHERY, std::string(kArcheryTip), 1, 999, GlobalVars::stageW + 300,
             GlobalVars::stageH + 300);
    // Allows the next shot, since fireBullet refuses to act while this is set.
    isFiring = false;
    timers.cancel(t1);
    t1 = 0;
    const std::string heroName = heroCharacterObject ? heroCharacterObject->characterName : std::string();
    overlayArcheryPanel->updateOverlay(heroName, heroArrowsLeft, heroClosestArrowDistance,
                                       villainCharacterObject->characterName, villainArrowsLeft,
                                       villainClosestArrowDistance);
    // Tested before the turn flips, and on the opponent's arrows alone because he shoots second.
    // With one arrow left each, the hero's shot leaves 0 and 1 and play goes on; the opponent's
    // then leaves 0 and 0 and the contest ends. A bullseye sets both counts to 0 and so ends it at
    // once, whoever shot.
    if (villainArrowsLeft <= 0) {
        showEndArchery(ArcheryRules::victory(heroClosestArrowDistance, villainClosestArrowDistance, bullseyeBy));
        return;
    }
    overlayArcheryPanel->setVisible(true);
    heroTurn = !heroTurn;
    if (heroTurn) {
        // Rounds are counted on the hero's turns, so the opponent's reply belongs to the same
        // round.
        ++turn;
        animate(heroCharacter, "Standing", Eyes::SUSPICIOUS, Mouth::NORMAL);
        if (turn >= 2) {
            // The eye is drawn in a statement of its own because C++ leaves the order in which
            // arguments are evaluated open; this way it is drawn before the mouth.
            const int eye = Eyes::getRandomEye();
            animate(villainCharacter, "Standing", eye, Mouth::getRandomMouth());
        }
        cameraTrack = "hero";
        const auto caption = ArcheryRules::roundCaption(turn, heroClosestArrowDistance, villainClosestArrowDistance);
        // The last round's caption may still be on screen, so it is removed before the new one is
        // shown.
        if (giantText) giantText->killMe();
        giantText = GiantTextAnim::create(caption.first, caption.second, section);
        addChild(giantText);
    } else {
        const int eye = Eyes::getRandomEye();
        animate(villainCharacter, "Standing", eye, Mouth::getRandomMouth());
        animate(heroCharacter, "Standing", Eyes::SUSPICIOUS, Mouth::FROWN);
        cameraTrack = "villain";
        std::weak_ptr<ArcheryMenu> weak = weakSelfAs<ArcheryMenu>();
        // The opponent's shot waits in t1 as well, so a switch of turns or the teardown cancels it
        // before he aims.
        t1 = timers.setTimeout(kOpponentAimMs, [weak] {
            if (auto m = weak.lock(); m && !m->tornDown()) m->aimBullet(false);
        });
    }
}

// Turns a drag into a shot while the camera is on the hero, which shuts out the opponent's turn
// and an arrow's flight. Movement is handled before release, so the pull uses the finger's last
// reported place. A move of two or more fingers leaves the aim where it was.
void ArcheryMenu::onTouch(const TouchEvent& e) {
    if (cameraTrack != "hero" || leaving()) return;
    if (const Touch* t = e.getTouch(this, TouchPhase::Began)) {
        addAimCircle(static_cast<int>(t->globalX()), static_cast<int>(t->globalY()));
    }
    const auto moving = e.getTouches(this, TouchPhase::Moved);
    if (moving.size() == 1)
        updateAnimCircle(static_cast<int>(moving[0]->globalX()), static_cast<int>(moving[0]->globalY()));
    if (e.getTouch(this, TouchPhase::Ended)) {
        hideAnimCircle();
        aimBullet(true);
    }
}

void ArcheryMenu::addAimCircle(int x, int y) {
    addChild(aimLine);
    if (aimCircle) {
        aimCircle->setPosition(x, y);
        addChild(aimCircle);
        // The fade-out from an earlier release may still be running and would work against the
        // fade-in started here. The circle then shrinks from scale 3 to 1.5 while it appears.
        BTween::removeTargetFromCue(aimCircle);
        aimCircle->setAlpha(0);
        aimCircle->setScale(3);
        auto t = BTween::create(aimCircle, kCircleTicks, BTween::EASE_IN);
        t->fadeTo(1);
        t->animate("scaleX", 1.5);
        t->animate("scaleY", 1.5);
        t->start();
    }
    updateAnimCircle(x, y);
}

// Redraws the wedge from the finger to the shooter. With the finger at (300, 400) and the shooter
// at (400, 300), its corners are (300, 360), (400, 260), (300, 440) and (300, 400): 80 pixels tall
// at the finger, narrowing to a point 40 above the shooter's.
void ArcheryMenu::updateAnimCircle(int x, int y) {
    if (aimCircle) aimCircle->setPosition(x, y);
    aimLine->clear();
    const Point& s = scrollMiddlePoint;
    aimLine->addVertex(x, y - kWedgeHalf, kWedgeColour);
    aimLine->addVertex(s.x, s.y - kWedgeHalf, kWedgeColour);
    aimLine->addVertex(x, y + kWedgeHalf, kWedgeColour);
    aimLine->addVertex(x, y, kWedgeColour);
    addChild(aimLine);
}

// The circle fades where it is and keeps its position, which aimBullet reads right after this on
// release.
void ArcheryMenu::hideAnimCircle() {
    aimLine->removeFromParent();
    if (aimCircle) {
        BTween::removeTargetFromCue(aimCircle);
        auto t = BTween::create(aimCircle, kCircleTicks, BTween::EASE_OUT, kCircleFadePause);
        t->fadeTo(0);
        t->start();
    }
}

// Works out the pull and fires. The hero's pull runs from the circle back to his place on screen,
// as with a drawn bow: a circle at (300, 350) and a hero at (400, 300) give (100, -50), to the
// right and upwards. Without a circle the pull is zero. The opponent's comes from the rules, given
// both positions and his remaining arrows.
void ArcheryMenu::aimBullet(bool isHero) {
    if (tornDown()) return;
    if (isHero) {
        const double cx = aimCircle ? aimCircle->x() : scrollMiddlePoint.x;
        const double cy = aimCircle ? aimCircle->y() : scrollMiddlePoint.y;
        fireBullet(scrollMiddlePoint.x - cx, scrollMiddlePoint.y - cy, true);
        return;
    }
    const Point me = figurePoint(false);
    const ArcheryPull pull = ArcheryRules::opponentAim(wilderness->targetPoint.x, me.x, villainArrowsLeft);
    fireBullet(pull.dx, pull.dy, false);
}

// Starts the draw of the bow and looses the arrow after kLaunchMs. isFiring is set at once and
// cleared by switchTurns, so another release during the draw, the flight or the pause after
// landing does nothing. The pull is copied into the timer and later finger movement cannot change
// it.
void ArcheryMenu::fireBullet(double dx, double dy, bool isHero) {
    if (isFiring) return;
    isFiring = true;
    const int eye = Eyes::getRandomEye();
    animate(isHero ? heroCharacter : villainCharacter, "AttackArrow", eye, Mouth::getRandomMouth());
    std::weak_ptr<ArcheryMenu> weak = weakSelfAs<ArcheryMenu>();
    timers.setTimeout(kLaunchMs, [weak, dx, dy, isHero] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->continueFireBullet(dx, dy, isHero);
    });
}

// Spends an arrow and puts it in flight. It starts from cameraPoint, so the camera must still be
// on the shooter, which holds in a normal turn because cameraTrack changes to the arrow only at
// the end of this method.
void ArcheryMenu::continueFireBullet(double dx, double dy, bool isHero) {
    ++totalBullets;
    if (isHero) --heroArrowsLeft;
    else --villainArrowsLeft;
    // Screen y grows downwards, so subtracting lifts the start above the shooter's own point.
    ArrowFlight arrow = ArcheryRules::launch({dx, dy}, cameraPoint.x, cameraPoint.y - ArcheryRules::kLaunchAbove);
    const int frame = isHero ? 1 : 2;
    try {
        DrawnClip clip = DrawnClip::make("BulletMC");
        clip.gotoAndStop(frame);
        bullet = Assets::convertToImage(clip, section, "bullet" + std::to_string(frame), frame, frame);
    } catch (const std::exception& e) {
        Trace::line(std::string("ArcheryMenu: no arrow picture (") + e.what() + ")");
        // An empty image stands in for the missing picture, so the flight, the camera and the
        // landing work as usual.
        bullet = std::make_shared<Image>(nullptr);
    }
    bullet->setScale(kBulletScale);
    // An arrow setting off to the left is mirrored.
    if (arrow.vx < 0) bullet->setScaleX(-kBulletScale);
    bullet->setPosition(arrow.x, arrow.y);
    bullet->setName("bullet" + std::to_string(totalBullets));
    bullets.emplace_back(arrow, bullet);
    wilderness->addChild(bullet);
    // The index stays valid because landed arrows remain in the list, merely disabled, until the
    // screen is emptied.
    bulletToTrack = static_cast<int>(bullets.size()) - 1;
    if (auto trail = bulletParticle.lock()) {
        trail->setMaxNumParticles(static_cast<int>(kTrailLimit));
        trail->setEmissionRate(kTrailRate);
        trail->start();
    }
    cameraTrack = "bullet";
    playSound("fireArrow_2");
}

void ArcheryMenu::addMiniText(double metres, int x, int y) {
    auto text = MiniText::create(Value(metres), x, y, MiniText::DISTANCE_STYLE);
    if (text) wilderness->addChild(text);
}

// Advances the contest by one frame. The camera moves first, so it follows where the arrow was
// after the previous frame, and the burst below is placed by that same position.
void ArcheryMenu::onEnterFrame() {
    moveCamera();
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        ArrowFlight& a = bullets[i].first;
        if (a.disabled) continue;
        const auto& image = bullets[i].second;
        ArcheryRules::step(a);
        image->setRotation(ArcheryRules::rotation(a.vx, a.vy));
        image->setPosition(a.x, a.y);
        // The floor stops an arrow at any age, while obstacles count only once its life is above
        // 1, which spares it a collision right at the start.
        bool landed = a.y >= ArcheryRules::kFloorY || (a.life > 1 && wilderness->getCollision({a.x, a.y}));
        const Point& apple = wilderness->targetPoint;
        distTarg = snippets::findDistance(a.x, a.y, apple.x, apple.y);
        // Tested even if the arrow has just landed, so an arrow that hits the ground or an
        // obstacle within the apple's radius is still a bullseye.
        if (distTarg < ArcheryRules::kAppleRadius) {
            playSound("hitBow_1");
            if (auto* layer = topLayer(root()))
                layer->addParticle(kParticlePicture, scrollMiddlePoint.x, scrollMiddlePoint.y,
                                   PEXParticles::BIG_EXPLOSION, kBurstSeconds);
            // Sets the picture at the apple with a small random shift; the flight data keep the
            // true position.
            image->setX(apple.x + snippets::randomBetween(-3, 3));
            // With no arrows left on either side, the switchTurns that follows this landing ends
            // the contest.
            heroArrowsLeft = 0;
            villainArrowsLeft = 0;
            bullseye = true;
            // The turn has not flipped yet, so heroTurn still tells whose arrow this is.
            bullseyeBy = heroTurn ? ArcheryRules::Hit::Hero : ArcheryRules::Hit::Villain;
            landed = true;
        }
        if (landed) landArrow(i);
    }
}

// Settles an arrow that has come to rest: records its distance for the shooter, stops the trail
// and schedules the next turn. It must run before the turn flips, since heroTurn chooses whose
// best distance is updated.
void ArcheryMenu::landArrow(std::size_t index) {
    ArrowFlight& a = bullets[index].first;
    const auto image = bullets[index].second;
    if (!bullseye) playSound("hitBow_2");
    // onEnterFrame left this in pixels. It is converted in place, so the best distance, the
    // floating text and the script field all get metres.
    distTarg = ArcheryRules::metres(distTarg);
    double& best = heroTurn ? heroClosestArrowDistance : villainClosestArrowDistance;
    if (distTarg <= best) best = distTarg;
    addMiniText(distTarg, static_cast<int>(a.x), static_cast<int>(a.y));
    if (auto trail = bulletParticle.lock()) trail->stop();
    // onEnterFrame skips disabled arrows; without this the arrow would land again on the next
    // frame.
    a.disabled = true;
    if (!bullseye) {
        // A missed arrow is moved down among the landscape's children, whereas one in the apple
        // stays in front.
        wilderness->setChildIndex(image.get(), std::max(0, wilderness->numChildren() - 4));
        if (auto* layer = topLayer(root()))
            layer->addSpecialFX(SpecialFX::MISS_CLOUD, static_cast<int>(a.x + wilderness->x()), static_cast<int>(a.y));
    }
    // With nothing to track, cameraPoint keeps its last value and the view goes on easing towards
    // the landing place.
    cameraTrack = "none";
    std::weak_ptr<ArcheryMenu> weak = weakSelfAs<ArcheryMenu>();
    t1 = timers.setTimeout(kLandedMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->switchTurns();
    });
    bulletToTrack = -1;
}

// Picks the tracked point, converts it to screen coordinates and scrolls the landscape sideways by
// a fraction of what is missing. Other methods steer it through cameraTrack, and they rely on
// cameraPoint (landscape) and scrollMiddlePoint (screen) for launching, aiming and effects. Height
// is never scrolled.
void ArcheryMenu::moveCamera() {
    // The opening look at the apple and the first pan back to the hero go at a quarter of the
    // usual speed.
    scrollSpeed = (cameraTrack == "target" || (cameraTrack == "hero" && turn == 1)) ? 0.025 : 0.1;
    if (cameraTrack == "target") cameraPoint = wilderness->targetPoint;
    else if (cameraTrack == "hero") cameraPoint = figurePoint(true);
    else if (cameraTrack == "villain") cameraPoint = figurePoint(false);
    else if (cameraTrack == "bullet" && bulletToTrack >= 0 &&
             static_cast<std::size_t>(bulletToTrack) < bullets.size()) {
        const auto& image = bullets[static_cast<std::size_t>(bulletToTrack)].second;
        cameraPoint = {image->x(), image->y()};
    }
    scrollMiddlePoint = {cameraPoint.x + wilderness->x(), cameraPoint.y + wilderness->y()};
    if (cameraTrack == "bullet" && bulletToTrack >= 0) {
        if (auto trail = bulletParticle.lock()) {
            trail->setEmitterPosition(scrollMiddlePoint.x, scrollMiddlePoint.y);
            const auto& image = bullets[static_cast<std::size_t>(bulletToTrack)].second;
            // The image's rotation is in radians and turns the other way from the emitter's angle,
            // which is in degrees: π/6 becomes -30.
            trail->setEmitAngle(-image->rotation() * 180.0 / std::numbers::pi);
        }
    }
    // The gap closes by a share per frame, so the movement slows as it nears its goal. At speed
    // 0.1, with the landscape at 0 and the point at 1000, x becomes (400 - 1000) × 0.1 = -60, and
    // on the next frame -60 - 54 = -114.
    double x = wilderness->x() + (kCentreX - scrollMiddlePoint.x) * scrollSpeed;
    // A landscape 3000 wide scrolls between -2000 and 0. std::clamp needs its lower bound not to
    // exceed the upper, so the width must be at least 1000.
    x = std::clamp(x, -(wildernessWidth - kCameraMargin), 0.0);
    wilderness->setX(x);
}

// Settles the contest once: builds the result, poses the winner, updates the hero's tallies and
// stars, and shows the panel. The figures and records are used only where they exist; without a
// hero record the result is worked out for level 1 and nothing is credited.
void ArcheryMenu::showEndArchery(bool won) {
    victory = won;
    const int level = heroCharacterObject ? heroCharacterObject->characterLevel : 1;
    // The bullseye's words, star and counter belong to the side whose arrow hit the apple.
    const bool hitByWinner = bullseye && ((won && bullseyeBy == ArcheryRules::Hit::Hero) ||
                                          (!won && bullseyeBy == ArcheryRules::Hit::Villain));
    result = ArcheryRules::result(won, hitByWinner, heroClosestArrowDistance, villainClosestArrowDistance,
                                  villainCharacterObject->characterName, level);
    auto award = [this](const Achievements::Entry& e) { doAchievement(e); };
    if (won) {
        animate(heroCharacter, "Spare", Eyes::NORMAL, Mouth::BIG_SMILE);
        if (heroCharacterObject) ArcheryRules::tally(*heroCharacterObject, true, hitByWinner, award);
    } else {
        if (heroCharacterObject) ArcheryRules::tally(*heroCharacterObject, false, hitByWinner, award);
        animate(villainCharacter, "Spare", Eyes::NORMAL, Mouth::BIG_SMILE);
    }
    if (heroCharacterObject) heroCharacterObject->addStars(result.stars);
    endAdventurePanel = std::make_shared<EndAdventurePanel>(won, result.heading, result.text, false);
    addChild(endAdventurePanel);
    overlayArcheryPanel->setVisible(false);
    std::weak_ptr<ArcheryMenu> weak = weakSelfAs<ArcheryMenu>();
    // The exit button comes after a pause, so the result is seen before the player can leave by
    // it.
    t1 = timers.setTimeout(kPromptMs, [weak] {
        if (auto m = weak.lock(); m && !m->tornDown()) m->showEndArcheryPrompt();
    });
}

// An earlier button is taken off first, so a repeated call leaves just one. Its name is what
// clickHandler compares.
void ArcheryMenu::showEndArcheryPrompt() {
    takeOff(buttonExit);
    buttonExit = DuzarButton::create(std::string(ButtonName::EXIT), "DONE", clickHandlerFn(), 1);
    buttonExit->setName(std::string(ButtonName::EXIT));
    buttonExit->setY(kExitY);
    pinToRightEdge(buttonExit, kExitFromRight);
    addChild(buttonExit);
}

void ArcheryMenu::activateButtons() {
    deactivateButtons();
    activateCharSheetButton();
}

void ArcheryMenu::deactivateButtons() {
    removeTextfields();
    takeOff(buttonExit);
}

// Buttons are told apart by the name of the touched object. Touches are dropped once the screen is
// leaving, so a second tap cannot start the journey to town again.
void ArcheryMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving() || isFaceDimmed(touch)) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == ButtonName::EXIT) endArchery();
}

// Puts both contestants back on their backup weapons and leaves for the town. Scripts can call it
// too, so it does not depend on the contest having finished; a missing hero record is skipped.
void ArcheryMenu::endArchery() {
    for (const auto& record : {heroCharacterObject, villainCharacterObject}) {
        if (!record) continue;
        record->switchToBackupWeapon();
        // Leaving the range ends the archery: a figure built later takes the bow up only when
        // the battle type asks for it again.
        record->battleType = std::string(BattleTypes::COMBAT);
    }
    navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::ARCHERY_MENU));
}

// Undoes what drawScreen and the turns built. The timer goes first so that no step fires into a
// half-emptied screen. Figures and arrows go before the landscape that contains them, and the
// textures go last, after the pictures drawn from them.
void ArcheryMenu::removeAssets() {
    timers.cancel(t1);
    t1 = 0;
    if (giantText) giantText->killMe();
    giantText.reset();
    if (endAdventurePanel) endAdventurePanel->killMe();
    endAdventurePanel.reset();
    if (overlayArcheryPanel) overlayArcheryPanel->killMe();
    overlayArcheryPanel.reset();
    // The loop takes the members' addresses, so reset empties the members themselves and not
    // copies.
    for (auto* figure : {&heroCharacter, &villainCharacter}) {
        if (*figure) (*figure)->killMe();
        figure->reset();
    }
    // addCharacters marked the records busy. They outlive this screen, so the mark is lifted here.
    if (heroCharacterObject) heroCharacterObject->busy = false;
    if (villainCharacterObject) villainCharacterObject->busy = false;
    // onEnterFrame uses the landscape without a null test, so it must stop before the landscape is
    // released.
    removeEventListeners(Event::ENTER_FRAME);
    if (aimCircle) BTween::removeTargetFromCue(aimCircle);
    takeOff(aimCircle);
    takeOff(aimLine);
    takeOff(appleIndicator);
    bullets.clear();
    bullet.reset();
    if (wilderness) wilderness->killMe();
    wilderness.reset();
    TexturePack::deleteTexturePack(kPool);
}

// Names what scripts and inspection can read, after the base menu's own names. A name added here
// needs its branch in getField, or the lookup falls through to the base class.
std::vector<std::string> ArcheryMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"cameraTrack",
                               "bulletToTrack",
                               "gravity",
                               "heroTurn",
                               "turn",
                               "heroArrowsLeft",
                               "villainArrowsLeft",
                               "heroClosestArrowDistance",
                               "villainClosestArrowDistance",
                               "bullseye",
                               "isFiring",
                               "totalBullets",
                               "distTarg",
                               "victory",
                               "scrollSpeed",
                               "wildernessWidth",
                               "wildernessX",
                               "arrows",
                               "cameraPoint",
                               "scrollMiddlePoint",
                               "wilderness",
                               "overlayArcheryPanel",
                               "endAdventurePanel",
                               "appleIndicator",
                               "aimCircle",
                               "buttonExit",
                               "giantText",
                               "roundGold",
                               "roundSilver",
                               "resultHeading",
                               "resultText",
                               "resultStars"});
    return names;
}

// Reads a field by name, handing unknown names to the base menu. Several are derived rather than
// stored: wildernessX is 0 without a landscape, and the round captions are empty strings without a
// giant text.
std::optional<Value> ArcheryMenu::getField(std::string_view name) const {
    // A display object that is missing or already disposed is reported as null, so a script does
    // not get hold of a dead one.
    auto ref = [](const std::shared_ptr<DisplayObject>& o) {
        return o && !o->isDisposed() ? Value(std::static_pointer_cast<ValueObject>(o)) : Value::null();
    };
    auto point = [](const Point& p) {
        Value v = Value::object();
        v.set("x", Value(p.x));
        v.set("y", Value(p.y));
        return v;
    };
    if (name == "cameraTrack") return Value(cameraTrack);
    if (name == "bulletToTrack") return Value(bulletToTrack);
    if (name == "gravity") return Value(gravity);
    if (name == "heroTurn") return Value(heroTurn);
    if (name == "turn") return Value(turn);
    if (name == "heroArrowsLeft") return Value(heroArrowsLeft);
    if (name == "villainArrowsLeft") return Value(villainArrowsLeft);
    if (name == "heroClosestArrowDistance") return Value(heroClosestArrowDistance);
    if (name == "villainClosestArrowDistance") return Value(villainClosestArrowDistance);
    if (name == "bullseye") return Value(bullseye);
    if (name == "isFiring") return Value(isFiring);
    if (name == "totalBullets") return Value(totalBullets);
    if (name == "distTarg") return Value(distTarg);
    if (name == "victory") return Value(victory);
    if (name == "scrollSpeed") return Value(scrollSpeed);
    if (name == "wildernessWidth") return Value(wildernessWidth);
    if (name == "wildernessX") return Value(wilderness ? wilderness->x() : 0.0);
    if (name == "cameraPoint") return point(cameraPoint);
    if (name == "scrollMiddlePoint") return point(scrollMiddlePoint);
    // Builds a fresh list on each read, landed arrows included, so changing it does not affect the
    // arrows in flight.
    if (name == "arrows") {
        Value list = Value::array();
        for (const auto& [a, image] : bullets) {
            Value v = Value::object();
            v.set("x", Value(a.x));
            v.set("y", Value(a.y));
            v.set("vx", Value(a.vx));
            v.set("vy", Value(a.vy));
            v.set("life", Value(a.life));
            v.set("disabled", Value(a.disabled));
            v.set("name", Value(image ? image->name() : std::string()));
            list.push(v);
        }
        return list;
    }
    if (name == "wilderness") return ref(wilderness);
    if (name == "overlayArcheryPanel") return ref(overlayArcheryPanel);
    if (name == "endAdventurePanel") return ref(endAdventurePanel);
    if (name == "appleIndicator") return ref(appleIndicator);
    if (name == "aimCircle") return ref(aimCircle);
    if (name == "buttonExit") return ref(buttonExit);
    if (name == "giantText") return ref(giantText);
    if (name == "roundGold") return Value(giantText ? giantText->gText() : std::string());
    if (name == "roundSilver") return Value(giantText ? giantText->sText() : std::string());
    if (name == "resultHeading") return Value(result.heading);
    if (name == "resultText") return Value(result.text);
    if (name == "resultStars") return Value(result.stars);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(ArcheryMenu)
