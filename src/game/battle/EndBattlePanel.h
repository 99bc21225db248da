#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/loop/Loop.h"
#include "game/tomes/Achievements.h"
#include "platform/values/Value.h"

namespace gld {

class CharacterObject;
class Image;
class MenuRoot;
class PDParticleSystem;

// The result of a duel laid over the arena: for a win a stars bar with one big star per star won,
// then the details picture with the experience and gold lines, then the experience bar filling
// while particles rise from its top. It is where the duel's rewards reach the player's record:
// the battle-count achievements are offered as the details are laid out, and gold, stars and
// experience are credited when the details picture has risen, once.
//
// The duel screen creates it, adds it to the display tree (which starts it) and disposes of it
// with killMe when it leaves; every delayed step of the panel is owned by it and cancelled there,
// so a late step finds the panel gone and does nothing. creditNow lets the duel screen make sure
// the rewards are on the record before it decides where to go.
class EndBattlePanel : public Sprite {
public:
    static constexpr std::string_view kPool = "endBattlePanel";
    static constexpr double kBarWidthFull = 4.1;  // units of bar per percent of a level
    static constexpr double kXpBarFull = 410;

    // `opponent` is the duel screen's own opponent, read for a win (the registry's opponent may be
    // empty or another by then); without one the registry's current opponent is read.
    static std::shared_ptr<EndBattlePanel> create(bool victory, int stars, int xpWon, int goldWon,
                                                  std::string headingString, std::string subheadingString,
                                                  std::string starsText,
                                                  std::shared_ptr<CharacterObject> opponent = nullptr);
    EndBattlePanel(bool victory, int stars, int xpWon, int goldWon, std::string headingString,
                   std::string subheadingString, std::string starsText,
                   std::shared_ptr<CharacterObject> opponent = nullptr);
    ~EndBattlePanel() override;

    // Disposal: the frame handler, the emitter and its particles, the timers and tweens, the pool
    // "endBattlePanel", the children, and the panel leaves its parent. A second call does nothing.
    void killMe();

    // Credits gold, stars and experience now if the panel has not yet done so (the details not yet
    // risen); afterwards does nothing. The duel screen calls it before it decides the route.
    void creditNow();
    bool credited() const { return credited_; }
    // Called once, when the rewards have been credited (by the panel's own step or creditNow).
    void setOnCredited(std::function<void()> callback) { onCredited_ = std::move(callback); }

    // ---- Pure rules of the panel ----
    // Details and exit times of the stars bar, in ms.
    static double detailsAfterMs(int stars);
    static double starsExitAfterMs(int stars);
    // The delay in ticks before big star i (from 1) lands.
    static int starDelayTicks(int stars, int i);
    // Where small star i (from 1) of a prize above five stands, relative to the bar (x, row).
    struct StarPlace {
        double x = 0, y = 0;
    };
    static std::vector<StarPlace> prizeStarPlaces(int stars, double barX, double barY, double stageW);
    // The experience bar's height for current of next (0 to 410) and the fill target.
    static double xpBarHeight(int currentXP, int nextXP);
    static int xpFillTarget(int currentXP, int xpWon, int nextXP, double frameHeight);
    // The details' lines as composed for the record (gold and xp after the Herald and the doubler).
    struct Lines {
        std::string xpLine, goldLine;
        int xp = 0, gold = 0;
        bool levelUp = false, doubler = false, herald = false;
    };
    static Lines composeLines(bool victory, int stars, int xpWon, int goldWon, const std::string& starsText,
                              bool finalWin, const CharacterObject& knight);
    // The achievements a result offers, in their order, and the star streaks it leaves (the
    // knight's counters before this duel go in, the new ones come out); the panel writes them.
    static std::vector<Achievements::Entry> achievementsFor(bool victory, int stars, const CharacterObject& knight,
                                                            const CharacterObject* villain, int& fiveStarsStreak,
                                                            int& oneStarsStreak);

    bool victory;
    int stars;
    int xpWon;
    int goldWon;
    std::string headingString;
    std::string subheadingString;
    std::string starsText;
    bool levelUp = false;
    bool finalWin = false;

    std::string className() const override { return "EndBattlePanel"; }
    // Scripts read: victory, stars, xpWon, goldWon, headingString, subheadingString, starsText,
    // levelUp, finalWin, credited, stage ("stars", "details", "filling", "done"), texts.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    // Before the panel starts scripts may set victory, stars, xpWon, goldWon and the three texts.
    bool setField(std::string_view name, const Value& v) override;
    const std::vector<std::pair<std::string, std::string>>& texts() const { return texts_; }

private:
    void start();
    void compose();
    void showStarsBar();
    void starsExit();
    void showDetails();
    void detailsArrived();
    void fillEnded();
    void awardAchievements();
    void frameStep();
    void credit();
    void say(const std::string& child, const std::string& text);
    void quickMessage(const std::string& text);
    void achievement(const Value& entry);
    std::weak_ptr<EndBattlePanel> weak();

    std::shared_ptr<CharacterObject> villain_;
    std::weak_ptr<MenuRoot> root_;
    Lines lines_;
    bool started_ = false, credited_ = false, disposed_ = false, composed_ = false, detailsShown_ = false;
    bool xpCredited_ = false;
    std::string phase_ = "new";
    TimerOwner timers_;
    std::function<void()> onCredited_;
    std::vector<std::pair<std::string, std::string>> texts_;
    std::shared_ptr<Image> starsBar_, details_, xpBar_, xpFrame_;
    std::vector<std::shared_ptr<Image>> bigStars_;
    std::shared_ptr<PDParticleSystem> emitter_;
    ListenerId frameListener_ = 0;
    int fillTarget_ = 0;
    bool filling_ = false, fillEnded_ = false;
};

}  // namespace gld
