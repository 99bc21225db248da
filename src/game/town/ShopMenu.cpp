/*
 * Carries what the town's shops have in common: keeper, money counter, speech bubble, item and
 * equipment pages, payment and theft. shopScreen says which page is up; opening a page takes the
 * old buttons down, loads the featured item, describes it, draws it and puts buttons back. A theft
 * runs from stealItem through the luck panel to showLuckResult, or to didNotSteal on a change of
 * heart, and ends in returnToShopIntro. Derived shops supply the descriptions, the buttons and
 * what acquiring an item means. Timers and listeners hold the screen weakly and do nothing once it
 * is gone.
 */
#include "game/town/ShopMenu.h"

#include <algorithm>
#include <exception>

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/ShopLines.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

constexpr std::string_view kGroupPrefix = "shopGroupItem";
constexpr double kKnightScale = 1.25, kKnightX = 540, kKnightY = 460;
constexpr double kPreviewGrow = 0.2;
constexpr int kPreviewTicks = 60, kItemTicks = 60;

Value refOf(const std::shared_ptr<DisplayObject>& o) {
    return o && !o->isDisposed() ? Value(std::static_pointer_cast<ValueObject>(o)) : Value::null();
}

}  // namespace

ShopMenu::~ShopMenu() = default;

std::shared_ptr<CharacterObject> ShopMenu::knight() { return GlobalVars::myCharacterObject; }

// An empty answer marks a shop without item pictures, which addShopItem traces and refuses.
std::string ShopMenu::itemClipName() const {
    if (shopType == "Entourage") return "EntourageItemMC";
    if (shopType == "Battle") return "BattleItemMC";
    if (shopType == "Jousting") return "JoustingItemMC";
    return {};
}

void ShopMenu::playSound(const std::string& id) {
    if (auto s = context().sounds.lock()) s->playSound(id);
}

std::string ShopMenu::tappedName(const Touch& touch) { return touch.target() ? touch.target()->name() : std::string(); }

std::shared_ptr<DuzarButton> ShopMenu::placeButton(std::string_view icon, const std::string& label,
                                                   std::string_view name, double x, double y) {
    auto b = DuzarButton::create(std::string(icon), label, clickHandlerFn());
    // Button and face get the same name, so tappedName answers alike whichever of the two the
    // touch reports as its target.
    b->setName(std::string(name));
    if (const auto& face = b->buttonMovieClip()) face->setName(std::string(name));
    b->setPosition(x, y);
    addChild(b);
    return b;
}

void ShopMenu::takeDown(std::shared_ptr<DuzarButton>& button) {
    if (!button) return;
    // The member is emptied at once, so the caller may put a new button in it straight away while
    // the old one waits in retired_. That wait lets a button be taken down from within its own
    // click handler.
    auto b = std::move(button);
    button.reset();
    // With the screen torn down or the button already off the stage, there is nothing to wait for
    // and it is removed directly.
    if (tornDown() || !b->parent()) {
        b->removeFromParent(true);
        return;
    }
    // Hidden in place, so it still holds its picture (a button off the stage lets it go).
    b->setVisible(false);
    b->setTouchable(false);
    retired_.push_back(std::move(b));
    // One timer serves every button retired before it fires, so a whole page taken down together
    // needs no more than one.
    if (retireTimer_ != 0) return;
    std::weak_ptr<ShopMenu> weak = weakShop();
    retireTimer_ = timers.setTimeout(0, [weak] {
        auto m = weak.lock();
        if (!m) return;
        // Set back to 0 so that the next button taken down books a new timer. Otherwise it would
        // sit in retired_ until the assets are removed.
        m->retireTimer_ = 0;
        for (auto& old : m->retired_) old->removeFromParent(true);
        m->retired_.clear();
    });
}

void ShopMenu::dimFace(DuzarButton& button, double alpha) {
    // Only the look changes. The button still takes taps, so the click handler has to answer for a
    // dimmed one.
    if (const auto& face = button.buttonMovieClip()) face->setAlpha(alpha);
}

void ShopMenu::addShopBackground() {
    try {
        DrawnClip clip = DrawnClip::make("ShopImage");
        screenBG = Assets::convertToImage(clip, section, "screenImage");
    } catch (const std::exception& e) {
        Trace::line(className() + ": no background (" + e.what() + ")");
        // Leaving here matters, because the lines below use the picture without testing it.
        return;
    }
    screenBG->setName("screenBG");
    screenBG->setPosition(0, 0);
    addChildAt(screenBG, 0);
}

void ShopMenu::placeExitButton(const std::string& frontLabel) {
    takeDown(buttonExit);
    // The name is EXIT on both kinds of page although icon and label differ, so a click handler
    // must look at shopScreen to tell leaving the shop from going back.
    const bool front = shopScreen == "intro";
    buttonExit = pinToRightEdge(placeButton(front ? ButtonName::EXIT : ButtonName::NO,
                                            front ? frontLabel : std::string("Back"), ButtonName::EXIT, 0, kBottomRowY),
                                kExitFromRight);
}

void ShopMenu::placePreviewButtons(double buyAlpha, double stealAlpha) {
    // These assignments take nothing down. Earlier buttons must have gone through
    // takeDownSharedButtons first, or they would stay on the stage with no member pointing to
    // them.
    buttonPrev = placeButton(ButtonName::LEFT, "Prev", ButtonName::LEFT, 380, 320);
    buttonNext = placeButton(ButtonName::RIGHT, "Next", ButtonName::RIGHT, 720, 320);
    buttonSteal = placeButton(ButtonName::STEAL, "Steal", ButtonName::STEAL, 675, 445);
    buttonBuy = pinToRightEdge(placeButton(ButtonName::GOLD, "Buy", ButtonName::GOLD, 0, kBottomRowY), kBuyFromRight);
    dimFace(*buttonBuy, buyAlpha);
    dimFace(*buttonSteal, stealAlpha);
}

void ShopMenu::takeDownSharedButtons() {
    for (auto* b : {&buttonExit, &buttonPrev, &buttonNext, &buttonSteal, &buttonBuy}) takeDown(*b);
}

// ---- Keeper, counter and bubble ----

void ShopMenu::addShopKeeper(const std::string& sframe, const std::string& pool) {
    isShop = true;
    // Set before anything is drawn, because the keeper, the counter, the bubble and the item
    // pictures are all filed under this name.
    texPack = pool;
    try {
        DrawnClip clip = DrawnClip::make("ShopKeeperImage");
        clip.gotoLabel("keeperAnim", sframe);
        shopKeeper = Assets::convertToImage(clip, texPack, "shopKeeper");
    } catch (const std::exception& e) {
        Trace::line(className() + ": no keeper (" + e.what() + ")");
        shopKeeper.reset();
    }
    if (shopKeeper) {
        shopKeeper->setName("shopKeeper");
        const double h = shopKeeper->height();
        // The keeper starts one whole height below his resting place and rises into view. On a
        // stage 640 high, a keeper of 300 travels from 940 to 640.
        shopKeeper->setY(GlobalVars::stageH + h);
        pinToLeftEdge(shopKeeper, kKeeperLeft);
        addChild(shopKeeper);
        auto t = BTween::create(shopKeeper, kKeeperRiseTicks, BTween::EASE_OUT, kKeeperPauseTicks);
        t->animate("y", GlobalVars::stageH);
        t->start();
    }
    createGoldCounter();
    const auto k = knight();
    // The flag keeps the priest to one warning for this screen, even if the keeper is added again.
    if (k && !priestWarningShown && k->hasEquippedItem("entourage", Entourage::PRIEST)) {
        priestWarningShown = true;
        doQuickMessage(std::string(ShopLines::kPriestWarning));
    }
}

void ShopMenu::createGoldCounter() {
    if (const auto k = knight()) {
        // A stored record may hold what no rule gives: no balance below nothing reaches the counter.
        for (auto* money : {&k->gold, &k->stars}) {
            if (*money >= 0) continue;
            // The correction goes into the knight's record itself, not just into the text shown.
            Trace::line(className() + ": a balance of " + std::to_string(*money) + " read as 0");
            *money = 0;
        }
    }
    try {
        DrawnClip clip = DrawnClip::make("GoldCounterImage");
        goldCounter = Assets::convertToImage(clip, texPack, "goldCounter");
    } catch (const std::exception& e) {
        Trace::line(className() + ": no money counter (" + e.what() + ")");
        goldCounter.reset();
    }
    // These values stand when the picture fails, so the two texts still appear, measured from the
    // stage's centre. With a picture 200 wide and a centre of 480, the left edge becomes 380.
    double cx = GlobalVars::stageWC, cy = kCounterY;
    if (goldCounter) {
        goldCounter->setName("goldCounter");
        cx = GlobalVars::stageWC - goldCounter->width() / 2;
        goldCounter->setPosition(cx, cy);
        addChild(goldCounter);
    }
    const auto k = knight();
    starsText = addTextfield(ShopLines::starsText(k ? k->stars : 0), static_cast<int>(cx + kStarsDx),
                             static_cast<int>(cy + kCounterTextDy), 18);
    goldText = addTextfield(ShopLines::goldText(k ? k->gold : 0), static_cast<int>(cx + kGoldDx),
                            static_cast<int>(cy + kCounterTextDy), 18);
    if (starsText) addChild(starsText);
    if (goldText) addChild(goldText);
}

void ShopMenu::writeCounter() {
    const auto k = knight();
    if (!k) return;
    // The texts don't follow the record by themselves, so this has to be called after a balance
    // changes, as doTransaction does.
    if (starsText) starsText->setText(ShopLines::starsText(k->stars));
    if (goldText) goldText->setText(ShopLines::goldText(k->gold));
}

void ShopMenu::addSpeechBubble(int xpos, int ypos) {
    try {
        DrawnClip clip = DrawnClip::make("SpeechBubbleImage");
        speechBubble = Assets::convertToImage(clip, texPack, "speechBubble");
    } catch (const std::exception& e) {
        Trace::line(className() + ": no speech bubble (" + e.what() + ")");
        speechBubble.reset();
    }
    if (speechBubble) {
        speechBubble->setName("speechBubble");
        speechBubble->setY(ypos);
        pinToLeftEdge(speechBubble, xpos);
        addChild(speechBubble);
        // With transitions off the bubble simply stands at full size from the start.
        if (GlobalVars::transitionsOn) {
            speechBubble->setScale(0);
            auto t = BTween::create(speechBubble, kBubbleGrowTicks, BTween::EASE_OUT, kBubblePauseTicks);
            t->scaleTo(1);
            t->start();
        }
    }
    // A greeting still pending from an earlier bubble is dropped, so the keeper doesn't greet
    // twice.
    timers.cancel(greetTimeout);
    std::weak_ptr<ShopMenu> weak = weakShop();
    greetTimeout = timers.setTimeout(kGreetMs, [weak] {
        if (auto m = weak.lock()) m->shopKeeperGreet();
    });
    if (speechBubbleText) speechBubbleText->removeFromParent(true);
    // The text starts empty on purpose: shopKeeperGreet takes an empty bubble as the sign that
    // nothing has been said yet.
    speechBubbleText = addTextfield("", 0, ypos + static_cast<int>(kBubbleTextDy), 18);
    if (speechBubbleText) {
        speechBubbleText->setName("speechBubbleText");
        pinToScreen(speechBubbleText, [xpos](DisplayObject& t, const Rectangle& v) {
            t.setX(static_cast<int>(v.left() + xpos + kBubbleTextDx));
        });
        addChild(speechBubbleText);
    }
}

void ShopMenu::shopKeeperGreet() {
    greetTimeout = 0;
    // Anything already in the bubble wins. A knight who picks an item before the greeting is due
    // keeps reading its description.
    if (gone() || !speechBubbleText || !speechBubbleText->text().empty()) return;
    changeSpeechBubble(shopKeeperGreetings);
}

void ShopMenu::changeSpeechBubble(const std::string& speechText) {
    if (!speechBubbleText) return;
    speechBubbleText->setText(speechText);
    if (speechBubble) speechBubble->setVisible(true);
}

// ---- Back to the front page ----

void ShopMenu::returnToShopIntro(const std::string& shopText) {
    if (tornDown()) return;
    // The old page is cleared while shopScreen still names it. The switch to "intro" comes
    // afterwards, and before the buttons, since placeExitButton reads it.
    if (shopScreen == "viewEquipment") {
        if (equipment) {
            equipment->showAllBones(false);
            equipment->setVisible(false);
        }
        if (myCharacter) {
            // dressPreview hid bones on the knight's own figure. Without this he would stand on
            // the front page with the previewed parts missing.
            myCharacter->showAllBones(true);
            myCharacter->skinCharacter();
        }
    }
    if (shopScreen == "viewItems" && shopItem) killShopItem();
    shopScreen = "intro";
    changeSpeechBubble(shopText);
    const auto k = knight();
    // A caught thief gets no buttons back, so he can do nothing but wait for the guards.
    if (k && k->caughtStealing) {
        deactivateCharSheetButton();
        deactivateButtons();
        // Coming through here again must not start a second timer, which would send the knight
        // away twice.
        if (!guardsCalled_) {
            guardsCalled_ = true;
            std::weak_ptr<ShopMenu> weak = weakShop();
            timers.setTimeout(kGuardsMs, [weak] {
                if (auto m = weak.lock()) m->summonGuards();
            });
        }
        return;
    }
    if (!leaving()) activateButtons();
}

void ShopMenu::summonGuards() {
    if (tornDown()) return;
    const auto k = knight();
    // Exactly 10 ends the game with the cause of death written first. Any other count leads to the
    // quest screen, and the count itself is not changed here.
    if (k && k->timesSinceLastExecution == 10) {
        k->causeOfDeath = std::string(ShopLines::kExecuted);
        navMenuTo(std::string(MenuName::END_GAME_MENU), std::string(MenuName::TOWN_MENU));
        return;
    }
    navMenuTo(std::string(MenuName::QUEST_MENU), std::string(MenuName::TOWN_MENU));
}

// ---- Stealing ----

void ShopMenu::stealItem(int itemLevel) {
    (void)itemLevel;  // the item's level has no bearing on the roll
    // One attempt at a time: an open luck panel or an unfinished attempt turns a second tap into
    // nothing.
    if (gone() || testYourLuckPanel || attemptedToSteal) return;
    const auto k = knight();
    int roll = ShopLines::kStealRoll;
    if (k && k->hasEquippedItem("battle", SpecialItems::THIEF_RING)) {
        doQuickMessage(std::string(ShopLines::kThiefRing));
        roll = ShopLines::stealRoll(true);
    }
    // Raised before the luck panel opens, because showLuckResult gives the item only when this is
    // set.
    attemptedToSteal = true;
    testYourLuck(std::string(ShopLines::kStealHeading), roll);
    takeDown(buttonChangeHeart);
    std::weak_ptr<ShopMenu> weak = weakShop();
    // This button carries its own handler instead of the shop's clickHandler, so the change of
    // heart works alike in each derived shop.
    buttonChangeHeart = DuzarButton::create(std::string(ButtonName::JEST), "Oops", [weak](const Touch&) {
        if (auto m = weak.lock(); m && !m->gone()) m->didNotSteal();
    });
    buttonChangeHeart->setName("buttonJustBrowsing");
    buttonChangeHeart->sortable = false;
    buttonChangeHeart->setY(kBottomRowY);
    pinToRightEdge(buttonChangeHeart, kExitFromRight);
    addChild(buttonChangeHeart);
}

void ShopMenu::didNotSteal() {
    if (gone()) return;
    takeDown(buttonChangeHeart);
    forceTestYourLuckClose();
    const int n = snippets::randomBetween(1, 5);
    const auto k = knight();
    // Cleared before the return to the front page, which would otherwise take the caught branch
    // and call the guards.
    if (k) k->caughtStealing = false;
    attemptedToSteal = false;
    returnToShopIntro(std::string(ShopLines::oopsLine(n)));
    // Backing out is not free: it costs one point of luck.
    if (k) k->changeLuck(-1);
}

void ShopMenu::showLuckResult(int result, bool success) {
    (void)result;  // the roll itself is not used
    if (tornDown()) return;
    takeDown(buttonChangeHeart);
    const auto k = knight();
    // A result with no theft under way earns only a suspicious word from the keeper; no item
    // changes hands and no count moves.
    if (!attemptedToSteal || !k) {
        returnToShopIntro(std::string(ShopLines::kSuspicious));
        return;
    }
    attemptedToSteal = false;
    if (!success) {
        if (auto s = context().sounds.lock()) {
            s->stopAllSounds();
            s->playSound("deathA_4");
            if (GlobalVars::musicOn) s->playSound("JailJingle1");
        }
        // Set before returnToShopIntro, which reads it to withhold the buttons and send for the
        // guards.
        k->caughtStealing = true;
        ++k->totalTimesCaughtStealing;
        returnToShopIntro(std::string(ShopLines::kCaught));
        return;
    }
    playSound("miss2");
    // The item is acquired while its page is still up. The return that follows clears the page and
    // dresses the knight's figure again, so it has to come second.
    acquireItem();
    returnToShopIntro(std::string(ShopLines::kStolen));
    ++k->totalItemsStolen;
    // Tested for equality after the count has risen, so each award is asked for on the very theft
    // that reaches 1, 10 or 50.
    if (k->totalItemsStolen == 1) doAchievement(Achievements::STEAL_SOMETHING);
    if (k->totalItemsStolen == 10) doAchievement(Achievements::STEAL_10_THINGS);
    if (k->totalItemsStolen == 50) doAchievement(Achievements::STEAL_50_THINGS);
}

// ---- Payment ----

bool ShopMenu::doTransaction(int amt, const std::string& youAreBuyingFromShopkeeper, const std::string& currency) {
    const auto k = knight();
    if (!k) return false;
    // Without this test, buying for -50 would pass the check of funds and then add 50 to the
    // balance.
    if (amt < 0) {
        Trace::line(className() + ": a payment of " + std::to_string(amt) + " refused (amounts are 0 or more)");
        return false;
    }
    // Any currency word but "stars" means gold, and any direction but "buying" below pays the
    // knight.
    const bool stars = currency == "stars";
    if (youAreBuyingFromShopkeeper == "buying") {
        // A balance equal to the price is enough. The refusal comes before the sound and the
        // deduction, so a false answer has changed nothing.
        if (amt > (stars ? k->stars : k->gold)) return false;
        playSound(stars ? "gotStar2" : "goldcoins");
        if (stars) k->addStars(-amt);
        else k->addGold(-amt);
    } else {
        playSound(stars ? "gotStar1" : "goldcoin");
        if (stars) k->addStars(amt);
        else k->addGold(amt);
    }
    // Set for payments in both directions, not just for purchases.
    boughtItem = true;
    writeCounter();
    return true;
}

// ---- Item browse and grid ----

std::shared_ptr<Image> ShopMenu::addShopItem(int shopItemNum) {
    // The former picture goes first, with its texture, since the new one is filed under the same
    // name. The answer is null when nothing could be drawn, so callers must test it.
    killShopItem();
    const std::string clipName = itemClipName();
    if (clipName.empty()) {
        Trace::line(className() + ": the shop type \"" + shopType + "\" has no item pictures");
        return nullptr;
    }
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        // The number of frames becomes the length of the range that changeItem browses, so it is
        // known only after a picture has been asked for.
        maxShopItems = clip.totalFrames();
        if (shopItemNum < 1 || shopItemNum > maxShopItems) {
            Trace::line(className() + ": no picture " + std::to_string(shopItemNum) + " in " + clipName);
            return nullptr;
        }
        shopItem = Assets::convertToImage(clip, texPack, "shopItem", shopItemNum, shopItemNum);
    } catch (const std::exception& e) {
        Trace::line(className() + ": no item picture (" + e.what() + ")");
        shopItem.reset();
        return nullptr;
    }
    shopItem->setName("shopItem");
    shopItem->setPosition(kItemX, kItemY);
    addChild(shopItem);
    return shopItem;
}

void ShopMenu::killShopItem() {
    if (!shopItem) return;
    auto pic = std::move(shopItem);
    shopItem.reset();
    // Tweens first, then the picture, and its texture last, so nothing on the stage is still using
    // the texture when it is deleted.
    BTween::removeTargetFromCue(pic);
    pic->removeFromParent(true);
    TexturePack::deleteTexturePack(texPack, "shopItem");
}

void ShopMenu::addShopGroupItem(int shopItemNum, double xpos, double ypos) {
    const std::string clipName = itemClipName();
    // The item number travels in the name, which the touch listener below takes apart again, so
    // the prefix and the number must stay in this form.
    const std::string name = std::string(kGroupPrefix) + std::to_string(shopItemNum);
    std::shared_ptr<Image> pic;
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        clip.setScale(kGroupScale);
        pic = Assets::convertToImage(clip, texPack, name, shopItemNum, shopItemNum);
    } catch (const std::exception& e) {
        Trace::line(className() + ": no grid picture " + std::to_string(shopItemNum) + " (" + e.what() + ")");
        return;
    }
    pic->setName(name);
    pic->setPosition(xpos, ypos);
    pic->setTouchable(true);
    std::weak_ptr<ShopMenu> weak = weakShop();
    // Held weakly because the listener belongs to the picture itself; a strong pointer would make
    // the picture keep itself alive.
    std::weak_ptr<Image> weakPic = pic;
    pic->addEventListener(TouchEvent::TOUCH, [weak, weakPic](Event& e) {
        auto m = weak.lock();
        auto p = weakPic.lock();
        TouchEvent* te = e.asTouchEvent();
        if (!m || !p || !te || m->gone()) return;
        for (const Touch* t : te->getTouches(p.get())) {
            if (t->phase() != TouchPhase::Began) continue;
            // The number is read back from the picture's name, as it was given.
            const std::string digits = p->name().substr(kGroupPrefix.size(), 3);
            m->viewGroupItem(std::atoi(digits.c_str()));
            return;
        }
    });
    addChild(pic);
    // Just the latest grid picture is remembered here; the others are reachable as children of the
    // screen.
    shopGroupItem = pic;
}

void ShopMenu::viewGroupItem(int shopItemNum) {
    if (gone()) return;
    featuredEquipmentNum = shopItemNum;
    // The grid stays up: this changes the description and the buy button without opening another
    // page. The number is set first because describeEquipment has no argument to take it from.
    describeEquipment();
    activateBuyButton();
}

void ShopMenu::viewItems(int eNum) {
    if (gone()) return;
    deactivateButtons();
    shopScreen = "viewItems";
    // Any other shop type is looked up as a follower. The record must be loaded before
    // describeEquipment, which is called once it and the featured name are in place.
    if (shopType == "Jousting") shopItemObj = tomeOfKnowledge::getJoustingItemInfo(eNum);
    else if (shopType == "Battle") shopItemObj = tomeOfKnowledge::getBattleItemInfo(eNum);
    else shopItemObj = tomeOfKnowledge::getEntourageItemInfo(eNum);
    featuredEquipmentNum = eNum;
    featuredEquipmentName = shopItemObj.has("itemName") ? shopItemObj.get("itemName").toString() : std::string();
    describeEquipment();
    if (auto pic = addShopItem(eNum)) {
        pic->setScale(1);
        auto t = BTween::create(pic, kItemTicks, BTween::EASE_OUT_ELASTIC);
        t->scaleTo(kItemSettle);
        t->start();
    }
    activateButtons();
}

void ShopMenu::changeEntourage(int amt) {
    if (gone()) return;
    // Every follower of the catalogue is browsed, even while its picture is missing.
    const int count = std::max(maxShopItems, tomeOfKnowledge::maxEntourage);
    int n = featuredEquipmentNum;
    for (int tries = 0; tries < count; ++tries) {
        // A step of 0 is taken as 1, since it would otherwise test the same follower over and
        // over. Followers not offered are passed over: from 4, with 5 withheld, a step of 1 shows
        // 6.
        n = ShopLines::wrapGrade(n, amt == 0 ? 1 : amt, count);
        if (tomeOfKnowledge::entourageItem(n).showInShop) {
            viewItems(n);
            return;
        }
    }
    // The loop is bounded by the number of followers, so an empty offer ends here with the page
    // unchanged.
    Trace::line(className() + ": no follower is offered in the shop");
}

void ShopMenu::changeItem(int amt) {
    if (gone()) return;
    // Until a picture has given the number of items, the range is 1 and browsing leads to item 1.
    const int count = maxShopItems > 0 ? maxShopItems : 1;
    viewItems(ShopLines::wrapGrade(featuredEquipmentNum, amt, count));
}

// ---- Equipment preview ----

void ShopMenu::showKnightFigure(bool vis) {
    // The figure is made once and reused on later calls, which set its scale, place and visibility
    // anew.
    if (!myCharacter) {
        const auto k = knight();
        if (!k) return;
        myCharacter = Character::make<Character>(k);
    }
    myCharacter->setScale(kKnightScale);
    myCharacter->setPosition(kKnightX, kKnightY);
    myCharacter->setVisible(vis);
    addChild(myCharacter);
}

void ShopMenu::addEquipment() {
    if (equipment) return;
    const auto k = knight();
    if (!k) return;
    // A second figure from the same record, kept hidden until viewEquipment dresses it, so trying
    // a piece on changes nothing the knight wears.
    equipment = Character::make<Character>(k);
    equipment->isHuman = false;
    equipment->setVisible(false);
    addChild(equipment);
}

void ShopMenu::dressPreview(const std::string& piece, int grade, std::uint32_t tint) {
    // Each part is put on the preview and the same bone is hidden on the knight, so the tried
    // piece appears in place of his own and not on top of it.
    auto show = [&](const std::string& part, std::string_view list, int number) {
        if (equipment) equipment->changeTexture(part, list, number, tint);
        if (myCharacter) myCharacter->showBone(part, false);
    };
    if (const auto offset = Character::weaponOffset(piece); offset && piece != "lance") {
        // Weapon kinds share one list, each starting at its own offset: with an offset of 20,
        // grade 3 is number 23. The lance is kept out and falls to the last branch under its own
        // name.
        show("weapon", "weapon", grade + *offset);
    } else if (piece == "boot") {
        // One grade of boots dresses four parts, a boot and a shinguard on either side.
        for (const char* side : {"L", "R"}) {
            show(std::string(side) + "boot", "boot", grade);
            show(std::string(side) + "shinguard", "shinguard", grade);
        }
    } else if (piece == "shoulderguard" || piece == "gauntlet") {
        for (const char* side : {"L", "R"}) show(std::string(side) + piece, piece, grade);
    } else if (piece == "helmet") {
        show("helmet", "helmet", grade);
        // The hair is hidden along with the old helmet so that it doesn't show around the new one.
        if (myCharacter) myCharacter->showBone("hair", false);
    } else if (piece == "breastplate") {
        show("breastplate", "breastplate", grade);
        // The belt changes on the preview alone, without the helper, so the knight's own belt is
        // not hidden.
        if (equipment) equipment->changeTexture("belt", "belt", std::min(grade, ShopLines::kMaxGrade), tint);
    } else if (piece == "cape") {
        show("cape", "cape", grade);
        // Adding the knight again brings him in front of the preview figure, so the cape hangs
        // behind him.
        if (myCharacter) addChild(myCharacter);
    } else {
        show(piece, piece, grade);
    }
}

void ShopMenu::viewEquipment(const std::string& equipmentName, int eNum) {
    if (gone()) return;
    deactivateButtons();
    featuredEquipmentNum = std::clamp(eNum, 1, ShopLines::kMaxGrade);
    featuredEquipmentName = equipmentName;
    // Called before the tint is chosen, because the level needed is read from shopItemObj and this
    // method does not load it itself.
    describeEquipment();
    shopScreen = "viewEquipment";
    const auto k = knight();
    if (equipment) {
        // The piece tried before is cleared off first, or stepping from a helmet to boots would
        // show both.
        equipment->showAllBones(false);
        if (myCharacter) equipment->setPosition(myCharacter->x(), myCharacter->y());
        addChild(equipment);
    }
    std::uint32_t tint = kOwnColours;
    if (k) {
        const int need = static_cast<int>(shopItemObj.get("itemLevel").toInt());
        // A need above the knight's strength, or his agility for weapons, leaves the piece as a
        // silhouette. With strength 12, a need of 12 shows its own colours and 13 does not.
        if ((shopType == "Armoury" && need > k->strength) || (shopType == "Weapon" && need > k->agility))
            tint = kSilhouette;
    }
    dressPreview(equipmentName, featuredEquipmentNum, tint);
    if (equipment) {
        const double scale = k ? k->characterScale : kKnightScale;
        // An unfinished tween from the last piece is removed, or two would pull at the scale when
        // the knight browses quickly.
        BTween::removeTargetFromCue(equipment);
        // The piece starts 0.2 larger and springs back: at a scale of 1.25 it begins at 1.45.
        equipment->setScale(scale + kPreviewGrow);
        auto t = BTween::create(equipment, kPreviewTicks, BTween::EASE_OUT_ELASTIC);
        t->scaleTo(scale);
        t->start();
        equipment->setVisible(true);
    }
    activateButtons();
}

void ShopMenu::changeEquipment(int amt) {
    if (gone()) return;
    int count = tomeOfKnowledge::maxCount(featuredEquipmentName);
    // Helmets and breastplates count 25 in the catalogue; every piece browses grades 1 to 10.
    count = std::clamp(count, 1, ShopLines::kMaxGrade);
    viewEquipment(featuredEquipmentName, ShopLines::wrapGrade(featuredEquipmentNum, amt, count));
}

void ShopMenu::removeAssets() {
    // This comes before the loop because it may itself put the button into retired_. The loop then
    // removes at once what the timer would have removed later.
    takeDown(buttonChangeHeart);
    for (auto& old : retired_) old->removeFromParent(true);
    retired_.clear();
    for (std::shared_ptr<Character>* f : {&myCharacter, &equipment}) {
        if (!*f) continue;
        // The figure's tween is taken out while the pointer is still valid, before the figure is
        // ended and let go.
        BTween::removeTargetFromCue(*f);
        (*f)->killMe();
        f->reset();
    }
    killShopItem();
}

// ---- Script reach ----

const FieldTable<ShopMenu>& ShopMenu::shopFieldTable() {
    using M = ShopMenu;
    // Built on first use and shared by every shop. The plain fields can be written by scripts,
    // while the accessors are given no setter and serve for reading.
    static const FieldTable<M> t =
        FieldTable<M>("ShopMenu")
            .field("shopType", &M::shopType)
            .field("shopScreen", &M::shopScreen)
            .field("shopKeeperGreetings", &M::shopKeeperGreetings)
            .field("shopKeeperBrowse", &M::shopKeeperBrowse)
            .field("shopKeeperFarewell", &M::shopKeeperFarewell)
            .field("texPack", &M::texPack)
            .field("featuredEquipmentNum", &M::featuredEquipmentNum)
            .field("featuredEquipmentName", &M::featuredEquipmentName)
            .field("maxShopItems", &M::maxShopItems)
            .field("boughtItem", &M::boughtItem)
            .field("priestWarningShown", &M::priestWarningShown)
            .field("attemptedToSteal", &M::attemptedToSteal)
            .field("shopUsesArmature", &M::shopUsesArmature)
            .accessor(
                "shopItemObj", [](const M& m) { return m.shopItemObj; }, nullptr)
            .accessor(
                "shopKeeper", [](const M& m) { return refOf(m.shopKeeper); }, nullptr)
            .accessor(
                "speechBubble", [](const M& m) { return refOf(m.speechBubble); }, nullptr)
            .accessor(
                "speechBubbleText", [](const M& m) { return refOf(m.speechBubbleText); }, nullptr)
            .accessor(
                "goldCounter", [](const M& m) { return refOf(m.goldCounter); }, nullptr)
            .accessor(
                "starsText", [](const M& m) { return refOf(m.starsText); }, nullptr)
            .accessor(
                "goldText", [](const M& m) { return refOf(m.goldText); }, nullptr)
            .accessor(
                "shopItem", [](const M& m) { return refOf(m.shopItem); }, nullptr)
            .accessor(
                "shopGroupItem", [](const M& m) { return refOf(m.shopGroupItem); }, nullptr)
            .accessor(
                "myCharacter", [](const M& m) { return refOf(m.myCharacter); }, nullptr)
            .accessor(
                "equipment", [](const M& m) { return refOf(m.equipment); }, nullptr)
            .accessor(
                "buttonChangeHeart", [](const M& m) { return refOf(m.buttonChangeHeart); }, nullptr)
            .accessor(
                "buttonExit", [](const M& m) { return refOf(m.buttonExit); }, nullptr)
            .accessor(
                "buttonPrev", [](const M& m) { return refOf(m.buttonPrev); }, nullptr)
            .accessor(
                "buttonNext", [](const M& m) { return refOf(m.buttonNext); }, nullptr)
            .accessor(
                "buttonSteal", [](const M& m) { return refOf(m.buttonSteal); }, nullptr)
            .accessor(
                "buttonBuy", [](const M& m) { return refOf(m.buttonBuy); }, nullptr)
            // The opacity of each button's face by the button's name: what the shop's dimming set.
            .accessor(
                "faces",
                [](const M& m) {
                    Value faces = Value::object();
                    // Buttons are found among the screen's direct children. A retired one is still
                    // a child until its timer runs, so it may be listed for a moment after being
                    // taken down.
                    for (const auto& c : m.children()) {
                        const auto* b = dynamic_cast<const DuzarButton*>(c.get());
                        if (b && b->buttonMovieClip()) faces.set(b->name(), Value(b->buttonMovieClip()->alpha()));
                    }
                    return faces;
                },
                nullptr);
    return t;
}

std::vector<std::string> ShopMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    for (const auto& n : shopFieldTable().fieldNames()) names.push_back(n);
    for (const auto& a : shopFieldTable().accessors()) names.push_back(a.name);
    return names;
}

std::optional<Value> ShopMenu::getField(std::string_view name) const {
    // The shop's names are tried first, so one that BaseMenu also uses would be answered here.
    if (auto v = shopFieldTable().get(*this, name)) return v;
    return BaseMenu::getField(name);
}

bool ShopMenu::setField(std::string_view name, const Value& v) {
    // Once the table knows the name its answer is final: a write it refuses is not offered to
    // BaseMenu.
    if (shopFieldTable().find(name)) return shopFieldTable().set(*this, name, v);
    return BaseMenu::setField(name, v);
}

}  // namespace gld
