/*
 * Runs the town screen, from the check on the knight's record to the roads that lead to the shops.
 * On entry the record is mended and the picture drawn, then setupDay either builds the row of
 * buttons or, at the new-day hour, opens the morning panel. Closing that panel is a two-step
 * affair: hideNewDay clears the heading and starts a delay, and killNewDay then frees the layer
 * and brings the buttons back. Hours come from the shared clock in tomeOfTime, which must be set
 * from the knight before buttons are gated by it.
 */
#include "game/town/TownMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/flavour/tomeOfFascinatingFacts.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/FollowerGifts.h"
#include "game/town/PictureRef.h"
#include "game/town/TownHours.h"
#include "game/widgets/FoodSleepPanel.h"
#include "platform/base/Trace.h"
#include "platform/tween/Tweener.h"

namespace gld {
namespace {

// The highest follower number showEntourage will draw; the number doubles as the frame of the
// clip.
constexpr int kFollowerFrames = 21;
constexpr int kNightMusicFrom = 12;
constexpr const char* kStarved =
    "finally succumbed to hunger pains, and starved to death. A most ignoble death for a knight.";

// The knight's oath, read on his second morning.
constexpr const char* kOath =
    "I will be brave in the face of every foe.\n"
    "I will walk upright and deal fairly with all.\n"
    "I will speak the truth, though it cost me dear.\n"
    "I will shield the helpless from all harm.\n"
    "\n";

// Mends a record that reads outside the town's ranges, with a trace for each mended value.
void mendRecord(CharacterObject& k) {
    if (k.currentHour < 0 || k.currentHour > 23) {
        Trace::line("town: the record's hour " + std::to_string(k.currentHour) + " is no hour; read as the nearest");
        k.currentHour = std::clamp(k.currentHour, 0, 23);
    }
    // Finite values go to the nearest end, so with a maximum of 10, -3 becomes 0 and 14 becomes
    // 10. NaN or infinity becomes the maximum, since a 0 would have setupDay starve the knight or
    // send him to sleep over an unreadable number.
    auto mend = [](double& v, double max, const char* what) {
        if (std::isfinite(v) && v >= 0 && v <= max) return;
        Trace::line(std::string("town: the record's ") + what + " is out of range; read as the nearest");
        v = std::isfinite(v) ? std::clamp(v, 0.0, max) : max;
    };
    // A maximum of 0 or less would leave no usable range and force the value down to 0, so 10
    // stands in for it.
    mend(k.currentHunger, k.maxHunger > 0 ? k.maxHunger : 10, "hunger");
    mend(k.currentFatigue, k.maxFatigue > 0 ? k.maxFatigue : 10, "fatigue");
}

// Takes the pointer by value, so the object outlives its removal even when the caller moves its
// field in. Both tween systems are told to let go first, or a running tween would keep changing a
// picture that has left the screen. Null is accepted.
void takeOff(std::shared_ptr<DisplayObject> o) {
    if (!o) return;
    BTween::removeTargetFromCue(o);
    Tweener::main().removeTweens(o);
    o->removeFromParent(true);
}

}  // namespace

// A clip that fails to draw is traced and comes back as null instead of throwing, so each caller
// has to cope with a missing picture.
std::shared_ptr<Image> TownMenu::picture(std::string_view clipName, std::string_view sequence, int frame) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        return Assets::convertToImage(clip, section, sequence, frame, frame);
    } catch (const std::exception& e) {
        Trace::line("town: " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

void TownMenu::playSound(const std::string& id) {
    if (auto s = context().sounds.lock()) s->playSound(id);
}

void TownMenu::changeMusic(const std::string& track) {
    auto s = context().sounds.lock();
    if (!s) return;
    // Everything is stopped, sound effects included, and this happens even with the music switched
    // off; only the new track depends on musicOn.
    s->stopAllSounds();
    if (GlobalVars::musicOn) s->playSound(track);
}

// ---- Entry ----

void TownMenu::setupScreen() {
    // Without a knight there is nothing to show, so the clock is stopped and the player sent to
    // the main menu. The return matters, as the code below uses the knight unchecked.
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("No character found.");
        tomeOfTime::killClock();
        if (auto saves = context().saves.lock()) saves->killCharacter();
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::TOWN_MENU));
        return;
    }
    if (!GlobalVars::villainCharacterObject)
        GlobalVars::villainCharacterObject = CharacterObject::create(false, "", 1, true);
    TexturePack::deleteTexturePack("backgroundsAtlas");
    if (knight->castlePieceEarnt) {
        navMenuTo(std::string(MenuName::CASTLE_MENU), std::string(MenuName::TOWN_MENU));
        return;
    }
    mendRecord(*knight);
    // Copied before the stats and the reset below run; setupDay reads this copy to decide whether
    // the music should change.
    hoursAtEntry_ = knight->hoursPassed;
    drawScreen();
    // The stats and the end of any tournament come before the day start's save, so the save
    // service never skips the town's save for a tournament that is over.
    knight->getCurrentStats(false);
    knight->resetVariables(0);
    setupDay();
    addWeatherSheets();
    if (GlobalVars::gameProfile == "ios") GameCenterInterface::reportGold(knight->gold);
}

void TownMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    const auto knight = GlobalVars::myCharacterObject;
    const int hour = knight ? std::clamp(knight->currentHour, 0, 23) : 0;
    // Hour 0 shares frame 1 with hour 1, and from there on the frame equals the hour, so 14 shows
    // frame 14. pictureFrame is 0 when nothing could be drawn.
    const int frame = std::max(hour, 1);
    if (screenBG) takeOff(screenBG);
    screenBG = picture("TownImage", "screenImage", frame);
    pictureFrame = screenBG ? frame : 0;
    if (!screenBG) return;
    screenBG->setName("screenImage");
    scaleBackground(*screenBG);
    addChildAt(screenBG, 0);
}

void TownMenu::setupDay() {
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    tomeOfTime::setupHorses();
    // The first entry of a day lets tomeOfTime begin it. A later entry only copies the knight's
    // hour into the clock, which must happen before the new-day test and the button gates below
    // read it.
    if (!tomeOfTime::dayBegun) {
        tomeOfTime::dayBegun = true;
        tomeOfTime::setupDay();
        auto s = context().sounds.lock();
        // Skipped when the track is already playing, because changeMusic would cut it off and
        // start it again.
        if (s && !s->soundIsPlaying("Town")) changeMusic("Town");
    } else {
        tomeOfTime::currentHour = knight->currentHour;
        // Hours away since the last panel: the town's music of the hour.
        if (hoursAtEntry_ > 1) changeMusic(tomeOfTime::currentHour >= kNightMusicFrom ? "TownNight" : "Town");
    }
    if (tomeOfTime::currentHour != tomeOfTime::newDayHour) {
        activateButtons();
        // Hunger is tested before fatigue, so a knight with both below 1 dies of hunger and is not
        // sent to sleep. The cause of death and the sleep quality are set before leaving and
        // before the save further down.
        if (knight->currentHunger < 1) {
            knight->causeOfDeath = kStarved;
            navMenuTo(std::string(MenuName::END_GAME_MENU), std::string(MenuName::TOWN_MENU));
        } else if (knight->currentFatigue < 1) {
            knight->sleepQuality = 1;
            navMenuTo(std::string(MenuName::SLEEP_MENU), std::string(MenuName::TOWN_MENU));
        }
    }
    // activateButtons has already refreshed the panel at ordinary hours; this call covers the
    // new-day hour, when no buttons were made.
    showFoodSleepPanel();
    if (auto saves = context().saves.lock()) saves->saveCharacter();
    if (tomeOfTime::currentHour == tomeOfTime::newDayHour && !leaving()) showNewDay();
}

// ---- Buttons ----

std::shared_ptr<DuzarButton>* TownMenu::buttonField(std::string_view name) {
    // The one place that ties a button's name to its field, used for building, tapping and script
    // access. Each name in TownHours::buttons needs an entry here, since the loops over that table
    // dereference the result without a null test.
    if (name == "buttonCompete") return &buttonCompete;
    if (name == "buttonArmourer") return &buttonArmourer;
    if (name == "buttonWeaponSmith") return &buttonWeaponSmith;
    if (name == "buttonTavern") return &buttonTavern;
    if (name == "buttonBattleShop") return &buttonBattleShop;
    if (name == "buttonAdventure") return &buttonAdventure;
    if (name == "buttonJourneyOn") return &buttonJourneyOn;
    if (name == "buttonSetEntourage") return &buttonSetEntourage;
    return nullptr;
}

void TownMenu::activateButtons() {
    // Clearing the old row first lets this be called repeatedly without leaving doubles on the
    // screen.
    deactivateButtons();
    if (leaving() || tornDown()) return;
    activateCharSheetButton();
    buttonPosX = GlobalVars::stageWC + 50;
    buttonPosY = GlobalVars::stageH - 62;
    buttonXCounter = 0;
    totalButtons = 0;
    const auto knight = GlobalVars::myCharacterObject;
    const int level = knight ? knight->characterLevel : 1;
    for (const TownHours::Button& b : TownHours::buttons()) {
        auto button = DuzarButton::create(std::string(b.icon), std::string(b.label), clickHandlerFn());
        button->setName(std::string(b.name));
        button->setAlpha(1);
        // A button barred by level is still created and stored, only hidden, so all six fields are
        // filled after this loop.
        if (!TownHours::levelAllows(b.name, level, tomeOfTime::currentHour)) hideButton(*button);
        addChild(button);
        *buttonField(b.name) = std::move(button);
    }
    // The order counts: the hours hide their buttons once all six exist, and the row is aligned
    // after both gates have had their say.
    checkShopOpeningHours();
    alignCircleButtons();
    doEntourageBehaviours();
}

void TownMenu::checkShopOpeningHours() {
    // This only hides. A shop that opens later reappears when activateButtons builds the row
    // again.
    for (const TownHours::Button& b : TownHours::buttons()) {
        auto& button = *buttonField(b.name);
        if (button && TownHours::hourCloses(b.name, tomeOfTime::currentHour)) hideButton(*button);
    }
}

void TownMenu::deactivateButtons() {
    for (const TownHours::Button& b : TownHours::buttons()) {
        auto& button = *buttonField(b.name);
        takeOff(std::move(button));
        button.reset();
    }
    removePanelButtons();
}

void TownMenu::removePanelButtons() {
    takeOff(std::move(buttonJourneyOn));
    buttonJourneyOn.reset();
    takeOff(std::move(buttonSetEntourage));
    buttonSetEntourage.reset();
}

void TownMenu::clickHandler(const Touch& touch) {
    if (isFaceDimmed(touch) || buttonClicked || leaving()) return;
    const DisplayObject* target = touch.target();
    // The name is copied because deactivateButtons below takes the tapped button off the screen
    // and empties its field.
    const std::string name = target ? target->name() : std::string();
    auto* field = buttonField(name);
    if (!field || !*field) return;
    // Set before any other work, so a second tap arriving during the change of screen is turned
    // away by the test above.
    buttonClicked = true;
    if (const auto& face = (*field)->buttonMovieClip()) face->setAlpha(0);
    deactivateButtons();
    const std::string here(MenuName::TOWN_MENU);
    struct Road {
        std::string_view button, to;
    };
    static constexpr Road kRoads[] = {
        {"buttonArmourer", MenuName::ARMOURY_MENU},    {"buttonWeaponSmith", MenuName::WEAPONSMITH_MENU},
        {"buttonTavern", MenuName::TAVERN_MENU},       {"buttonCompete", MenuName::COMPETE_MENU},
        {"buttonAdventure", MenuName::ADVENTURE_MENU}, {"buttonBattleShop", MenuName::ALCHEMIST_MENU},
    };
    for (const Road& r : kRoads) {
        if (name == r.button) {
            navMenuTo(std::string(r.to), here);
            return;
        }
    }
    // hideNewDay only schedules killNewDay, so the added hour is already on the clock when
    // killNewDay rebuilds the row, and the gates see the new time. The setupDay called here is
    // tomeOfTime's, not this class's.
    if (name == "buttonJourneyOn") {
        killEntourage();
        hideNewDay();
        tomeOfTime::addHours(1);
        tomeOfTime::dayBegun = false;
        tomeOfTime::setupDay();
    } else if (name == "buttonSetEntourage") {
        killEntourage();
        hideNewDay();
        GlobalVars::lastCharacterSheetMenuVisited = "entourageInv";
        // Opened by the town itself: the tapped face is already at 0, which a touch's dimming test
        // would refuse, leaving the town without its sheet or its buttons.
        doCharSheet(nullptr);
    }
}

// ---- The followers ----

void TownMenu::doEntourageBehaviours() {
    if (auto knight = GlobalVars::myCharacterObject) {
        // Reached from activateButtons, so bring is asked on each rebuild of the row and not once
        // a day; any daily limit has to be kept inside it. A gift may come without a message or
        // without a sound.
        for (const FollowerGifts::Gift& g : FollowerGifts::bring(*knight)) {
            if (!g.message.empty()) doQuickMessage(g.message);
            if (!g.sound.empty()) playSound(g.sound);
        }
    }
    showFoodSleepPanel();
}

// ---- The new day ----

std::shared_ptr<DuzarButton> TownMenu::panelButton(const std::string& from, const std::string& name,
                                                   const std::string& label, double centreY) {
    auto b = DuzarButton::create(from, label, clickHandlerFn(), DuzarButton::RECTANGLE);
    b->setName(name);
    b->sortable = false;
    // The position is a top-left corner, so half the size is taken off to centre the button: a
    // height of 60 around 300 puts the top at 270.
    b->setPosition(GlobalVars::stageWC - b->width() / 2, centreY - b->height() / 2);
    b->setAlpha(0);
    addChild(b);
    auto t = BTween::create(b, kPanelButtonFadeTicks, BTween::EASE_OUT, kPanelButtonDelayTicks);
    t->fadeTo(1);
    t->start();
    return b;
}

void TownMenu::showNewDay() {
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    knight->gourdflingPlayedToday = false;
    if (foodSleepPanel) foodSleepPanel->setVisible(false);
    // The town's own controls go away while the morning panel is up; killNewDay brings them back
    // along with the food and sleep panel.
    deactivateButtons();
    deactivateCharSheetButton();
    changeMusic("Town");
    if (screenBG) {
        screenBG->setAlpha(0);
        Tweener::main().tween(screenBG, kPictureFadeSeconds)->to("alpha", 1).ease("linear");
    }
    takeOff(newDayImage);
    newDayImage = picture("NewDayMC", "newDayImage");
    if (newDayImage) {
        newDayImage->setName("newDayImage");
        newDayImage->setAlpha(0);
        newDayImage->setTouchable(true);
        addChild(newDayImage);
    }
    const int days = knight->totalDays;
    takeOff(bigHeadingImage);
    try {
        DrawnClip clip = DrawnClip::make("TownBigHeadingMC");
        // Days up to 2 build the oath, later days the day count and a fact. On day 1 the panel is
        // closed again at the end of this method, so the oath is really read on day 2.
        const bool oath = days <= 2;
        // The first letter is a separate, ornate text, so each heading is split after it: "R" with
        // "ecite the Zuvuze's Oath:", or "D" with "ay 12 of your quest." A new heading must be
        // split the same way.
        writeText(clip, "fancyLetter/firstLetter", oath ? "R" : "D");
        writeText(clip, "headingText",
                  oath ? "ecite the Zuvuze's Oath:" : "ay " + std::to_string(days) + " of your quest.");
        writeText(clip, "subText",
                  oath ? std::string(kOath) + "Good luck, " + knight->characterName + ". May your adventures be many."
                       : std::string());
        writeText(clip, "triviaText",
                  oath ? std::string()
                       : "Did you know ... " + snippets::firstToLower(tomeOfFascinatingFacts::getRandomFact()));
        clip.child("triviaText").setVisible(!oath);
        clip.child("squire").setVisible(!oath);
        clip.child("bigSpeechBubble").setVisible(!oath);
        headingHasSquire_ = !oath;
        bigHeadingImage = Assets::convertToImage(clip, section, "bigHeadingImage");
    } catch (const std::exception& e) {
        // A failed heading does not stop the morning: the buttons below are still made, and only
        // the followers' icons are left out, as showEntourage needs the heading to place them.
        Trace::line("town: TownBigHeadingMC not drawn: " + std::string(e.what()));
        bigHeadingImage.reset();
    }
    if (bigHeadingImage) {
        bigHeadingImage->setName("bigHeadingImage");
        bigHeadingImage->setTouchable(false);
        bigHeadingImage->setPosition(GlobalVars::stageWC, kHeadingY + kHeadingRise);
        bigHeadingImage->setAlpha(0);
        addChild(bigHeadingImage);
        // Rise and fade are separate tweens because they have their own durations; takeOff cancels
        // both.
        Tweener::main().tween(bigHeadingImage, kHeadingRiseSeconds)->to("y", kHeadingY).ease("easeOutSine");
        Tweener::main().tween(bigHeadingImage, kHeadingFadeSeconds)->to("alpha", 1).ease("easeOutSine");
    }
    const bool firstDay = days <= 1;
    buttonJourneyOn = panelButton("JourneyOn", "buttonJourneyOn", "Journey On",
                                  firstDay ? GlobalVars::stageH - 200 : GlobalVars::stageHC + 40);
    // Offered from day 3 on, and only when hasEntourage() is above 1.
    if (knight->hasEntourage() > 1 && days > 2) {
        buttonSetEntourage =
            panelButton("SetEntourage", "buttonSetEntourage", "Set Entourage", GlobalVars::stageHC - 30);
        showEntourage();
    }
    // On the first day the panel just built is closed at once, taking the new Journey On button
    // with it. The hour is added here because no tap on that button will do it.
    if (firstDay) {
        killEntourage();
        hideNewDay();
        tomeOfTime::addHours(1);
    }
}

void TownMenu::showEntourage() {
    auto knight = GlobalVars::myCharacterObject;
    if (!bigHeadingImage || !knight) return;
    const Value& inv = knight->entourageInventory;
    if (!inv.isArray()) return;
    struct Icon {
        std::size_t slot;
        int number;
    };
    std::vector<Icon> icons;
    for (std::size_t i = 0; i < inv.length() && i < static_cast<std::size_t>(kEntourageSlots); ++i) {
        const Value& slot = inv.at(i);
        if (!slot.isObject()) continue;
        // Number 0 is an empty slot and is passed over silently; other numbers outside 1..21 are
        // traced and skipped, since the clip has no known frame for them.
        const int n = static_cast<int>(slot.get("itemNum").toNumber());
        if (n == 0) continue;
        if (n < 1 || n > kFollowerFrames) {
            Trace::line("town: slot " + std::to_string(i) + " holds no follower known (" + std::to_string(n) +
                        "); skipped");
            continue;
        }
        icons.push_back({i, n});
    }
    // Icons move closer together when the row would outgrow the stage: with a width of 1080, 11
    // icons may be at most 1000 / 10 = 100 apart. A single icon takes the normal spacing, which
    // also avoids dividing by zero.
    const double spacing =
        icons.size() > 1 ? std::min(kIconSpacing, (GlobalVars::stageW - 80.0) / static_cast<double>(icons.size() - 1))
                         : kIconSpacing;
    // The heading's index is read once and used for each icon, so an icon goes in behind the
    // heading and behind the icons added before it.
    const int behind = getChildIndex(bigHeadingImage.get());
    int place = 0;
    for (const Icon& icon : icons) {
        auto pic = picture("EntourageItemMC", "entourageItem" + std::to_string(icon.number), icon.number);
        if (!pic) continue;
        pic->setScale(kIconScale);
        pic->setTouchable(false);
        // The holder grows from 0 to 1 while the picture inside keeps kIconScale. It is named by
        // slot, not by follower, so the same follower in two slots still gives two names for
        // killEntourage to find.
        auto holder = std::make_shared<Sprite>();
        holder->setName("entourageItem" + std::to_string(icon.slot));
        holder->setTouchable(false);
        holder->addChild(pic);
        // Places fan out from the centre, right side first: 0, 1, 2, 3, 4 become 0, 1, -1, 2, -2.
        // Only icons that were drawn count, so a failed picture leaves no gap.
        const int side = place == 0 ? 0 : (place % 2 == 1 ? (place + 1) / 2 : -(place / 2));
        holder->setPosition(GlobalVars::stageWC + side * spacing, kIconRowY);
        holder->setScale(0);
        addChildAt(holder, std::max(0, behind));
        auto t =
            BTween::create(holder, kIconPopTicks, BTween::EASE_OUT_ELASTIC, kIconDelayTicks + kIconStepTicks * place);
        t->scaleTo(1);
        t->start();
        entourageItem = holder;
        ++place;
    }
}

void TownMenu::killEntourage() {
    // Icons are found by their slot names because entourageItem holds only the last one made;
    // slots without an icon are passed over.
    for (int i = 0; i <= kEntourageSlots; ++i) {
        if (auto c = getChildByName("entourageItem" + std::to_string(i))) takeOff(c);
    }
    entourageItem.reset();
}

void TownMenu::hideNewDay() {
    takeOff(std::move(bigHeadingImage));
    bigHeadingImage.reset();
    // The layer is invisible already; its fade is the panel's half second of closing.
    if (newDayImage) {
        // The wait and the two ticks of fading add up to kCloseFadeTicks, after which killNewDay
        // runs.
        auto t = BTween::create(newDayImage, 2, BTween::EASE_OUT, kCloseFadeTicks - 2);
        t->fadeTo(0);
        t->onComplete = bound(&TownMenu::killNewDay);
        t->start();
    } else {
        // Without a layer to fade, a timer keeps the same delay, at 120 ticks a second, so 60
        // ticks are 500 ms. Without it the town's buttons would not come back.
        timers.setTimeout(kCloseFadeTicks * 1000.0 / 120, bound(&TownMenu::killNewDay));
    }
    removePanelButtons();
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    const double h = GlobalVars::stageH;
    // The three tips are tested independently, so more than one can be asked for on the same
    // morning. The battle tip counts wins and losses together: one fight of either kind still
    // earns it, two do not.
    if (knight->totalDays <= 1 && knight->weapon == 0)
        doProTip(ProTips::NEED_A_WEAPON,
                 "Mi'lord, you'll be wanting to get yourself a weapon before you do battle. Head to the weaponsmith "
                 "first!",
                 1, kTipFadeTicks, 515, static_cast<int>(h - 55));
    if (knight->totalDays >= 2 && knight->wins + knight->losses < 2)
        doProTip(ProTips::TRY_A_BATTLE,
                 "Now you have a suitable weapon, tap the 'Battle' button to try your hand at combat and earn some "
                 "gold and stars.",
                 1, kTipFadeTicks, static_cast<int>(GlobalVars::stageW + 200), static_cast<int>(h - 55));
    if (knight->repairQuality < 75)
        doProTip(ProTips::ABOUT_REPAIR_ARMOUR,
                 "Your armour has taken a bit of a beating in combat. You should head to the armoury to get it "
                 "repaired.!",
                 1, kTipFadeTicks, 900, 540);
    // These test for the exact day, so day 8 does not make up for a missed day 7.
    if (knight->totalDays == 7) doAchievement(Achievements::SURVIVE_ONE_WEEK);
    if (knight->totalDays == 30) doAchievement(Achievements::SURVIVE_ONE_MONTH);
    if (knight->totalDays == 365) doAchievement(Achievements::SURVIVE_ONE_YEAR);
}

void TownMenu::killNewDay() {
    // This runs after a delay, by which time the player may have left the screen; rebuilding the
    // buttons then would fill a screen that is closing.
    if (leaving() || tornDown()) return;
    takeOff(std::move(newDayImage));
    newDayImage.reset();
    // The texture packs are dropped only after both pictures are off the screen, the heading
    // having gone earlier in hideNewDay.
    TexturePack::deleteTexturePack(section, "newDayImage");
    TexturePack::deleteTexturePack(section, "bigHeadingImage");
    if (foodSleepPanel) foodSleepPanel->setVisible(true);
    activateCharSheetButton();
    activateButtons();
}

void TownMenu::removeAssets() {
    // Marks the screen as already tapped, so a late touch does nothing in clickHandler while the
    // parts are taken down.
    buttonClicked = true;
    deactivateButtons();
    killEntourage();
    takeOff(std::move(newDayImage));
    takeOff(std::move(bigHeadingImage));
    if (foodSleepPanel) {
        // The panel is moved to a local first, so whatever close() sets off finds the field
        // already empty.
        auto p = std::move(foodSleepPanel);
        foodSleepPanel.reset();
        p->close();
    }
    if (screenBG) Tweener::main().removeTweens(screenBG);
    screenBG.reset();
}

// ---- Fields for scripts ----

std::vector<std::string> TownMenu::fieldNames() const {
    // Base names come first. A name added to this list also needs an answer in getField, or it
    // falls through to BaseMenu there.
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"buttonCompete", "buttonArmourer", "buttonWeaponSmith", "buttonTavern",
                               "buttonBattleShop", "buttonAdventure", "buttonJourneyOn", "buttonSetEntourage",
                               "newDayImage", "bigHeadingImage", "entourageItem", "screenBG", "pictureFrame"});
    return names;
}

std::optional<Value> TownMenu::getField(std::string_view name) const {
    // Button names are settled through buttonField, the next four names give picture references,
    // and pictureFrame is a plain number.
    if (const auto* b = buttonField(name)) return pictureRef(*b);
    if (name == "newDayImage") return pictureRef(newDayImage);
    if (name == "bigHeadingImage") return pictureRef(bigHeadingImage);
    if (name == "entourageItem") return pictureRef(entourageItem);
    if (name == "screenBG") return pictureRef(screenBG);
    if (name == "pictureFrame") return Value(pictureFrame);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(TownMenu)
