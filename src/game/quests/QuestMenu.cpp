/*
 * Runs the screen on which a quest starts, either by the player's choice or as a sentence for
 * theft. setupScreen draws the picture and announces the case, then a timer leads to offerQuest
 * or, for a caught knight, straight to createQuest. createQuest picks the quest, opens its
 * dialogue and moves the clock on. The knight's caughtStealing flag picks the branch in several
 * methods, so it must stay set until createQuest has read it. questStarted_ lets the quest begin
 * once per screen.
 */
#include "game/quests/QuestMenu.h"

#include <algorithm>
#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/menu/TakeOff.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/MenuRoot.h"
#include "game/quests/QuestOfferRules.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/GiantTextAnim.h"
#include "platform/base/Trace.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {

// drawScreen makes this the section and removeAssets deletes the pool by the same name, so both
// must use this constant.
constexpr std::string_view kPool = "questMenu";
constexpr double kOfferX = 400, kOfferY = 620;
constexpr int kOfferFadeTicks = 60, kOfferPauseTicks = 60, kOfferOutTicks = 120;
constexpr double kButtonFromY = 900, kAcceptY = 450, kDeclineY = 520;
// The accept button waits 120 ticks, which is the panel's pause of 60 plus its fade of 60, so it
// starts to rise as the panel is fully shown. The decline button follows 30 ticks later.
constexpr int kButtonTicks = 180, kAcceptPause = 120, kDeclinePause = 150;
constexpr int kLeavesPicture = 24;
constexpr double kLeavesY = 300, kLeavesSeconds = 3;
constexpr double kBackFromRight = 160, kBackY = 540;

}  // namespace

void QuestMenu::setupScreen() {
    fadeIn("fade", 30, 0);
    // This comes before the giant text is made, because drawScreen sets the section that is passed
    // to GiantTextAnim::create.
    drawScreen();
    deactivateCharSheetButton();
    const auto knight = GlobalVars::myCharacterObject;
    const bool jail = knight && knight->caughtStealing;
    // The timer callbacks hold the screen weakly, so a pending timer does not keep a closed screen
    // alive and does nothing once it is gone.
    std::weak_ptr<QuestMenu> weak = weakSelfAs<QuestMenu>();
    if (jail) {
        giantText = GiantTextAnim::create("Caught", "Stealing!", section, true);
        timers.setTimeout(kStartDelayMs, [weak] {
            if (auto m = weak.lock()) m->createQuest();
        });
    } else {
        if (auto s = context().sounds.lock()) {
            s->stopAllSounds();
            if (GlobalVars::musicOn) s->playSound("strings");
        }
        giantText = GiantTextAnim::create("Quest", "Time!", section, true);
        timers.setTimeout(kStartDelayMs, [weak] {
            if (auto m = weak.lock()) m->offerQuest();
        });
    }
    addChild(giantText);
}

void QuestMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    const auto knight = GlobalVars::myCharacterObject;
    const bool jail = knight && knight->caughtStealing;
    const int hour = knight ? knight->currentHour : tomeOfTime::currentHour;
    // The picture's frame follows the hour, held to frames 1 to 23: hour 0 shows frame 1 and hour
    // 24 shows frame 23.
    const int frame = std::clamp(hour, 1, 23);
    try {
        DrawnClip clip = DrawnClip::make(jail ? "DungeonStealingImage" : "QuestImage");
        screenBG = Assets::convertToImage(clip, section, jail ? "dungeonStealingImage" : "questImage", frame, frame);
    } catch (const std::exception& e) {
        // A missing picture is only traced. The screen then goes on without a background, and the
        // announcement and quest still follow.
        Trace::line(std::string("QuestMenu: no background (") + e.what() + ")");
        return;
    }
    screenBG->setName("screenBG");
    if (jail) screenBG->setPosition(0, 0);
    else scaleBackground(*screenBG);
    addChildAt(screenBG, 0);
}

// Shows the invitation with its two buttons. The timer may fire after the player has left or a
// quest has begun, hence the guard. If the panel cannot be made, the buttons are still placed, so
// the player is not left without a choice.
void QuestMenu::offerQuest() {
    if (tornDown() || leaving() || questStarted_) return;
    deactivateButtons();
    try {
        DrawnClip clip = DrawnClip::make("OfferQuestMC");
        writeText(clip, "offerText", tomeOfKnowledge::getOfferQuestInfo());
        offerQuestImage = Assets::convertToImage(clip, section, "offerQuestMC");
    } catch (const std::exception& e) {
        Trace::line(std::string("QuestMenu: no invitation panel (") + e.what() + ")");
    }
    if (offerQuestImage) {
        // The pivot goes to the middle of the panel's bottom edge.
        const Rectangle b = offerQuestImage->bounds();
        // The difference between the bounds and the position is the panel's offset from its own
        // origin. For an unscaled panel of 300 by 200 with no offset and a zero pivot, the pivot
        // becomes (150, 200), so at (400, 620) it spans x 250 to 550 and y 420 to 620.
        offerQuestImage->setPivotX(offerQuestImage->pivotX() + (b.x - offerQuestImage->x()) + b.width / 2);
        offerQuestImage->setPivotY(offerQuestImage->pivotY() + (b.y - offerQuestImage->y()) + b.height);
        offerQuestImage->setName("offerQuestImage");
        offerQuestImage->setPosition(kOfferX, kOfferY);
        offerQuestImage->setAlpha(0);
        addChild(offerQuestImage);
        auto t = BTween::create(offerQuestImage, kOfferFadeTicks, BTween::EASE_IN, kOfferPauseTicks);
        t->fadeTo(1);
        t->start();
    }
    // Takes the member by reference, so the new button is stored where deactivateButtons and
    // getField look for it. The button is created before it is positioned because its width is
    // needed to centre it on x 400.
    auto place = [this](std::shared_ptr<DuzarButton>& b, const char* name, const char* text, double toY, int pause) {
        b = DuzarButton::create(name, text, clickHandlerFn(), DuzarButton::RECTANGLE);
        b->setPosition(kOfferX - b->width() / 2, kButtonFromY);
        addChild(b);
        auto t = BTween::create(b, kButtonTicks, BTween::EASE_OUT_ELASTIC, pause);
        t->animate("y", toY);
        t->start();
    };
    place(buttonAccept, "buttonAccept", "Go on a quest", kAcceptY, kAcceptPause);
    place(buttonDecline, "buttonDecline", "Return to town", kDeclineY, kDeclinePause);
    if (auto home = root()) {
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer()))
            layer->addParticle(kLeavesPicture, visibleScreen().left(), kLeavesY, PEXParticles::LEAVES, kLeavesSeconds);
    }
}

// Buttons are told apart by the name of the touched object, and a touch without a target matches
// none. Accept and decline are ignored once a quest has started, while Back still leads to town.
void QuestMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving()) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == "buttonAccept") {
        if (questStarted_) return;
        deactivateButtons();
        createQuest();
    } else if (name == "buttonDecline") {
        if (questStarted_) return;
        deactivateButtons();
        endQuestMenu();
    } else if (name == "buttonBack") {
        endQuestMenu();
    }
}

void QuestMenu::endQuestMenu() { navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::QUEST_MENU)); }

void QuestMenu::createQuest() {
    if (tornDown() || leaving() || questStarted_) return;
    // Set before any other work, so a second click or a late timer stops at the guard above.
    questStarted_ = true;
    const auto knight = GlobalVars::myCharacterObject;
    const bool jail = knight && knight->caughtStealing;
    if (!jail) {
        if (offerQuestImage) {
            auto t = BTween::create(offerQuestImage, kOfferOutTicks, BTween::EASE_OUT);
            t->fadeTo(0);
            t->start();
        }
        if (auto home = root()) {
            if (auto* layer = home->topParticleLayer(); layer && layer->asContainer()) {
                // The layer may hold other children, so only its particle systems are told to
                // stop, the leaves from offerQuest among them.
                for (const auto& c : layer->asContainer()->children())
                    if (auto* p = dynamic_cast<PDParticleSystem*>(c.get())) p->stop();
            }
        }
        Value list = knight ? knight->questsComplete : Value::array();
        // drawQuest changes the list through its reference, so the result is written back to the
        // record afterwards. Without a knight the draw starts from an empty list and nothing is
        // remembered.
        questNum = QuestOfferRules::drawQuest(list);
        if (knight) knight->questsComplete = list;
    } else {
        if (GlobalVars::musicOn) {
            if (auto s = context().sounds.lock()) s->playSound("CaughtStealing");
        }
        // The sentence is fixed and bypasses drawQuest, so quest 1 never enters questsComplete
        // here. The knight is not null in this branch, because jail is true only when there is
        // one.
        questNum = 1;
        if (knight->totalTimesCaughtStealing == 5) doAchievement(Achievements::JAILED_5_TIMES);
        if (knight->totalTimesCaughtStealing == 10) doAchievement(Achievements::JAILED_10_TIMES);
    }
    doDialogue(questNum);
    tomeOfTime::addDays(1);
    // The hour is set after the day is added, and copied to the knight below because drawScreen
    // prefers his hour to the global one.
    tomeOfTime::currentHour = tomeOfTime::newDayHour;
    if (knight) {
        knight->currentHour = tomeOfTime::newDayHour;
        // Cleared last, so the next visit offers a quest instead of repeating the sentence.
        knight->caughtStealing = false;
    }
}

void QuestMenu::activateButtons() {
    // Takes off any earlier Back button first, so repeated calls do not leave two on the screen.
    deactivateButtons();
    activateCharSheetButton();
    buttonBack = DuzarButton::create(std::string(ButtonName::EXIT), "Back", clickHandlerFn());
    // The button is created under the EXIT name, so it is renamed to the one clickHandler compares
    // with.
    buttonBack->setName("buttonBack");
    buttonBack->setY(kBackY);
    pinToRightEdge(buttonBack, kBackFromRight);
    addChild(buttonBack);
}

// Also called before the buttons exist: on the first call from offerQuest, the accept and decline
// pointers are still null.
void QuestMenu::deactivateButtons() {
    removeTextfields();
    takeOff(buttonBack);
    takeOff(buttonAccept);
    takeOff(buttonDecline);
}

// The giant text and the panel's tweens go first, since both work with things drawn from the pool
// that is deleted last.
void QuestMenu::removeAssets() {
    if (giantText) {
        giantText->killMe();
        giantText.reset();
    }
    if (offerQuestImage) BTween::removeTargetFromCue(offerQuestImage);
    TexturePack::deleteTexturePack(kPool);
}

std::vector<std::string> QuestMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(),
                 {"questNum", "questStarted", "offerQuestImage", "buttonAccept", "buttonDecline", "buttonBack"});
    return names;
}

// Answers this screen's own names before asking the base class. A picture or button that is absent
// or already disposed reads as null, so scripts do not get hold of a dead object. Names added here
// belong in fieldNames too.
std::optional<Value> QuestMenu::getField(std::string_view name) const {
    auto ref = [](const std::shared_ptr<DisplayObject>& o) {
        return o && !o->isDisposed() ? Value(std::static_pointer_cast<ValueObject>(o)) : Value::null();
    };
    if (name == "questNum") return Value(questNum);
    if (name == "questStarted") return Value(questStarted_);
    if (name == "offerQuestImage") return ref(offerQuestImage);
    if (name == "buttonAccept") return ref(buttonAccept);
    if (name == "buttonDecline") return ref(buttonDecline);
    if (name == "buttonBack") return ref(buttonBack);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(QuestMenu)
