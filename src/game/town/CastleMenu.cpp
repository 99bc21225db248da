/*
 * Draws the knight's estate and, when a piece is waiting, the show that goes with it. The drawing
 * step fixes the award flag, has CastleAward work the page out, then builds the background, the
 * new section and the Done button. Fireworks run beside this as a chain: a launch sends up a flare
 * and books the next launch, and the flare's tween ends in the burst. The chain stops when the
 * screen is leaving or torn down, or when its timer is cancelled.
 */
#include "game/town/CastleMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/Achievements.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DrawnEffectIds.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/town/CastleAward.h"
#include "game/town/PictureRef.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr int kFlareFrames = 5;
constexpr std::uint64_t kPanningStream = 0xca57'1e'f1;

// Taken by value, so the object stays alive here even after the caller's member has been emptied.
// Its tweens are taken out first, so none goes on moving something that has left the stage.
void takeOff(std::shared_ptr<DisplayObject> o) {
    if (!o) return;
    BTween::removeTargetFromCue(o);
    o->removeFromParent(true);
}

}  // namespace

void CastleMenu::setupScreen() {
    // Without a knight there is no record to read, so the screen turns to the title before
    // anything is drawn.
    if (!GlobalVars::myCharacterObject) {
        Trace::line("castle: no knight; to the title screen");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::CASTLE_MENU));
        return;
    }
    fadeIn("fade");
    drawScreen();
}

void CastleMenu::drawScreen() {
    outdoors = true;
    // Set before the first launch below, because the flare pictures are filed under this section
    // as well.
    section = std::string(kPool);
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    // Kept in a member because clickHandler later chooses the way out by it, whatever has become
    // of the record's flag meanwhile.
    award = knight->castlePieceEarnt;
    if (award) {
        doFireworkLaunch();
        deactivateButtons();
        if (GlobalVars::musicOn) {
            if (auto s = context().sounds.lock()) s->playSound("Win_Tournament_Trumpets");
        }
    }
    // This call changes the record on an award, so drawing the screen twice with the flag still
    // set would count two pieces.
    const CastleAward::Page page = CastleAward::open(*knight);
    if (page.firstPiece) doAchievement(Achievements::GET_FIRST_CASTLE_PIECE);
    if (page.lastPiece) doAchievement(Achievements::GET_LAST_CASTLE_PIECE);
    try {
        DrawnClip clip = DrawnClip::make("CastleBGImage");
        ClipChild old = clip.child("castle");
        // Frames stand for piece counts from 1 up. With 0 pieces no frame is chosen and the castle
        // is hidden, leaving the bare plot.
        if (page.oldPieces > 0) old.gotoAndStop(page.oldPieces);
        old.setVisible(page.oldPieces > 0);
        writeText(clip, "bigHeadingMC/fancyLetter/firstLetter", page.firstLetter);
        writeText(clip, "bigHeadingMC/headingText", page.heading);
        writeText(clip, "bigHeadingMC/subText", page.text);
        screenBG = Assets::convertToImage(clip, section, "screenImage");
    } catch (const std::exception& e) {
        // A picture that can't be drawn is traced and left out. The page goes on, so the knight
        // still gets his Done button.
        Trace::line("castle: CastleBGImage not drawn: " + std::string(e.what()));
        screenBG.reset();
    }
    if (screenBG) {
        screenBG->setName("screenImage");
        // Put at the bottom, since on an award the first flare is already on the stage and would
        // otherwise be covered.
        addChildAt(screenBG, 0);
    }
    if (page.award) {
        try {
            DrawnClip clip = DrawnClip::make("CastleMC");
            // The new castle lies over the background, which still shows the old one. Going from 3
            // pieces to 4, the background holds frame 3 while frame 4 fades in above it.
            castle = Assets::convertToImage(clip, section, "Castle", page.newPieces, page.newPieces);
        } catch (const std::exception& e) {
            Trace::line("castle: CastleMC not drawn: " + std::string(e.what()));
            castle.reset();
        }
        if (castle) {
            castle->setName("castle");
            castle->setTouchable(false);
            castle->setAlpha(0);
            addChild(castle);
            auto t = BTween::create(castle, kNewSectionFadeTicks, BTween::EASE_OUT, kNewSectionWaitTicks);
            t->fadeTo(1);
            t->start();
        }
    }
    activateButtons();
}

void CastleMenu::activateButtons() {
    // The old button goes first, so calling this again never leaves two of them on the stage.
    deactivateButtons();
    if (leaving() || tornDown()) return;
    buttonBack = DuzarButton::create(std::string(ButtonName::YES), "Done", clickHandlerFn());
    buttonBack->setName("buttonBack");
    buttonBack->setY(GlobalVars::stageH - 62);
    pinToRightEdge(buttonBack, 60);
    addChild(buttonBack);
}

void CastleMenu::deactivateButtons() {
    removeTextfields();
    takeOff(std::move(buttonBack));
    buttonBack.reset();
}

void CastleMenu::clickHandler(const Touch& touch) {
    if (leaving() || tornDown()) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name != "buttonBack") return;
    auto knight = GlobalVars::myCharacterObject;
    const std::string here(MenuName::CASTLE_MENU);
    if (award && knight) {
        // Cleared on the way out rather than while drawing, since CastleAward reads the flag when
        // the page is worked out. A visit leaves the record as it is.
        knight->castlePieceEarnt = false;
        navMenuTo(std::string(knight->wonGamePart1 ? MenuName::OUTRO_MENU : MenuName::TOWN_MENU), here);
    } else {
        navMenuTo(std::string(MenuName::ADVENTURE_MENU), here);
    }
}

// ---- Fireworks ----

void CastleMenu::doFireworkLaunch() {
    // This test is what ends the chain of launches: returning here books no further timer.
    if (leaving() || tornDown()) return;
    const int f = snippets::randomBetween(1, kFlareFrames);
    const int x = snippets::randomBetween(GlobalVars::stageWC - 200, GlobalVars::stageWC + 200);
    // The burst may drift up to 200 from the start, so a flare starting 200 right of the centre
    // can burst as far as 400 right of it.
    const int burstX = x + snippets::randomBetween(-200, 200);
    const int burstY = snippets::randomBetween(100, 300);
    std::shared_ptr<Image> pic;
    try {
        DrawnClip clip = DrawnClip::make("FlareMC");
        // The frame number is part of the picture's name, so frame 3 is filed as "flare3" and is
        // not confused with the others.
        pic = Assets::convertToImage(clip, section, "flare" + std::to_string(f), f, f);
    } catch (const std::exception& e) {
        Trace::line("castle: FlareMC not drawn: " + std::string(e.what()));
    }
    if (pic) {
        pic->setName("flare");
        pic->setTouchable(false);
        pic->setPosition(x, kFlareY);
        addChild(pic);
        auto t = BTween::create(pic, kFlareTicks, BTween::LINEAR);
        t->moveTo(burstX, burstY);
        // Weak pointers keep the tween from holding the screen or the flare alive. If the screen
        // has gone by the time the flight ends, nothing bursts.
        std::weak_ptr<CastleMenu> weak = weakSelfAs<CastleMenu>();
        std::weak_ptr<Image> weakPic = pic;
        t->onComplete = [weak, weakPic, burstX, burstY] {
            auto m = weak.lock();
            if (!m || m->tornDown()) return;
            m->doFireworkExplode(burstX, burstY, weakPic.lock());
        };
        t->start();
    }
    flare = pic;
    ++launches;
    // Cancelled before a new one is booked, so there is one chain of launches even if this is
    // called from outside the timer.
    timers.cancel(f1);
    const int wait = snippets::randomBetween(kNextLaunchMinMs, kNextLaunchMaxMs);
    f1 = timers.setTimeout(wait, bound(&CastleMenu::doFireworkLaunch));
}

void CastleMenu::doFireworkExplode(int x, int y, const std::shared_ptr<Image>& pic) {
    if (pic) takeOff(pic);
    // The field is emptied only if it still holds this flare. Should a later launch have replaced
    // it, the newer one stays.
    if (flare == pic) flare.reset();
    static constexpr int kEffects[] = {SpecialFX::FIREWORK_1, SpecialFX::FIREWORK_2, SpecialFX::FIREWORK_3};
    const int effect = kEffects[snippets::randomBetween(0, 2)];
    if (auto home = root()) {
        // Without a particle layer of this type the burst is not seen, but its sound still plays.
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer())) layer->addSpecialFX(effect, x, y);
    }
    const int n = snippets::randomBetween(1, 4);
    // A draw from 0 to 1 becomes a pan from 0.2 to 0.8: a draw of 0.5 gives 0.5. It uses its own
    // stream, not the dice of the other draws here.
    const double pan = 0.2 + Random::stream(kPanningStream).nextDouble() * 0.6;
    if (auto s = context().sounds.lock()) s->playSound("firework_" + std::to_string(n), kFireworkVolume, 1, pan);
}

void CastleMenu::removeAssets() {
    // The timer goes first so that no launch can follow the clearing. The castle's tween is
    // removed before its reference is dropped.
    timers.cancel(f1);
    f1 = 0;
    if (flare) takeOff(flare);
    flare.reset();
    if (castle) BTween::removeTargetFromCue(castle);
    castle.reset();
    screenBG.reset();
}

std::vector<std::string> CastleMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    // A name listed here needs its own branch in getField, or the question passes on to BaseMenu.
    names.insert(names.end(), {"castle", "buttonBack", "flare", "f1", "award", "launches", "screenBG"});
    return names;
}

std::optional<Value> CastleMenu::getField(std::string_view name) const {
    if (name == "castle") return pictureRef(castle);
    if (name == "buttonBack") return pictureRef(buttonBack);
    if (name == "flare") return pictureRef(flare);
    if (name == "f1") return Value(static_cast<double>(f1));
    if (name == "award") return Value(award);
    if (name == "launches") return Value(launches);
    if (name == "screenBG") return pictureRef(screenBG);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(CastleMenu)
