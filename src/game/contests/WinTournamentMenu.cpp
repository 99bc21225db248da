/*
 * Runs the victory screen as a timeline of tweens and a frame listener. setupScreen draws
 * everything and settles the hero's record; the title tween ends in a shake, and the slower story
 * tween ends by calling activateButtons, which brings in the exit button. Meanwhile each frame
 * rescales the two figures and now and then starts a new dance. A tap on the button notifies the
 * duel screen and kills this one, and removeAssets then undoes what was started. The character
 * records are shared with GlobalVars, so changes made to them here outlast the screen.
 */
#include "game/contests/WinTournamentMenu.h"

#include <exception>

#include "game/battle/TournamentFinal.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/contests/TournamentRounds.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/menu/MenuRoot.h"
#include "game/menu/TakeOff.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {

constexpr std::string_view kMusic = "FullCelebration";
constexpr int kLeafPicture = 24;
constexpr double kLeafY = 300;
constexpr double kFigureY = 380, kFigureApart = 100, kFigureScale = 0.5;
// The story waits 420 ticks and then fades for 420, which is where the 840 ticks before the button
// come from.
constexpr int kTitleTicks = 60, kStoryPause = 420, kStoryTicks = 420;
constexpr double kTitleFromY = 240, kTitleToY = 60, kStoryY = 420;
constexpr int kVictoryPause = 100, kVictoryTicks = 90;

struct Dance {
    const char* movement;
    int eyes, mouth;
};
// Indexed by the drawn number less one, so the range drawn in scaleCharacters and its clamp must
// follow the length of this table.
constexpr Dance kDances[] = {
    {"DanceLoop1", Eyes::RIGHT, Mouth::BIG_SMILE},
    {"DanceLoop2", Eyes::NORMAL, Mouth::NORMAL},
    {"DanceLoop3", Eyes::BLINK, Mouth::HAPPY},
};

}  // namespace

// drawScreen has to run before the record is settled, because it is what fetches
// heroCharacterObject from GlobalVars.
void WinTournamentMenu::setupScreen() {
    fadeIn("fade", 30, 0);
    drawScreen();
    if (auto home = root()) {
        // The cast gives null when the root's top layer is absent or of another kind; the screen
        // then simply has no leaves.
        if (auto* layer = dynamic_cast<PDParticleLayer*>(home->topParticleLayer()))
            leafParticle = layer->addParticle(kLeafPicture, visibleScreen().left() - 10, kLeafY, PEXParticles::LEAVES);
    }
    if (auto s = context().sounds.lock()) {
        // Sounds are stopped even when music is switched off, so nothing from the duel plays on
        // under this screen.
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound(std::string(kMusic), 1, 999);
    }
    GlobalVars::tournamentCostPaid = false;
    // With no hero record there is nothing to settle, but the paid flag above is still cleared
    // because it is global.
    if (heroCharacterObject) {
        heroCharacterObject->readyForTournament = false;
        heroCharacterObject->tournamentInProgress = false;
        heroCharacterObject->currentHunger = heroCharacterObject->maxHunger;
        heroCharacterObject->currentFatigue = heroCharacterObject->maxFatigue;
    }
}

// The section is set before any picture is made, since the background and both panels are
// converted under it and removeAssets deletes the pool of the same name. Figures are added before
// panels, so the panels lie over them. Missing records are traced and the screen carries on
// without them.
void WinTournamentMenu::drawScreen() {
    outdoors = false;
    section = std::string(kPool);
    heroCharacterObject = GlobalVars::myCharacterObject;
    villainCharacterObject = GlobalVars::villainCharacterObject;
    if (!heroCharacterObject) Trace::line("WinTournamentMenu: no knight to crown");
    if (!villainCharacterObject) Trace::line("WinTournamentMenu: no fallen legend to show");
    // A background that can't be made is traced and skipped, because the victory must still reach
    // its button for the player to get out.
    try {
        DrawnClip clip = DrawnClip::make("WinTournamentMC");
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        screenBG->setName("screenImage");
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line(std::string("WinTournamentMenu: no background (") + e.what() + ")");
    }
    addCharacters();
    addPanels();
    beginEnterFrame();
}

void WinTournamentMenu::addCharacters() {
    heroCharacter = CharacterFigures::make(heroCharacterObject);
    villainCharacter = CharacterFigures::make(villainCharacterObject);
    // Either the figure or its display object may be null; that side of the stage then stays
    // empty. The hero stands 100 left of the centre and the villain 100 right.
    if (auto shown = heroCharacter ? heroCharacter->displayObject() : nullptr) {
        shown->setPosition(GlobalVars::stageWC - kFigureApart, kFigureY);
        addChild(shown);
    }
    if (auto shown = villainCharacter ? villainCharacter->displayObject() : nullptr) {
        shown->setPosition(GlobalVars::stageWC + kFigureApart, kFigureY);
        addChild(shown);
    }
    if (villainCharacter) villainCharacter->animate("Death", false, Eyes::PAIN, Mouth::PAIN);
}

// Writes one or two texts into a drawn clip and turns it into a picture named by key. An empty
// child2 means the clip has one text only. It never returns null: after an exception the caller
// gets an empty sprite.
std::shared_ptr<DisplayObject> WinTournamentMenu::panelImage(std::string_view clipName, std::string_view key,
                                                             const std::string& child1, const std::string& text1,
                                                             const std::string& child2, const std::string& text2) {
    std::shared_ptr<DisplayObject> picture;
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        writeText(clip, child1, text1);
        if (!child2.empty()) writeText(clip, child2, text2);
        picture = Assets::convertToImage(clip, section, key);
    } catch (const std::exception& e) {
        Trace::line("WinTournamentMenu: no " + std::string(clipName) + " (" + e.what() + ")");
    }
    // The timeline runs on the panels' tweens: a panel that could not be drawn still keeps it.
    if (!picture) picture = std::make_shared<Sprite>();
    picture->setName(std::string(key));
    return picture;
}

void WinTournamentMenu::addPanels() {
    // The number is clamped for the title, so a value out of range still gives a numeral, and a
    // missing hero counts as tournament 1.
    const int t = heroCharacterObject ? TournamentRounds::clampTournament(heroCharacterObject->currentTournament) : 1;
    const std::string legend = villainCharacterObject ? villainCharacterObject->characterName : std::string();
    titleText = "Tournament " + TournamentRounds::romanNumeral(t) + " complete!";
    defeatedText = legend + " defeated";
    storyText = villainCharacterObject ? villainCharacterObject->charAftermath : std::string();
    bossBattlePanel = panelImage("BossBattlePanelMC", "BossBattlePanel", "characterNameText", titleText,
                                 "zuvuzeOfLegendText", defeatedText);
    // Pivoted on its horizontal middle, whatever the clip's registration point.
    bossBattlePanel->setPivotX(bossBattlePanel->width() / 2);
    addChild(bossBattlePanel);
    auto title = BTween::create(bossBattlePanel, kTitleTicks, BTween::LINEAR);
    // Both motions are linear over 60 ticks: at tick 30 the panel is at y 150 and scale 2.5. It
    // shrinks as it rises, so the shake on completion reads as its landing.
    title->moveFromTo(GlobalVars::stageWC, kTitleFromY, GlobalVars::stageWC, kTitleToY);
    title->scaleFromTo(4, 1);
    title->onComplete = bound(&WinTournamentMenu::shakeScreen);
    title->start();

    bossDescriptionPanel = panelImage("BossDescriptionPanelMC", "BossDescriptionPanel", "headingText", storyText);
    bossDescriptionPanel->setPosition(0, kStoryY);
    bossDescriptionPanel->setAlpha(0);
    addChild(bossDescriptionPanel);
    // This tween is also the clock for the exit button: if it is cancelled or never completes,
    // activateButtons is not called from here and the player has no way on.
    auto story = BTween::create(bossDescriptionPanel, kStoryTicks, BTween::EASE_IN, kStoryPause);
    story->fadeTo(1);
    story->onComplete = bound(&WinTournamentMenu::activateButtons);
    story->start();

    // Compares the stored number, not the clamped one, so a value above the last tournament does
    // not count as winning the campaign.
    if (heroCharacterObject && heroCharacterObject->currentTournament == TournamentRounds::kTournaments)
        heroCharacterObject->wonGamePart1 = true;
}

void WinTournamentMenu::shakeScreen() {
    snippets::shakeScreen(10, 10, 10, self());
    if (auto s = context().sounds.lock()) s->playSound("armoury");
}

// The listener id doubles as a guard: a second call adds nothing while it is non-zero. The
// callback captures a bare this, so a weak reference to the screen goes with it, which avoids the
// listener keeping the screen alive.
void WinTournamentMenu::beginEnterFrame() {
    std::weak_ptr<WinTournamentMenu> weak = weakSelfAs<WinTournamentMenu>();
    if (!frameListener_)
        frameListener_ = addEventListener(
            Event::ENTER_FRAME, [this](Event&) { scaleCharacters(); }, weak);
}

// Scales are set again on every frame from the records, so a changed characterScale shows at once.
// For a characterScale of 1.2 the hero gets 0.6, and the villain -0.6 across and 0.6 down; the
// negative x scale mirrors him to face the other way.
void WinTournamentMenu::scaleCharacters() {
    if (tornDown()) return;
    if (auto shown = heroCharacter ? heroCharacter->displayObject() : nullptr) {
        shown->setScale(heroCharacterObject ? heroCharacterObject->characterScale * kFigureScale : kFigureScale);
    }
    if (auto shown = villainCharacter ? villainCharacter->displayObject() : nullptr) {
        const double s = villainCharacterObject ? villainCharacterObject->characterScale * kFigureScale : kFigureScale;
        shown->setScaleX(-s);
        shown->setScaleY(s);
    }
    // The counter starts at 1000, so the first frame already starts a dance. After a reset to 0 it
    // must reach 41 to pass kDanceEvery, so a new dance begins every 41 frames. The same dance may
    // be drawn twice running.
    ++danceCounter;
    if (danceCounter > kDanceEvery) {
        danceDrawn = snippets::randomBetween(1, 3);
        danceCounter = 0;
        const Dance& d = kDances[std::clamp(danceDrawn, 1, 3) - 1];
        if (heroCharacter) heroCharacter->animate(d.movement, true, d.eyes, d.mouth);
    }
}

// Clears the old button first, so repeated calls leave one button at most. Nothing new is made
// once the screen is leaving or the victory has been handed back.
void WinTournamentMenu::activateButtons() {
    deactivateButtons();
    if (tornDown() || leaving() || handedBack) return;
    buttonReady =
        DuzarButton::create(std::string(ButtonName::EXIT), "Victory!", clickHandlerFn(), DuzarButton::RECTANGLE);
    // clickHandler recognises the button by this name, not by the EXIT name it was created with,
    // so the two strings must match.
    buttonReady->setName("buttonReady");
    // Starts 200 below the stage's bottom edge, out of sight, then after 100 ticks rises for 90 to
    // just below the middle.
    buttonReady->setPosition(GlobalVars::stageWC - buttonReady->width() / 2, GlobalVars::stageH + 200);
    addChild(buttonReady);
    auto t = BTween::create(buttonReady, kVictoryTicks, BTween::EASE_OUT, kVictoryPause);
    t->animate("y", GlobalVars::stageHC + 50);
    t->start();
}

void WinTournamentMenu::deactivateButtons() {
    removeTextfields();
    deactivateCharSheetButton();
    // The tween is cancelled before the button is taken off, or it would go on moving a button
    // that has left the screen.
    if (buttonReady) BTween::removeTargetFromCue(buttonReady);
    takeOff(buttonReady);
}

void WinTournamentMenu::clickHandler(const Touch& touch) {
    if (tornDown() || handedBack || isFaceDimmed(touch)) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name != "buttonReady") return;
    // Set before the duel screen is called, so a second tap, or a call to activateButtons during
    // the hand-back, does nothing.
    handedBack = true;
    if (auto final = std::dynamic_pointer_cast<TournamentFinal>(GlobalVars::arenaMenu)) final->winTournamentDone();
    else Trace::line("WinTournamentMenu: no duel screen on stage to hand the victory back to");
    // The screen closes even when no duel screen was found; otherwise the player would be stuck on
    // it.
    killMe();
}

// Each step tests what it releases, so it copes with a screen that was only partly built.
void WinTournamentMenu::removeAssets() {
    if (heroCharacterObject) heroCharacterObject->tournamentBossFight = true;
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    // The leaves belong to the root's particle layer, not to this screen, so they would go on
    // falling if they weren't removed here.
    if (leafParticle) {
        leafParticle->stop(true);
        leafParticle->removeFromParent(true);
        leafParticle.reset();
    }
    if (auto s = context().sounds.lock()) s->stopSound(std::string(kMusic));
    // The loop runs over the addresses of the members, so reset empties the members themselves and
    // not copies.
    for (auto* f : {&heroCharacter, &villainCharacter}) {
        if (*f) (*f)->killMe();
        f->reset();
    }
    for (const auto& o : {bossBattlePanel, bossDescriptionPanel}) {
        if (o) BTween::removeTargetFromCue(o);
    }
    TexturePack::deleteTexturePack(kPool);
    // The duel screen below makes calls on the current screen after the hand-back: they reach it.
    if (GlobalVars::currentMenu.get() == this) {
        auto below = GlobalVars::arenaMenu;
        if (below && !below->tornDown()) GlobalVars::currentMenu = below;
    }
}

std::vector<std::string> WinTournamentMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(),
                 {"danceCounter", "danceDrawn", "handedBack", "titleText", "defeatedText", "storyText", "buttonReady",
                  "bossBattlePanel", "bossDescriptionPanel", "heroCharacterObject", "villainCharacterObject"});
    return names;
}

// Answers the names listed by fieldNames, so a new field needs an entry in both. Missing records
// come back as a null value, and unknown names go on to BaseMenu.
std::optional<Value> WinTournamentMenu::getField(std::string_view name) const {
    auto record = [](const std::shared_ptr<CharacterObject>& r) {
        return r ? Value(std::static_pointer_cast<ValueObject>(r)) : Value::null();
    };
    if (name == "danceCounter") return Value(danceCounter);
    if (name == "danceDrawn") return Value(danceDrawn);
    if (name == "handedBack") return Value(handedBack);
    if (name == "titleText") return Value(titleText);
    if (name == "defeatedText") return Value(defeatedText);
    if (name == "storyText") return Value(storyText);
    if (name == "buttonReady") return displayRef(buttonReady);
    if (name == "bossBattlePanel") return displayRef(bossBattlePanel);
    if (name == "bossDescriptionPanel") return displayRef(bossDescriptionPanel);
    if (name == "heroCharacterObject") return record(heroCharacterObject);
    if (name == "villainCharacterObject") return record(villainCharacterObject);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(WinTournamentMenu)
