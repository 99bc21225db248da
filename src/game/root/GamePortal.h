#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/MenuRoot.h"
#include "game/menu/ScreenContext.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/loop/Loop.h"
#include "platform/values/Value.h"

namespace gld {

class AchievementBox;
class BaseMenu;
class PDParticleLayer;
class QuestDialogues;
class QuibParticles;
class Stage;

// The display root: the object the display framework constructs as its root, registered as
// GlobalVars::gamePortal. Its constructor brings the game's services up in a fixed order and,
// 100 ms later, asks for the splash screen. It advances the tick tweens twice a display frame,
// creates screens by name and keeps the list of screens on stage, lays the launch background and
// the white start-up cover, keeps the two particle layers above every screen but the character
// sheet, awards achievements and switches sound and music.
//
// The root is the game's stage: screens, overlays on the stage, the background and the particle
// layers are its children, from the bottom: the launch background, the white cover, the screens
// and their overlays, the top particle layer, the arena particle layer.
//
// Navigation: a request is carried out 10 ms later, and a request made while another is pending
// replaces it. A name that no screen class has is refused at once, with a trace naming it, and
// changes nothing (a pending request stays).
//
// Every screen it creates is handed a ScreenContext: the root itself, the stage, the sounds, the
// saves, the loop, chance and the quest dialogues (the quests' QuestDialogueMaker). The
// root makes the particle layers and the achievement toasts itself.
class GamePortal : public Sprite, public MenuRoot {
public:
    static constexpr double kSplashDelayMs = 100;
    static constexpr double kNavDelayMs = 10;
    static constexpr double kGarbageCollectionMs = 200;
    // The white start-up cover: 1.2 times the visible screen, 10 units beyond its top-left corner.
    static constexpr double kCoverScale = 1.2;
    static constexpr double kCoverMargin = 10;

    // What the display framework hands the root when it constructs it.
    struct Wiring {
        // The full-screen extension's mapping of the logical stage onto the device stage; empty:
        // none.
        std::function<void(int logicalWidth, int logicalHeight)> mapStageToScreen;
        // Where the save service keeps its records when the root has to make the service (the
        // application makes it first; empty: the standard data folder).
        std::filesystem::path dataDirectory;
    };

    // Made by the display framework; runs the start-up at once.
    static std::shared_ptr<GamePortal> create(Wiring wiring = {});
    GamePortal();
    ~GamePortal() override;

    void init();
    void initPortal();
    // Registers the 184 sounds.
    void initSounds();
    // Fills the rules catalogue, the legends and the clock, in that order.
    void loadTomes();
    void initParticles();
    void gameReady();
    // The per-frame step: two ticks of the tick tweens.
    void processCue();
    void doGarbageCollection();

    void navMenuTo(const std::string& newMenu, const std::string& lastMenu = {}) override;
    void continueNavMenuTo(const std::string& newMenu, const std::string& lastMenu);
    void removeFromMenusOnScreen(BaseMenu& screen) override;
    void deleteAllMenus() override;
    void killAchievement() override;
    void doAchievement(const Value& entry) override;
    void createGameBG() override;
    void addWhiteQuad();
    void killWhiteQuad() override;
    void killGameBG();
    void toggleMusic() override;
    void toggleSound() override;
    DisplayObject* topParticleLayer() override;

    // After the window changed size: the display metrics are computed again, the launch background
    // and the white cover laid over the new visible screen, and every screen on stage laid out
    // anew (BaseMenu::relayout). Runs on the stage's "resize".
    void layOutAnew();

    // A navigation request is waiting out its 10 ms.
    bool navigationPending() const;
    // What a screen created now is handed.
    ScreenContext screenContext();
    // The newest screen of that class on the stage, current or not (the character sheet, a screen
    // beneath it, one that is leaving); null when there is none.
    std::shared_ptr<BaseMenu> menuOnScreen(std::string_view className) const;

    std::vector<std::shared_ptr<BaseMenu>> menusOnScreen;
    TimerId navTimeDelay = 0;
    std::shared_ptr<PDParticleLayer> TopPDparticleLayer;
    std::shared_ptr<PDParticleLayer> ArenaPDparticleLayer;
    // The behaviour-driven quad particles: declared for callers; no screen starts one.
    std::shared_ptr<QuibParticles> quibParticles;
    std::shared_ptr<Image> appBackground;
    std::shared_ptr<Quad> whiteQuad;
    int totalAchievementsOnScreen = 0;
    std::shared_ptr<AchievementBox> achievementBox;

    // Scripts also read "whiteQuadShown", "splashBitmapShown" (the shell's splash bitmap) and
    // "menusOnScreen" (the class names on menusOnScreen, oldest first).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

    std::string className() const override { return "GamePortal"; }

private:
    // The visible screen in stage units (the shell's full-screen mapping, else the stage's).
    Rectangle visibleScreen() const;
    // Subscribes layOutAnew to the stage's "resize", once per stage.
    void listenForResize();
    static void placeGameBG(Image& bg, const Rectangle& visible);

    Wiring wiring_;
    const Stage* resizeStage_ = nullptr;  // the stage whose "resize" layOutAnew hears; never dereferenced

    TimerOwner timers_;
    // The quest dialogues the screens open.
    std::shared_ptr<QuestDialogues> questDialogues_;
};

}  // namespace gld
