#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Touch.h"
#include "platform/loop/Loop.h"
#include "platform/values/Value.h"

namespace gld {

class BTween;
class DuzarButton;

// The luck roll: a panel with a heading and the number to reach, a six-sided die that spins and
// changes face until the player stops it, and a button that spends one point of the knight's
// luck to lower the number needed.
//
// Added to a screen, the panel pops its die in (scale 3 to 1 over 60 ticks), then rolls: every
// display frame the die turns 5 degrees and, on the tenth frame and every fifth after it, shows a
// new face drawn with snippets::randomBetween(1, 6). Tapping the die or "Roll" stops it: the face
// shown is the roll, the knight's lucky or unlucky streak moves on (five and ten in a row earn
// achievements, handed to the opener), and 1,000 ms later the panel closes and reports the roll
// and its success to the opener (the asking screen's testYourLuckComplete). Each panel reports at
// most once. A script can stop the die on a face of its choosing (stopAt), as "Roll" stops it.
//
// killMe(false) closes it silently (a shop backing out of a theft, a screen tearing down), as
// close() does; so does disposing it, so a panel that goes with its screen's children frees its pictures and
// reports nothing.
class TestYourLuckPanel : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "TestYourLuckPanel";
    static constexpr std::string_view kPanelSequence = "TestYourLuckImage";
    static constexpr std::string_view kDiceSequence = "dice";
    static constexpr std::string_view kInvisibleButtonName = "invisibleButton";
    static constexpr double kCloseAfterStopMs = 1000;
    static constexpr int kFirstRollInFrames = 10;
    static constexpr int kRollEveryFrames = 5;
    static constexpr double kPopInTicks = 60;
    static constexpr double kGrowTicks = 90;
    static constexpr double kGrowPauseTicks = 20;
    static constexpr double kDimmed = 0.25;

    enum class Phase { Waiting, PoppingIn, Rolling, Stopped, Closed };

    // What the panel reports to its opener.
    struct Answers {
        std::function<void(int roll, bool success)> onComplete;  // the closing report
        std::function<void(const Value& entry)> onAchievement;   // a streak achievement earned
    };

    TestYourLuckPanel(std::string headingString, int minRoll, Answers answers = {});
    ~TestYourLuckPanel() override;

    // "Test your Luck. Roll a N or higher!" ("Roll a 6!" for six).
    static std::string subheadingFor(int minRoll);
    // "1 LUCK used! You now only need to roll a N or higher."
    static std::string luckUsedSubheadingFor(int minRoll);

    // Closes the panel once; with doComplete it first reports the roll to the opener.
    void killMe(bool doComplete = true);
    // Closes it silently: killMe(false).
    void close() override;
    // While the die rolls, shows `face` (1 to 6) and stops there, as "Roll" does; false (and
    // nothing done) at any other time or for another face.
    bool stopAt(int face);
    void clickHandler(const Touch& touch);

    // The steps of the roll; the panel runs them itself.
    void init();
    void addTestYourLuckMC(const std::string& heading, const std::string& subheading);
    void startRolling();
    void useLuck();
    void stopRolling();
    void removeAssets();

    const std::string& headingString() const { return headingString_; }
    const std::string& subheadingString() const { return subheadingString_; }
    int minRoll() const { return minRoll_; }
    int playerRoll() const { return playerRoll_; }
    bool success() const { return success_; }
    int nextRollIn() const { return nextRollIn_; }
    Phase phase() const { return phase_; }

    const std::shared_ptr<MovieClip>& dice() const { return dice_; }
    const std::shared_ptr<Image>& panelImage() const { return testYourLuckImage_; }
    const std::shared_ptr<DuzarButton>& buttonInvisible() const { return buttonInvisible_; }
    const std::shared_ptr<DuzarButton>& buttonRandomize() const { return buttonRandomize_; }
    const std::shared_ptr<DuzarButton>& buttonFeelingLucky() const { return buttonFeelingLucky_; }

    std::string className() const override { return "TestYourLuckPanel"; }
    // Scripts also read minRoll (the roll needed now), playerRoll (the face shown), success and
    // phase ("Waiting", "PoppingIn", "Rolling", "Stopped", "Closed").
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void teardown() override;
    void onEnterFrame();
    void showFace(int face);
    void removeButtons();
    void settleStreaks();
    std::shared_ptr<TestYourLuckPanel> selfPanel();

    std::string headingString_;
    std::string subheadingString_;
    int minRoll_ = 1;
    int playerRoll_ = 1;
    bool success_ = false;
    bool luckUsed_ = false;
    Answers answers_;
    int nextRollIn_ = kFirstRollInFrames;
    Phase phase_ = Phase::Waiting;

    std::shared_ptr<Image> testYourLuckImage_;
    std::shared_ptr<MovieClip> dice_;
    std::shared_ptr<DuzarButton> buttonInvisible_, buttonRandomize_, buttonFeelingLucky_;
    std::shared_ptr<BTween> diceTween_;
    ListenerId enterFrameListener_ = 0;
    TimerOwner timers_;
    TimerId closeTimer_ = 0;
};

}  // namespace gld
