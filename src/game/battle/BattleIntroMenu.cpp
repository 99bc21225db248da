/*
 * Carries the logic of the screen shown before a contest, from picking an arena and opponent to
 * sending the player on to the fight. setupScreen reads the battle type first, because the
 * background, figures, speech and buttons all branch on it. drawScreen then settles the arena and
 * builds the scene, with addCharacters ahead of the panels and bubble since both read the opponent
 * record it stores. The static rule methods hold the decisions about stakes, speech and dimming,
 * apart from the display code. Arena number and opponent live in GlobalVars, so they outlast this
 * screen.
 */
#include "game/battle/BattleIntroMenu.h"
#include "game/battle/ScriptRefs.h"

#include <exception>
#include <utility>

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Horse.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/characters/Mouth.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/tomes/Arenas.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

namespace gld {
namespace {

// Compared with currentTournament in chooseArena to send that one boss fight to The Graveyard.
constexpr int kFinalOfAllTournaments = 16;
constexpr int kPanelSlideTicks = 120;
// Both factors multiply a knight's own characterScale: at 0.8 he is drawn at 0.6 in the saddle and
// at 1.0 on foot.
constexpr double kMountedScale = 0.75;
constexpr double kPlainScale = 1.25;
// Added to the y of the horse's saddle point to place the rider.
constexpr double kSaddleDrop = 35;

// A running tournament suspends the stake rules: no refusal speech, no dimmed "Ready", no riding
// on this screen, and "Equip" in place of the way out.
bool inTournament(const CharacterObject& k) { return k.tournamentInProgress; }

// Only child 0 of the button is faded, the same child whose alpha getField reads to report
// readyDimmed. A button without children is left as it is.
void dimPicture(DuzarButton& b, bool dimmed) {
    if (auto face = b.getChildAt(0)) face->setAlpha(dimmed ? 0.5 : 1);
}

}  // namespace

BattleIntroMenu::BattleIntroMenu(ScreenContext context) : BaseMenu(std::move(context)) { outdoors = true; }

BattleIntroMenu::~BattleIntroMenu() = default;

// ---- Rules ----

int BattleIntroMenu::chooseArena(int arenaNumber, CharacterObject& knight) {
    int n = arenaNumber;
    // 0 stands for no arena chosen yet. During the intro it becomes 1; otherwise a knight with
    // maxArenas 5 gets a draw from 1 to 5, and std::max keeps the range valid when maxArenas is 0.
    if (n == 0) n = knight.introInProgress ? 1 : snippets::randomBetween(1, std::max(1, knight.maxArenas));
    // A newly gained arena outranks both the number passed in and the boss fight rule. Zeroing it
    // makes the override work once, so the next call follows the ordinary path.
    if (knight.myNewArena > 0) {
        n = knight.myNewArena;
        knight.myNewArena = 0;
    } else if (knight.tournamentBossFight) {
        // Boss fights ignore the draw above: tournament 16 goes to The Graveyard, the others to
        // the knight's highest arena.
        n = knight.currentTournament == kFinalOfAllTournaments ? Arenas::THE_GRAVEYARD : knight.maxArenas;
    }
    // The number may come straight from a global or the record, so the range is checked after the
    // overrides, not before them.
    if (n < 1 || n > Arenas::totalArenas) {
        Trace::line("face-off: arena " + std::to_string(n) + " is none of the eight, arena 1 is used");
        n = 1;
    }
    return n;
}

// The division is on integers, so level 7 gives 1 + 3 = 4 and level 1 still gives 1. The same
// level 7 in a joust gives 700. A combat also gets the smaller figure, but its speech never
// mentions it.
int BattleIntroMenu::stakeFor(const std::string& battleType, int level) {
    if (battleType == "jousting") return level * 100;
    return 1 + level / 2;
}

// Starts from the greeting and replaces it only for a joust or archery outside a tournament. The
// conditions for a refusal mirror those in readyDimmed, so change the two together or the bubble
// and the button will disagree.
std::string BattleIntroMenu::speechFor(const std::string& battleType, const CharacterObject& knight, int stake,
                                       const std::string& greeting) {
    std::string text = greeting.empty() ? std::string(kDefaultGreeting) : greeting;
    // Tournament fights carry no stake, so the opponent simply greets.
    if (inTournament(knight)) return text;
    const std::string s = std::to_string(stake);
    if (battleType == "jousting") {
        text = "The Zuvuze with the most points after three tilts of the joust gets " + s +
               " gold from the other! Agreed?";
        // The missing horse is reported before the missing gold, so a knight lacking both hears
        // about the horse first. Having exactly the stake is enough: at level 3, 300 gold passes
        // and 299 is refused.
        if (!knight.ownsHorse)
            text = "Sir Zuvuze, you must be in possession of a horse before you can joust. Visit the tavern stables!";
        else if (knight.gold < stake)
            text = "Sir, you must have at least " + s + " gold for the prize pool should you wish to joust against me.";
    } else if (battleType == "archery") {
        text = "Whoever fires an arrow closest to the apple after three rounds shall win " + s +
               " stars from the other! Agreed?";
        // The bow is checked before the stars, in the same way; bow number 0 means he has none.
        if (knight.bow == 0)
            text =
                "Sir Zuvuze, you must buy a bow before you can compete against me. Visit the weapons shop and return!";
        else if (knight.stars < stake)
            text = "Sir, you must have at least " + s +
                   " stars for the prize pool should you wish to compete against me in the archery.";
    }
    return text;
}

// Uses a strict comparison, so a purse equal to the stake leaves the button bright. Combat has no
// condition and is never dimmed here.
bool BattleIntroMenu::readyDimmed(const std::string& battleType, const CharacterObject& knight, int stake) {
    if (inTournament(knight)) return false;
    if (battleType == "archery") return stake > knight.stars || knight.bow == 0;
    if (battleType == "jousting") return !knight.ownsHorse || stake > knight.gold;
    return false;
}

// The steps depend on their order: a rejected legend becomes null, which the next step fills. The
// identity check comes last, so it also covers a record just created. The result is dereferenced
// there, so create must return a record.
std::shared_ptr<CharacterObject> BattleIntroMenu::opponentFor(std::shared_ptr<CharacterObject> set,
                                                              const CharacterObject& knight) {
    if (set && set->zuvuzeOfLegend && !knight.tournamentBossFight) set.reset();
    if (!set) set = CharacterObject::create(false, "", 2, true);
    if (set->characterID == knight.characterID) set = CharacterObject::create(false, "", 2, true);
    return set;
}

// ---- The screen ----

void BattleIntroMenu::setupScreen() {
    heroCharacterObject = GlobalVars::myCharacterObject;
    // Without a knight there is nothing to draw or compare, so this leaves before battleType is
    // read from the record.
    if (!heroCharacterObject) {
        Trace::line("face-off: no knight, back to the title");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::BATTLE_INTRO_MENU));
        return;
    }
    // A record with no battle type is treated as a plain duel. This must be set before drawScreen,
    // which chooses its pictures and panels by it.
    battleType = heroCharacterObject->battleType.value_or("combat");
    fadeIn("fade", 30);
    drawScreen();
    activateButtons();
    // In a tournament the sounds already playing carry on. The sound manager is held weakly, so if
    // it is gone the screen just opens without music.
    if (auto s = context().sounds.lock(); s && !inTournament(*heroCharacterObject)) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("BeforeBattle", 1, 1);
    }
}

void BattleIntroMenu::drawScreen() {
    section = "battleIntroMenu";
    outdoors = true;
    if (!heroCharacterObject) return;
    // The result is written back to the global, so a later call gets a non-zero number and keeps
    // that arena instead of drawing again. It has to precede addBackground, which uses it as a
    // frame number.
    GlobalVars::arenaNumber = chooseArena(GlobalVars::arenaNumber, *heroCharacterObject);
    if (GlobalVars::arenaNumber == Arenas::DEVILS_PASS) tomeOfTime::changeWeather(15);
    addBackground();
    addCharacters();
    // A tournament joust gets the stat panels too, since it is shown on foot like a duel.
    if (battleType == "combat" || inTournament(*heroCharacterObject)) addPanels();
    addSpeechBubble();
    // The id is kept so removeAssets can detach the listener; the lambda holds a raw this and must
    // not outlive the screen.
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { scaleCharacters(); });
    // Places the figures at once, instead of leaving them unscaled until the first frame event.
    scaleCharacters();
}

void BattleIntroMenu::addBackground() {
    // A failure while building the picture is logged and the screen goes on without a background;
    // the knights, speech and buttons do not depend on it.
    try {
        DrawnClip clip;
        if (battleType == "jousting") {
            clip = DrawnClip::make("CastleBGImage");
            clip.child("bigHeadingMC").setVisible(false);
            ClipChild castle = clip.child("castle");
            // castlePieces picks the frame directly, so 3 pieces show frame 3. With none there is
            // no frame to show and the castle is hidden.
            if (heroCharacterObject->castlePieces > 0) castle.gotoAndStop(heroCharacterObject->castlePieces);
            else castle.setVisible(false);
        } else if (battleType == "archery") {
            clip = DrawnClip::make("ArcheryImage");
        } else {
            clip = DrawnClip::make("DungeonPreviewImageMC");
            clip.gotoAndStop(GlobalVars::arenaNumber);
        }
        // Only a combat background varies by arena; the others ask for frame 1.
        const int frame = battleType == "combat" ? GlobalVars::arenaNumber : 1;
        screenBG = Assets::convertToImage(clip, kPool, "screenImage", frame, frame);
        scaleBackground(*screenBG);
        // Index 0 puts the picture behind whatever is already on the screen.
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line(std::string("face-off: no background (") + e.what() + ")");
    }
}

void BattleIntroMenu::addCharacters() {
    auto& hero = heroCharacterObject;
    villainCharacterObject = opponentFor(GlobalVars::villainCharacterObject, *hero);
    // Stored back because opponentFor may have replaced the record; code reading the global then
    // sees the same opponent as this screen.
    GlobalVars::villainCharacterObject = villainCharacterObject;
    auto& villain = villainCharacterObject;

    // A knight without a horse stays on foot even for a joust, and so does his opponent, while the
    // bubble tells him to get one.
    mounted = battleType == "jousting" && hero->ownsHorse && !inTournament(*hero);
    // Puts the bow in the opponent's hand by changing his record, before his figure is built from
    // it. Withdrawing undoes this in clickHandler from the backup fields.
    if (battleType == "archery") {
        villain->equippedWeapon = "bow";
        villain->weapon = villain->bow;
    }
    if (mounted) {
        auto heroJouster = Character::make<Jouster>(hero);
        auto villainJouster = Character::make<Jouster>(villain);
        heroShadow = Character::make<JousterShadow>(hero);
        villainShadow = Character::make<JousterShadow>(villain);
        heroShadow->setShadowCaster(heroJouster);
        villainShadow->setShadowCaster(villainJouster);
        heroHorse = std::make_shared<Horse>(hero->horseObject);
        villainHorse = std::make_shared<Horse>(villain->horseObject);
        const Rectangle v = visibleScreen();
        // The horses get their position only here; scaleCharacters later reads it. With a visible
        // area from x 0 to 800 they stand at 110 and 690.
        heroHorse->setPosition(v.x + kHorseInset, 600);
        villainHorse->setPosition(v.right() - kHorseInset, 600);
        // Shadows go in first, then horses, and the riders are added after this loop, so each
        // rider is drawn over his horse.
        for (const std::shared_ptr<DisplayObject>& d :
             std::initializer_list<std::shared_ptr<DisplayObject>>{heroShadow, villainShadow, villainHorse, heroHorse})
            addChild(d);
        heroCharacter = heroJouster;
        villainCharacter = villainJouster;
    } else {
        heroCharacter = Character::make<Character>(hero);
        villainCharacter = Character::make<Character>(villain);
    }
    addChild(villainCharacter);
    addChild(heroCharacter);
    if (battleType == "archery") villainCharacter->skinCharacter();
    // Hides the carried weapon for a joust whether or not the knights are mounted.
    if (battleType == "jousting") {
        heroCharacter->showBone("weapon", false);
        villainCharacter->showBone("weapon", false);
    }
}

// Runs on every frame. On foot it sets fixed places; mounted, it reads the saddle point afresh
// each time so the riders stay with their horses. The opponent gets a negative x scale, which
// turns him to face the hero.
void BattleIntroMenu::scaleCharacters() {
    // The figures are null before addCharacters and after removeAssets.
    if (!heroCharacter || !villainCharacter) return;
    auto& hero = *heroCharacterObject;
    auto& villain = *villainCharacterObject;
    if (!mounted) {
        heroCharacter->setScale(hero.characterScale * kPlainScale);
        villainCharacter->setScaleY(villain.characterScale * kPlainScale);
        villainCharacter->setScaleX(-villain.characterScale * kPlainScale);
        heroCharacter->setPosition(kPlainX[0], 600);
        villainCharacter->setPosition(kPlainX[1], 600);
        return;
    }
    // The horse must be scaled before its saddle point is read, because the point is asked for in
    // this screen's coordinates. A saddle at (200, 420) puts the rider at (200, 455), and the
    // shadow then copies the rider's final place.
    auto seat = [this](Character& rider, Horse& horse, JousterShadow* shadow, double scale, bool mirrored) {
        rider.setScaleY(scale);
        rider.setScaleX(mirrored ? -scale : scale);
        horse.setScaleY(scale);
        horse.setScaleX(mirrored ? -scale : scale);
        // A horse that draws nothing (no record, no stable horse) has no saddle: he stands beside it.
        if (auto p = horse.getBonePoint("saddle", this)) rider.setPosition(p->x, p->y + kSaddleDrop);
        else rider.setPosition(horse.x(), horse.y());
        if (shadow) {
            shadow->setPosition(rider.x(), rider.y());
        }
    };
    if (heroHorse) seat(*heroCharacter, *heroHorse, heroShadow.get(), hero.characterScale * kMountedScale, false);
    if (villainHorse)
        seat(*villainCharacter, *villainHorse, villainShadow.get(), villain.characterScale * kMountedScale, true);
}

void BattleIntroMenu::addPanels() {
    addPanel(false);
    addPanel(true);
}

// Builds one side's panel from its own record, and compares it with the other side's to fade icons
// and pick the level flag. Both records must be set by then. If the art fails, the side's panel
// member stays null and hasPanels reports false.
void BattleIntroMenu::addPanel(bool villainSide) {
    const CharacterObject& me = villainSide ? *villainCharacterObject : *heroCharacterObject;
    const CharacterObject& other = villainSide ? *heroCharacterObject : *villainCharacterObject;
    std::shared_ptr<Image> picture;
    try {
        DrawnClip clip = DrawnClip::make("BattleIntroPanelMC");
        clip.gotoAndStop(villainSide ? 2 : 1);
        writeText(clip, "characterNameText", me.characterName);
        writeText(clip, "characterLevelText", std::to_string(me.characterLevel));
        writeText(clip, "characterRankText", me.getTitle(true, true));
        // Legends show no nickname even when their record has one.
        const std::string nick = (me.nickname.empty() || me.zuvuzeOfLegend) ? std::string() : "'" + me.nickname + "'";
        writeText(clip, "characterNicknameText", nick);
        struct Stat {
            const char* text;
            const char* icon;
            std::int32_t CharacterObject::*field;
        };
        // Member pointers let one loop fill four text and icon pairs; a new stat needs only a row
        // here and matching names in the clip.
        const Stat stats[] = {{"strengthText", "strengthIcon", &CharacterObject::strength},
                              {"agilityText", "agilityIcon", &CharacterObject::agility},
                              {"witsText", "witsIcon", &CharacterObject::wits},
                              {"vitalityText", "vitalityIcon", &CharacterObject::vitality}};
        for (const Stat& s : stats) {
            writeText(clip, s.text, std::to_string(me.*s.field));
            // Only the weaker side's icon fades. With strength 8 against 10 the hero's is at 0.3
            // and the opponent's stays full; equal values leave both full.
            if (me.*s.field < other.*s.field) clip.child(s.icon).setAlpha(0.3);
        }
        clip.gotoLabel("talentIcon", me.getBestStat());
        // Frame 2 is a tie, 1 the higher level, 3 the lower. At levels 5 and 7 the hero's panel
        // shows 3 and the opponent's 1.
        int flag = 2;
        if (me.characterLevel > other.characterLevel) flag = 1;
        if (me.characterLevel < other.characterLevel) flag = 3;
        clip.child("characterLevelFlag").gotoAndStop(flag);
        const int f = villainSide ? 2 : 1;
        // The texts, icons and flag have to be in place by now, since the picture is made from the
        // clip as it stands.
        picture = Assets::convertToImage(clip, kPool, villainSide ? "villainPanel" : "heroPanel", f, f);
    } catch (const std::exception& e) {
        Trace::line(std::string("face-off: no stat panel (") + e.what() + ")");
        return;
    }
    const Rectangle v = visibleScreen();
    const double toX = villainSide ? v.right() : v.x;
    // Starts 1000 beyond its own edge and slides in: with edges at 0 and 800, the hero's panel
    // goes from -1000 to 0 and the opponent's from 1800 to 800.
    picture->setPosition(villainSide ? toX + 1000 : toX - 1000, kPanelY);
    addChild(picture);
    auto t = BTween::create(picture, kPanelSlideTicks, BTween::EASE_IN);
    t->animate("x", toX);
    t->start();
    (villainSide ? villainIntroPanel : heroIntroPanel) = std::move(picture);
}

void BattleIntroMenu::addSpeechBubble() {
    auto& hero = *heroCharacterObject;
    auto& villain = *villainCharacterObject;
    // Set before the speech, which quotes the amount.
    competitionPrize = stakeFor(battleType, hero.characterLevel);
    speechText = speechFor(battleType, hero, competitionPrize, villain.greetingsText.value_or(""));
    if (battleType == "jousting" && !inTournament(hero))
        doProTip(ProTips::ABOUT_JOUSTING_2,
                 "Jousting: Two circles will appear on screen and one will shrink. TAP the screen when the two circles "
                 "touch to hit your foe!",
                 1, 3000, static_cast<int>(visibleScreen().x + visibleScreen().width / 2), GlobalVars::stageH + 100);
    // Done before the early return below, so the faces are set even when no bubble appears.
    setFaces();
    // A boss fight at the top level has no bubble; speechText is still filled and readable through
    // getField.
    if (hero.tournamentBossFight && hero.characterLevel >= hero.maxCharacterLevel) return;
    try {
        DrawnClip clip = DrawnClip::make("InsultSpeechBubbleImage");
        writeText(clip, "speechText", speechText);
        speechBubble = Assets::convertToImage(clip, kPool, "speechBubble");
        speechBubble->setPosition(kPlainX[1] - 40, 300);
        // Starts at nothing so that the tween can grow it to full size.
        speechBubble->setScale(0);
        addChild(speechBubble);
        auto t = BTween::create(speechBubble, 30, BTween::EASE_OUT, 30);
        t->scaleTo(1);
        t->start();
    } catch (const std::exception& e) {
        Trace::line(std::string("face-off: no speech bubble (") + e.what() + ")");
    }
}

// Outside a tournament an ordinary opponent gets a random face and the hero keeps his own. A
// legend has a fixed look in either case. The rest is decided by the sign of each honour, 0
// counting as good: opponent -5 and hero -2 gives an angry opponent and a hero with clenched
// teeth.
void BattleIntroMenu::setFaces() {
    auto& hero = *heroCharacterObject;
    auto& villain = *villainCharacterObject;
    // -1 means that the hero's face is not to be touched.
    int ve = Eyes::NORMAL, vm = Mouth::NORMAL, he = -1, hm = -1;
    if (!inTournament(hero) && !villain.zuvuzeOfLegend) {
        ve = Eyes::getRandomEye();
        vm = Mouth::getRandomMouth();
    } else if (villain.zuvuzeOfLegend) {
        ve = Eyes::ANGRY, vm = Mouth::NORMAL, he = Eyes::SUSPICIOUS, hm = Mouth::FROWN;
    } else if (villain.currentHonour < 0) {
        ve = Eyes::ANGRY, vm = Mouth::ANGRY;
        if (hero.currentHonour < 0) he = Eyes::SUSPICIOUS, hm = Mouth::CLENCH_TEETH;
        else he = Eyes::NORMAL, hm = Mouth::NORMAL;
    } else {
        ve = Eyes::HAPPY, vm = Mouth::BIG_SMILE;
        if (hero.currentHonour < 0) he = Eyes::SUSPICIOUS, hm = Mouth::FROWN;
        else he = Eyes::NORMAL, hm = Mouth::NORMAL;
    }
    if (villainCharacter) {
        villainCharacter->changeEyes(ve);
        villainCharacter->changeMouth(vm);
    }
    if (heroCharacter && he > 0) {
        heroCharacter->changeEyes(he);
        heroCharacter->changeMouth(hm);
    }
}

void BattleIntroMenu::activateButtons() {
    // Clearing first lets this be called repeatedly without stacking a second set of buttons.
    deactivateButtons();
    if (flagForRemoval || tornDown() || !heroCharacterObject) return;
    activateCharSheetButton();
    const bool tournament = inTournament(*heroCharacterObject);
    buttonVillain = DuzarButton::create(std::string(ButtonName::CHARACTER_SHEET), "My enemy", clickHandlerFn());
    // clickHandler tells the buttons apart by these names, so they must match the strings there.
    buttonVillain->setName("buttonVillain");
    buttonVillain->setY(60);
    pinToRightEdge(buttonVillain, 185);  // beside "My knight"
    std::string backIcon(ButtonName::EXIT), backText = battleType == "archery" ? "No Sir" : "Withdraw";
    // A duel or tournament fight offers equipment instead of a way out; clickHandler tests the
    // same condition to give the button its meaning.
    if (tournament || battleType == "combat") {
        backIcon = ButtonName::VIEW_EQUIPMENT_INV;
        backText = "Equip";
    }
    buttonBack = DuzarButton::create(backIcon, backText, clickHandlerFn());
    buttonBack->setName("buttonBack");
    buttonBack->setY(60);
    pinToLeftEdge(buttonBack, 60);
    buttonReady = DuzarButton::create(std::string(ButtonName::DUEL), "Ready", clickHandlerFn());
    buttonReady->setName("buttonReady");
    buttonReady->setY(60);
    pinToLeftEdge(buttonReady, 150);
    // The stake is worked out again from the level, not taken from competitionPrize, so changing
    // that field does not affect the button. A level 4 joust needs 400 gold, and 350 dims it.
    dimPicture(*buttonReady, readyDimmed(battleType, *heroCharacterObject,
                                         stakeFor(battleType, heroCharacterObject->characterLevel)));
    for (const auto& b : {buttonVillain, buttonBack, buttonReady}) addChild(b);
}

void BattleIntroMenu::deactivateButtons() {
    removeTextfields();
    deactivateCharSheetButton();
    // Loops over the addresses of the members so that reset clears the members themselves, not
    // copies. Tweens are dropped before the button leaves the screen, so none keeps driving a
    // removed one.
    for (auto* b : {&buttonVillain, &buttonBack, &buttonReady}) {
        if (*b) {
            BTween::removeTargetFromCue(*b);
            (*b)->removeFromParent(true);
        }
        b->reset();
    }
}

void BattleIntroMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval || !heroCharacterObject) return;
    const DisplayObject* target = touch.target();
    // A touch without a target yields an empty name, which matches none of the branches below.
    const std::string name = target ? target->name() : std::string();
    if (isFaceDimmed(touch) || isDimmed(touch)) return;
    const std::string me(MenuName::BATTLE_INTRO_MENU);
    const bool tournament = inTournament(*heroCharacterObject);
    if (name == "buttonBack") {
        if (tournament || battleType == "combat") {
            GlobalVars::lastCharacterSheetMenuVisited = "battleInv";
            return doCharSheet(&touch);
        }
        // Leaving the contest puts both knights' backed-up weapons back, including the bow given
        // to the opponent. The stats are recalculated afterwards because they must follow the
        // restored weapon.
        for (auto* r : {heroCharacterObject.get(), villainCharacterObject.get()}) {
            if (!r) continue;
            r->equippedWeapon = r->backupEquippedWeapon;
            r->weapon = r->backupEquippedWeaponNum;
            r->getCurrentStats(false);
        }
        const bool outdoor = battleType == "archery" || battleType == "jousting";
        return navMenuTo(std::string(outdoor ? MenuName::ADVENTURE_MENU : MenuName::TOWN_MENU), me);
    }
    if (name == "buttonReady") {
        // Going on to a contest skips the weapon restore above, so the opponent still holds his
        // bow in the archery.
        if (battleType == "archery") return navMenuTo(std::string(MenuName::ARCHERY_MENU), me);
        if (battleType == "jousting") return navMenuTo(std::string(MenuName::JOUST_MENU), me);
        return navMenuTo(std::string(MenuName::ARENA_MENU), me);
    }
    if (name == "buttonVillain") {
        // Set before the sheet opens, so that it can tell the opponent was asked for.
        GlobalVars::viewVillain = true;
        GlobalVars::lastCharacterSheetMenuVisited = "Stats";
        deactivateButtons();
        return doCharSheet(&touch);
    }
}

// Copes with a screen that was never fully built, since each pointer is checked. The frame
// listener goes first so scaleCharacters cannot run during the teardown, and the texture pool goes
// last, once the figures are released and the picture tweens are stopped.
void BattleIntroMenu::removeAssets() {
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    for (auto* c : {&heroCharacter, &villainCharacter})
        if (*c) (*c)->killMe();
    for (auto* s : {&heroShadow, &villainShadow})
        if (*s) (*s)->killMe();
    for (auto* h : {&heroHorse, &villainHorse})
        if (*h) (*h)->killMe();
    for (const auto& p : {heroIntroPanel, villainIntroPanel, speechBubble})
        if (p) BTween::removeTargetFromCue(p);
    heroCharacter.reset();
    villainCharacter.reset();
    heroShadow.reset();
    villainShadow.reset();
    heroHorse.reset();
    villainHorse.reset();
    TexturePack::deleteTexturePack(kPool);
}

std::vector<std::string> BattleIntroMenu::fieldNames() const {
    // The inherited names come first. Each name added here needs a branch in getField, or a lookup
    // falls through to the base class.
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"battleType",
                               "competitionPrize",
                               "mounted",
                               "speechText",
                               "readyDimmed",
                               "buttonVillain",
                               "buttonBack",
                               "buttonReady",
                               "hasPanels",
                               "hasBubble",
                               "villainName",
                               "arenaNumber",
                               "heroCharacterObject",
                               "villainCharacterObject",
                               "heroCharacter",
                               "villainCharacter",
                               "heroHorse",
                               "villainHorse",
                               "heroShadow",
                               "villainShadow",
                               "heroIntroPanel",
                               "villainIntroPanel",
                               "speechBubble"});
    return names;
}

std::optional<Value> BattleIntroMenu::getField(std::string_view name) const {
    if (name == "battleType") return Value(battleType);
    if (name == "competitionPrize") return Value(competitionPrize);
    if (name == "mounted") return Value(mounted);
    if (name == "speechText") return Value(speechText);
    // Read from the live button instead of the rule, so it is false while the buttons are removed.
    if (name == "readyDimmed")
        return Value(buttonReady && buttonReady->getChildAt(0) && buttonReady->getChildAt(0)->alpha() < 1);
    if (name == "buttonVillain") return displayRef(buttonVillain);
    if (name == "buttonBack") return displayRef(buttonBack);
    if (name == "buttonReady") return displayRef(buttonReady);
    if (name == "hasPanels") return Value(heroIntroPanel != nullptr && villainIntroPanel != nullptr);
    if (name == "hasBubble") return Value(speechBubble != nullptr);
    if (name == "villainName")
        return Value(villainCharacterObject ? villainCharacterObject->characterName : std::string());
    // Comes from the global, not from a member of this screen.
    if (name == "arenaNumber") return Value(GlobalVars::arenaNumber);
    if (name == "heroCharacterObject") return recordRef(heroCharacterObject);
    if (name == "villainCharacterObject") return recordRef(villainCharacterObject);
    if (name == "heroCharacter") return displayRef(heroCharacter);
    if (name == "villainCharacter") return displayRef(villainCharacter);
    if (name == "heroHorse") return displayRef(heroHorse);
    if (name == "villainHorse") return displayRef(villainHorse);
    if (name == "heroShadow") return displayRef(heroShadow);
    if (name == "villainShadow") return displayRef(villainShadow);
    if (name == "heroIntroPanel") return displayRef(heroIntroPanel);
    if (name == "villainIntroPanel") return displayRef(villainIntroPanel);
    if (name == "speechBubble") return displayRef(speechBubble);
    return BaseMenu::getField(name);
}

// Only two of the listed fields are handled here. Setting them changes the stored value alone: the
// speech, pictures and buttons already built stay as they are until rebuilt. A battleType that is
// not a string goes to the base class.
bool BattleIntroMenu::setField(std::string_view name, const Value& v) {
    if (name == "competitionPrize") {
        competitionPrize = static_cast<int>(v.toInt());
        return true;
    }
    if (name == "battleType" && v.isString()) {
        battleType = v.asString();
        return true;
    }
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(BattleIntroMenu)
