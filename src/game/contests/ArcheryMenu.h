#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/contests/ArcheryRules.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "platform/display/Point.h"

namespace gld {

class Archer;
class CharacterObject;
class EndAdventurePanel;
class GiantTextAnim;
class OverlayArcheryPanel;
class PDParticleSystem;
class Polygon;
class TouchEvent;
class Wilderness;

// The archery duel, played for stars: the knight and his opponent stand at a small fort on a
// generated hillside and take turns, three arrows each, at an apple on a post. The nearer best
// arrow wins (a tie is the knight's); an arrow in the apple ends the duel at once and wins a star
// more. The player aims by dragging: the further the blue circle from the knight, the stronger
// the shot, which flies away from the finger. The camera glides after the apple, the shooter and
// the arrow. "DONE" at the end leads to the town. Nothing in play opens it but the face-off for
// the battle type "archery".
class ArcheryMenu : public BaseMenu {
public:
    static constexpr double kStartMs = 1000;
    static constexpr double kLandedMs = 2000;
    static constexpr double kOpponentAimMs = 500;
    static constexpr double kLaunchMs = 200;
    static constexpr double kPromptMs = 3000;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void beginGame();
    void switchTurns();
    void addAppleIndicator();
    void addCharacters();
    void onTouch(const TouchEvent& e);
    void addAimCircle(int x, int y);
    void updateAnimCircle(int x, int y);
    void hideAnimCircle();
    void aimBullet(bool isHero);
    void fireBullet(double dx, double dy, bool isHero);
    void continueFireBullet(double dx, double dy, bool isHero);
    void addMiniText(double metres, int x, int y);
    void onEnterFrame();
    void moveCamera();
    void showEndArchery(bool victory);
    void showEndArcheryPrompt();
    void endArchery();

    std::shared_ptr<DuzarButton> buttonExit;
    std::shared_ptr<Wilderness> wilderness;
    std::shared_ptr<CharacterObject> heroCharacterObject, villainCharacterObject;
    std::shared_ptr<Archer> heroCharacter, villainCharacter;
    std::shared_ptr<Image> aimCircle;
    std::shared_ptr<Polygon> aimLine;
    std::shared_ptr<Image> bullet;
    std::vector<std::pair<ArrowFlight, std::shared_ptr<Image>>> bullets;
    int totalBullets = 0;
    double gravity = ArcheryRules::kGravity;
    double scrollSpeed = 0.1;
    Point cameraPoint, scrollMiddlePoint;
    int wildernessWidth = 0;
    std::string cameraTrack = "none";
    int bulletToTrack = -1;  // index into bullets, or none
    bool heroTurn = false;
    double heroClosestArrowDistance = ArcheryRules::kNoArrow;
    double villainClosestArrowDistance = ArcheryRules::kNoArrow;
    int heroArrowsLeft = ArcheryRules::kArrows, villainArrowsLeft = ArcheryRules::kArrows;
    std::shared_ptr<OverlayArcheryPanel> overlayArcheryPanel;
    std::shared_ptr<EndAdventurePanel> endAdventurePanel;
    std::weak_ptr<PDParticleSystem> bulletParticle;
    TimerId t1 = 0;
    int turn = 0;
    std::shared_ptr<GiantTextAnim> giantText;
    bool bullseye = false;
    ArcheryRules::Hit bullseyeBy = ArcheryRules::Hit::None;
    bool isFiring = false;
    std::shared_ptr<Image> appleIndicator;
    double distTarg = 0;
    bool victory = false;
    ArcheryResult result;  // the duel's words and stars, once it is over

    std::string className() const override { return std::string(MenuName::ARCHERY_MENU); }
    // Scripts also read the duel's state (cameraTrack, heroTurn, turn, both sides' arrows and
    // best distances, bullseye, isFiring, totalBullets, distTarg, victory, the arrows' records and
    // the layer's offset), the terrain, the score strip, the result panel and "DONE".
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void landArrow(std::size_t index);
    Point figurePoint(bool hero) const;
    void playSound(const std::string& id);
    void animate(const std::shared_ptr<Archer>& who, const std::string& anim, int eye, int mouth);
};

}  // namespace gld
