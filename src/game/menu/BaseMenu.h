#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/menu/ScreenContext.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"
#include "platform/loop/Loop.h"
#include "platform/values/FieldTable.h"
#include "platform/values/Value.h"

namespace gld {

class DecisionBox;
class DrawnClip;
class DuzarButton;
class FoodSleepPanel;
class GotItemBox;
class MenuRoot;
class OverlayWidget;
class ProTipBox;
class Sky;
class TestYourLuckPanel;

// The base of every screen. The display root creates a screen by name and adds it to the stage;
// from then on this class runs its life: it makes the screen current (unless it is the character
// sheet), sets it up once it is on the stage, delivers button taps, lets the character sheet be
// laid over it and hand control back, and, when the screen leaves, plays the leave sequence (its
// buttons go, the grey title logo fades in over 0.5 s after 0.2 s), tears it down 1,100 ms after
// it asked to leave and asks the root for the successor.
//
// A screen is made by the registry of screen classes with the context the root hands it
// (ScreenContext): the root, the stage, the sounds, the saves, the clock and chance come from there.
// It opens the overlay widgets itself (doDecision, testYourLuck, ...) and receives their answers
// through callbacks bound to it weakly (bound()), so an answer never reaches a screen that has gone.
//
// Screens are owned by the display tree; every timer a screen makes goes through `timers`, which
// the teardown cancels, and its listeners go with it, so nothing fires into a screen that has left.
class BaseMenu : public Sprite {
public:
    static constexpr std::string_view kGreyLogoClip = "GldmGreyLogo";
    static constexpr std::string_view kGreyLogoTexture = "gldmGreyLogo";
    static constexpr double kLeaveMs = 1100;
    static constexpr double kLogoDelaySeconds = 0.2;
    static constexpr double kLogoFadeSeconds = 0.5;
    static constexpr double kEndGameDelayMs = 250;

    // Makes a screen of class T with the context and runs what construction does for every screen.
    template <class T, class... Args>
    static std::shared_ptr<BaseMenu> make(const ScreenContext& context, Args&&... args) {
        std::shared_ptr<BaseMenu> m = std::make_shared<T>(context, std::forward<Args>(args)...);
        m->constructed();
        return m;
    }

    explicit BaseMenu(ScreenContext context);
    ~BaseMenu() override;

    // What the screen was made with.
    const ScreenContext& context() const { return context_; }
    // The display root; null once it has gone.
    std::shared_ptr<MenuRoot> root() const;

    // ---- Life ----
    // Runs when the screen is added to the stage: set-up, then the sky of an outdoor screen.
    void init();
    // Leave this screen towards `nextMenu` ("" for none), with `currentMenu` as the last-screen
    // name the root records. A second call while leaving changes only the destination.
    virtual void navMenuTo(const std::string& nextMenu, const std::string& currentMenu = {},
                           const std::string& transType = "none", unsigned duration = 30, unsigned pauseDuration = 0,
                           bool kill = true);
    // Tears the screen down at once (the leave sequence's end); a second call does nothing.
    virtual void killMe();
    virtual void deactivateMenu(bool doFilter = false);
    virtual void reactivateMenu();
    virtual void fadeIn(const std::string& transType = "none", int duration = 30, int pauseDuration = 0);
    void activateCharSheetButton();
    void deactivateCharSheetButton();
    // Opens the character sheet over this screen; a touch on a dimmed button does nothing.
    virtual void doCharSheet(const Touch* touch);
    virtual void endGame(bool resurrect = false);

    // ---- Hooks ----
    virtual void setupScreen();
    virtual void drawScreen() {}
    virtual void updateScreen(const std::string& whichScreen = {}) { (void)whichScreen; }
    virtual void activateButtons();
    virtual void deactivateButtons() {}
    virtual void clickHandler(const Touch& touch) { (void)touch; }
    virtual void dialogueComplete(bool endQuest);
    virtual void decisionComplete(bool decidedYes);
    virtual void testYourLuckComplete(int result, bool success);
    virtual void showLuckResult(int result, bool success) {
        (void)result;
        (void)success;
    }
    virtual void removeAssets() {}

    // ---- Shared services ----
    void doDialogue(int qNum);
    void doDecision(const std::string& decisionHeader, const std::string& decisionMain);
    void testYourLuck(const std::string& headingString, int minRoll);
    void forceTestYourLuckClose();
    void doProTip(int protipNum, const std::string& main, int proFrame, int disappearAfter = 500, int xpos = 0,
                  int ypos = 600);
    void killProTip();
    void doGotItemBox(const std::string& invType, int itemNum);
    void killGotItemBox();
    void doQuickMessage(const std::string& msg);
    void doAchievement(const Value& entry);
    void killAchievement();
    void showFoodSleepPanel();
    void addSky();
    void addWeatherSheets();
    void removeWeatherSheets();
    // A bitmap-font text box of size 50, 18, 34 or 24 (any other size makes none: null).
    std::shared_ptr<TextField> addTextfield(const std::string& txt, int xpos, int ypos, int fontSize = 50);
    void removeTextfields();
    void alignCircleButtons();
    void scaleBackground(DisplayObject& bgImage, bool scaleStrech = true);
    // Takes the display filter off `target` (a reflection, say): an object that carries one
    // exposes it as its "filter" field, which is cleared; an object without one is left as it is.
    static void removeReflectionFrom(DisplayObject& target);

    // The visible screen in stage units; the whole logical stage while the screen is off the stage.
    Rectangle visibleScreen() const;

    // Where the screen puts something by the visible screen's edges or size: a background stretched
    // over it, a button pinned to its right edge. Set only what depends on the visible screen, so
    // that running the placement again leaves the object's tweens and state alone.
    using Placement = std::function<void(DisplayObject& object, const Rectangle& visible)>;
    // Places `object` at once and again whenever the screen is laid out anew (relayout). The screen
    // holds the object weakly; pinning it again replaces its placement.
    void pinToScreen(const std::shared_ptr<DisplayObject>& object, Placement place);
    // The object's x pinned `inset` units in from the visible screen's right edge, or `offset` units
    // right of its left edge; its y stays the screen's own (a button rising into place keeps rising).
    template <class T>
    std::shared_ptr<T> pinToRightEdge(std::shared_ptr<T> object, double inset) {
        pinToScreen(object, [inset](DisplayObject& o, const Rectangle& v) { o.setX(v.right() - inset); });
        return object;
    }
    template <class T>
    std::shared_ptr<T> pinToLeftEdge(std::shared_ptr<T> object, double offset) {
        pinToScreen(object, [offset](DisplayObject& o, const Rectangle& v) { o.setX(v.left() + offset); });
        return object;
    }
    // Lays `cover` over the visible screen `v`: `scale` times its size, its top-left corner `margin`
    // units beyond the visible screen's.
    static void placeCover(DisplayObject& cover, const Rectangle& v, double scale = 1, double margin = 0);
    // A cover pinned to the visible screen (placeCover).
    void pinCover(const std::shared_ptr<DisplayObject>& cover, double scale = 1, double margin = 0);
    // Lays the screen out for the visible screen as it is now (after the window changed size): every
    // pinned object that still lives is placed again, as opening the screen now would place it.
    // Timers, tweens and the screen's state are left as they are. Nothing once the screen is torn down.
    void relayout();

    // A tap handler for this screen's buttons that calls clickHandler while the screen lives.
    std::function<void(const Touch&)> clickHandlerFn();
    // The touched button is dimmed: its picture or the button itself is below full opacity.
    static bool isDimmed(const Touch& touch);
    // The touched button's face (its picture) alone is below full opacity; a fade of the whole
    // button leaves its face opaque and does not count.
    static bool isFaceDimmed(const Touch& touch);
    // Hides a button: fully transparent and untouchable, so a tap (or a script's tap) never
    // reaches it. Transparency alone no longer keeps taps away. showButton undoes both.
    static void hideButton(DisplayObject& button);
    static void showButton(DisplayObject& button);

    // Writes `text` into the named child of a clip the screen is drawing (a path such as
    // "speechBubbleImage/speechText"), and keeps it for scripts as texts.<child> (the path's last
    // name). A child the clip lacks is traced and nothing is written or kept.
    void writeText(DrawnClip& clip, const std::string& child, const std::string& text);
    // The texts the screen wrote, by child name: those written with writeText and those of its
    // open text boxes (addTextfield, by the box's name).
    const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }
    // Forgets the texts written so far (a screen that draws a new page in their place).
    void forgetTexts() { texts_.clear(); }

    // State the script host and the tests read.
    bool setUp() const { return setUp_; }
    bool leaving() const { return flagForRemoval; }
    bool tornDown() const { return tornDown_; }

    // ---- Fields screens share ----
    std::string section;
    bool outdoors = false;
    bool flagForRemoval = false;
    std::string nMenu;
    std::string cMenu;
    TimerId t1000 = 0;
    std::shared_ptr<Image> gldmGreyLogo;
    std::shared_ptr<DuzarButton> buttonCharSheet;
    std::shared_ptr<Image> screenBG;
    bool achievementWasEarnedHere = false;
    std::string gamePhase;
    std::shared_ptr<OverlayWidget> dialogueBox;
    std::shared_ptr<DecisionBox> decisionBox;
    std::shared_ptr<ProTipBox> proTipBox;
    std::shared_ptr<GotItemBox> gotItemBox;
    std::shared_ptr<TestYourLuckPanel> testYourLuckPanel;
    std::shared_ptr<FoodSleepPanel> foodSleepPanel;
    std::shared_ptr<Sky> sky;
    std::shared_ptr<MovieClip> weatherSheet;
    bool testingLuck = false;
    int totalTextFields = 0;
    int buttonPosX = 0, buttonPosY = 0, buttonXCounter = 0, totalButtons = 0, buttonDestX = 0;
    bool buttonClicked = false;
    bool decidedYes = false, isShop = false;

    // The screen's timers, cancelled by the teardown.
    TimerOwner timers;

    std::string className() const override { return "BaseMenu"; }
    // The fields scripts read and set, in one table: section, outdoors, nMenu (where a leaving
    // screen goes), cMenu, gamePhase, testingLuck, achievementWasEarnedHere and the row layout's
    // numbers; read-only setUp, leaving, texts (the texts the screen wrote, a record by child
    // name: texts.<child>) and the widgets it has open (decisionBox, proTipBox, gotItemBox,
    // testYourLuckPanel, foodSleepPanel, dialogueBox, sky; null when none) and the "My knight"
    // button (buttonCharSheet). A screen class adds
    // its own fields after these.
    static const FieldTable<BaseMenu>& fieldTable();
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

protected:
    // What every screen's construction does once it is owned: the character sheet aside, the
    // screen becomes current; it takes touches and waits for the stage.
    void constructed();
    std::weak_ptr<BaseMenu> weakSelf();
    // The same weak link typed as the screen's own class, for its timers and listeners.
    template <class Screen>
    std::weak_ptr<Screen> weakSelfAs() {
        static_assert(std::is_base_of_v<BaseMenu, Screen>, "a screen's own class");
        return std::static_pointer_cast<Screen>(weakSelf().lock());
    }

    // A callback that runs `hook` on this screen while it lives and is not torn down, and does
    // nothing after: the way a screen receives a widget's or a dialogue's answer.
    //   DecisionBox::create(h, m, bound(&BaseMenu::decisionComplete));
    template <class Screen, class... Args>
    std::function<void(Args...)> bound(void (Screen::*hook)(Args...)) {
        static_assert(std::is_base_of_v<BaseMenu, Screen>, "a screen's own member function");
        std::weak_ptr<BaseMenu> weak = weakSelf();
        return [weak, hook](Args... args) {
            const auto m = weak.lock();
            if (!m || m->tornDown()) return;
            (static_cast<Screen&>(*m).*hook)(args...);
        };
    }

private:
    void showGreyLogo();
    // Makes the sky of the screen's section, beneath everything, pinned to the visible screen.
    void makeSky();

    struct Pin {
        std::weak_ptr<DisplayObject> object;
        Placement place;
    };
    std::vector<Pin> pins_;

    ScreenContext context_;
    std::map<std::string, std::string, std::less<>> texts_;
    bool setUp_ = false;
    bool tornDown_ = false;
};

}  // namespace gld
