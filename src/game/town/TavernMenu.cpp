/*
 * Runs the tavern as a set of views named by shopScreen: the intro with six choices, four
 * yes-or-no offers, and two browsers for followers and horses. activateButtons() builds the
 * buttons for the current view and clickHandler() reads a tap according to the same view, so
 * shopScreen has to be set before the buttons are rebuilt. Offers go through openOffer() to
 * answerOffer(), which takes payment and then acts. The horses come from the day's shared stable
 * in tomeOfTime, and currentHorseNum picks the one that is shown and sold.
 */
#include "game/town/TavernMenu.h"

#include <algorithm>
#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/characters/Horse.h"
#include "game/characters/HorseObject.h"
#include "game/core/ButtonName.h"
#include "game/core/snippets.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/ShopLines.h"
#include "game/town/TavernRules.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

struct ChoiceButton {
    std::string_view icon, label;
    double x, y;
};
// The order must match the fields array in activateButtons(), which stores each button by index.
constexpr ChoiceButton kChoices[] = {
    {ButtonName::SLEEP, "Room", 460, 200},
    {ButtonName::MEAL, "Food", 580, 200},
    {ButtonName::VIEW_ENTOURAGE_INV, "Entourage", 700, 200},
    {ButtonName::MAGIC_CUPS, "Magic Cups", 460, 340},
    {ButtonName::BUY_HORSE, "Horses", 580, 340},
    {ButtonName::HAIRCUT, "Haircut", 700, 340},
};
constexpr double kYesX = 500, kNoX = 640, kAnswerY = 450;
constexpr double kBanquetY = 300;
constexpr double kPrevX = 400, kNextX = 720, kBrowseY = 330;
constexpr double kHorseX = 580, kHorseY = 430;
constexpr int kFirstFollower = 2;

// These are the view names passed to openOffer(). An offer missing here would get neither its Yes
// and No buttons nor an answer to a tap.
bool isOffer(const std::string& view) {
    return view == "viewRoom" || view == "viewFood" || view == "viewHaircut" || view == "viewGourdfling";
}

}  // namespace

// Every use of the stable's current horse goes through here, so an empty stable or an index out of
// range, which setField() can store, gives null rather than a bad access.
std::shared_ptr<HorseObject> TavernMenu::horseOnShow() const {
    const auto& stable = tomeOfTime::horsesForSaleToday;
    if (currentHorseNum < 0 || currentHorseNum >= static_cast<int>(stable.size())) return nullptr;
    return stable[static_cast<std::size_t>(currentHorseNum)];
}

// Asked before payment, so that a knight is not charged for a screen that cannot open.
bool TavernMenu::canLeaveFor(std::string_view screen) const {
    if (MenuName::isRegistered(screen)) return true;
    Trace::line("TavernMenu: " + std::string(screen) + " is not built yet; nothing is paid and the offer stays");
    return false;
}

void TavernMenu::setupScreen() {
    shopKeeperGreetings = std::string(TavernRules::kGreeting);
    shopKeeperBrowse = std::string(TavernRules::kBrowse);
    shopType = "Entourage";
    shopUsesArmature = false;
    drawScreen();
    shopScreen = "intro";
    currentHorseNum = 0;
    // The figure is added hidden; viewHorse() shows it later. It needs currentHorseNum, which is
    // why that is reset first.
    createHorse();
    activateButtons();
    // Drawn once for the visit, so looking at the food offer again gives the same wording.
    foodSpeech = snippets::randomBetween(1, TavernRules::kFoodWordings);
    maxHorseNum = static_cast<int>(tomeOfTime::horsesForSaleToday.size()) - 1;
}

void TavernMenu::drawScreen() {
    outdoors = false;
    section = std::string(kPool);
    addShopBackground();
    addShopKeeper("TavernKeeper", section);
    addSpeechBubble();
}

void TavernMenu::activateButtons() {
    deactivateButtons();
    if (gone()) return;
    activateCharSheetButton();
    const auto k = knight();
    // Each view puts up its own set. A view name not tested here gets only the character sheet
    // button.
    if (shopScreen == "intro") {
        placeExitButton("Exit Shop");
        std::shared_ptr<DuzarButton>* fields[] = {&buttonRoom, &buttonFood,   &buttonEntourage,
                                                  &buttonCups, &buttonHorses, &buttonHaircut};
        for (std::size_t i = 0; i < std::size(kChoices); ++i)
            *fields[i] = placeButton(kChoices[i].icon, std::string(kChoices[i].label), kChoices[i].icon, kChoices[i].x,
                                     kChoices[i].y);
        // The cups can be played once a day. The faded button can be explained by
        // viewGourdfling(), which answers with the reason.
        if (k && k->gourdflingPlayedToday) dimFace(*buttonCups, 0.25);
    } else if (isOffer(shopScreen)) {
        buttonYes = placeButton(ButtonName::YES, "Yes", ButtonName::YES, kYesX, kAnswerY);
        buttonNo = placeButton(ButtonName::NO, "No", ButtonName::NO, kNoX, kAnswerY);
        // Fading only hints at the price. answerOffer() compares again and has the keeper say why
        // he refuses. A haircut is paid in stars, a room and food in gold.
        bool poor = false;
        if (k && shopScreen == "viewRoom") poor = roomCost > k->gold;
        if (k && shopScreen == "viewFood") poor = foodCost > k->gold;
        if (k && shopScreen == "viewHaircut") poor = haircutCost > k->stars;
        if (poor) dimFace(*buttonYes, 0.25);
        if (shopScreen == "viewFood") {
            try {
                DrawnClip clip = DrawnClip::make("FoodBanquetMC");
                foodBanquetImage = Assets::convertToImage(clip, texPack, "foodBanquetImage");
                foodBanquetImage->setName("foodBanquetImage");
                foodBanquetImage->setPosition(kYesX, kBanquetY);
                addChild(foodBanquetImage);
            } catch (const std::exception& e) {
                // The picture is decoration, so a failure is traced and the offer stays open with
                // its buttons.
                Trace::line(std::string("TavernMenu: no banquet picture (") + e.what() + ")");
                foodBanquetImage.reset();
            }
        }
    } else if (shopScreen == "viewItems" || shopScreen == "viewHorses") {
        placeExitButton("Exit Shop");
        buttonPrev = placeButton(ButtonName::LEFT, "Prev", ButtonName::LEFT, kPrevX, kBrowseY);
        buttonNext = placeButton(ButtonName::RIGHT, "Next", ButtonName::RIGHT, kNextX, kBrowseY);
        const bool followers = shopScreen == "viewItems";
        buttonBuy = pinToRightEdge(
            placeButton(ButtonName::STARS, followers ? "Hire" : "Buy", ButtonName::STARS, 0, kBottomRowY),
            kBuyFromRight);
        if (followers && k) {
            // Faded for the same three reasons for which hire() refuses: the limit is reached, the
            // level is too low or the stars are too few. A missing price counts as 0 in both
            // places.
            const ItemRecord f = tomeOfKnowledge::entourageItem(featuredEquipmentNum);
            if (k->hasInvItem("entourage", featuredEquipmentNum) >= f.maxQty || f.itemLevel > k->characterLevel ||
                f.itemValue.value_or(0) > k->stars)
                dimFace(*buttonBuy, 0.25);
        }
    }
}

void TavernMenu::deactivateButtons() {
    takeDownSharedButtons();
    for (auto* b : {&buttonRoom, &buttonFood, &buttonEntourage, &buttonCups, &buttonHorses, &buttonHaircut, &buttonYes,
                    &buttonNo})
        takeDown(*b);
    if (foodBanquetImage) {
        foodBanquetImage->removeFromParent(true);
        foodBanquetImage.reset();
        // The name must be the one given to convertToImage(), so that the next food view can draw
        // the picture afresh.
        TexturePack::deleteTexturePack(texPack, "foodBanquetImage");
    }
}

void TavernMenu::clickHandler(const Touch& touch) {
    if (gone()) return;
    const std::string name = tappedName(touch);
    if (shopScreen == "intro") {
        const auto k = knight();
        if (name == ButtonName::EXIT) navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::TAVERN_MENU));
        else if (name == ButtonName::SLEEP) viewRoom();
        else if (name == ButtonName::MEAL) viewFood();
        else if (name == ButtonName::VIEW_ENTOURAGE_INV) viewItems(kFirstFollower);
        else if (name == ButtonName::MAGIC_CUPS) viewGourdfling();
        else if (name == ButtonName::BUY_HORSE) changeHorse(0);
        else if (name == ButtonName::HAIRCUT) {
            // The comb gives the haircut free of charge, skipping the offer and its payment. The
            // target screen is still checked first, so the message is not shown for a visit that
            // cannot happen.
            if (k && k->hasEquippedItem("battle", SpecialItems::RAINBOW_COMB)) {
                if (!canLeaveFor(MenuName::CREATE_CHARACTER_MENU)) return;
                doQuickMessage(std::string(TavernRules::kRainbowComb));
                getBarber();
            } else {
                getHaircut();
            }
        }
        return;
    }
    if (isOffer(shopScreen)) {
        if (name == ButtonName::YES) answerOffer(true);
        else if (name == ButtonName::NO) answerOffer(false);
        return;
    }
    // Only the two browsers are left at this point, and they share their buttons. This flag
    // decides whether a tap means followers or horses.
    const bool followers = shopScreen == "viewItems";
    if (name == ButtonName::EXIT) {
        // The figure is not one of the buttons that a change of view takes down, so it is hidden
        // by hand before the intro returns.
        if (horse) horse->setVisible(false);
        returnToShopIntro(std::string(TavernRules::kBrowse));
    } else if (name == ButtonName::LEFT || name == ButtonName::RIGHT) {
        const int step = name == ButtonName::LEFT ? -1 : 1;
        if (followers) changeEntourage(step);
        else changeHorse(step);
    } else if (name == ButtonName::STARS) {
        if (followers) hire();
        else buyHorse();
    }
}

// The old buttons go while shopScreen still names the old view, and the new ones are built after
// it changes, since activateButtons() reads it. The caller must have set the price by then,
// because it decides whether Yes is faded.
void TavernMenu::openOffer(const std::string& view, const std::string& line) {
    deactivateButtons();
    shopScreen = view;
    changeSpeechBubble(line);
    activateButtons();
}

// The price is stored in the field because answerOffer() charges that value later. Without a
// knight it is worked out for level 1.
void TavernMenu::viewRoom() {
    const auto k = knight();
    roomCost = TavernRules::roomCost(k ? k->characterLevel : 1);
    openOffer("viewRoom", TavernRules::roomOffer(roomCost));
}

void TavernMenu::viewFood() {
    const auto k = knight();
    const bool abbot = k && k->hasEquippedItem("entourage", Entourage::ABBOT);
    const bool strongman = k && k->hasEquippedItem("entourage", Entourage::STRONGMAN);
    // mealCost() is told of both followers and reports back which of their messages to show along
    // with the price.
    const TavernRules::Meal meal =
        TavernRules::mealCost(k ? k->characterLevel : 1, tomeOfTime::foodSpecial, abbot, strongman);
    foodCost = meal.price;
    if (meal.abbotMessage) doQuickMessage(std::string(TavernRules::kAbbotMessage));
    if (meal.strongmanMessage) doQuickMessage(std::string(TavernRules::kStrongmanMessage));
    openOffer("viewFood",
              TavernRules::foodOffer(foodSpeech, tomeOfKnowledge::getFood(tomeOfTime::foodSpecial), foodCost));
}

void TavernMenu::viewGourdfling() {
    const auto k = knight();
    gourdflingCost = TavernRules::cupsFee(k ? k->characterLevel : 1);
    // Played already today, so the keeper says so and no offer opens. The fee has been worked out
    // by then but is not charged.
    if (k && k->gourdflingPlayedToday) {
        returnToShopIntro(std::string(TavernRules::kCupsPlayed));
        return;
    }
    openOffer("viewGourdfling", TavernRules::cupsOffer(gourdflingCost));
}

void TavernMenu::getHaircut() { openOffer("viewHaircut", TavernRules::haircutOffer(haircutCost)); }

// Reached after a paid haircut or with the comb. Both callers have already checked that the screen
// exists.
void TavernMenu::getBarber() {
    deactivateButtons();
    deactivateCharSheetButton();
    navMenuTo(std::string(MenuName::CREATE_CHARACTER_MENU), std::string(MenuName::TAVERN_MENU));
}

// Each accepted offer keeps one order: compare the price, check the next screen if there is one,
// pay, then change the record. A failed step returns early, so nothing on the record is set for an
// offer that was not paid.
void TavernMenu::answerOffer(bool yes) {
    // Copied so that the keeper's line and the branches go by the view being answered, even after
    // shopScreen changes.
    const std::string view = shopScreen;
    if (!yes) {
        returnToShopIntro(std::string(TavernRules::declined(view)));
        return;
    }
    const auto k = knight();
    if (!k) return;
    if (view == "viewRoom") {
        if (roomCost > k->gold) return returnToShopIntro(TavernRules::tooPoor(view));
        // The check stands left of || so that an unregistered screen stops the line before
        // doTransaction() takes any gold.
        if (!canLeaveFor(MenuName::SLEEP_MENU) || !doTransaction(roomCost, "buying", "gold")) return;
        // 3 is SleepNight's tavern room. It is set after payment and before leaving, because the
        // sleep screen reads it as it opens.
        k->sleepQuality = 3;
        deactivateButtons();
        navMenuTo(std::string(MenuName::SLEEP_MENU), std::string(MenuName::TAVERN_MENU));
    } else if (view == "viewFood") {
        if (foodCost > k->gold) return returnToShopIntro(TavernRules::tooPoor(view));
        if (!doTransaction(foodCost, "buying", "gold")) return;
        // The meal fills him completely, whatever his hunger was; eatMeal() then adds what the
        // dish itself does.
        k->currentHunger = k->maxHunger;
        eatMeal();
    } else if (view == "viewHaircut") {
        if (haircutCost > k->stars) return returnToShopIntro(TavernRules::tooPoor(view));
        if (!canLeaveFor(MenuName::CREATE_CHARACTER_MENU) || !doTransaction(haircutCost, "buying", "stars")) return;
        getBarber();
    } else if (view == "viewGourdfling") {
        if (gourdflingCost > k->gold) return returnToShopIntro(TavernRules::tooPoor(view));
        if (!canLeaveFor(MenuName::MAGIC_CUPS_MENU) || !doTransaction(gourdflingCost, "buying", "gold")) return;
        // Set on entry, so the day's game is used up however it ends.
        k->gourdflingPlayedToday = true;
        deactivateButtons();
        navMenuTo(std::string(MenuName::MAGIC_CUPS_MENU), std::string(MenuName::TAVERN_MENU));
    }
}

void TavernMenu::eatMeal() {
    const auto k = knight();
    if (!k) return;
    const int dishIndex = tomeOfTime::foodSpecial;
    // Fetched before foodSpecial can change below, so the keeper names the dish that was eaten.
    const std::string dish = tomeOfKnowledge::getFood(dishIndex);
    ++k->totalMealsEaten;
    // Tested for equality right after adding one, so each of these achievements is raised on the
    // exact meal that reaches its count.
    if (k->totalMealsEaten == 10) doAchievement(Achievements::EAT_10_MEALS);
    if (k->totalMealsEaten == 100) doAchievement(Achievements::EAT_100_MEALS);
    if (k->totalMealsEaten == 500) doAchievement(Achievements::EAT_500_MEALS);
    const int dishes = static_cast<int>(tomeOfKnowledge::foodsArray.size());
    if (dishIndex == k->foodFavourite) {
        doAchievement(Achievements::EAT_FAVOURITE_FOOD);
        k->baseVitality += 2;
        returnToShopIntro(TavernRules::favouriteMeal(dish));
        // A favourite or an allergic dish is replaced as soon as it is eaten. An ordinary one
        // stays on the menu. The new draw covers the whole list, so the same dish can come up
        // again.
        if (dishes > 0) tomeOfTime::foodSpecial = snippets::randomBetween(0, dishes - 1);
        playSound("jestB_1");
    } else if (dishIndex == k->foodAllergy) {
        doAchievement(Achievements::EAT_ALLERGIC_FOOD);
        if (k->baseVitality > 1) k->baseVitality -= 2;
        returnToShopIntro(TavernRules::allergicMeal(dish));
        if (dishes > 0) tomeOfTime::foodSpecial = snippets::randomBetween(0, dishes - 1);
        playSound("hurtB_15");
    } else {
        returnToShopIntro(std::string(TavernRules::kEnjoyed));
        // An ordinary meal leaves vitality alone and gives 2 luck instead.
        k->changeLuck(2);
    }
}

void TavernMenu::describeEquipment() {
    const auto k = knight();
    const ItemRecord f = tomeOfKnowledge::entourageItem(featuredEquipmentNum);
    changeSpeechBubble(TavernRules::describeFollower(f, k ? k->characterLevel : 1));
}

// Adds one follower without any check or payment; hire() does both first.
void TavernMenu::acquireItem() {
    const auto k = knight();
    if (!k) return;
    k->addInvItem("entourage", featuredEquipmentNum, 1);
    doGotItemBox("entourage", featuredEquipmentNum);
}

void TavernMenu::hire() {
    const auto k = knight();
    if (!k) return;
    const int n = featuredEquipmentNum;
    const ItemRecord f = tomeOfKnowledge::entourageItem(n);
    // Followers not meant for the shop are refused with a trace only, before any price or space is
    // considered.
    if (!f.showInShop) {
        Trace::line("TavernMenu: follower " + std::to_string(n) + " is not for hire");
        return;
    }
    const int held = k->hasInvItem("entourage", n);
    const int price = f.itemValue.value_or(0);
    // Space matters only for a follower he does not have yet. Another of a kind he already holds
    // is judged by maxQty below.
    if (held == 0 && k->getFreeInventorySpace("entourage") < 1) {
        changeSpeechBubble(std::string(TavernRules::kEntourageFull));
        return;
    }
    const bool tooHigh = f.itemLevel > k->characterLevel;
    if (held >= f.maxQty || tooHigh || price > k->stars) {
        // Several reasons can hold at once and one is spoken: level first, then stars, then the
        // limit. A follower who is both too high and too dear gets the level line.
        if (tooHigh) {
            doAchievement(Achievements::ENTOURAGE_NOT_POPULAR);
            changeSpeechBubble(std::string(TavernRules::kNotPopular));
        } else if (price > k->stars) {
            changeSpeechBubble(TavernRules::notEnoughStars(f.itemName));
        } else {
            changeSpeechBubble(std::string(TavernRules::kAlreadyFollows));
        }
        return;
    }
    if (!doTransaction(price, "buying", "stars")) return;
    acquireItem();
    // The count is read again after the purchase. With a limit of 3, the third hire returns to the
    // intro, while the first two stay on the page for another.
    if (k->hasInvItem("entourage", n) >= f.maxQty) returnToShopIntro(TavernRules::hired(f.itemName, true));
    else changeSpeechBubble(TavernRules::hired(f.itemName, false));
}

// Does nothing once a figure exists, so it can be called freely. setupScreen() tries it first and
// viewHorse() again, which covers a stable that was empty on opening.
void TavernMenu::createHorse() {
    if (horse) return;
    const auto h = horseOnShow();
    if (!h) {
        Trace::line("TavernMenu: the stable is empty; no horse is shown");
        return;
    }
    horse = std::make_shared<Horse>(h);
    horse->setScale(kHorseScale);
    horse->setPosition(kHorseX, kHorseY);
    horse->setVisible(false);
    addChild(horse);
}

void TavernMenu::viewHorse() {
    const auto h = horseOnShow();
    if (!h) {
        if (horse) horse->setVisible(false);
        return;
    }
    createHorse();
    if (!horse) return;
    // The one figure is reused for every horse: it takes the new record, has its armature reset
    // for it, and is shown last.
    horse->setHorseObject(h);
    horse->resetArmature();
    horse->animate("standing");
    horse->setVisible(true);
}

// Steps through the stable and wraps at both ends. With three horses, a step of 1 from index 2
// gives 3 and goes to 0, and a step of -1 from 0 gives -1 and goes to 2.
void TavernMenu::changeHorse(int step) {
    if (gone()) return;
    deactivateButtons();
    shopScreen = "viewHorses";
    // The size is read again on each step because the stable is shared and may have changed. An
    // empty one would give -1, which is raised to 0; viewHorse() then hides the figure.
    const int last = static_cast<int>(tomeOfTime::horsesForSaleToday.size()) - 1;
    maxHorseNum = std::max(last, 0);
    currentHorseNum += step;
    if (currentHorseNum > maxHorseNum) currentHorseNum = 0;
    if (currentHorseNum < 0) currentHorseNum = maxHorseNum;
    viewHorse();
    describeHorse();
    activateButtons();
}

void TavernMenu::describeHorse() {
    const auto h = horseOnShow();
    if (!h) {
        // The last horse's record is dropped too, so the shop does not go on holding an item that
        // is no longer on show.
        shopItemObj = Value::null();
        changeSpeechBubble("");
        return;
    }
    shopItemObj = Value(std::static_pointer_cast<ValueObject>(h));
    changeSpeechBubble(TavernRules::describeHorse(*h));
}

// The price is compared before doTransaction(), and the horse is handed over only when payment
// succeeds.
void TavernMenu::buyHorse() {
    const auto k = knight();
    const auto h = horseOnShow();
    if (!k) return;
    if (!h) {
        Trace::line("TavernMenu: no horse in the stable at " + std::to_string(currentHorseNum) + "; nothing is sold");
        return;
    }
    if (h->itemValue > k->stars) {
        changeSpeechBubble(std::string(TavernRules::kHorseTooDear));
        return;
    }
    if (!doTransaction(h->itemValue, "buying", "stars")) return;
    acquireHorse();
    doAchievement(Achievements::OWN_A_HORSE);
    returnToShopIntro(std::string(TavernRules::kHorseBought));
}

void TavernMenu::acquireHorse() {
    const auto k = knight();
    const auto h = horseOnShow();
    if (!k || !h) return;
    // The knight gets a clone, so what later happens to his horse does not touch the record in the
    // day's stable. A horse he already had is replaced.
    k->horseObject = h->clone();
    k->ownsHorse = true;
    if (horse) horse->setVisible(false);
}

void TavernMenu::removeAssets() {
    // The figure is this class's own, so it is ended here before the base class cleans up the
    // rest.
    if (horse) {
        horse->killMe();
        horse.reset();
    }
    ShopMenu::removeAssets();
    TexturePack::deleteTexturePack(kPool);
}

std::vector<std::string> TavernMenu::fieldNames() const {
    std::vector<std::string> names = ShopMenu::fieldNames();
    names.insert(names.end(), {"roomCost", "foodCost", "haircutCost", "gourdflingCost", "foodSpeech", "currentHorseNum",
                               "maxHorseNum", "horse", "foodBanquetImage"});
    return names;
}

std::optional<Value> TavernMenu::getField(std::string_view name) const {
    if (name == "roomCost") return Value(roomCost);
    if (name == "foodCost") return Value(foodCost);
    if (name == "haircutCost") return Value(haircutCost);
    if (name == "gourdflingCost") return Value(gourdflingCost);
    if (name == "foodSpeech") return Value(foodSpeech);
    if (name == "currentHorseNum") return Value(currentHorseNum);
    if (name == "maxHorseNum") return Value(maxHorseNum);
    // An absent object is answered with a null value, which differs from an unknown name: that is
    // passed on to the base class.
    if (name == "horse") return horse ? Value(std::static_pointer_cast<ValueObject>(horse)) : Value::null();
    if (name == "foodBanquetImage")
        return foodBanquetImage ? Value(std::static_pointer_cast<ValueObject>(foodBanquetImage)) : Value::null();
    return ShopMenu::getField(name);
}

bool TavernMenu::setField(std::string_view name, const Value& v) {
    if (name == "foodSpeech") {
        // Kept within 1 and kFoodWordings, the range setupScreen() draws from, so 0 becomes 1.
        foodSpeech = std::clamp(static_cast<int>(v.toInt()), 1, TavernRules::kFoodWordings);
        return true;
    }
    if (name == "currentHorseNum") {
        // Stored as given; horseOnShow() treats an index outside the stable as no horse, and
        // changeHorse() brings it back into range.
        currentHorseNum = static_cast<int>(v.toInt());
        return true;
    }
    return ShopMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(TavernMenu)
