#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"
#include "platform/loop/Loop.h"

namespace gld {

class BTween;

// A two-line caption in giant letters ("Tournament" / "Complete!"): the gold line flies in from the
// right and the silver line from the left. Callers place it at the stage's origin and add it; it
// builds itself when it reaches the stage.
//
// On the stage: the gold line waits at x = the visible screen's right edge + 1,200 (y 200), the
// silver line at its left edge − 1,200 (y 300); after 60 ticks both move to x 0 over 60 ticks,
// easing in, arriving together one second after the caption was added. With fadeOut, 3,000 ms
// after it was added the gold line leaves to x 800 and the silver line to x −800 (60 ticks each,
// easing in), and the caption closes when the silver line is out. Without it, the caption stays
// until its caller closes it.
//
// The two pictures live in the caller's pool under the fixed sequences "GoldText" and
// "SilverText"; a caption draws them afresh when it is built and deletes them when it closes, so a
// caller shows one caption at a time.
class GiantTextAnim : public OverlayWidget {
public:
    static constexpr std::string_view kGoldSequence = "GoldText";
    static constexpr std::string_view kSilverSequence = "SilverText";
    static constexpr double kGoldY = 200;
    static constexpr double kSilverY = 300;
    static constexpr double kOffScreen = 1200;
    static constexpr double kFlyPauseTicks = 60;
    static constexpr double kFlyTicks = 60;
    static constexpr double kHideAfterMs = 3000;
    static constexpr double kHideToX = 800;

    static std::shared_ptr<GiantTextAnim> create(std::string goldText, std::string silverText, std::string section,
                                                 bool fadeOut = true);

    GiantTextAnim(std::string goldText, std::string silverText, std::string section, bool fadeOut = true);
    ~GiantTextAnim() override;

    // The exit: both lines fly out, and the caption closes.
    void hideGiantText();

    const std::string& gText() const { return gText_; }
    const std::string& sText() const { return sText_; }
    const std::string& section() const { return section_; }
    bool fadeOut() const { return fadeOut_; }
    bool hiding() const { return hiding_; }
    const std::shared_ptr<Image>& goldGiantText() const { return goldGiantText_; }
    const std::shared_ptr<Image>& silverGiantText() const { return silverGiantText_; }

    DisplayObject* hitTest(const Point&) override { return nullptr; }
    std::string className() const override { return "GiantTextAnim"; }

private:
    void init();
    std::shared_ptr<Image> addLine(std::string_view clipName, std::string_view sequence, const std::string& text,
                                   double x, double y);
    // On closing: cancels the pending hide and the tweens, deletes both pictures from the pool.
    void teardown() override;

    std::string gText_;
    std::string sText_;
    std::string section_;
    bool fadeOut_ = true;
    bool built_ = false;
    bool hiding_ = false;
    std::shared_ptr<Image> goldGiantText_;
    std::shared_ptr<Image> silverGiantText_;
    std::shared_ptr<BTween> goldTween_, silverTween_;
    TimerOwner timers_;
    TimerId hideTimer_ = 0;
};

}  // namespace gld
