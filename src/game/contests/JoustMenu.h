#pragma once
#include <memory>
#include <string>

#include "game/contests/PressRing.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "platform/display/Point.h"

namespace gld {

class CharacterObject;
class DamageSplat;
class EndAdventurePanel;
class GameBackground;
class GiantTextAnim;
class Horse;
class Jouster;
class JousterShadow;
struct JoustAim;

// The joust: two riders charge along the lists from either side of the fence. The player picks
// where to aim (head, torso or shield), times his lance on a shrinking ring, and the opponent's
// lance is a draw against the chance of his own aim; when the torsos meet the impact decides
// both. Outside a tournament it is a free joust of three tilts on points for gold, ended by
// the result panel and "DONE" (back to town); inside one it is a single tilt that strips armour,
// after which the round's duel follows in the arena, or the knight's death when the opponent's
// lance went through all his armour.
//
// The screen publishes its phase in gamePhase ("waiting", "charging", "brace", "impact",
// "endTilt"), which the riders read every frame. Everything moves on the loop's clock: the ring
// steps once a logic frame; the tilt steps are timers of t1 and tiltTimeout. A watchdog counts
// frames from the start of a charge and, when no impact came within 700, ends the tilt as the
// impact would have with both lances missing.
class JoustMenu : public BaseMenu {
public:
    static constexpr double kOpeningMs = 250;
    static constexpr double kSetupTiltMs = 1000;
    static constexpr double kNextTiltMs = 1000;
    static constexpr double kBannerMs = 4000;
    static constexpr double kEndPassMs = 3000;
    static constexpr double kPromptMs = 2000;
    static constexpr int kWatchdogFrames = 700;
    static constexpr double kEnemyStart = 1200;
    static constexpr double kImpactDistance = 420;
    static constexpr double kSeatDrop = 13;
    static constexpr int kTilts = 3;
    static constexpr std::uint32_t kRingTint = 0x0099FF;
    static constexpr std::uint32_t kRingHitTint = 0x00FF00;
    static constexpr std::uint32_t kRingMissTint = 0xFF0000;
    static constexpr std::uint32_t kHitBoneTint = 0xFF0000;
    static constexpr std::string_view kCauseOfDeath =
        "was mortally injured in the joust. Nine of out ten knights prefer to wear armour during jousts, perhaps it "
        "would be wise not to be the exception to the rule next time?";
    static constexpr std::string_view kProTip =
        "Select how much power you want to use! The higher you choose, the faster the jousting circle will move, "
        "making it harder to hit your foe.";
    static constexpr std::string_view kDukeMessage = "Thanks to the Duke, you do an extra 25% damage!";

    using BaseMenu::BaseMenu;
    ~JoustMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // ---- The tilt sequence ----
    void setupJoustPartTwo();
    void addCharacters();
    void scaleCharacters();
    void initTilt();
    void setupTilt();
    void removeJoustFlags();
    void doEnterFrame();
    void nextTilt();
    void checkWinners();
    void checkJoustingAchievements(bool won);
    void showWinners();
    void showEndJoustingPrompt();
    void endTilt();
    void endJoust();

    // ---- Aiming and impact ----
    void beginCharging(const JoustAim& aim);
    void addPressCircles();
    void doPressCircleLogic();
    void touchHandler(const Touch& touch);
    void checkCirclePos();
    void testImpact();
    void doImpact(bool heroIsHit, const std::string& hitLoc);
    void addDamageSplat(bool hero, int amt, int frame, const std::string& extra);

    bool tournamentPass() const { return tournamentPass_; }
    const PressRing& ring() const { return ring_; }
    // The last banner's lines and the result panel's texts, as shown.
    const std::string& bannerGold() const { return bannerGold_; }
    const std::string& bannerSilver() const { return bannerSilver_; }
    const std::string& resultHeading() const { return resultHeading_; }
    const std::string& resultSubheading() const { return resultSubheading_; }

    // ---- Fields ----
    std::shared_ptr<CharacterObject> heroCharacterObject, villainCharacterObject;
    std::shared_ptr<Jouster> heroCharacter, villainCharacter;
    std::shared_ptr<JousterShadow> heroShadow, villainShadow;
    std::shared_ptr<Horse> heroHorse, villainHorse;
    std::shared_ptr<Sprite> arena;
    std::shared_ptr<GameBackground> backStrip, frontStrip;
    std::shared_ptr<Image> joustFlagA, joustFlagB;
    std::shared_ptr<Image> pressCircle, pressCircleSelector;
    std::shared_ptr<DuzarButton> buttonAimHead, buttonAimTorso, buttonAimShield, buttonExit;
    std::shared_ptr<GiantTextAnim> giantText;
    std::shared_ptr<EndAdventurePanel> endAdventurePanel;
    std::shared_ptr<DamageSplat> damageSplat;
    int tiltNumber = 1;
    int heroJoustPoints = 0, villainJoustPoints = 0;
    bool victory = false, trueVictory = false, killed = false;
    int forceMoveOn = 0;
    double enemyStartDistance = kEnemyStart;
    Point heroTorsoPoint, villainTorsoPoint;
    TimerId t1 = 0, tiltTimeout = 0;
    double minCircle = 0.85, maxCircle = 1.30;
    bool circlePressed = false;
    bool hitSuccess = false;
    int impactTests = 0;  // impact tests run on this screen (one a tilt)
    // The splats of the tilt, as shown: {hero, amount, frame, extra} each.
    Value splats = Value::array();

    std::string className() const override { return std::string(MenuName::JOUST_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void after(TimerId& handle, double ms, void (JoustMenu::*step)());
    void seat(Jouster& rider, const Horse& horse, int drop);
    void applyAim(Jouster& rider, CharacterObject& rider_record, const JoustAim& aim, int targetMaxArmour);
    void resolveLances(bool drawForOpponent);
    void handBackTilt();
    void watchdogFired();
    void stopStageTouches();
    bool heroHasDuke() const;
    void playSound(const std::string& id, double volume = 1, int repetitions = 1);
    void stopSound(const std::string& id);

    PressRing ring_;
    bool tournamentPass_ = false;
    bool partTwoDone_ = false;
    bool joustEnded_ = false;
    bool watchdogEnded_ = false;
    std::string bannerGold_, bannerSilver_, resultHeading_, resultSubheading_;
    std::uint64_t stageTouchListener_ = 0;
    std::weak_ptr<DisplayObject> touchStage_;
};

}  // namespace gld
