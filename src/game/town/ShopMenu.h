#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class Character;
class CharacterObject;
class DuzarButton;

// The base screen of the five shops. It adds what they share: the keeper rising at the left edge
// with a speech bubble and a delayed greeting, the counter of stars and gold, the browse of item
// pictures one at a time or as a grid, the preview of an equipment piece on a second figure of
// the knight, payment in gold or stars (doTransaction), and stealing by a luck test whose failure
// sends the knight to jail. A screen deriving from it that calls none of its services (the
// outdoor hub, the competition grounds) behaves exactly as BaseMenu.
//
// A shop sets its keeper lines and shopType in setupScreen, draws its background and then calls
// addShopKeeper and addSpeechBubble, and builds the buttons of the page shopScreen names in
// activateButtons, so a luck result or the closing character sheet can rebuild them at any time.
class ShopMenu : public BaseMenu {
public:
    static constexpr int kKeeperPauseTicks = 12, kKeeperRiseTicks = 60;
    static constexpr int kBubblePauseTicks = 30, kBubbleGrowTicks = 30;
    static constexpr double kGreetMs = 750, kGuardsMs = 3000;
    static constexpr double kKeeperLeft = 10, kCounterY = 490;
    static constexpr double kStarsDx = 77, kGoldDx = 222, kCounterTextDy = 50;
    static constexpr double kBubbleTextDx = -90, kBubbleTextDy = -245;
    static constexpr double kItemX = 560, kItemY = 330, kItemSettle = 0.5;
    static constexpr double kGroupScale = 1.4;
    static constexpr std::uint32_t kSilhouette = 0x050505, kOwnColours = 0xFFFFFF;
    static constexpr double kExitFromRight = 60, kBuyFromRight = 200, kBottomRowY = 540;

    using BaseMenu::BaseMenu;
    ~ShopMenu() override;

    // ---- The shops' shared operations ----
    void addShopKeeper(const std::string& sframe, const std::string& pool);
    void createGoldCounter();
    void addSpeechBubble(int xpos = 120, int ypos = 270);
    void changeSpeechBubble(const std::string& speechText);
    void shopKeeperGreet();
    void returnToShopIntro(const std::string& shopText = "");
    void summonGuards();
    void stealItem(int itemLevel);
    void didNotSteal();
    void showLuckResult(int result, bool success) override;
    virtual void acquireItem() {}
    void addShopGroupItem(int shopItemNum, double xpos, double ypos);
    void viewGroupItem(int shopItemNum);
    std::shared_ptr<Image> addShopItem(int shopItemNum);
    void killShopItem();
    virtual void activateBuyButton() {}
    void addEquipment();
    virtual void describeEquipment() {}
    bool doTransaction(int amt = 0, const std::string& youAreBuyingFromShopkeeper = "buying",
                       const std::string& currency = "gold");
    void removeAssets() override;
    void changeEntourage(int amt);
    void changeItem(int amt);
    void viewItems(int eNum);
    virtual void changeEquipment(int amt);
    void viewEquipment(const std::string& equipmentName, int eNum);

    // ---- Fields ----
    std::string shopType;
    std::string shopScreen;
    std::string shopKeeperGreetings, shopKeeperBrowse, shopKeeperFarewell;
    std::shared_ptr<Image> shopKeeper;
    std::shared_ptr<Image> speechBubble;
    std::shared_ptr<TextField> speechBubbleText;
    std::shared_ptr<Image> goldCounter;
    std::shared_ptr<TextField> starsText, goldText;
    TimerId greetTimeout = 0;
    std::string texPack;
    std::shared_ptr<Character> myCharacter;
    std::shared_ptr<Character> equipment;
    int featuredEquipmentNum = 0;
    std::string featuredEquipmentName;
    Value shopItemObj;
    std::shared_ptr<Image> shopItem;
    std::shared_ptr<Image> shopGroupItem;
    int maxShopItems = 0;
    bool boughtItem = false;
    bool priestWarningShown = false;
    bool attemptedToSteal = false;
    std::shared_ptr<DuzarButton> buttonChangeHeart;
    bool shopUsesArmature = true;
    // The buttons every page of a shop may show: the exit ("exit" on every page) and the
    // preview's or the purchase's Prev, Next, Steal and Buy.
    std::shared_ptr<DuzarButton> buttonExit, buttonPrev, buttonNext, buttonSteal, buttonBuy;

    std::string className() const override { return std::string(MenuName::SHOP_MENU); }
    // Scripts read and set the shop's fields as well: shopType, shopScreen, the keeper lines,
    // featuredEquipmentNum and featuredEquipmentName, maxShopItems, boughtItem,
    // priestWarningShown, attemptedToSteal, shopUsesArmature and texPack; they read shopItemObj
    // and the pictures, text fields, figures, the shared buttons, the "Oops" button and `faces`,
    // the opacity of each button's face by the button's name.
    static const FieldTable<ShopMenu>& shopFieldTable();
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

protected:
    // The player's record, or null.
    static std::shared_ptr<CharacterObject> knight();
    // The item clip of the shop type ("" for a type without pictures).
    std::string itemClipName() const;
    // A round button with an icon, a label and a name of its own, placed and added.
    std::shared_ptr<DuzarButton> placeButton(std::string_view icon, const std::string& label, std::string_view name,
                                             double x, double y);
    // Takes a button off the screen and forgets it. The button itself goes a tick later, so a page
    // rebuilt at once finds the pictures of its buttons still drawn.
    void takeDown(std::shared_ptr<DuzarButton>& button);
    // Dims a button's face (the tap still reaches it; the shops answer why it is dimmed).
    static void dimFace(DuzarButton& button, double alpha);
    // The name of the tapped button ("" for none).
    static std::string tappedName(const Touch& touch);
    void playSound(const std::string& id);
    // The knight's figure of the equipment shops, made once, at scale 1.25 at (540, 460).
    void showKnightFigure(bool vis);
    // The piece kind's parts on the preview figure, as the preview shows them.
    void dressPreview(const std::string& piece, int grade, std::uint32_t tint);
    // The shop's background, the drawn clip ShopImage unscaled at the stage origin.
    void addShopBackground();
    // The exit button, named "exit": `frontLabel` with the EXIT icon on the front page, else "Back".
    void placeExitButton(const std::string& frontLabel);
    // The preview page's Prev, Next, Steal and Buy, Buy's and Steal's faces at the opacities given.
    void placePreviewButtons(double buyAlpha, double stealAlpha);
    // Takes down the exit and the preview page's buttons.
    void takeDownSharedButtons();
    // The screen no longer takes part: torn down or leaving.
    bool gone() const { return tornDown() || leaving(); }

private:
    void writeCounter();
    std::weak_ptr<ShopMenu> weakShop() { return weakSelfAs<ShopMenu>(); }
    bool guardsCalled_ = false;
    std::vector<std::shared_ptr<DuzarButton>> retired_;
    TimerId retireTimer_ = 0;
};

}  // namespace gld
