/*
 * Runs the promotion screen as a chain of timed steps. setupScreen() draws the backdrop and logo,
 * showPromotion() brings on the texts, doRewards() grants the level's reward and drops its panel,
 * and addSparkle() brings up the buttons. Each step schedules the next, and `t1` holds the waiting
 * timer so that removeAssets() can cancel it. The buttons need reward_, which doRewards() sets,
 * and clickHandler() picks the next screen from the flags gathered on the way. A picture that
 * cannot be drawn is traced and left out while the chain goes on.
 */
#include "game/frontend/CongratulationsMenu.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/frontend/DisplayRef.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/widgets/GiantTextAnim.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr int kConfettiFrame = 2;
constexpr int kJellyfishFrame = 16;
constexpr double kGiftY = 525;
constexpr double kNextY = 530;
constexpr double kNextInset = 60;

// True for levels 10, 20, 30 and so on, where the caption announces a new order instead of a new
// rank.
bool isNewOrder(int level) { return level % 10 == 0; }

}  // namespace

// Fills the wording from its two arguments alone, without touching the screen. A knighting has
// fixed words and ignores the level. At level 20 the gold line is the rank title with "!" and
// silver stays empty; at level 23 gold ends in "-" and silver carries the second part of the
// title.
CongratulationsMenu::Caption CongratulationsMenu::captionFor(int level, bool knighting) {
    Caption c;
    if (knighting) {
        c.levelupText = "For your valiant efforts, the King has knighted you.";
        c.rankText = "You have been welcomed into the order of...";
        c.gold = "Hedge";
        c.silver = "Zuvuze";
        return c;
    }
    c.levelupText = "Congratulations, you have reached level " + std::to_string(level);
    c.gold = tomeOfKnowledge::getRankTitle(level, true, false);
    if (isNewOrder(level)) {
        c.rankText = level >= LevelRewards::kLastLevel
                         ? "You have reached the highest order of knighthood..."
                         : "You have been made a member of a new order! You are now a ...";
        c.gold += "!";
    } else {
        c.rankText = "You have been promoted to the rank of ... ";
        c.gold += "-";
        c.silver = tomeOfKnowledge::getRankTitle(level, false, true);
    }
    return c;
}

CongratulationsMenu::CongratulationsMenu(ScreenContext context) : BaseMenu(std::move(context)) {}

CongratulationsMenu::~CongratulationsMenu() = default;

// Turns a failure to draw into a traced null, so callers must test the result before using it.
std::shared_ptr<Image> CongratulationsMenu::picture(std::string_view clipName, std::string_view key, int frame) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        return Assets::convertToImage(clip, section, key, frame, frame);
    } catch (const std::exception& e) {
        Trace::line("promotion: " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

void CongratulationsMenu::setupScreen() {
    section = "congratulationsMenu";
    fadeIn("fade", kFadeTicks);
    drawScreen();
    showBigLogo();
    const auto knight = GlobalVars::myCharacterObject;
    // During the intro the sounds already playing are left alone. Otherwise they are stopped even
    // when music is off, and the theme starts only when it is on.
    if (!(knight && knight->introInProgress)) {
        if (auto s = context().sounds.lock()) {
            s->stopAllSounds();
            if (GlobalVars::musicOn) s->playSound("TitleTheme_Full", 1, 999);
        }
    }
}

void CongratulationsMenu::drawScreen() {
    outdoors = false;
    section = "congratulationsMenu";
    // The null checks here and below let drawScreen() run again without stacking a second picture
    // or a second frame listener.
    if (!screenBG) {
        screenBG = picture("CongratulationsImageA", "screenImage");
        if (screenBG) {
            addChildAt(screenBG, 0);
            scaleBackground(*screenBG, true);
        }
    }
    if (!starburst) {
        starburst = picture("CongratulationsImageB", "screenImageB");
        if (starburst) {
            starburst->setPosition(GlobalVars::stageWC, GlobalVars::stageHC);
            // Index 1 puts the burst straight above the background; without a background it goes
            // to the bottom.
            addChildAt(starburst, screenBG ? 1 : 0);
            // The listener is kept by the menu itself, so it holds only a weak pointer. The
            // tornDown() check covers frames that arrive after the screen has closed but before
            // the object is gone.
            std::weak_ptr<CongratulationsMenu> weak = weakSelfAs<CongratulationsMenu>();
            addEventListener(
                Event::ENTER_FRAME,
                [weak](Event&) {
                    auto m = weak.lock();
                    if (m && !m->tornDown()) m->rotateBurst();
                },
                weak);
        }
    }
}

void CongratulationsMenu::rotateBurst() {
    // Rotation is held in radians, so the step in degrees is multiplied by pi / 180.
    if (starburst) starburst->setRotation(starburst->rotation() + kBurstDegreesPerFrame * std::numbers::pi / 180);
}

void CongratulationsMenu::showBigLogo() {
    bigLogoImage = picture("LogoGaldimereBigMC", "bigLogoImage");
    if (bigLogoImage) {
        // Its pivot at its own centre, the centre on the stage's.
        bigLogoImage->setPivotX(bigLogoImage->pivotX() + bigLogoImage->width() / 2);
        bigLogoImage->setPivotY(bigLogoImage->pivotY() + bigLogoImage->height() / 2);
        bigLogoImage->setPosition(GlobalVars::stageWC, GlobalVars::stageHC);
        bigLogoImage->setScale(kLogoStartScale);
        addChild(bigLogoImage);
        auto t = BTween::create(bigLogoImage, kLogoGrowTicks, BTween::EASE_OUT);
        t->scaleTo(1);
        t->start();
    }
    // Set outside the block above, so a missing logo does not stop the chain.
    t1 = timers.setTimeout(kPromotionMs, bound(&CongratulationsMenu::showPromotion));
}

void CongratulationsMenu::showPromotion() {
    if (bigLogoImage) {
        // The growing tween is dropped first, so that it does not run alongside the fade on the
        // same image.
        BTween::removeTargetFromCue(bigLogoImage);
        auto t = BTween::create(bigLogoImage, kLogoFadeTicks, BTween::EASE_OUT);
        t->fadeTo(0);
        t->start();
    }
    const auto knight = GlobalVars::myCharacterObject;
    const bool knighting = knight && knight->introInProgress;
    // Without a knight the screen behaves as for the first level. The clamp affects only the
    // caption; doRewards() takes its row from the record itself.
    const int level = knight ? LevelRewards::clampLevel(knight->characterLevel) : LevelRewards::kFirstLevel;
    if (knighting) {
        GlobalVars::villainCharacterObject.reset();
        // From here on this flag makes doRewards() use the first level's row and makes
        // activateButtons() offer gifts instead of "Next".
        chooseGift = true;
    }
    caption_ = captionFor(level, knighting);
    try {
        DrawnClip clip = DrawnClip::make("CongratulationsTextMC");
        writeText(clip, "levelupText", caption_.levelupText);
        writeText(clip, "rankText", caption_.rankText);
        gratsImage = Assets::convertToImage(clip, section, "gratsImage");
        gratsImage->setY(kTextsY);
        addChild(gratsImage);
    } catch (const std::exception& e) {
        Trace::line("promotion: the texts are not drawn: " + std::string(e.what()));
    }
    // Made outside the try block, so the rank still appears when the text clip could not be drawn.
    giantText = GiantTextAnim::create(caption_.gold, caption_.silver, section, false);
    addChild(giantText);
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addParticle(kConfettiFrame, GlobalVars::stageWC, GlobalVars::stageH + 10, PEXParticles::CONFETTI,
                           kConfettiSeconds);
    t1 = timers.setTimeout(kRewardsMs, bound(&CongratulationsMenu::doRewards));
}

void CongratulationsMenu::doRewards() {
    // A filled reward_ means the knight has had his reward; a second call must not grant it again.
    if (reward_) return;
    const auto knight = GlobalVars::myCharacterObject;
    LevelRewards::Row row = knight ? LevelRewards::rowFor(*knight) : LevelRewards::rowFor(1, LevelRewards::Counts{});
    // The knighting is the intro's: its row is the first level's whatever the record says.
    if (chooseGift && row.level != 1)
        row = LevelRewards::rowFor(1, knight ? LevelRewards::countsOf(*knight) : LevelRewards::Counts{});
    // Stored before the grant and before any drawing, so the guard above holds and the buttons can
    // appear even if the panel fails.
    reward_ = row;
    if (knight) LevelRewards::grant(row, *knight);
    // These three flags are all that clickHandler() looks at when "Next" is pressed.
    upgradeHorse = row.upgradeHorse;
    addNickname = row.addNickname;
    newArenaUnlocked = row.newArena != 0;
    try {
        DrawnClip clip = DrawnClip::make("RewardMC");
        clip.gotoAndStop(row.frame);
        writeText(clip, "headingText", row.heading);
        writeText(clip, "subText", row.subText);
        // Frames 1 and 9 both have their button text blanked, but only frame 1 also has its icon
        // set from the row.
        if (row.frame == 1) {
            writeText(clip, "buttonSkill/txt", "");
            clip.gotoLabel("buttonSkill/icon", row.icon);
        } else if (row.frame == 9) {
            writeText(clip, "buttonSkill/txt", "");
        }
        rewardImage = Assets::convertToImage(clip, section, "rewardImage", row.frame, row.frame);
    } catch (const std::exception& e) {
        Trace::line("promotion: the reward panel is not drawn: " + std::string(e.what()));
    }
    // Judged by the row and not by the intro flag, so a first-level row gets this place for its
    // panel in either case.
    const bool knighting = row.level == 1;
    panelX_ = knighting ? kKnightingPanelX : kPanelX;
    panelY_ = knighting ? kKnightingPanelY : kPanelY;
    if (knight) knight->getLevelSkills();
    // The wait stands in for the tween: its ticks run 120 to the second, so 60 ticks would make 60
    // * 1000 / 120 = 500 ms.
    if (!rewardImage) {
        // Without its panel the screen still leads on once the panel would have landed.
        t1 = timers.setTimeout((kPanelPauseTicks + kPanelDropTicks) * 1000.0 / 120,
                               bound(&CongratulationsMenu::addSparkle));
        return;
    }
    rewardImage->setPosition(panelX_, kPanelStartY);
    addChild(rewardImage);
    // Added again after the panel to bring the rank text back in front of it.
    if (giantText) addChild(giantText);
    auto t = BTween::create(rewardImage, kPanelDropTicks, BTween::EASE_IN, kPanelPauseTicks);
    t->moveTo(panelX_, panelY_);
    // The buttons wait for the panel to land, because addSparkle() is what activates them.
    t->onComplete = bound(&CongratulationsMenu::addSparkle);
    t->start();
}

void CongratulationsMenu::addSparkle() {
    // Comes before the early return, since a first-level reward skips the sparkle but still needs
    // its buttons.
    activateButtons();
    if (reward_ && reward_->level == 1) return;
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addParticle(kJellyfishFrame, panelX_ + kSparkleDx, panelY_ + kSparkleDy, PEXParticles::JELLYFISH,
                           kSparkleSeconds);
}

// Fills the member passed as `slot` and puts the button on screen. The name matters beyond
// display: clickHandler() tells the buttons apart by it. The slot is overwritten without removing
// what it held, so activateButtons() clears all of them first.
std::shared_ptr<DuzarButton> CongratulationsMenu::addButton(std::shared_ptr<DuzarButton>& slot, std::string_view name,
                                                            std::string_view icon, const std::string& label, double x,
                                                            double y) {
    slot = DuzarButton::create(std::string(icon), label, clickHandlerFn(), DuzarButton::ROUND);
    slot->setName(std::string(name));
    slot->setPosition(x, y);
    addChild(slot);
    return slot;
}

void CongratulationsMenu::activateButtons() {
    deactivateButtons();
    // Without reward_ the next screen is not known yet, so no button is shown.
    if (flagForRemoval || tornDown() || !reward_) return;
    if (chooseGift) {
        addButton(buttonSword, ButtonName::BUY_SWORD, ButtonName::BUY_SWORD, "Sword", 280, kGiftY);
        addButton(buttonShield, ButtonName::BUY_SHIELD, ButtonName::BUY_SHIELD, "Shield", 400, kGiftY);
        addButton(buttonHorse, ButtonName::BUY_HORSE, ButtonName::BUY_HORSE, "Horse", 520, kGiftY);
        // No "Next" is added here: the only way on is to take one of the three gifts.
        return;
    }
    addButton(buttonRight, ButtonName::YES, ButtonName::YES, "Next", 0, kNextY);
    // Replaces the x of 0 given above with a place measured from the right edge.
    pinToRightEdge(buttonRight, kNextInset);
}

void CongratulationsMenu::deactivateButtons() {
    for (auto member : {&CongratulationsMenu::buttonRight, &CongratulationsMenu::buttonSword,
                        &CongratulationsMenu::buttonShield, &CongratulationsMenu::buttonHorse}) {
        // Moving the pointer out empties the member before the button is removed, so nothing
        // called during the removal can find it there.
        if (auto b = std::move(this->*member)) b->removeFromParent(true);
        (this->*member).reset();
    }
    removeTextfields();
}

void CongratulationsMenu::goOn(std::string_view screen) {
    navMenuTo(std::string(screen), std::string(MenuName::CONGRATULATIONS_MENU));
}

// Applies the chosen gift to the knight and leaves for the level-up screen. For the sword and
// shield the stats are worked out after the fields change, so that they count the new gear. With
// no knight nothing is given, but the screen still moves on.
void CongratulationsMenu::takeGift(std::string_view gift) {
    const auto knight = GlobalVars::myCharacterObject;
    if (knight && gift == ButtonName::BUY_SWORD) {
        knight->sword = 2;
        knight->equippedWeapon = "sword";
        knight->weapon = 2;
        knight->getCurrentStats(false);
    } else if (knight && gift == ButtonName::BUY_SHIELD) {
        knight->shield = 2;
        knight->getCurrentStats(false);
    } else if (knight && gift == ButtonName::BUY_HORSE) {
        LevelRewards::giveFirstStableHorse(*knight);
    }
    goOn(MenuName::LEVELUP_MENU);
}

void CongratulationsMenu::clickHandler(const Touch& touch) {
    // Touches that come before the reward is settled are ignored, as the flags read below are not
    // final yet.
    if (flagForRemoval || !reward_) return;
    const DisplayObject* target = touch.target();
    // A touch without a target gets an empty name, which is meant to match no button.
    const std::string name = target ? target->name() : std::string();
    if (chooseGift) {
        if (name == ButtonName::BUY_SWORD) return takeGift(ButtonName::BUY_SWORD);
        if (name == ButtonName::BUY_SHIELD) return takeGift(ButtonName::BUY_SHIELD);
        if (name == ButtonName::BUY_HORSE) return takeGift(ButtonName::BUY_HORSE);
        return;
    }
    if (name != ButtonName::YES) return;
    // The order sets the priority: a row with both upgradeHorse and addNickname set opens the
    // horse screen from here, and the nickname test is not reached.
    if (upgradeHorse) return goOn(MenuName::UPGRADE_HORSE_MENU);
    if (addNickname) return goOn(MenuName::NICKNAME_MENU);
    if (newArenaUnlocked) return goOn(MenuName::DUNGEON_PREVIEW_MENU);
    goOn(MenuName::LEVELUP_MENU);
}

void CongratulationsMenu::removeAssets() {
    // Cancelled first, so that no later step of the chain starts adding pictures to a screen being
    // taken down.
    timers.cancel(t1);
    t1 = 0;
    removeEventListeners(Event::ENTER_FRAME);
    if (giantText) giantText->killMe();
    giantText.reset();
    for (auto* image : {&screenBG, &starburst, &bigLogoImage, &rewardImage, &gratsImage}) {
        if (*image) {
            // The tween goes before its image, or it would keep working on a picture no longer
            // shown.
            BTween::removeTargetFromCue(*image);
            (*image)->removeFromParent(true);
        }
        image->reset();
    }
}

std::vector<std::string> CongratulationsMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    // These names are the ones getField() answers below; a field added to one needs adding to the
    // other.
    names.insert(names.end(), {"chooseGift", "upgradeHorse", "addNickname", "newArenaUnlocked", "rewarded",
                               "rewardFrame", "goldLine", "silverLine", "screenBG", "rewardImage", "starburst",
                               "bigLogoImage", "buttonRight", "buttonSword", "buttonShield", "buttonHorse"});
    return names;
}

std::optional<Value> CongratulationsMenu::getField(std::string_view name) const {
    if (name == "chooseGift") return Value(chooseGift);
    if (name == "upgradeHorse") return Value(upgradeHorse);
    if (name == "addNickname") return Value(addNickname);
    if (name == "newArenaUnlocked") return Value(newArenaUnlocked);
    if (name == "rewarded") return Value(reward_.has_value());
    // Null until doRewards() has run, which sets it apart from a real frame number.
    if (name == "rewardFrame") return reward_ ? Value(static_cast<std::int64_t>(reward_->frame)) : Value::null();
    if (name == "goldLine") return giantText ? Value(giantText->gText()) : Value::null();
    if (name == "silverLine") return giantText ? Value(giantText->sText()) : Value::null();
    if (name == "screenBG") return displayRef(screenBG);
    if (name == "rewardImage") return displayRef(rewardImage);
    if (name == "starburst") return displayRef(starburst);
    if (name == "bigLogoImage") return displayRef(bigLogoImage);
    if (name == "buttonRight") return displayRef(buttonRight);
    // Compared through the button constants, so these must stay equal to the names listed in
    // fieldNames().
    if (name == ButtonName::BUY_SWORD) return displayRef(buttonSword);
    if (name == ButtonName::BUY_SHIELD) return displayRef(buttonShield);
    if (name == ButtonName::BUY_HORSE) return displayRef(buttonHorse);
    return BaseMenu::getField(name);
}

// Only four flags can be written here; other names go to the base class. doRewards() overwrites
// upgradeHorse, addNickname and newArenaUnlocked, so a value set before it runs is lost, while
// chooseGift set to true stays and turns the reward into the first level's.
bool CongratulationsMenu::setField(std::string_view name, const Value& v) {
    bool* flag = name == "chooseGift"         ? &chooseGift
                 : name == "upgradeHorse"     ? &upgradeHorse
                 : name == "addNickname"      ? &addNickname
                 : name == "newArenaUnlocked" ? &newArenaUnlocked
                                              : nullptr;
    if (!flag) return BaseMenu::setField(name, v);
    // A value of another type is refused and the flag keeps its state.
    if (!v.isBool()) return false;
    *flag = v.asBool();
    return true;
}

}  // namespace gld

GLD_REGISTER_SCREEN(CongratulationsMenu)
