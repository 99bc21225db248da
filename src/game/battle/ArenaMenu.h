#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/DuelResult.h"
#include "game/battle/DuelView.h"
#include "game/battle/TournamentFinal.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/BattleOverTest.h"
#include "game/menu/MenuName.h"
#include "platform/base/Random.h"
#include "platform/display/Quad.h"

namespace gld {

class BattleButtons;
class CharacterObject;
class DamageSplat;
class DuelTurnLoop;
class DuzarButton;
class EndBattlePanel;
class MovieClip;
class OverlayArenaPanel;
class PDParticleSystem;
class Zuvuze;

// The duel screen: the turn-based fight on foot between the player's knight and one opponent. It
// builds the battlefield of its arena, makes a fighter for each record, owns the duel's turn loop
// and fills its view (the button group, the camera, damage numbers, floating amounts, projectiles
// and their trail, the Battle Lust banner, the anvil), and when the duel is decided works out the
// result, asks the Scroll of Kings question, shows the result and sends the knight on.
//
// Timing: the set-up's second part 250 ms after drawing; the caption fades in over 60 ticks, waits
// 120 and fades out over 120, and the opening follows (about 2.25 s in). The DONE prompt comes
// 6,000 ms after a win and 3,000 ms after a defeat, and never before the rewards are credited.
class ArenaMenu : public BaseMenu, public DuelView, public TournamentFinal, public BattleOverTest {
public:
    static constexpr double kPartTwoMs = 250;
    static constexpr double kCaptionInTicks = 60;
    static constexpr double kCaptionWaitTicks = 120;
    static constexpr double kCaptionOutTicks = 120;
    static constexpr double kHeroX = 700, kVillainX = 900, kGroundY = 600;
    static constexpr double kArenaX = -800, kArenaScale = 0.5;
    static constexpr double kMinZoom = 0.5, kMaxCameraZoom = 1.63, kScrollSpeed = 0.2;
    static constexpr double kAnvilTicks = 30;
    static constexpr double kWinPromptMs = 6000, kLossPromptMs = 3000, kIntroExitMs = 3000;
    static constexpr double kOpponentOpensMs = 500;
    static constexpr std::uint32_t kVeilColour = 0x2D468E;

    explicit ArenaMenu(const ScreenContext& context);
    ~ArenaMenu() override;

    // ---- The screen ----
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void showLuckResult(int result, bool success) override;
    void removeAssets() override;
    using BaseMenu::doAchievement;

    // ---- Set-up and the turn loop ----
    void setupDuel();
    void addArena();
    void setupDuelPartTwo();
    void addCharacters();
    void addOverlays();
    void doEnterFrame();
    void startNewTurn();
    void restartAfterError();

    // ---- Camera and effects ----
    void moveCamera();
    void onTouch(Event& e);
    void doBulletTrail();
    void clearBullet();
    void pulsePowerImageIn();
    void pulsePowerImageOut();
    void removePowerupImage();
    void doFightAbandoned();

    // ---- The end ----
    void askUseScroll();
    void showEndDuelPrompt(bool victory);
    void endDuel();
    void wrapUpTournament();
    // The won final's "Victory!" (the tournament's victory screen calls it through GlobalVars::arenaMenu).
    void winTournamentDone() override;
    bool battleOver() const override;

    // ---- DuelView ----
    void disposeButtons() override;
    void setupBattleButtons() override;
    bool buttonsAvailable() const override;
    bool testingLuck() const override { return BaseMenu::testingLuck; }
    void resetCameraDrag() override { cameraOffsetX = 0; }
    void updateOverlay() override;
    void shakeScreen(int x, int y, int time) override;
    void playSound(const char* id) override;
    void doAchievement(const Achievements::Entry& entry) override;
    void showTutorial(int playerTurn) override;
    void killBattleLocIntro() override;
    void dropAnvil(std::function<void()> landed) override;
    void showEndBattle(bool victory, bool anvil) override;
    void initDuel(std::function<void()> start) override;
    void addMiniText(int amount, int kind, bool isPlayer) override;
    void addDamageSplat(bool onPlayer, int amount, int frame, const std::string& extra) override;
    void burst(const std::string& emitter, int texture, double seconds, double x, double y) override;
    void specialFx(const std::string& id, double x, double y) override;
    void showBattleMessage(const std::string& text, double y) override;
    void fireBullet(bool fromPlayer, int arc, int frame, bool special) override;
    void addPowerUpImage(bool player) override;
    void fadePowerupImage() override;
    void testYourLuck(const std::string& heading, int minimumRoll) override;
    void stopAllSounds() override;
    void beginWaitForWinTournamentClose() override;
    void openWinTournament() override;

    // ---- Fields, by their names ----
    int arenaNum = 1;
    double cameraZoom = kArenaScale;
    double cameraOffsetX = 0;
    bool battleLustTriggered = false;
    bool youWereVictorious = false;
    bool didNotUseScroll = false;
    // "ai": the opponent's decision tree plays the player's turns, one frame after his buttons show.
    std::string autoPolicy;
    // The faces the "ai" policy stops the luck panel's die on, in turn; its own draw after them.
    std::vector<int> luckRolls;
    // The result as worked out (for the panel and for scripts).
    std::string resultHeading, resultSentence, resultStarsText;
    int starsWon = 0, xpWon = 0, goldWon = 0;
    // The rule steps of both fighters, in order (the lines a headless duel logs for them).
    std::vector<std::string> ruleLog;

    std::shared_ptr<Sprite> arena;
    std::shared_ptr<Zuvuze> heroCharacter, villainCharacter;
    std::shared_ptr<BattleButtons> battleButtons;
    std::shared_ptr<OverlayArenaPanel> overlayPanel;
    std::shared_ptr<EndBattlePanel> endbattlePanel;
    std::shared_ptr<DisplayObject> battleLocIntro;
    std::shared_ptr<DisplayObject> bullet, anvil, powerupImage, powerupImage2, gloom;
    std::shared_ptr<MovieClip> torchA, torchB;
    std::shared_ptr<PDParticleSystem> bulletParticle;
    std::shared_ptr<DamageSplat> damageSplat;
    std::shared_ptr<DuzarButton> buttonExit, buttonYes, buttonNo;
    std::shared_ptr<Quad> blueQuad;
    std::shared_ptr<DuelTurnLoop> duel;
    TimerId t1 = 0;

    std::string className() const override { return std::string(MenuName::ARENA_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

    // The opponent as this screen keeps it (the registry's may have been cleared).
    const std::shared_ptr<CharacterObject>& opponent() const { return villain_; }
    // Rewards offered and not yet credited on the record (the panel credits them; DONE credits
    // what is left).
    bool rewardsPending() const { return pendingCredit_; }

private:
    std::shared_ptr<DisplayObject> picture(std::string_view clipName, std::string_view sequence, int frame = 1);
    void showWin(bool anvilWin);
    void showLoss();
    void showResult(bool victory);
    void creditPending();
    void removeScreenButtons();
    void autoPlay();
    void autoLuck();
    void setTimer(double ms, void (ArenaMenu::*step)());
    void setPowerTimer();
    void showPrompt();
    void rewardsCredited();
    // Runs a cosmetic step on the screen's own chance, so no picture moves the rules' dice.
    template <class F>
    void onViewChance(F&& fn);
    double opponentScreenX() const;

    std::shared_ptr<CharacterObject> hero_, villain_;
    std::shared_ptr<Random> viewChance_;
    EventDispatcher::ListenerId frameListener_ = 0, touchListener_ = 0;
    std::weak_ptr<DisplayObject> touchStage_;
    std::function<void()> anvilLanded_;
    bool anvilFalling_ = false;
    bool leavingDuel_ = false;
    bool pendingCredit_ = false;
    bool promptDue_ = false;
    bool resultShown_ = false;
    bool questionShown_ = false;
    double pendingBottomY_ = 60;
    TimerId powerTimer_ = 0;
    bool choiceArmed_ = false;
    std::size_t nextLuckRoll_ = 0;
    std::optional<std::uint64_t> pendingRuleSeed_;
    std::int64_t choiceFrame_ = 0;
    double trailX_ = 0, trailY_ = 0;
};

}  // namespace gld
