#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"

namespace gld {

class DrawnClip;

// The status strip at the top of the town and the outdoor hub: the time of day, the hours that
// have just passed and what they mean for the opening hours, the knight's hunger and fatigue as
// bars with words, his gold and his stars, all in one picture drawn once, when the panel is added
// to the stage. A tired or hungry knight is warned in red, with a warning sign, a sound, a burst
// of particles and the squire's tip (asked of the panel's opener). Drawing also settles the hours: the record's
// hoursPassed goes to 0 and the clock's hour and day are written on it.
//
// The picture lives in the caller's pool under a key of the panel's own ("foodSleepPanelImg"
// followed by a number from 1 to 10,000), so a new panel always draws its current texts; closing
// or disposing the panel deletes that key.
class FoodSleepPanel : public OverlayWidget {
public:
    static constexpr std::string_view kSequencePrefix = "foodSleepPanelImg";
    static constexpr double kCentreX = 400;
    static constexpr double kTopY = 22;
    static constexpr double kFullBar = 200;
    static constexpr int kFatigueBarFrame = 2;
    static constexpr int kHungerBarFrame = 6;
    static constexpr int kLowBarFrame = 11;
    static constexpr std::uint32_t kRed = 0xFF0000;
    static constexpr double kTiredBelow = 2;
    static constexpr double kHungryBelow = 4;

    // What the panel showed, kept for the screens' scripts and the tests.
    struct Content {
        std::string heading;
        std::string goldText, starsText;
        std::string hungerText, fatigueText;
        bool hungerRed = false, fatigueRed = false;
        int hungerWarningFrame = 1, fatigueWarningFrame = 1;
        int hungerBarFrame = kHungerBarFrame, fatigueBarFrame = kFatigueBarFrame;
        double hungerBarWidth = 0, fatigueBarWidth = 0;
    };

    // How the panel asks its opener for the squire's tip: the tip's number and text, the tip
    // box's frame, its ticks on show and its ring's place (the screen's doProTip).
    using TipRequest =
        std::function<void(int tip, const std::string& text, int proFrame, int disappearAfter, int x, int y)>;

    explicit FoodSleepPanel(std::string section, TipRequest askForTip = {});
    ~FoodSleepPanel() override;

    // "It is dawn.", or "You only see darkness." for a knight led by the gladiator.
    static std::string timeSentence(int hour, bool gladiator);
    // "An hour passes.", "3 hours pass.", or "" when none have.
    static std::string hoursSentence(int hoursPassed);
    // What the hour means for the opening hours ("Shops close soon." at 20), or "".
    static std::string adviceFor(int hour);
    // A bar's length: the whole part of the value as a percentage of the whole part of the
    // maximum, times 2, within 0 and 200.
    static double barWidth(double value, double maximum);

    // Draws the panel (once; the panel runs it when it reaches the stage).
    void drawScreen();
    // Sets a bar's colour frame and its length from the value and the maximum.
    void skinBar(DrawnClip& clip, const std::string& whichBar, int colFrame, double val1, double val2);
    // Closes the panel where it stands, without taking it off its parent.
    void removeAssets();

    const std::string& section() const { return section_; }
    const std::string& pool() const { return pool_; }
    int fRandom() const { return fRandom_; }
    std::string sequence() const;
    bool drawn() const { return drawn_; }
    const Content& content() const { return content_; }
    const std::shared_ptr<Image>& foodSleepPanelImage() const { return foodSleepPanelImage_; }

    std::string className() const override { return "FoodSleepPanel"; }

private:
    void teardown() override;

    TipRequest askForTip_;
    std::string section_;
    std::string pool_;
    int fRandom_ = 0;
    bool drawn_ = false;
    Content content_;
    std::shared_ptr<Image> foodSleepPanelImage_;
};

}  // namespace gld
